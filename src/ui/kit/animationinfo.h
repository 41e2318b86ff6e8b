#pragma once
// Entrance animations of screen elements. An AnimationInfo holds a list of effects
// (visibility, fade, move, scale), each with a delay, a duration, an easing curve and a
// begin and end value, plus the loop and reverse flags. frameAt(t) tells what the element
// looks like t milliseconds after the start; PageLoadAnimator plays it on an element.
//
// An effect that leaves its delay, duration or curve unset takes the previous effect's,
// so a list reads like a sequence ("fade, then move with the same timing"). Effects of
// one kind combine: offsets add up, scales and opacities multiply, and the element is
// shown only when every visibility effect says so.

#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QQmlListProperty>
#include <QVariant>
#include <QtQmlIntegration>

namespace vexo::ui {

class AnimationEffect : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind MEMBER m_kind NOTIFY changed)
    // Milliseconds from the start of the animation; unset (-1) takes the previous effect's.
    Q_PROPERTY(int delay MEMBER m_delay NOTIFY changed)
    // Milliseconds; unset (-1) takes the previous effect's.
    Q_PROPERTY(int duration MEMBER m_duration NOTIFY changed)
    Q_PROPERTY(QEasingCurve easing READ easing WRITE setEasing NOTIFY changed)
    // Begin and end values: a bool for visibility, a number for fade, a point (x, y
    // offset in logical pixels) for move, a number or a point (x, y factors) for scale.
    Q_PROPERTY(QVariant from MEMBER m_from NOTIFY changed)
    Q_PROPERTY(QVariant to MEMBER m_to NOTIFY changed)

public:
    enum Kind { Visibility, Fade, Move, Scale };
    Q_ENUM(Kind)

    explicit AnimationEffect(QObject *parent = nullptr) : QObject(parent) {}

    Kind kind() const { return m_kind; }
    int delay() const { return m_delay; }
    int duration() const { return m_duration; }
    bool hasEasing() const { return m_hasEasing; }
    QEasingCurve easing() const { return m_easing; }
    void setEasing(const QEasingCurve &curve);
    QVariant from() const { return m_from; }
    QVariant to() const { return m_to; }

    void setKind(Kind kind) { m_kind = kind; }
    void setDelay(int ms) { m_delay = ms; }
    void setDuration(int ms) { m_duration = ms; }
    void setRange(const QVariant &from, const QVariant &to) { m_from = from; m_to = to; }

signals:
    void changed();

private:
    Kind m_kind = Fade;
    int m_delay = -1;
    int m_duration = -1;
    QEasingCurve m_easing;
    bool m_hasEasing = false;
    QVariant m_from;
    QVariant m_to;
};

// What an animated element looks like at one moment.
struct AnimationFrame
{
    Q_GADGET
    QML_VALUE_TYPE(animationFrame)
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(qreal opacity MEMBER opacity)
    Q_PROPERTY(qreal x MEMBER x)
    Q_PROPERTY(qreal y MEMBER y)
    Q_PROPERTY(qreal scaleX MEMBER scaleX)
    Q_PROPERTY(qreal scaleY MEMBER scaleY)

public:
    bool shown = true;
    qreal opacity = 1;
    qreal x = 0;
    qreal y = 0;
    qreal scaleX = 1;
    qreal scaleY = 1;
};

class AnimationInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "effects")
    Q_PROPERTY(QQmlListProperty<vexo::ui::AnimationEffect> effects READ effectList NOTIFY effectsChanged)
    // Repeat forever; with reverse, back and forth.
    Q_PROPERTY(bool loop MEMBER m_loop NOTIFY loopChanged)
    // With loop: alternate directions. Without: play backwards once after the forward run.
    Q_PROPERTY(bool reverse MEMBER m_reverse NOTIFY reverseChanged)
    // The latest delay + duration of the effects, in milliseconds.
    Q_PROPERTY(int totalDuration READ totalDuration NOTIFY effectsChanged)

public:
    explicit AnimationInfo(QObject *parent = nullptr) : QObject(parent) {}

    QQmlListProperty<AnimationEffect> effectList();
    const QList<AnimationEffect *> &effects() const { return m_effects; }
    void addEffect(AnimationEffect *effect);

    bool loop() const { return m_loop; }
    bool reverse() const { return m_reverse; }
    void setLoop(bool loop) { m_loop = loop; emit loopChanged(); }
    void setReverse(bool reverse) { m_reverse = reverse; emit reverseChanged(); }

    int totalDuration() const;
    Q_INVOKABLE vexo::ui::AnimationFrame frameAt(qreal ms) const;

signals:
    void effectsChanged();
    void loopChanged();
    void reverseChanged();

private:
    struct Timing { int delay; int duration; QEasingCurve easing; };
    // Each effect's delay, duration and curve after inheriting unset values.
    QList<Timing> resolvedTimings() const;

    QList<AnimationEffect *> m_effects;
    bool m_loop = false;
    bool m_reverse = false;
};

} // namespace vexo::ui
