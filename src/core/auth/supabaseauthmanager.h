#pragma once
// The three account operations the screens use: sign in, create an account, sign out.
// A refusal by the authentication service ends as a snack bar ("Erro na autenticação: ..."
// or, for an address already registered, "Error: The email is already in use by a
// different account") and an absent user; any other failure (no network, server error)
// fails the returned future so the calling screen can react.

#include "auth/baseauthuser.h"
#include "backend/supabase/authsession.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace vexo {

class SupabaseAuthManager
{
public:
    // The signed-in user, or null. `context` is the calling screen: when it is gone before
    // the answer, no snack bar is shown.
    QFuture<std::shared_ptr<BaseAuthUser>> signInWithEmail(QObject *context, const QString &email,
                                                           const QString &password);
    // The new user only when the service signed it in at once (the answer carries a
    // last-sign-in time); null when the account waits for e-mail confirmation.
    QFuture<std::shared_ptr<BaseAuthUser>> createAccountWithEmail(QObject *context, const QString &email,
                                                                  const QString &password);
    // Ends the session; the user stream then delivers a user without record.
    QFuture<void> signOut();

    // The two backend calls behind sign-in and account creation.
    QFuture<std::optional<SupabaseUserRecord>> emailSignInFunc(const QString &email, const QString &password);
    QFuture<std::optional<SupabaseUserRecord>> emailCreateAccountFunc(const QString &email, const QString &password);

    // The snack-bar text for a refusal message or code from the authentication service.
    static QString authErrorText(const QString &message, const QString &code);

private:
    QFuture<std::shared_ptr<BaseAuthUser>> signInOrCreateAccount(
        QObject *context, QFuture<std::optional<SupabaseUserRecord>> routine);
};

// The one instance the screens use.
SupabaseAuthManager &authManager();

} // namespace vexo
