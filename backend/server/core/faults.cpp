/*
 * Keeps an ordered list of test fault rules and hands them out one match at a time. add validates
 * a whole batch before appending any of it. The take helpers scan in insertion order, return a
 * copy of the first matching rule and count down its remaining uses, erasing it when the count
 * reaches zero. describe lists the rules still left with their current counts.
 */
#include "core/faults.h"

#include <functional>

namespace vexo::backend {

namespace {
// Maps wire names to kinds in both directions; kindName searches it by kind and yields ? for a
// kind not listed.
const std::pair<const char *, FaultRule::Kind> kKinds[] = {
    {"delay", FaultRule::Delay},
    {"status", FaultRule::Status},
    {"drop", FaultRule::Drop},
    {"heartbeat_silence", FaultRule::HeartbeatSilence},
    {"drop_socket", FaultRule::DropSocket},
    {"jwt_lifetime", FaultRule::JwtLifetime},
    {"confirm_email", FaultRule::ConfirmEmail},
};

const char *kindName(FaultRule::Kind kind)
{
    for (const auto &k : kKinds) {
        if (k.second == kind)
            return k.first;
    }
    return "?";
}
} // namespace

bool Faults::add(const vexo::Json &rules, QString *error)
{
    if (!rules.is_array()) {
        *error = QStringLiteral("expected a JSON array of rules");
        return false;
    }
    std::vector<FaultRule> parsed;
    for (const auto &r : rules) {
        if (!r.is_object() || !r.contains("kind") || !r["kind"].is_string()) {
            *error = QStringLiteral("every rule needs a \"kind\"");
            return false;
        }
        FaultRule rule;
        const std::string kind = r["kind"].get<std::string>();
        bool known = false;
        for (const auto &k : kKinds) {
            if (kind == k.first) {
                rule.kind = k.second;
                known = true;
            }
        }
        if (!known) {
            *error = QStringLiteral("unknown fault kind \"%1\"").arg(QString::fromStdString(kind));
            return false;
        }
        // value with a default throws when the key exists with another type, such as "ms": "10";
        // absent keys default to count -1, status 503 and zero for the rest.
        try {
            rule.pathPrefix = QString::fromStdString(r.value("path", std::string()));
            rule.email = QString::fromStdString(r.value("email", std::string()));
            rule.remaining = r.value("count", -1);
            rule.delayMs = r.value("ms", 0);
            rule.status = r.value("status", 503);
            rule.seconds = r.value("seconds", qint64(0));
        } catch (const vexo::Json::exception &) {
            *error = QStringLiteral("a rule field has the wrong type");
            return false;
        }
        // count 0 is refused, but any negative count acts as unlimited, since take only counts
        // down positive values. status is range-checked for every kind, seconds only for
        // jwt_lifetime.
        if (rule.remaining == 0 || rule.delayMs < 0 || rule.status < 100 || rule.status > 599
            || (rule.kind == FaultRule::JwtLifetime && rule.seconds < 1)) {
            *error = QStringLiteral("a rule has an out-of-range value");
            return false;
        }
        parsed.push_back(rule);
    }
    m_rules.insert(m_rules.end(), parsed.begin(), parsed.end());
    return true;
}

vexo::Json Faults::describe() const
{
    vexo::Json out = vexo::Json::array();
    for (const auto &r : m_rules) {
        out.push_back({{"kind", kindName(r.kind)}, {"path", r.pathPrefix.toStdString()},
                       {"email", r.email.toStdString()}, {"count", r.remaining}, {"ms", r.delayMs},
                       {"status", r.status}, {"seconds", r.seconds}});
    }
    return out;
}

// The copy is taken before the count goes down, so it carries the count it had before this take; a
// rule with count 2 is returned twice and erased on the second take.
std::optional<FaultRule> Faults::take(const std::function<bool(const FaultRule &)> &matches)
{
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        if (!matches(*it))
            continue;
        FaultRule rule = *it;
        if (it->remaining > 0 && --it->remaining == 0)
            m_rules.erase(it);
        return rule;
    }
    return std::nullopt;
}

std::optional<FaultRule> Faults::takeHttpFault(const QString &path)
{
    // Only the three HTTP kinds match, by path prefix; an empty path matches every request.
    return take([&](const FaultRule &r) {
        return (r.kind == FaultRule::Delay || r.kind == FaultRule::Status || r.kind == FaultRule::Drop)
            && path.startsWith(r.pathPrefix);
    });
}

bool Faults::takeRealtimeFault(FaultRule::Kind kind, const QString &socketUrl)
{
    // Socket faults match wherever the path text occurs inside the URL, not only at its start.
    return take([&](const FaultRule &r) { return r.kind == kind && socketUrl.contains(r.pathPrefix); }).has_value();
}

std::optional<FaultRule> Faults::takeForEmail(FaultRule::Kind kind, const QString &email)
{
    return take([&](const FaultRule &r) {
        // An empty rule email matches any address; otherwise addresses compare ignoring case.
        return r.kind == kind && (r.email.isEmpty() || r.email.compare(email, Qt::CaseInsensitive) == 0);
    });
}

std::optional<qint64> Faults::jwtLifetimeFor(const QString &email)
{
    const auto rule = takeForEmail(FaultRule::JwtLifetime, email);
    return rule ? std::optional<qint64>(rule->seconds) : std::nullopt;
}

bool Faults::confirmEmailFor(const QString &email)
{
    return takeForEmail(FaultRule::ConfirmEmail, email).has_value();
}

} // namespace vexo::backend
