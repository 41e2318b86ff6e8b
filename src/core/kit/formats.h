#pragma once
// The app's number and date display formats, on ICU so that CLDR patterns and locale data
// behave exactly as the screens were designed with ("###,####.00" groups digits by four,
// "pt_BR" uses "." to group and "," for decimals).

#include <QDateTime>
#include <QString>

#include <optional>

namespace vexo {

enum class FormatType { Decimal, Percent, Scientific, Compact, CompactLong, Custom };

// Which locale's standard decimal pattern FormatType::Decimal uses.
enum class DecimalType { Automatic, EnUS, EsPA };

// `value` as text; an empty text when there is no value.
// - Decimal: the standard decimal pattern of the default ICU locale (Automatic, also when
//   no decimal type is given), of "en_US" or of "es_PA";
// - Percent, Scientific, Compact, CompactLong: the standard percent, scientific, short
//   or long compact form of the default ICU locale;
// - Custom: `format` as an ICU decimal pattern with the symbols of `locale` (e.g.
//   "pt_BR"; empty means the default ICU locale).
// When ICU gives no text (an unusable pattern or locale), the plain decimal text of the
// value is returned, so a value is never lost. No kind adds a currency symbol.
QString formatNumber(std::optional<double> value, FormatType formatType,
                     std::optional<DecimalType> decimalType = std::nullopt,
                     const QString &format = QString(), const QString &locale = QString());

// `dateTime` in the ICU date pattern `pattern` (day/month/full year by default) with the
// names and digits of `locale` (a language code such as "pt"; empty means the default ICU
// locale), in the date-time's own time zone. An empty text for an invalid (absent) date;
// the ISO date when ICU rejects the pattern.
QString dateTimeFormat(const QDateTime &dateTime, const QString &locale,
                       const QString &pattern = QStringLiteral("d/M/y"));

} // namespace vexo
