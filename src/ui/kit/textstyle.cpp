/*
 * Builds fonts from styles, derives new styles from a base one and blends two styles for
 * transitions; in font() and lerp() an unset size and weight count as 14 and 400 through the
 * effective getters.
 */
#include "textstyle.h"

#include <QtMath>

namespace vexo::ui {

namespace {

bool isGiven(const QVariant &v)
{
    // Undefined and null arguments from QML both count as not given.
    return v.isValid() && !v.isNull();
}

QColor toColor(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QColor)
        return v.value<QColor>();
    // Any other value is parsed as colour text; text that does not parse gives an invalid colour,
    // which reads as no colour.
    return QColor::fromString(v.toString());
}

} // namespace

QFont TextStyle::font() const
{
    QFont f;
    if (!family.isEmpty())
        f.setFamilies({family});
    // Rounded to whole pixels and kept at least 1: an unset size gives 14, and 0.4 gives 1.
    f.setPixelSize(qMax(1, qRound(effectiveFontSize())));
    f.setWeight(QFont::Weight(effectiveFontWeight()));
    f.setItalic(italic);
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

TextStyle TextStyle::override(const QString &newFamily, const QVariant &newColor,
                              const QVariant &newFontSize, const QVariant &newFontWeight) const
{
    TextStyle s;
    s.family = newFamily;
    s.color = isGiven(newColor) ? toColor(newColor) : color;
    s.fontSize = isGiven(newFontSize) ? newFontSize.toReal() : fontSize;
    s.fontWeight = isGiven(newFontWeight) ? newFontWeight.toInt() : fontWeight;
    s.italic = italic;
    s.letterSpacing = 0;
    return s;
}

TextStyle TextStyle::withoutColor() const
{
    TextStyle s = *this;
    s.color = QColor();
    return s;
}

TextStyle TextStyle::withColor(const QColor &newColor) const
{
    TextStyle s = *this;
    s.color = newColor;
    return s;
}

TextStyle TextStyle::lerp(const TextStyle &a, const TextStyle &b, qreal t)
{
    t = qBound(0.0, t, 1.0);
    // At exactly t = 0.5 the second style is the near one.
    const TextStyle &near = t < 0.5 ? a : b;
    TextStyle s;
    s.family = near.family.isEmpty() ? (t < 0.5 ? b.family : a.family) : near.family;
    s.italic = near.italic;
    // Example: a unset (14) and b at 20, at t = 0.25, give 14 + 6 × 0.25 = 15.5.
    s.fontSize = a.effectiveFontSize() + (b.effectiveFontSize() - a.effectiveFontSize()) * t;
    s.fontWeight = qRound(a.effectiveFontWeight()
                          + (b.effectiveFontWeight() - a.effectiveFontWeight()) * t);
    s.letterSpacing = a.letterSpacing + (b.letterSpacing - a.letterSpacing) * t;
    // Blending needs both colours; otherwise the near style's colour, possibly unset, is taken
    // whole.
    if (a.hasColor() && b.hasColor())
        s.color = lerpColor(a.color, b.color, t);
    else
        s.color = near.color;
    return s;
}

QColor lerpColor(const QColor &a, const QColor &b, qreal t)
{
    t = qBound(0.0, t, 1.0);
    auto mix = [t](float x, float y) { return x + (y - x) * float(t); };
    const QColor ra = a.toRgb();
    const QColor rb = b.toRgb();
    return QColor::fromRgbF(mix(ra.redF(), rb.redF()), mix(ra.greenF(), rb.greenF()),
                            mix(ra.blueF(), rb.blueF()), mix(ra.alphaF(), rb.alphaF()));
}

} // namespace vexo::ui
