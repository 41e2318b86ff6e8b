/*
 * Writes and reads the text forms of doubles and integers. Regular expressions decide which input
 * is accepted before Qt's converters run, and out-of-range doubles are mapped to infinity or zero.
 */
#include "kit/nav/scalartext.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vexo {

QString doubleToText(double value)
{
    // Non-finite values use spelled-out names, which parseDoubleText reads back.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    const double magnitude = std::fabs(value);
    // Zero and magnitudes from 1e-6 up to, but not including, 1e21 use fixed notation, e.g. 0.1
    // gives "0.1".
    if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
        QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
        // Whole numbers get ".0", e.g. 100 gives "100.0".
        if (!text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
        // Negative zero keeps its sign as "-0.0" when Qt's text lacks the minus.
        if (value == 0 && std::signbit(value) && !text.startsWith(QLatin1Char('-')))
            text.prepend(QLatin1Char('-'));
        return text;
    }
    // Qt pads the exponent to two digits ("1e-07"); the short form has none.
    QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    static const QRegularExpression paddedExponent(QStringLiteral("e([+-])0+(\\d)"));
    // For example, 1e-7 formats as "1e-07" and becomes "1e-7"; 1e21 becomes "1e+21".
    text.replace(paddedExponent, QStringLiteral("e\\1\\2"));
    return text;
}

std::optional<qint64> parseIntegerText(const QString &text)
{
    // Only an optional sign and decimal digits, with surrounding whitespace, pass this check, so
    // "1.0", "0x10" and blank text are absent.
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    // toLongLong fails on values outside qint64, e.g. "9223372036854775808", so they are absent.
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> parseDoubleText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The special names match exactly and are case-sensitive.
    if (trimmed == QLatin1String("NaN"))
        return std::nan("");
    if (trimmed == QLatin1String("Infinity") || trimmed == QLatin1String("+Infinity"))
        return INFINITY;
    if (trimmed == QLatin1String("-Infinity"))
        return -INFINITY;
    // This accepts "5", "5.", ".5", "1e3" and their signed forms, and rejects "1e" and hex.
    static const QRegularExpression number(
        QStringLiteral("^([+-]?)(\\d+\\.?\\d*|\\.\\d+)(?:[eE]([+-]?\\d+))?$"));
    const auto match = number.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // toDouble refuses numbers beyond the double range; they still read as numbers, as
    // infinity or zero with their sign.
    if (!ok) {
        const bool negative = match.captured(1) == QLatin1String("-");
        const QString exponent = match.captured(3);
        // For example, "1e400" has a non-negative exponent and reads as infinity, while "-1e-400"
        // reads as -0.0. Without an exponent, text starting with "." or "0." is taken as tiny.
        const bool tiny = exponent.isEmpty() ? match.captured(2).startsWith(QLatin1Char('.'))
                                                   || match.captured(2).startsWith(QLatin1String("0."))
                                             : exponent.startsWith(QLatin1Char('-'));
        const double magnitude = tiny ? 0.0 : INFINITY;
        return negative ? -magnitude : magnitude;
    }
    return value;
}

} // namespace vexo
