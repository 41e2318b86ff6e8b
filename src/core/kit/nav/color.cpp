/*
 * Converts between CSS colour text and Color. fromCss trims and lowercases the text, then tries
 * hex digits, "transparent", the rgb/rgba/hsl/hsla functions and finally the named-colour table,
 * returning nullopt for anything it cannot read. Function arguments are split into tokens, and
 * each token is read as a number with an optional unit. Each kind of channel then applies its own
 * unit rules. toCss writes hex digits and uses the short form when it fits.
 */
#include "kit/nav/color.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vexo {
namespace {

struct Component
{
    double value = 0;
    QString unit; // "", "%", or an angle unit
};

std::optional<Component> readComponent(const QString &token)
{
    // Reads a signed decimal with an optional exponent and unit: "50%" gives {50, "%"} and
    // "1.5turn" gives {1.5, "turn"}. The forms ".5" and "5." both match.
    static const QRegularExpression pattern(QStringLiteral(
        "^([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)(%|deg|rad|grad|turn)?$"));
    const auto match = pattern.match(token.trimmed().toLower());
    if (!match.hasMatch())
        return std::nullopt;
    return Component{match.captured(1).toDouble(), match.captured(2)};
}

int toChannel(double unitValue)
{
    // Clamps to 0..1 before scaling, so 0.5 gives lround(127.5) = 128 and 1.2 gives 255.
    return int(std::lround(std::clamp(unitValue, 0.0, 1.0) * 255.0));
}

std::optional<double> rgbChannel(const Component &c)
{
    // Bare numbers are on the 0..255 scale, while percentages are divided by 100 and clamped later
    // by toChannel. "300" gives 255 and "50%" gives 128.
    if (c.unit.isEmpty())
        return std::clamp(c.value, 0.0, 255.0) / 255.0;
    if (c.unit == QLatin1String("%"))
        return c.value / 100.0;
    return std::nullopt;
}

std::optional<double> alphaChannel(const Component &c)
{
    // Bare alpha is on the 0..1 scale, unlike bare rgb channels, so "0.5" and "50%" both become
    // 128.
    if (c.unit.isEmpty())
        return c.value;
    if (c.unit == QLatin1String("%"))
        return c.value / 100.0;
    return std::nullopt;
}

std::optional<double> hueDegrees(const Component &c)
{
    // A bare hue is in degrees. Other units convert as 100grad = 90 and 0.5turn = 180.
    if (c.unit.isEmpty() || c.unit == QLatin1String("deg"))
        return c.value;
    if (c.unit == QLatin1String("rad"))
        return c.value * 180.0 / M_PI;
    if (c.unit == QLatin1String("grad"))
        return c.value * 0.9;
    if (c.unit == QLatin1String("turn"))
        return c.value * 360.0;
    return std::nullopt;
}

// Saturation and lightness: a percentage, or a bare number read as one.
std::optional<double> percentage(const Component &c)
{
    if (c.unit.isEmpty() || c.unit == QLatin1String("%"))
        return std::clamp(c.value / 100.0, 0.0, 1.0);
    return std::nullopt;
}

Color fromHsl(double hue, double saturation, double lightness, int alpha)
{
    // Wraps the hue into [0, 360), so -30 becomes 330.
    hue = std::fmod(hue, 360.0);
    if (hue < 0)
        hue += 360.0;
    // For example, hsl(0, 100%, 50%) gives a = 0.5. f(0) has k = 0 and clamp -1, giving 1 and red
    // 255. f(8) and f(4) have clamp 1, giving 0 for green and blue, so the result is pure red.
    const double a = saturation * std::min(lightness, 1.0 - lightness);
    auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        return lightness - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    return Color(toChannel(f(0)), toChannel(f(8)), toChannel(f(4)), alpha);
}

// The arguments of a colour function: three or four comma-separated values, or three
// space-separated values with an optional "/ alpha".
std::optional<QList<Component>> functionArguments(const QString &inside)
{
    QStringList tokens;
    if (inside.contains(QLatin1Char(','))) {
        // Comma syntax has no "/" alpha, so "1, 2, 3 / 0.5" is rejected. Tokens keep their
        // surrounding spaces, and readComponent trims them.
        if (inside.contains(QLatin1Char('/')))
            return std::nullopt;
        tokens = inside.split(QLatin1Char(','));
        if (tokens.size() != 3 && tokens.size() != 4)
            return std::nullopt;
    } else {
        const QStringList halves = inside.split(QLatin1Char('/'));
        // Two or more slashes are rejected. "255 0 0 / 50%" gives three space-separated tokens
        // plus the text after "/" as a fourth.
        if (halves.size() > 2)
            return std::nullopt;
        tokens = halves.first().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.size() != 3)
            return std::nullopt;
        if (halves.size() == 2)
            tokens << halves.last();
    }
    QList<Component> components;
    for (const QString &token : tokens) {
        const auto component = readComponent(token);
        if (!component)
            return std::nullopt;
        components << *component;
    }
    return components;
}

