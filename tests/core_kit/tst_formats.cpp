/*
 * Tests the ICU-based number and date formatting helpers, along with small helpers for breakpoint
 * visibility, dropping nulls and interleaving separators. initTestCase fixes ICU's default locale
 * to en_US, so rows with an empty locale expect US separators. formatNumberFollowsTheDefaultLocale
 * changes that default and sets it back, so it depends on running after that setup. Number rows
 * combine a FormatType, an optional DecimalType, an ICU-style pattern and a locale written with an
 * underscore or a dash.
 */
#include "kit/formats.h"
#include "kit/listutils.h"
#include "kit/responsivevisibility.h"

#include <QTest>

#include <unicode/locid.h>

#include <cmath>
#include <optional>

using vexo::DecimalType;
using vexo::FormatType;

// Registers the optional types so they can serve as QTest data columns.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<DecimalType>)

class TestFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formatNumber_data();
    void formatNumber();
    void formatNumberFollowsTheDefaultLocale();
    void dateTimeFormat_data();
    void dateTimeFormat();
    void responsiveVisibility_data();
    void responsiveVisibility();
    void withoutNulls();
    void divide();
};

void TestFormats::initTestCase()
{
    // The default locale is the environment's; pin it so "default" rows are stable.
    UErrorCode status = U_ZERO_ERROR;
    // icu::Locale::setDefault changes the process-wide ICU default, which every later test in this
    // binary shares.
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    QVERIFY(U_SUCCESS(status));
}

void TestFormats::formatNumber_data()
{
    QTest::addColumn<std::optional<double>>("value");
    QTest::addColumn<FormatType>("type");
    QTest::addColumn<std::optional<DecimalType>>("decimalType");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    // none marks rows where no DecimalType is passed.
    const std::optional<DecimalType> none;
    const auto add = [](const char *name, std::optional<double> value, FormatType type,
                        std::optional<DecimalType> decimalType, const QString &format,
                        const QString &locale, const QString &expected) {
        QTest::newRow(name) << value << type << decimalType << format << locale << expected;
    };
    // A missing value formats to an empty string, whatever the type or pattern.
    add("no value, custom", std::nullopt, FormatType::Custom, none, "###,###.##", "pt_BR", "");
    add("no value, decimal", std::nullopt, FormatType::Decimal, DecimalType::Automatic, "", "", "");
    add("groups of three", 1234.5, FormatType::Custom, none, "###,###.##", "pt_BR", "1.234,5");
    // With a grouping size of four, 1234.5 has only four integer digits, so no separator appears;
    // "00" forces two decimals, giving "1234,50".
    add("groups of four, short", 1234.5, FormatType::Custom, none, "###,####.00", "pt_BR", "1234,50");
    add("groups of four", 12345.5, FormatType::Custom, none, "###,####.00", "pt_BR", "1.2345,50");
    // 1234567 leaves 123 after the four-digit group 4567, so exactly one separator appears:
    // "123.4567,50".
    add("groups of four, twice", 1234567.5, FormatType::Custom, none, "###,####.00", "pt_BR",
        "123.4567,50");
    add("language tag form", 1234.5, FormatType::Custom, none, "###,###.##", "pt-BR", "1.234,5");
    add("custom, empty locale is the default", 1234.5, FormatType::Custom, none, "###,###.##", "",
        "1,234.5");
    // Automatic gives three decimals here: 1234.5678 becomes 1,234.568 with en_US separators.
    add("decimal, automatic", 1234.5678, FormatType::Decimal, DecimalType::Automatic, "", "",
        "1,234.568");
    add("decimal, no type is automatic", 87.5, FormatType::Decimal, none, "", "", "87.5");
    add("decimal, en_US", 1234.5, FormatType::Decimal, DecimalType::EnUS, "", "", "1,234.5");
    add("decimal, es_PA", 1234.5, FormatType::Decimal, DecimalType::EsPA, "", "", "1,234.5");
    // Percent scales by 100 and rounds to a whole number: 0.256 becomes 26%.
    add("percent", 0.256, FormatType::Percent, none, "", "", "26%");
    add("scientific", 1234.5, FormatType::Scientific, none, "", "", "1.2345E3");
    add("compact", 1500, FormatType::Compact, none, "", "", "1.5K");
    add("compact long", 1500, FormatType::CompactLong, none, "", "", "1.5 thousand");
    // A pattern ICU rejects makes formatNumber fall back to the value's plain text, with no locale
    // separators.
    add("unusable pattern falls back to plain text", 1234.5, FormatType::Custom, none, "#.#.#",
        "pt_BR", "1234.5");
}

