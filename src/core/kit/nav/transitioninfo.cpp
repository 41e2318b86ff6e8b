/*
 * Reads a navigation's transition from its extra values, accepting a TransitionInfo or a QML-style
 * map.
 */
#include "kit/nav/transitioninfo.h"

namespace vexo {

TransitionInfo TransitionInfo::fromExtra(const QVariantMap &extra)
{
    const QVariant value = extra.value(kTransitionInfoKey);
    if (value.metaType() == QMetaType::fromType<TransitionInfo>())
        return value.value<TransitionInfo>();
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap map = value.toMap();
        TransitionInfo info;
        info.hasTransition = map.value(QStringLiteral("hasTransition")).toBool();
        // A missing hasTransition reads as false, and a missing durationMs keeps 300.
        info.durationMs = map.value(QStringLiteral("durationMs"), info.durationMs).toInt();
        return info;
    }
    // Anything else, including no entry, gives the default.
    return appDefault();
}

} // namespace vexo