std::optional<Color> fromFunction(const QString &name, const QString &inside)
{
    const auto args = functionArguments(inside);
    if (!args)
        return std::nullopt;
    int alpha = 255;
    // Only a fourth value sets alpha; with three values the colour stays opaque at 255.
    if (args->size() == 4) {
        const auto a = alphaChannel(args->at(3));
        if (!a)
            return std::nullopt;
        alpha = toChannel(*a);
    }
    // The name chooses only between rgb and hsl, so "rgb" with four values and "rgba" with three
    // are both accepted.
    if (name.startsWith(QLatin1String("rgb"))) {
        const auto r = rgbChannel(args->at(0));
        const auto g = rgbChannel(args->at(1));
        const auto b = rgbChannel(args->at(2));
        if (!r || !g || !b)
            return std::nullopt;
        return Color(toChannel(*r), toChannel(*g), toChannel(*b), alpha);
    }
    const auto h = hueDegrees(args->at(0));
    const auto s = percentage(args->at(1));
    const auto l = percentage(args->at(2));
    if (!h || !s || !l)
        return std::nullopt;
    return fromHsl(*h, *s, *l, alpha);
}

std::optional<Color> fromHex(const QString &digits)
{
    // fromCss has already lowercased the text, so only lowercase hex digits need to match.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]+$"));
    if (!hex.match(digits).hasMatch())
        return std::nullopt;
    const int n = int(digits.size());
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    // Short forms double each digit: "f80" gives ff, 88, 00, which is 255, 136, 0. Three or six
    // digits leave alpha at 255.
    const int width = n <= 4 ? 1 : 2;
    int channels[4] = {0, 0, 0, 255};
    for (int i = 0; i < n / width; ++i) {
        QString pair = digits.mid(i * width, width);
        if (width == 1)
            pair += pair;
        channels[i] = pair.toInt(nullptr, 16);
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

} // namespace

std::optional<Color> Color::fromCss(const QString &text)
{
    const QString css = text.trimmed().toLower();
    if (css.startsWith(QLatin1Char('#')))
        return fromHex(css.mid(1));
    if (css == QLatin1String("transparent"))
        return Color(0, 0, 0, 0);

    static const QRegularExpression function(QStringLiteral("^(rgba?|hsla?)\\s*\\((.*)\\)$"));
    const auto match = function.match(css);
    if (match.hasMatch())
        return fromFunction(match.captured(1), match.captured(2));

    if (const auto rgb = cssNamedColor(css))
        return Color(int((*rgb >> 16) & 0xff), int((*rgb >> 8) & 0xff), int(*rgb & 0xff));
    return std::nullopt;
}

QString Color::toCss() const
{
    QList<int> channels{red, green, blue};
    // Alpha is written only when it is not fully opaque, giving 3 or 6 digits, or 4 or 8 with
    // alpha.
    if (alpha != 255)
        channels << alpha;
    // The short form is used only when every written channel has two equal hex digits: (255, 136,
    // 0) gives "#f80", but (255, 128, 0) gives "#ff8000".
    const bool doubled = std::all_of(channels.cbegin(), channels.cend(),
                                     [](int c) { return (c >> 4) == (c & 0xf); });
    QString css = QStringLiteral("#");
    for (int c : channels) {
        const QString pair = QStringLiteral("%1").arg(c & 0xff, 2, 16, QLatin1Char('0'));
        css += doubled ? pair.left(1) : pair;
    }
    return css;
}

} // namespace vexo
