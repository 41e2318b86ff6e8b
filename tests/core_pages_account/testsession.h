#pragma once
// What the sign-in, onboarding and menu model tests share: the local backend (its settings
// come from the environment that scripts/test prepares), accounts made on demand, a clean
// application state, a router the models navigate with, and the messages shown to the user.

#include "auth/baseauthuser.h"
#include "kit/json.h"
#include "kit/nav/approuter.h"

#include <QFuture>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

namespace vexo::test {

// Initialises the backend client from the environment; false when no backend is
// configured or it does not serve the app's tables (the test then skips).
bool connectBackend();

// A fresh e-mail address no account has yet.
QString uniqueEmail(const QString &prefix);
inline const QString kPassword = QStringLiteral("senha-de-teste-1");

// Signs in, creating the account first when there is none. Null on failure.
std::shared_ptr<BaseAuthUser> signInOrCreate(const QString &email, const QString &password = kPassword);
void signOut();

// Puts every AppState field back to its default.
void resetAppState();

// Waits for `future` (default 20 s); false on timeout.
template <typename T>
bool await(const QFuture<T> &future, int timeoutMs = 20000)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

// Backend requests with the service key, for fixtures the app itself cannot write.
// Returns the decoded answer (null on failure).
Json serviceRest(const QByteArray &method, const QString &pathAndQuery, const Json &body = Json());

// Writes `values` into the signed-in account's `usuarios` row (as onboarding would have).
void setUsuariosRow(const QString &uid, const Json &values);

// A router on a notifier of its own, installed for the models, with a signed-in user so
// its stack starts at the root page.
class TestRouter
{
public:
    TestRouter();
    ~TestRouter();
    AppRouter &router() { return *m_router; }
    // Route names of the stack, bottom first ("_initialize" for the root).
    QStringList names() const;

private:
    std::unique_ptr<AppStateNotifier> m_notifier;
    std::unique_ptr<AppRouter> m_router;
};

// Records the snack bars and alerts asked for, and closes alerts on request.
class MessageRecorder
{
public:
    MessageRecorder();
    QStringList snackBars() const;
    // "title|message" per alert.
    QStringList alerts() const;
    // Dismisses the oldest open alert, as the dialog host does when the user presses "Ok".
    void closeAlert();

private:
    QSignalSpy m_snackBars;
    QSignalSpy m_alerts;
};

} // namespace vexo::test
