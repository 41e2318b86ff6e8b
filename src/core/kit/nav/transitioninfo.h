#pragma once
// How a page comes on screen. A navigation may carry one in its extra values under
// kTransitionInfoKey; without one, appDefault() applies (the standard page transition).

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace vexo {

class TransitionInfo
{
    Q_GADGET
    Q_PROPERTY(bool hasTransition MEMBER hasTransition)
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(int durationMs MEMBER durationMs)
    Q_PROPERTY(int reverseDurationMs READ reverseDurationMs CONSTANT)

public:
    enum class Kind { Fade };
    Q_ENUM(Kind)

    // With a transition, the page fades in over durationMs and out over this when popped.
    static constexpr int kReverseDurationMs = 300;

    bool hasTransition = false;
    Kind kind = Kind::Fade;
    int durationMs = 300;

    // No custom transition: the shell's standard one.
    static TransitionInfo appDefault() { return {}; }
    static TransitionInfo fade(int durationMs) { return {true, Kind::Fade, durationMs}; }

    int reverseDurationMs() const { return kReverseDurationMs; }

    // The transition in a navigation's extra values: a TransitionInfo, or a map with the
    // same property names (as QML writes it); appDefault() when there is none.
    static TransitionInfo fromExtra(const QVariantMap &extra);

    friend bool operator==(const TransitionInfo &a, const TransitionInfo &b)
    {
        return a.hasTransition == b.hasTransition && a.kind == b.kind
            && a.durationMs == b.durationMs;
    }
    friend bool operator!=(const TransitionInfo &a, const TransitionInfo &b) { return !(a == b); }
};

inline const QString kTransitionInfoKey = QStringLiteral("__transition_info__");

} // namespace vexo
