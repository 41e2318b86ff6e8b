#pragma once
// Switchable failures so client tests can drive their error, retry and reconnect paths
// against the real server. Each rule applies to requests whose path starts with its
// prefix (all when empty) and can be limited to a number of uses, so tests running side
// by side do not disturb each other.

#include "kit/json.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vexo::backend {

struct FaultRule {
    enum Kind {
        Delay,            ///< answer after `delayMs`
        Status,           ///< answer `status` with a small JSON body
        Drop,             ///< send part of the body and close the connection
        HeartbeatSilence, ///< realtime: stop answering heartbeats
        DropSocket,       ///< realtime: close the WebSocket at the next frame
        JwtLifetime,      ///< issue access tokens that live `seconds`
        ConfirmEmail,     ///< sign-up waits for e-mail confirmation (auto-confirm off)
    };
    Kind kind = Delay;
    QString pathPrefix;
    QString email;        ///< JwtLifetime, ConfirmEmail: only this address (all when empty)
    int remaining = -1;   ///< uses left; -1 = until cleared
    int delayMs = 0;
    int status = 503;
    qint64 seconds = 0;
};

class Faults
{
public:
    /// Adds the rules of a JSON array (see docs/backend.md); on bad input adds none and
    /// returns false with `error` set.
    bool add(const vexo::Json &rules, QString *error);
    void clear() { m_rules.clear(); }
    vexo::Json describe() const;

    /// The first HTTP rule (Delay, Status, Drop) matching `path`, consuming one use.
    std::optional<FaultRule> takeHttpFault(const QString &path);
    /// Consumes one use of a realtime rule of `kind` whose `path` occurs in the socket's
    /// URL (path and query), so a test can aim at its own socket with a marker parameter.
    bool takeRealtimeFault(FaultRule::Kind kind, const QString &socketUrl);
    /// Access-token lifetime for a sign-in of `email`, when a rule shortens it.
    std::optional<qint64> jwtLifetimeFor(const QString &email);
    /// True when a rule makes the sign-up of `email` wait for confirmation.
    bool confirmEmailFor(const QString &email);

private:
    std::optional<FaultRule> take(const std::function<bool(const FaultRule &)> &matches);
    std::optional<FaultRule> takeForEmail(FaultRule::Kind kind, const QString &email);
    std::vector<FaultRule> m_rules;
};

} // namespace vexo::backend
