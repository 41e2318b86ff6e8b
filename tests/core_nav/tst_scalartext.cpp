/*
 * Qt Test cases for doubleToText, parseDoubleText and parseIntegerText. Double text uses the
 * shortest digits that read back to the same value, adds ".0" to whole numbers, stays in fixed
 * notation up to 1e20 and down to 1e-6, and switches to a signed exponent beyond that. Every
 * formatting row is also parsed back and must give the original value.
 */
#include "kit/nav/scalartext.h"

#include <QTest>

#include <cmath>

using namespace vexo;

class TestScalarText : public QObject
{
    Q_OBJECT

private slots:
    // Worked cases: 0.1 + 0.2 needs 17 significant digits. 0.000001 stays fixed while 1.5e-7 uses
    // an exponent. 1e20 is written out in full with ".0", while 1e21 becomes "1e+21". Negative
    // zero keeps its sign.
    void doubleText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.0 << "100.0";
        QTest::newRow("shortest") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("small fixed") << 0.000001 << "0.000001";
        QTest::newRow("small exponent") << 1.5e-7 << "1.5e-7";
        QTest::newRow("large fixed") << 1e20 << "100000000000000000000.0";
        QTest::newRow("large exponent") << 1e21 << "1e+21";
        QTest::newRow("max") << 1.7976931348623157e308 << "1.7976931348623157e+308";
        QTest::newRow("infinity") << double(-INFINITY) << "-Infinity";
    }

    void doubleText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(doubleToText(value), text);
        QCOMPARE(parseDoubleText(text), std::optional<double>(value));
    }

    // Surrounding spaces, a leading dot and an upper-case E are accepted. Overflow gives infinity
    // of the matching sign, and underflow gives 0 rather than failing. A comma decimal, trailing
    // characters, hex and empty text are rejected.
    void parsesNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("padded") << " 2.5 " << true << 2.5;
        QTest::newRow("leading dot") << ".5" << true << 0.5;
        QTest::newRow("exponent") << "1E3" << true << 1000.0;
        QTest::newRow("overflow") << "1e400" << true << double(INFINITY);
        QTest::newRow("negative overflow") << "-1e400" << true << double(-INFINITY);
        QTest::newRow("underflow") << "1e-400" << true << 0.0;
        QTest::newRow("comma decimal") << "1,5" << false << 0.0;
        QTest::newRow("trailing garbage") << "4x" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }

    void parsesNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto parsed = parseDoubleText(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    // The full signed 64-bit range is accepted with trimming and a sign. One past INT64_MAX, a
    // fraction such as "1.0", letters and an inner space are all rejected.
    void parsesIntegers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "42" << true << qint64(42);
        QTest::newRow("signed, padded") << " -7 " << true << qint64(-7);
        QTest::newRow("max") << "9223372036854775807" << true << qint64(INT64_MAX);
        QTest::newRow("beyond 64 bits") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("fraction") << "1.0" << false << qint64(0);
        QTest::newRow("letters") << "4x" << false << qint64(0);
        QTest::newRow("inner space") << "4 2" << false << qint64(0);
    }

    void parsesIntegers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, value);
        const auto parsed = parseIntegerText(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }
};

QTEST_GUILESS_MAIN(TestScalarText)
#include "tst_scalartext.moc"
