/*
 * Wraps the backend client's sign-in and sign-up calls in futures backed by promises. The two
 * ...Func methods reduce an auth answer to an optional user record. signInOrCreateAccount turns
 * that record into the app's user and records it in AuthState and AppStateNotifier. It also maps
 * authentication refusals to a snack bar and a null user, and only the snack bar depends on the
 * calling screen still existing.
 */
#include "auth/supabaseauthmanager.h"

#include "app/usermessages.h"
#include "auth/authstate.h"
#include "auth/vexoririzsupabaseuser.h"
#include "backend/supabase/futureutil.h"
#include "backend/supabase/supaflow.h"
#include "kit/nav/appstatenotifier.h"

#include <QPointer>

namespace vexo {

SupabaseAuthManager &authManager()
{
    static SupabaseAuthManager manager;
    return manager;
}

QString SupabaseAuthManager::authErrorText(const QString &message, const QString &code)
{
    // Either the message text or the error code marks an address already in use; any other refusal
    // gets the generic prefix followed by the service's message.
    if (message.contains(QLatin1String("User already registered")) || code == QLatin1String("user_already_exists"))
        return QStringLiteral("Error: The email is already in use by a different account");
    return QStringLiteral("Erro na autenticação: ") + message;
}

QFuture<std::optional<SupabaseUserRecord>> SupabaseAuthManager::emailSignInFunc(const QString &email,
                                                                                  const QString &password)
{
    // Shared so that each callback lambda holds its own copy and can settle the same future.
    auto promise = makeSharedPromise<std::optional<SupabaseUserRecord>>();
    observeFuture(SupaFlow::instance().auth().signInWithPassword(email, password), &SupaFlow::instance(),
        [promise](const SupabaseAuthClient::AuthResponse &answer) { resolvePromise(promise, answer.user); },
        [promise](std::exception_ptr error) { rejectPromise(promise, error); });
    return promise->future();
}

QFuture<std::optional<SupabaseUserRecord>> SupabaseAuthManager::emailCreateAccountFunc(const QString &email,
                                                                                         const QString &password)
{
    auto promise = makeSharedPromise<std::optional<SupabaseUserRecord>>();
    observeFuture(SupaFlow::instance().auth().signUp(email, password), &SupaFlow::instance(),
        [promise](const SupabaseAuthClient::AuthResponse &answer) {
            // Without a last sign-in the account waits for e-mail confirmation.
            if (answer.user && answer.user->lastSignInAt)
                resolvePromise(promise, answer.user);
            else
                resolvePromise(promise, std::optional<SupabaseUserRecord>());
        },
        [promise](std::exception_ptr error) { rejectPromise(promise, error); });
    return promise->future();
}

QFuture<std::shared_ptr<BaseAuthUser>> SupabaseAuthManager::signInWithEmail(QObject *context, const QString &email,
                                                                            const QString &password)
{
    return signInOrCreateAccount(context, emailSignInFunc(email, password));
}

QFuture<std::shared_ptr<BaseAuthUser>> SupabaseAuthManager::createAccountWithEmail(QObject *context,
                                                                                   const QString &email,
                                                                                   const QString &password)
{
    return signInOrCreateAccount(context, emailCreateAccountFunc(email, password));
}

QFuture<std::shared_ptr<BaseAuthUser>> SupabaseAuthManager::signInOrCreateAccount(
    QObject *context, QFuture<std::optional<SupabaseUserRecord>> routine)
{
    auto promise = makeSharedPromise<std::shared_ptr<BaseAuthUser>>();
    QPointer<QObject> screen(context);
    // A null context always allows the snack bar, while a context that was passed blocks it once
    // destroyed, because the QPointer then reads null.
    const bool hadScreen = context != nullptr;
    observeFuture(routine, &SupaFlow::instance(),
        [promise](const std::optional<SupabaseUserRecord> &record) {
            // An absent record, such as a sign-up awaiting confirmation, resolves to a null user
            // without touching AuthState.
            if (!record) {
                resolvePromise(promise, std::shared_ptr<BaseAuthUser>());
                return;
            }
            auto user = std::make_shared<VexoRirizSupabaseUser>(record);
            // Recorded here directly, not only through the auth-state stream, so readers see the
            // user as soon as the future resolves.
            AuthState::instance().setCurrentUser(user);
            AppStateNotifier::instance().update(user);
            resolvePromise(promise, std::shared_ptr<BaseAuthUser>(user));
        },
        [promise, screen, hadScreen](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const BackendError &backend) {
                // A backend error of any other kind is passed on unchanged as the original
                // exception_ptr.
                if (backend.kind() != BackendError::Kind::Auth) {
                    rejectPromise(promise, error);
                    return;
                }
                if (!hadScreen || screen) {
                    UserMessages::instance().hideCurrentSnackBar();
                    UserMessages::instance().showSnackBar(authErrorText(backend.message(), backend.code()));
                }
                // A refusal resolves instead of rejecting, so callers test for a null user instead
                // of catching an error.
                resolvePromise(promise, std::shared_ptr<BaseAuthUser>());
            } catch (...) {
                // Exceptions that are not a BackendError are forwarded exactly as they were
                // thrown.
                rejectPromise(promise, error);
            }
        });
    return promise->future();
}

QFuture<void> SupabaseAuthManager::signOut()
{
    // The end of the session reaches AuthState through the client's state stream, not through this
    // manager.
    return SupaFlow::instance().auth().signOut();
}

} // namespace vexo
