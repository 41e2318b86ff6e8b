/*
 * Sets up the collection pages' tests. prepareCollector fixes the collector's AppState (company,
 * user code, route, WhatsApp instance), puts QStandardPaths in test mode and initialises the
 * backend client from AppSettings, waiting up to 10 s. TestRouter installs a router built on its
 * own notifier as the app's router for its lifetime. MessageRecorder records UserMessages' snack
 * bar and alert signals from its construction on. waitForRequests polls a ScriptedBackend until it
 * has seen enough requests.
 */
#include "collectionfixture.h"

#include "app/appstate.h"
#include "app/usermessages.h"
#include "backend/supabase/supaflow.h"
#include "kit/nav/appstatenotifier.h"
#include "shell/navigation.h"

#include <QStandardPaths>
#include <QtTest>

namespace vexo::test {

void prepareCollector(ScriptedBackend &backend)
{
    Q_UNUSED(backend);
    // Test mode sends QStandardPaths to test-only locations, so nothing is written into the user's
    // real directories.
    QStandardPaths::setTestModeEnabled(true);
    AppState &state = AppState::instance();
    state.setEmpresa(4);
    state.setCodusur(1);
    state.setROTAAPI(QStringLiteral("nordeste"));
    state.setInstanciawpp(QStringLiteral("cobranca-nordeste"));
    const AppSettings &settings = AppSettings::current();
    const QFuture<void> ready = SupaFlow::instance().initialize(settings.backendBaseUrl, settings.backendAnonKey);
    // On timeout this only warns, and setup goes on.
    if (!QTest::qWaitFor([&] { return ready.isFinished(); }, 10000))
        qWarning("the backend client did not finish restoring its session");
}

TestRouter::TestRouter()
    : m_notifier(std::make_unique<AppStateNotifier>())
{
    m_notifier->stopShowingSplashImage();
    m_router = std::make_unique<AppRouter>(m_notifier.get());
    setAppRouter(m_router.get());
}

TestRouter::~TestRouter()
{
    // Clears the global router so it never points at this object's router after it is freed.
    setAppRouter(nullptr);
}

MessageRecorder::MessageRecorder()
    : m_snackBars(&UserMessages::instance(), &UserMessages::snackBarRequested),
      m_alerts(&UserMessages::instance(), &UserMessages::alertRequested)
{
}

QStringList MessageRecorder::snackBars() const
{
    QStringList texts;
    for (const QList<QVariant> &args : m_snackBars)
        texts.append(args.at(0).toString());
    return texts;
}

QStringList MessageRecorder::snackBarColours() const
{
    QStringList colours;
    // The colour is the signal's third argument.
    for (const QList<QVariant> &args : m_snackBars)
        colours.append(args.at(2).toString());
    return colours;
}

QStringList MessageRecorder::alerts() const
{
    QStringList texts;
    for (const QList<QVariant> &args : m_alerts)
        texts.append(args.at(0).toString() + QLatin1Char('|') + args.at(1).toString());
    return texts;
}

void MessageRecorder::closeAlert()
{
    UserMessages::instance().alertClosed();
}

bool waitForRequests(const ScriptedBackend &backend, int n, int timeoutMs)
{
    // True once at least n requests have been recorded; false after timeoutMs.
    return QTest::qWaitFor([&] { return backend.requests().size() >= n; }, timeoutMs);
}

} // namespace vexo::test
