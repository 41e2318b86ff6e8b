#pragma once
// The sign-in / account-creation page's state and flows. Shared by the two routes that show
// this page ("Login" and "LoginCopy"): the views differ only in how they name their text
// styles, never in behaviour.
//
// Flows return futures so tests can drive them without a window; the view calls the
// invokable twins, which report completion to the button that started them.

#include "app/pagemodel.h"
#include "kit/tabcontroller.h"

#include <QFuture>
#include <QJSValue>
#include <QVariant>
#include <QtQmlIntegration>

namespace vexo {

class LoginModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT

    // Tab 0 = "Entrar", tab 1 = "Cadastrar"; shared by the tab strip and the tab pages.
    Q_PROPERTY(vexo::ui::TabController *tabBarController READ tabBarController CONSTANT)

    Q_PROPERTY(QString emailAddressLoginText READ emailAddressLoginText
                   WRITE setEmailAddressLoginText NOTIFY emailAddressLoginTextChanged)
    // Follows the e-mail field's emptiness only after the field has been quiet for 2 s,
    // so the clear icon does not flicker while the user types.
    Q_PROPERTY(bool emailClearVisible READ emailClearVisible NOTIFY emailClearVisibleChanged)
    Q_PROPERTY(QString passwordLoginText READ passwordLoginText WRITE setPasswordLoginText
                   NOTIFY passwordLoginTextChanged)
    Q_PROPERTY(bool passwordLoginVisibility READ passwordLoginVisibility
                   WRITE setPasswordLoginVisibility NOTIFY passwordLoginVisibilityChanged)
    // Empty (undefined) until the biometric row is first shown, then a bool.
    Q_PROPERTY(QVariant switchListTileValue READ switchListTileValue NOTIFY switchListTileValueChanged)

    Q_PROPERTY(QString emailAddressText READ emailAddressText WRITE setEmailAddressText
                   NOTIFY emailAddressTextChanged)
    Q_PROPERTY(QString passwordText READ passwordText WRITE setPasswordText NOTIFY passwordTextChanged)
    Q_PROPERTY(bool passwordVisibility READ passwordVisibility WRITE setPasswordVisibility
                   NOTIFY passwordVisibilityChanged)
    Q_PROPERTY(QString passwordConfirmText READ passwordConfirmText WRITE setPasswordConfirmText
                   NOTIFY passwordConfirmTextChanged)
    Q_PROPERTY(bool passwordConfirmVisibility READ passwordConfirmVisibility
                   WRITE setPasswordConfirmVisibility NOTIFY passwordConfirmVisibilityChanged)

public:
    // Keys of the process-wide debouncer; a pending action outlives the page on purpose
    // (the typed password is still remembered after the user leaves).
    static constexpr const char *kEmailDebounceKey = "_model.emailAddressLoginTextController";
    static constexpr const char *kPasswordDebounceKey = "_model.passwordLoginTextController";
    static constexpr int kDebounceMs = 2000;

    explicit LoginModel(QObject *parent = nullptr);

    ui::TabController *tabBarController() { return &m_tabBarController; }

    QString emailAddressLoginText() const { return m_emailAddressLoginText; }
    void setEmailAddressLoginText(const QString &text);
    bool emailClearVisible() const { return m_emailClearVisible; }
    QString passwordLoginText() const { return m_passwordLoginText; }
    void setPasswordLoginText(const QString &text);
    bool passwordLoginVisibility() const { return m_passwordLoginVisibility; }
    void setPasswordLoginVisibility(bool visible);
    QVariant switchListTileValue() const { return m_switchListTileValue; }

    QString emailAddressText() const { return m_emailAddressText; }
    void setEmailAddressText(const QString &text);
    QString passwordText() const { return m_passwordText; }
    void setPasswordText(const QString &text);
    bool passwordVisibility() const { return m_passwordVisibility; }
    void setPasswordVisibility(bool visible);
    QString passwordConfirmText() const { return m_passwordConfirmText; }
    void setPasswordConfirmText(const QString &text);
    bool passwordConfirmVisibility() const { return m_passwordConfirmVisibility; }
    void setPasswordConfirmVisibility(bool visible);

    // Empties the sign-in e-mail at once (the clear icon hides with it).
    Q_INVOKABLE void clearEmailLogin();
    // The biometric row is for phone and tablet widths only: hidden from 991 px up.
    Q_INVOKABLE static bool biometricRowShown(qreal windowWidth);
    // Called when the biometric row is built: takes the remembered flag the first time.
    Q_INVOKABLE void initSwitchListTileValue();
    // The user moved the switch. Turning it on is remembered; turning it off is not.
    Q_INVOKABLE void setSwitchListTileValue(bool on);
    Q_INVOKABLE void forgotPassword();

    // Signs in with the two sign-in fields as typed; on success pushes the main menu above
    // this page. A refusal was already reported by the auth layer; other failures end the
    // future with an exception (the page stays as it was).
    QFuture<void> signIn();
    // Creates the account when password and confirmation match exactly; on success shows
    // the confirmation dialog and, once it is closed, replaces the stack by onboarding.
    QFuture<void> signUp();

    // The view's buttons: run the flow and call `done` when it has ended, however it ended.
    Q_INVOKABLE void runSignIn(const QJSValue &done = QJSValue());
    Q_INVOKABLE void runSignUp(const QJSValue &done = QJSValue());

signals:
    void emailAddressLoginTextChanged();
    void emailClearVisibleChanged();
    void passwordLoginTextChanged();
    void passwordLoginVisibilityChanged();
    void switchListTileValueChanged();
    void emailAddressTextChanged();
    void passwordTextChanged();
    void passwordVisibilityChanged();
    void passwordConfirmTextChanged();
    void passwordConfirmVisibilityChanged();

private:
    void setEmailClearVisible(bool visible);

    ui::TabController m_tabBarController{2, 0};
    QString m_emailAddressLoginText;
    bool m_emailClearVisible = false;
    QString m_passwordLoginText;
    bool m_passwordLoginVisibility = false;
    QVariant m_switchListTileValue;
    QString m_emailAddressText;
    QString m_passwordText;
    bool m_passwordVisibility = false;
    QString m_passwordConfirmText;
    bool m_passwordConfirmVisibility = false;
};

} // namespace vexo
