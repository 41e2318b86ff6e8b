/*
 * Backs the sign-in and sign-up tabs. Setters store the field texts and emit change signals only
 * when the value really changes. The e-mail clear icon and the remembered password are updated
 * through keyed debounces. The sign-in fields start from the e-mail and password held in the
 * application state. signIn and signUp pass the typed fields to the auth manager and navigate on
 * success, and their invokable twins hand the resulting futures to completeJs for the view.
 */
#include "pages/login/loginmodel.h"

#include "app/appstate.h"
#include "app/usermessages.h"
#include "auth/supabaseauthmanager.h"
#include "kit/debouncer.h"
#include "kit/responsivevisibility.h"
#include "shell/navigation.h"
#include "shell/jscompletion.h"

#include <QLoggingCategory>

namespace vexo {

namespace {
Q_LOGGING_CATEGORY(lcLogin, "vexo.login")
}

// The initializer reads m_emailAddressLoginText, so that field must stay declared before
// m_emailClearVisible; the icon's first state is set at once, without the debounce.
LoginModel::LoginModel(QObject *parent)
    : PageModel(parent)
    , m_emailAddressLoginText(AppState::instance().email())
    , m_emailClearVisible(!m_emailAddressLoginText.isEmpty())
    , m_passwordLoginText(AppState::instance().senha())
{
}

void LoginModel::setEmailAddressLoginText(const QString &text)
{
    if (text == m_emailAddressLoginText)
        return;
    m_emailAddressLoginText = text;
    emit emailAddressLoginTextChanged();
    // Each change restarts the same key's 2 s timer, so only the last one counts; the lambda reads
    // the field when it fires, not the text of this call.
    debounce(QString::fromLatin1(kEmailDebounceKey), kDebounceMs, this,
             [this] { setEmailClearVisible(!m_emailAddressLoginText.isEmpty()); });
}

void LoginModel::setEmailClearVisible(bool visible)
{
    if (visible == m_emailClearVisible)
        return;
    m_emailClearVisible = visible;
    emit emailClearVisibleChanged();
}

void LoginModel::clearEmailLogin()
{
    // Bypasses the setter, so no debounce is scheduled and the icon hides at once; a debounce
    // still pending from typing reads the now-empty field and keeps it hidden.
    m_emailAddressLoginText.clear();
    emit emailAddressLoginTextChanged();
    setEmailClearVisible(false);
}

void LoginModel::setPasswordLoginText(const QString &text)
{
    if (text == m_passwordLoginText)
        return;
    m_passwordLoginText = text;
    // The lambda captures this call's text, and each call restarts the timer, so the text saved is
    // the last one typed.
    emit passwordLoginTextChanged();
    // Bound to the state, not the page: the password is remembered even when the user
    // leaves within the 2 s.
    debounce(QString::fromLatin1(kPasswordDebounceKey), kDebounceMs, &AppState::instance(),
             [text] { AppState::instance().setSenha(text); });
}

void LoginModel::setPasswordLoginVisibility(bool visible)
{
    if (visible == m_passwordLoginVisibility)
        return;
    m_passwordLoginVisibility = visible;
    emit passwordLoginVisibilityChanged();
}

bool LoginModel::biometricRowShown(qreal windowWidth)
{
    return responsiveVisibility(windowWidth, /*phone=*/true, /*tablet=*/true, /*tabletLandscape=*/true);
}

void LoginModel::initSwitchListTileValue()
{
    // An existing value, even false, is kept, so building the row again does not undo a switch the
    // user moved.
    if (m_switchListTileValue.isValid())
        return;
    m_switchListTileValue = AppState::instance().biometria();
    emit switchListTileValueChanged();
}

void LoginModel::setSwitchListTileValue(bool on)
{
    // The model value follows the switch both ways, but only true is written to the application
    // state.
    m_switchListTileValue = on;
    emit switchListTileValueChanged();
    if (on)
        AppState::instance().setBiometria(true);
}

void LoginModel::forgotPassword()
{
    // Only writes a debug line to the lcLogin category; no request is made.
    qCDebug(lcLogin) << "Button-ForgotPassword pressed ...";
}

void LoginModel::setEmailAddressText(const QString &text)
{
    if (text == m_emailAddressText)
        return;
    m_emailAddressText = text;
    emit emailAddressTextChanged();
}

void LoginModel::setPasswordText(const QString &text)
{
    if (text == m_passwordText)
        return;
    m_passwordText = text;
    emit passwordTextChanged();
}

void LoginModel::setPasswordVisibility(bool visible)
{
    if (visible == m_passwordVisibility)
        return;
    m_passwordVisibility = visible;
    emit passwordVisibilityChanged();
}

void LoginModel::setPasswordConfirmText(const QString &text)
{
    if (text == m_passwordConfirmText)
        return;
    m_passwordConfirmText = text;
    emit passwordConfirmTextChanged();
}

void LoginModel::setPasswordConfirmVisibility(bool visible)
{
    if (visible == m_passwordConfirmVisibility)
        return;
    m_passwordConfirmVisibility = visible;
    emit passwordConfirmVisibilityChanged();
}

QFuture<void> LoginModel::signIn()
{
    // Runs before the request whatever its outcome, and also before signUp's password check.
    navigate([](AppRouter &router) { router.prepareAuthEvent(); });
    return authManager()
        .signInWithEmail(this, m_emailAddressLoginText, m_passwordLoginText)
        .then(this, [this](const std::shared_ptr<BaseAuthUser> &user) {
            // Runs only while the page (and so this model) still exists.
            if (user)
                navigate([](AppRouter &router) { router.pushNamedAuth(QStringLiteral("Menu"), true); });
        });
}

QFuture<void> LoginModel::signUp()
{
    navigate([](AppRouter &router) { router.prepareAuthEvent(); });
    // The comparison is exact, so a difference in case or a trailing space counts as a mismatch,
    // and the auth manager is never called.
    if (m_passwordText != m_passwordConfirmText) {
        UserMessages::instance().showSnackBar(QStringLiteral("Senha errada!"));
        return QtFuture::makeReadyFuture();
    }
    // A separate promise lets the flow end only after the success alert closes; a null user or a
    // failure finishes it at once, and onFailed absorbs the exception so the future ends without
    // one.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    authManager()
        .createAccountWithEmail(this, m_emailAddressText, m_passwordText)
        .then(this, [this, promise](const std::shared_ptr<BaseAuthUser> &user) {
            if (!user) {
                promise->finish();
                return;
            }
            UserMessages::instance().showAlert(
                QStringLiteral("Sucesso"),
                QStringLiteral("Cadastro efetuado com sucesso, clique em entrar para continuar!"), this,
                [promise] {
                    navigate([](AppRouter &router) { router.goNamedAuth(QStringLiteral("onboarding"), true); });
                    promise->finish();
                });
        })
        .onFailed(this, [promise](const std::exception &) { promise->finish(); });
    return promise->future();
}

void LoginModel::runSignIn(const QJSValue &done)
{
    completeJs(signIn(), this, done);
}

void LoginModel::runSignUp(const QJSValue &done)
{
    completeJs(signUp(), this, done);
}

} // namespace vexo
