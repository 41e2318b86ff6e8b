#pragma once
// An sRGB colour with 8-bit channels, as colours travel in route parameters: read from any
// CSS colour text and written back as the shortest hexadecimal form. The core library has
// no GUI module, so this stands in for QColor there; the UI converts at its edge.

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

namespace vexo {

class Color
{
    Q_GADGET
    Q_PROPERTY(int red MEMBER red)
    Q_PROPERTY(int green MEMBER green)
    Q_PROPERTY(int blue MEMBER blue)
    Q_PROPERTY(int alpha MEMBER alpha)

public:
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;

    Color() = default;
    Color(int r, int g, int b, int a = 255) : red(r), green(g), blue(b), alpha(a) {}

    // Reads a CSS colour after trimming: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa",
    // rgb()/rgba() and hsl()/hsla() in comma or space syntax (percentages, angle units and
    // "/ alpha" included), a colour keyword or "transparent", all case-insensitive.
    // Absent for anything else.
    static std::optional<Color> fromCss(const QString &text);

    // "#" and the channels as lowercase hex pairs, alpha left out when opaque; each pair
    // shortened to one digit when every pair is a doubled digit ("#fff", "#ff000080").
    Q_INVOKABLE QString toCss() const;

    friend bool operator==(const Color &a, const Color &b)
    {
        return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
    }
    friend bool operator!=(const Color &a, const Color &b) { return !(a == b); }
};

// The CSS colour keywords, lowercase, as 0xRRGGBB; absent for an unknown name.
std::optional<quint32> cssNamedColor(const QString &lowercaseName);

} // namespace vexo