void TestFormats::formatNumber()
{
    QFETCH(std::optional<double>, value);
    QFETCH(FormatType, type);
    QFETCH(std::optional<DecimalType>, decimalType);
    QFETCH(QString, format);
    QFETCH(QString, locale);
    QFETCH(QString, expected);

    QCOMPARE(vexo::formatNumber(value, type, decimalType, format, locale), expected);
}

void TestFormats::formatNumberFollowsTheDefaultLocale()
{
    // Formatters are cached; a changed default locale must not reuse the old one.
    QCOMPARE(vexo::formatNumber(87.5, FormatType::Decimal, DecimalType::Automatic), "87.5");
    // Setting pt_BR must turn 87.5 into 87,5; the last step restores en_US for the tests that
    // follow.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("pt_BR"), status);
    QCOMPARE(vexo::formatNumber(87.5, FormatType::Decimal, DecimalType::Automatic), "87,5");
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    QCOMPARE(vexo::formatNumber(87.5, FormatType::Decimal, DecimalType::Automatic), "87.5");
}

void TestFormats::dateTimeFormat_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    const QDateTime march5(QDate(2024, 3, 5), QTime(10, 0));
    // Pattern letters follow ICU: d and M print without leading zeros.
    QTest::newRow("day and month without zeros") << march5 << "pt" << "d/M/y" << "5/3/2024";
    // An invalid QDateTime formats to an empty string.
    QTest::newRow("no date") << QDateTime() << "pt" << "d/M/y" << "";
    QTest::newRow("names of the locale") << march5 << "pt" << "EEEE" << "terça-feira";
    // Late evening three hours west of UTC is already the next day in UTC.
    QTest::newRow("in the date's own zone")
        << QDateTime(QDate(2024, 3, 5), QTime(23, 30), Qt::OffsetFromUTC, -3 * 3600) << "pt"
        << "d/M/y" << "5/3/2024";
}

void TestFormats::dateTimeFormat()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);

    QCOMPARE(vexo::dateTimeFormat(dateTime, locale, pattern), expected);
}

void TestFormats::responsiveVisibility_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("expected");

    // Flags phone = true, tablet = false, tabletLandscape = true tell the classes apart.
    QTest::newRow("phone") << 478.9 << true;
    // Each breakpoint is inclusive at its lower edge: 478.9 is still phone, while 479.0 is already
    // tablet.
    QTest::newRow("tablet from 479") << 479.0 << false;
    QTest::newRow("tablet landscape from 767") << 767.0 << true;
    QTest::newRow("still tablet landscape") << 990.9 << true;
    // From 991 on none of the three flags applies, so the result is false.
    QTest::newRow("hidden from 991") << 991.0 << false;
    // NaN is treated like a width of 991 or more, so the result is hidden.
    QTest::newRow("not a number counts as wide") << std::nan("") << false;
}

void TestFormats::responsiveVisibility()
{
    QFETCH(double, width);
    QFETCH(bool, expected);
    QCOMPARE(vexo::responsiveVisibility(width, true, false, true), expected);
}

void TestFormats::withoutNulls()
{
    const auto json = vexo::Json::parse(R"({"b": 1, "a": null, "c": [null, 2, null, 3]})");
    // Only null members of the object are removed, in their original b, c order; the array under c
    // keeps its nulls, so the removal does not recurse.
    QCOMPARE(vexo::withoutNulls(json).dump(), std::string(R"({"b":1,"c":[null,2,null,3]})"));
    // Applied to an array directly, withoutNulls drops the null elements.
    QCOMPARE(vexo::withoutNulls(json["c"]).dump(), std::string("[2,3]"));
    // The QVariantList and QVariantMap overloads drop invalid QVariants in the same way.
    QCOMPARE(vexo::withoutNulls(QVariantList{3, QVariant(), "x", QVariant()}),
             (QVariantList{3, "x"}));
    QCOMPARE(vexo::withoutNulls(QVariantMap{{"a", 1}, {"b", QVariant()}}), (QVariantMap{{"a", 1}}));
}

void TestFormats::divide()
{
    // divide inserts the separator only between elements: none for zero or one element, and n - 1
    // for n elements.
    QCOMPARE(vexo::divide(QList<QString>{}, QString("|")), QList<QString>{});
    QCOMPARE(vexo::divide(QList<QString>{"a"}, QString("|")), QList<QString>{"a"});
    QCOMPARE(vexo::divide(QList<QString>{"a", "b", "c"}, QString("|")),
             (QList<QString>{"a", "|", "b", "|", "c"}));
}

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
