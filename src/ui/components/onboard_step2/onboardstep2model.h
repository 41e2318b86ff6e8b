#pragma once
// The ERP-user step of onboarding, shown in a bottom sheet: loads the user's route row for
// the current company, then the ERP users linked to the signed-in e-mail; "Gravar" stores
// route, ERP user code and display name, and writes the code to the user's backend row.

#include "backend/supabase/tables.h"
#include "pages/onboarding/onboardstepmodel.h"

#include <QFuture>
#include <QJSValue>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

namespace vexo {

class OnboardStep2Model : public OnboardStepModel
{
    Q_OBJECT
    QML_ELEMENT

    // True until the user's route rows for the current company have arrived.
    Q_PROPERTY(bool loadingRoute READ loadingRoute NOTIFY loaded)
    // True until the ERP users have arrived (after the route rows).
    Q_PROPERTY(bool loadingUsers READ loadingUsers NOTIFY loaded)
    Q_PROPERTY(QVariantList userCodes READ userCodes NOTIFY loaded)
    Q_PROPERTY(QStringList userNames READ userNames NOTIFY loaded)

public:
    explicit OnboardStep2Model(QObject *parent = nullptr);

    bool loadingRoute() const { return m_loadingRoute; }
    bool loadingUsers() const { return m_loadingUsers; }
    QVariantList userCodes() const { return m_userCodes; }
    QStringList userNames() const { return m_userNames; }

    // Loads the route rows, then the ERP users; an e-mail that matches no ERP user gives an
    // empty list. ERP user 1 is preselected.
    QFuture<void> load();
    // A pick only keeps the value; nothing is stored before "Gravar".
    Q_INVOKABLE void choose(const QVariant &userCode);
    // Stores route, code and name. Without a route row it does nothing (the sheet stays);
    // when the backend returns no updated row, the name is not stored and the sheet stays.
    QFuture<void> gravar();

    Q_INVOKABLE void runLoad(const QJSValue &done = QJSValue());
    Q_INVOKABLE void runGravar(const QJSValue &done = QJSValue());

signals:
    void loaded();

private:
    bool m_loadingRoute = true;
    bool m_loadingUsers = true;
    QList<ViewHostapiRow> m_hostapiRows;
    QVariantList m_userCodes;
    QStringList m_userNames;
};

} // namespace vexo
