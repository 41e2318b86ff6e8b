#include "kit/nav/scalartext.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vexo {

QString doubleToText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    const double magnitude = std::fabs(value);
    if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
        QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
        if (!text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
        if (value == 0 && std::signbit(value) && !text.startsWith(QLatin1Char('-')))
            text.prepend(QLatin1Char('-'));
        return text;
    }
    // Qt pads the exponent to two digits ("1e-07"); the short form has none.
    QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    static const QRegularExpression paddedExponent(QStringLiteral("e([+-])0+(\\d)"));
    text.replace(paddedExponent, QStringLiteral("e\\1\\2"));
    return text;
}

std::optional<qint64> parseIntegerText(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> parseDoubleText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("NaN"))
        return std::nan("");
    if (trimmed == QLatin1String("Infinity") || trimmed == QLatin1String("+Infinity"))
        return INFINITY;
    if (trimmed == QLatin1String("-Infinity"))
        return -INFINITY;
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // toDouble refuses overflow to infinity; such a text is still a number.
    if (!ok)
        return trimmed.startsWith(QLatin1Char('-')) ? -INFINITY : INFINITY;
    return value;
}

} // namespace vexo
