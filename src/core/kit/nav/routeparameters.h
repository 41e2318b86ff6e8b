#pragma once
// The parameters a page receives, read from its router entry: path, then query, then
// extra values, a later source replacing an earlier one on the same name. Texts are
// decoded with the kind the page asks for; extra values are handed over as they are.

#include "kit/nav/paramtype.h"
#include "kit/nav/routeentry.h"

#include <QMap>

#include <functional>
#include <memory>

namespace vexo {

class RouteParameters
{
    Q_GADGET
    Q_PROPERTY(QVariantMap allParams READ allParams)

public:
    // Turns a parameter's text into its value, later; an invalid QVariant is a failure.
    using AsyncLoader =
        std::function<void(const QString &text, std::function<void(const QVariant &)> done)>;

    RouteParameters() = default;
    explicit RouteParameters(const RouteEntry &state, QMap<QString, AsyncLoader> asyncParams = {});

    QVariantMap allParams() const;

    // A value an async loader produced for `name`; else absent when there is no such
    // parameter; else the value itself when it is not text; else the text decoded.
    QVariant getParam(const QString &name, ParamType type, const ParamHints &hints = {}) const;

    bool isAsyncParam(const QString &name) const { return m_asyncParams.contains(name); }
    // Some parameter is text that an async loader still has to turn into its value.
    bool hasFutures() const;
    // Runs every pending loader; `done(true)` when each produced a value.
    void completeFutures(std::function<void(bool allLoaded)> done);

private:
    RouteEntry m_state;
    QMap<QString, AsyncLoader> m_asyncParams;
    std::shared_ptr<QVariantMap> m_futureValues = std::make_shared<QVariantMap>();
};

} // namespace vexo
