/*
 * Formats numbers and dates through ICU. formatNumber picks a formatter by kind, decimal type,
 * pattern and locale, and reuses it from a per-thread cache, so a screen full of numbers builds
 * each formatter once. When no formatter can be built, or ICU returns empty text, it falls back to
 * the shortest decimal text of the value. dateTimeFormat builds a SimpleDateFormat on every call
 * and gives it the date-time's own UTC offset, so the output shows the wall-clock time the
 * QDateTime carries. QString and icu::UnicodeString both hold UTF-16, so toIcu and fromIcu copy
 * code units without transcoding.
 */
#include "kit/formats.h"

#include <QHash>

#include <unicode/compactdecimalformat.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <memory>

namespace vexo {
namespace {

// Screens format many numbers with a handful of formats; building an ICU formatter costs
// far more than using one.
constexpr qsizetype kMaxCachedFormatters = 32;

icu::Locale icuLocale(const QString &name)
{
    // An empty name means ICU's process-wide default locale.
    if (name.isEmpty())
        return icu::Locale::getDefault();
    QString canonical = name;
    // A hyphenated name such as "pt-BR" becomes "pt_BR", the underscore form ICU's Locale
    // constructor parses.
    canonical.replace(QLatin1Char('-'), QLatin1Char('_'));
    return icu::Locale(canonical.toUtf8().constData());
}

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

std::unique_ptr<icu::NumberFormat> createFormatter(FormatType formatType,
                                                   DecimalType decimalType,
                                                   const QString &format, const QString &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> formatter;
    switch (formatType) {
    case FormatType::Decimal: {
        // EnUS and EsPA pin a fixed locale; Automatic follows the default locale, which is why the
        // default is part of the cache key.
        const icu::Locale where = decimalType == DecimalType::EnUS ? icu::Locale("en_US")
                                  : decimalType == DecimalType::EsPA ? icu::Locale("es_PA")
                                                                      : icu::Locale::getDefault();
        formatter.reset(icu::NumberFormat::createInstance(where, UNUM_DECIMAL, status));
        break;
    }
    case FormatType::Percent:
        // Percent and Scientific use the factories without a locale, so they follow the default
        // locale as well.
        formatter.reset(icu::NumberFormat::createPercentInstance(status));
        break;
    case FormatType::Scientific:
        formatter.reset(icu::NumberFormat::createScientificInstance(status));
        break;
    case FormatType::Compact:
    case FormatType::CompactLong:
        formatter.reset(icu::CompactDecimalFormat::createInstance(
            icu::Locale::getDefault(), formatType == FormatType::Compact ? UNUM_SHORT : UNUM_LONG,
            status));
        break;
    case FormatType::Custom: {
        // Custom is the only kind that reads `format` and `locale`. If the symbols cannot be
        // built, it returns null before any DecimalFormat is created.
        auto symbols = std::make_unique<icu::DecimalFormatSymbols>(icuLocale(locale), status);
        if (U_FAILURE(status))
            return nullptr;
        // The formatter adopts the symbols whether or not it succeeds.
        formatter = std::make_unique<icu::DecimalFormat>(toIcu(format), symbols.release(), status);
        break;
    }
    }
    // Any failure status from the switch yields null, which formatNumber turns into plain decimal
    // text.
    if (U_FAILURE(status))
        return nullptr;
    return formatter;
}

const icu::NumberFormat *cachedFormatter(FormatType formatType, DecimalType decimalType,
                                         const QString &format, const QString &locale)
{
    // Each thread keeps its own cache, so lookups need no locking and formatters are never shared
    // between threads.
    thread_local QHash<QString, std::shared_ptr<icu::NumberFormat>> cache;
    // The default locale is part of the key: it decides every kind but Custom with a locale.
    const QString key = QString::number(int(formatType)) + QLatin1Char('|') +
                        QString::number(int(decimalType)) + QLatin1Char('|') + locale +
                        QLatin1Char('|') + QString::fromUtf8(icu::Locale::getDefault().getName()) +
                        QLatin1Char('|') + format;
    // For example, Decimal with EnUS, no locale, no pattern and a default locale of "en_US" gives
    // the key "0|1||en_US|".
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return it->get();
    // At 32 entries the whole cache is dropped rather than one entry, which keeps the bound
    // simple; later calls rebuild what they need.
    if (cache.size() >= kMaxCachedFormatters)
        cache.clear();
    std::shared_ptr<icu::NumberFormat> formatter =
        createFormatter(formatType, decimalType, format, locale);
    // A null formatter is cached too, so an unusable pattern is not rebuilt on every call; each
    // later lookup returns null again.
    cache.insert(key, formatter);
    return formatter.get();
}

QString plainDecimal(double value)
{
    // Gives the shortest text that reads back as the same double, so 0.1 gives "0.1" rather than a
    // long expansion.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString formatNumber(std::optional<double> value, FormatType formatType,
                     std::optional<DecimalType> decimalType, const QString &format,
                     const QString &locale)
{
    if (!value)
        return QString();
    // A missing decimal type counts as Automatic, so nullopt and Automatic share one cache entry.
    const icu::NumberFormat *formatter = cachedFormatter(
        formatType, decimalType.value_or(DecimalType::Automatic), format, locale);
    if (!formatter)
        return plainDecimal(*value);
    icu::UnicodeString text;
    formatter->format(*value, text);
    const QString result = fromIcu(text);
    // Empty ICU text is treated like a missing formatter, so a present value never turns into an
    // empty string.
    return result.isEmpty() ? plainDecimal(*value) : result;
}

QString dateTimeFormat(const QDateTime &dateTime, const QString &locale, const QString &pattern)
{
    if (!dateTime.isValid())
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(toIcu(pattern), icuLocale(locale), status);
    if (U_FAILURE(status))
        return dateTime.date().toString(Qt::ISODate); // still shows the date
    // offsetFromUtc is in seconds and ICU wants milliseconds, so UTC-3 (-10800 s) becomes
    // -10800000 ms. The fixed-offset zone applies no daylight-saving rules, and adoptTimeZone
    // hands ownership of the zone to the formatter.
    formatter.adoptTimeZone(
        new icu::SimpleTimeZone(dateTime.offsetFromUtc() * 1000, icu::UnicodeString(u"local")));
    icu::UnicodeString text;
    // The UTC instant in milliseconds; the adopted zone turns it back into the local wall-clock
    // time.
    formatter.format(static_cast<UDate>(dateTime.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

} // namespace vexo
