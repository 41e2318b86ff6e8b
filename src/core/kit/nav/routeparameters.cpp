/*
 * Gives a page its parameters from a RouteEntry. allParams merges the query and the extra values,
 * and getParam decodes text by the kind asked for. Async loaders turn chosen text parameters into
 * values later: completeFutures stores their results in a shared map that getParam checks first.
 * So a caller runs completeFutures when hasFutures is true, and reads once done fires.
 */
#include "kit/nav/routeparameters.h"

namespace vexo {

RouteParameters::RouteParameters(const RouteEntry &state, QMap<QString, AsyncLoader> asyncParams)
    : m_state(state), m_asyncParams(std::move(asyncParams))
{
}

QVariantMap RouteParameters::allParams() const
{
    // No route declares path parameters, so the query and the extra values are all.
    QVariantMap all = m_state.queryParameters;
    // insert replaces keys of the same name, so an extra value wins over query text under that
    // name.
    all.insert(m_state.extra);
    return all;
}

QVariant RouteParameters::getParam(const QString &name, ParamType type,
                                   const ParamHints &hints) const
{
    // Loader results come first, so after completeFutures a name reads as its loaded value, not
    // its text.
    if (m_futureValues->contains(name))
        return m_futureValues->value(name);
    const QVariantMap all = allParams();
    const auto it = all.constFind(name);
    if (it == all.cend())
        return {};
    // Non-text values, such as extra values, are returned undecoded whatever kind is asked for.
    if (it->metaType() != QMetaType::fromType<QString>())
        return *it;
    return deserializeParam(it->toString(), type, hints);
}

bool RouteParameters::hasFutures() const
{
    const QVariantMap all = allParams();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // Only text values count; a non-text value under an async name is already a value.
        if (it->metaType() == QMetaType::fromType<QString>() && isAsyncParam(it.key()))
            return true;
    }
    return false;
}

void RouteParameters::completeFutures(std::function<void(bool)> done)
{
    struct Progress
    {
        int pending = 0;
        bool allLoaded = true;
        std::function<void(bool)> done;
    };
    auto progress = std::make_shared<Progress>();
    progress->done = std::move(done);

    QList<std::pair<QString, QString>> jobs;
    const QVariantMap all = allParams();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it->metaType() == QMetaType::fromType<QString>() && isAsyncParam(it.key()))
            jobs.append({it.key(), it->toString()});
    }
    // The count is set before any loader starts, so a loader that answers at once cannot reach
    // zero while others are still unstarted.
    progress->pending = int(jobs.size());
    // With nothing pending, done(true) is called right away, inside this call.
    if (jobs.isEmpty()) {
        progress->done(true);
        return;
    }
    // The callbacks hold the map by shared pointer, so a late result lands where this object and
    // its copies read.
    auto values = m_futureValues;
    for (const auto &[name, text] : jobs) {
        m_asyncParams.value(name)(text, [progress, values, name](const QVariant &value) {
            if (value.isValid())
                values->insert(name, value);
            else
                progress->allLoaded = false;
            // done fires when the last answer arrives, with false if any answer was invalid.
            if (--progress->pending == 0)
                progress->done(progress->allLoaded);
        });
    }
}

} // namespace vexo
