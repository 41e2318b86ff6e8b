#pragma once
// What the QML cases of the account screens may do with the local backend and the app's
// state, as the context property `session`: accounts, the usuarios row, the application
// state, and a router the pages navigate with. Calls wait for the backend, which only a
// test may do.

#include "testsession.h"

#include <QObject>
#include <QVariantMap>

#include <memory>

class AccountSession : public QObject
{
    Q_OBJECT
    // False when no usable backend is configured; the cases then skip.
    Q_PROPERTY(bool ready READ ready CONSTANT)
    Q_PROPERTY(QString demoEmail READ demoEmail CONSTANT)
    Q_PROPERTY(QString demoPassword READ demoPassword CONSTANT)
    Q_PROPERTY(QString password READ password CONSTANT)

public:
    explicit AccountSession(QObject *parent = nullptr);
    ~AccountSession() override;

    bool ready() const { return m_ready; }
    QString demoEmail() const;
    QString demoPassword() const;
    // The password of the accounts the cases make.
    QString password() const;

    // Signed out, application state at its defaults, and a new router at the root page.
    Q_INVOKABLE void start();
    Q_INVOKABLE QString uniqueEmail(const QString &prefix) const;
    // Signs in (creating the account when needed); false on failure. The router follows.
    Q_INVOKABLE bool signIn(const QString &email);
    // Writes the signed-in account's usuarios row.
    Q_INVOKABLE void setUsuariosRow(const QVariantMap &values);
    Q_INVOKABLE QVariantMap usuariosRow() const;
    // Route names of the router's stack, bottom first ("_initialize" for the root).
    Q_INVOKABLE QStringList routeNames() const;
    // The route of company `id` ("nordeste", ...).
    Q_INVOKABLE QString routeOfCompany(int id) const;

private:
    bool m_ready = false;
    std::unique_ptr<vexo::test::TestRouter> m_router;
};
