/*
 * Backs the QML `session` object for the account cases. The constructor connects to the backend
 * once and stores whether that worked, and start or signIn rebuild the router so each case begins
 * from the root page. The usuarios and empresa rows are read and written through serviceRest and
 * the test helpers, not through the page code.
 */
#include "accountsession.h"

#include "auth/authstate.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace vexo;
using namespace vexo::test;

AccountSession::AccountSession(QObject *parent)
    : QObject(parent)
    , m_ready(connectBackend())
{
}

AccountSession::~AccountSession() = default;

QString AccountSession::demoEmail() const
{
    return QStringLiteral("demo@vexovivor.com.br");
}

QString AccountSession::demoPassword() const
{
    // The server sets the demo password from the same variable at every start.
    return qEnvironmentVariable("VEXO_DEMO_PASSWORD", QStringLiteral("cobranca-demo"));
}

QString AccountSession::password() const
{
    return kPassword;
}

void AccountSession::start()
{
    // The old router goes first, as in signIn; sign-in and app state are then cleared before the
    // new router starts at the root.
    m_router.reset();
    signOut();
    resetAppState();
    m_router = std::make_unique<TestRouter>();
}

QString AccountSession::uniqueEmail(const QString &prefix) const
{
    return vexo::test::uniqueEmail(prefix);
}

bool AccountSession::signIn(const QString &email)
{
    const bool signedIn = signInOrCreate(email) != nullptr;
    // The old router uninstalls itself when it goes, so it must go first.
    m_router.reset();
    m_router = std::make_unique<TestRouter>();
    return signedIn;
}

void AccountSession::setUsuariosRow(const QVariantMap &values)
{
    // The QVariantMap goes through JSON text to become the Json the helper writes.
    vexo::test::setUsuariosRow(currentUserUid(), Json::parse(QJsonDocument::fromVariant(values).toJson().toStdString()));
}

QVariantMap AccountSession::usuariosRow() const
{
    const Json rows = serviceRest("GET", QStringLiteral("usuarios?id=eq.%1&select=*").arg(currentUserUid()));
    // An empty map means no row was found or the reply was not an array.
    if (!rows.is_array() || rows.empty())
        return QVariantMap();
    return QJsonDocument::fromJson(QByteArray::fromStdString(rows.front().dump())).object().toVariantMap();
}

QStringList AccountSession::routeNames() const
{
    return m_router ? m_router->names() : QStringList();
}

QString AccountSession::routeOfCompany(int id) const
{
    const Json rows = serviceRest("GET", QStringLiteral("empresa?id=eq.%1&select=rota").arg(id));
    // An empty string covers a missing company and a rota that is absent or not text.
    if (!rows.is_array() || rows.empty() || !rows.front()["rota"].is_string())
        return QString();
    return QString::fromStdString(rows.front()["rota"].get<std::string>());
}
