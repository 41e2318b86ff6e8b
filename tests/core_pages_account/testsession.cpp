/*
 * Helpers for account-page tests that run against a live backend. They connect once, sign in to or
 * create an account, reset the AppState singleton, and make REST calls with the service key to set
 * up fixture rows. TestRouter builds a notifier and router that are already past the splash and
 * registers them for as long as it lives. MessageRecorder captures the snack bars and alerts that
 * UserMessages emits.
 */
#include "testsession.h"

#include "app/appstate.h"
#include "app/settings.h"
#include "app/usermessages.h"
#include "auth/authstate.h"
#include "auth/supabaseauthmanager.h"
#include "backend/supabase/supaflow.h"
#include "kit/network.h"
#include "shell/navigation.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>

namespace vexo::test {

// Returns false when no backend URL is set, when the probe query fails, or when initialization
// fails, so callers can skip these flows.
bool connectBackend()
{
    const AppSettings &settings = AppSettings::current();
    if (settings.backendBaseUrl.isEmpty())
        return false;
    // A backend that does not serve the tables yet cannot run these flows.
    if (serviceRest("GET", QStringLiteral("empresa?select=id&limit=1")).is_null())
        return false;
    // Initialization and AuthState::start happen only on the first successful call, and start runs
    // only after initialize succeeded.
    if (!SupaFlow::instance().isInitialized()) {
        if (!await(SupaFlow::instance().initialize(settings.backendBaseUrl, settings.backendAnonKey)))
            return false;
        AuthState::instance().start();
    }
    return true;
}

QString uniqueEmail(const QString &prefix)
{
    // Uses the first 12 hex digits of a new UUID, so repeated runs get different addresses.
    return QStringLiteral("%1.%2@teste.vexo").arg(prefix, QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// A sign-in that fails, is cancelled, throws from result() or returns a null user falls through to
// account creation. The function returns nullptr only if creation also fails.
std::shared_ptr<BaseAuthUser> signInOrCreate(const QString &email, const QString &password)
{
    QFuture<std::shared_ptr<BaseAuthUser>> signIn = authManager().signInWithEmail(nullptr, email, password);
    if (await(signIn) && !signIn.isCanceled()) {
        try {
            if (auto user = signIn.result())
                return user;
        } catch (...) {
        }
    }
    QFuture<std::shared_ptr<BaseAuthUser>> create = authManager().createAccountWithEmail(nullptr, email, password);
    if (!await(create) || create.isCanceled())
        return nullptr;
    try {
        return create.result();
    } catch (...) {
        return nullptr;
    }
}

void signOut()
{
    // The outcome of signing out is ignored.
    QFuture<void> done = authManager().signOut();
    (void)await(done);
}

void resetAppState()
{
    AppState &state = AppState::instance();
    state.setNome(QString());
    state.setSenha(QString());
    state.setEmail(QString());
    state.setBiometria(false);
    state.setOnboarding(true);
    state.setCodusur(0);
    state.setEmpresa(4);
    state.setROTAAPI(QString());
    state.setInstanciawpp(QString());
}

// Sends an authenticated request to the REST path, asking for the affected rows and for duplicates
// to be merged. It waits up to 15 seconds while running the event loop. A timeout (status 0) or a
// non-2xx status logs a warning and returns null Json. A successful empty body returns an empty
// array, so callers can test failure with is_null.
Json serviceRest(const QByteArray &method, const QString &pathAndQuery, const Json &body)
{
    const AppSettings &settings = AppSettings::current();
    QNetworkRequest request(QUrl(settings.backendBaseUrl + QStringLiteral("/rest/v1/") + pathAndQuery));
    request.setRawHeader("apikey", settings.backendServiceKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + settings.backendServiceKey.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Prefer", "return=representation,resolution=merge-duplicates");
    const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    QNetworkReply *reply = networkAccessManager().sendCustomRequest(request, method, payload);
    const bool finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, 15000);
    const QByteArray answer = finished ? reply->readAll() : QByteArray();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (!finished || status < 200 || status > 299) {
        qWarning().noquote() << "fixture request failed:" << method << pathAndQuery << status << answer;
        return Json();
    }
    return answer.isEmpty() ? Json::array() : Json::parse(answer.toStdString(), nullptr, false);
}

// Updates the existing row whose id equals uid, and only warns if that fails.
void setUsuariosRow(const QString &uid, const Json &values)
{
    if (serviceRest("PATCH", QStringLiteral("usuarios?id=eq.%1").arg(uid), values).is_null())
        qWarning("the usuarios row could not be set up");
}

// The notifier gets the current user and has its splash dismissed before the router exists, so the
// router starts out of loading. The router is then registered globally with setAppRouter.
TestRouter::TestRouter()
    : m_notifier(std::make_unique<AppStateNotifier>())
{
    m_notifier->update(currentUser());
    m_notifier->stopShowingSplashImage();
    m_router = std::make_unique<AppRouter>(m_notifier.get());
    setAppRouter(m_router.get());
}

// Unregisters the router before the members that own it are destroyed, so the global pointer is
// never left dangling.
TestRouter::~TestRouter()
{
    setAppRouter(nullptr);
}

// Route names in stack order, bottom page first.
QStringList TestRouter::names() const
{
    QStringList names;
    for (const RouteEntry &entry : m_router->stack())
        names << entry.name;
    return names;
}

// Both spies connect at construction, so only messages emitted afterwards are recorded.
MessageRecorder::MessageRecorder()
    : m_snackBars(&UserMessages::instance(), &UserMessages::snackBarRequested)
    , m_alerts(&UserMessages::instance(), &UserMessages::alertRequested)
{
}

QStringList MessageRecorder::snackBars() const
{
    QStringList texts;
    for (const QList<QVariant> &call : m_snackBars)
        texts << call.at(0).toString();
    return texts;
}

// Each alert is recorded as its first and second signal arguments joined by "|".
QStringList MessageRecorder::alerts() const
{
    QStringList texts;
    for (const QList<QVariant> &call : m_alerts)
        texts << call.at(0).toString() + QLatin1Char('|') + call.at(1).toString();
    return texts;
}

void MessageRecorder::closeAlert()
{
    UserMessages::instance().alertClosed();
}

} // namespace vexo::test
