/*
 * Resolves each effect's timing from the effect before it, then evaluates all effects at a given
 * time and folds them into one frame. AnimationEffect only stores values and signals changed;
 * addEffect forwards that signal to effectsChanged so bound totals and frames recompute. Timings
 * are recomputed on each call, and frameAt indexes them in step with m_effects.
 */
#include "animationinfo.h"

namespace vexo::ui {

namespace {

// Turns a begin or end value into an (x, y) pair: an unset value gives the fallback on both axes,
// a point is kept, and a plain number applies to both, so 1.5 becomes (1.5, 1.5).
QPointF toPair(const QVariant &v, qreal fallback)
{
    if (!v.isValid() || v.isNull())
        return {fallback, fallback};
    if (v.canConvert<QPointF>() && v.metaType().id() != QMetaType::Double
        && v.metaType().id() != QMetaType::Int) {
        return v.toPointF();
    }
    const qreal single = v.toReal();
    return {single, single};
}

} // namespace

void AnimationEffect::setEasing(const QEasingCurve &curve)
{
    m_easing = curve;
    m_hasEasing = true;
    emit changed();
}

QQmlListProperty<AnimationEffect> AnimationInfo::effectList()
{
    return QQmlListProperty<AnimationEffect>(
        this, nullptr,
        [](QQmlListProperty<AnimationEffect> *list, AnimationEffect *effect) {
            // Appending goes through addEffect so that every effect added from QML is connected as
            // well.
            static_cast<AnimationInfo *>(list->object)->addEffect(effect);
        },
        [](QQmlListProperty<AnimationEffect> *list) -> qsizetype {
            return static_cast<AnimationInfo *>(list->object)->m_effects.size();
        },
        [](QQmlListProperty<AnimationEffect> *list, qsizetype i) {
            return static_cast<AnimationInfo *>(list->object)->m_effects.at(i);
        },
        [](QQmlListProperty<AnimationEffect> *list) {
            auto *info = static_cast<AnimationInfo *>(list->object);
            info->m_effects.clear();
            emit info->effectsChanged();
        });
}

void AnimationInfo::addEffect(AnimationEffect *effect)
{
    m_effects.append(effect);
    connect(effect, &AnimationEffect::changed, this, &AnimationInfo::effectsChanged);
    emit effectsChanged();
}

QList<AnimationInfo::Timing> AnimationInfo::resolvedTimings() const
{
    QList<Timing> timings;
    // The first effect falls back to zero delay, zero duration and a linear curve. For example (0,
    // 300), (unset, unset), (300, unset) resolve to 0/300, 0/300 and 300/300.
    Timing previous{0, 0, QEasingCurve(QEasingCurve::Linear)};
    for (const AnimationEffect *effect : m_effects) {
        Timing t = previous;
        if (effect->delay() >= 0)
            t.delay = effect->delay();
        if (effect->duration() >= 0)
            t.duration = effect->duration();
        if (effect->hasEasing())
            t.easing = effect->easing();
        timings.append(t);
        previous = t;
    }
    return timings;
}

int AnimationInfo::totalDuration() const
{
    int total = 0;
    // Effects overlap rather than chain, so the total is the latest end, not a sum: ends of 300
    // and 600 give 600.
    for (const Timing &t : resolvedTimings())
        total = qMax(total, t.delay + t.duration);
    return total;
}

AnimationFrame AnimationInfo::frameAt(qreal ms) const
{
    AnimationFrame frame;
    const QList<Timing> timings = resolvedTimings();
    for (qsizetype i = 0; i < m_effects.size(); ++i) {
        const AnimationEffect *effect = m_effects.at(i);
        const Timing &t = timings.at(i);
        const qreal end = t.delay + t.duration;
        if (effect->kind() == AnimationEffect::Visibility) {
            // Holds its begin value until the effect is over, then jumps to the end value.
            const QVariant v = ms >= end ? effect->to() : effect->from();
            // An unset value counts as shown, so one false visibility hides the element whatever
            // the others say.
            frame.shown = frame.shown && (!v.isValid() || v.toBool());
            continue;
        }
        // Progress is 0 up to the delay, rises linearly over the duration and is 1 from the end
        // on, so a zero duration jumps straight to 1; with delay 100 and duration 200, 150 ms
        // gives 0.25.
        qreal progress = 1;
        if (ms <= t.delay)
            progress = 0;
        else if (ms < end && t.duration > 0)
            progress = (ms - t.delay) / t.duration;
        const qreal eased = t.easing.valueForProgress(progress);
        switch (effect->kind()) {
        case AnimationEffect::Fade: {
            // An unset bound defaults to 0→1; fading from 0.2 to 1 at eased 0.5 gives 0.6, which
            // is multiplied into the opacity.
            const qreal from = effect->from().isValid() ? effect->from().toReal() : 0;
            const qreal to = effect->to().isValid() ? effect->to().toReal() : 1;
            frame.opacity *= from + (to - from) * eased;
            break;
        }
        case AnimationEffect::Move: {
            const QPointF from = toPair(effect->from(), 0);
            const QPointF to = toPair(effect->to(), 0);
            const QPointF at = from + (to - from) * eased;
            frame.x += at.x();
            frame.y += at.y();
            break;
        }
        case AnimationEffect::Scale: {
            const QPointF from = toPair(effect->from(), 1);
            const QPointF to = toPair(effect->to(), 1);
            const QPointF at = from + (to - from) * eased;
            frame.scaleX *= at.x();
            frame.scaleY *= at.y();
            break;
        }
        case AnimationEffect::Visibility:
            break;
        }
    }
    return frame;
}

} // namespace vexo::ui
