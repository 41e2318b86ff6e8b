#pragma once
// A text style as the screens use it: family, size, weight, colour, italic and letter
// spacing. A QML value type, so a style can be stored in a property, passed to a control
// and derived from with override() without touching the theme's own styles.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

namespace vexo::ui {

class TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QString family MEMBER family)
    // Size in logical pixels; a negative size means "not set" (the toolkit's 14 applies).
    Q_PROPERTY(qreal fontSize MEMBER fontSize)
    // Weight on the 100-900 scale; 0 means "not set" (400 applies).
    Q_PROPERTY(int fontWeight MEMBER fontWeight)
    // An invalid colour means "not set": controls then use their own foreground.
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(bool hasColor READ hasColor)
    Q_PROPERTY(bool italic MEMBER italic)
    Q_PROPERTY(qreal letterSpacing MEMBER letterSpacing)
    // The style as a font, for Text.font.
    Q_PROPERTY(QFont font READ font)

public:
    QString family;
    qreal fontSize = -1;
    int fontWeight = 0;
    QColor color;
    bool italic = false;
    qreal letterSpacing = 0;

    static constexpr qreal defaultFontSize = 14;
    static constexpr int defaultFontWeight = 400;

    bool hasColor() const { return color.isValid(); }
    qreal effectiveFontSize() const { return fontSize < 0 ? defaultFontSize : fontSize; }
    int effectiveFontWeight() const { return fontWeight <= 0 ? defaultFontWeight : fontWeight; }
    QFont font() const;

    // A new style in `family` with colour, size and weight from the arguments where given
    // (an undefined or null argument keeps the value of this style), this style's
    // italic, and letter spacing 0. Nothing else carries over.
    Q_INVOKABLE vexo::ui::TextStyle override(const QString &family,
                                             const QVariant &color = QVariant(),
                                             const QVariant &fontSize = QVariant(),
                                             const QVariant &fontWeight = QVariant()) const;
    // This style with no colour, so that a control's foreground colour applies.
    Q_INVOKABLE vexo::ui::TextStyle withoutColor() const;
    // This style in another colour.
    Q_INVOKABLE vexo::ui::TextStyle withColor(const QColor &color) const;

    // Blend of two styles at t in [0, 1]: sizes, weights and colours blend; the family and
    // italic switch at the halfway point. Unset values take the other style's (or the
    // defaults) so that a "plain" style blends smoothly with a full one.
    static TextStyle lerp(const TextStyle &a, const TextStyle &b, qreal t);

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// Blend of two colours channel by channel (alpha included) at t in [0, 1].
QColor lerpColor(const QColor &a, const QColor &b, qreal t);

} // namespace vexo::ui
