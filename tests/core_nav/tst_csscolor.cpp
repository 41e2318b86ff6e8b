/*
 * Table-driven test of Color::fromCss against the text that toCss produces. Output is always
 * lower-case hex in its shortest form: three or four digits when every channel is a doubled digit,
 * and no alpha digits when the colour is opaque. A row with an empty expected value must fail to
 * parse.
 */
#include "kit/nav/color.h"

#include <QTest>

using vexo::Color;

class TestCssColor : public QObject
{
    Q_OBJECT

private slots:
    // Worked cases: "#112233ff" is opaque, so alpha is dropped and 11 22 33 shorten to "#123".
    // Alpha 0.5 gives 127.5, which rounds to 128 (80). Alpha 0.25 gives 63.75, which rounds to 64
    // (40). rgb(300, -5, 128) clamps to 255, 0, 128. A hue of -120 wraps to 240.
    void parses_data()
    {
        QTest::addColumn<QString>("css");
        QTest::addColumn<QString>("expected"); // empty: not a colour

        QTest::newRow("hex3") << "#fff" << "#fff";
        QTest::newRow("hex3 upper, padded") << "  #F0A " << "#f0a";
        QTest::newRow("hex4") << "#f008" << "#f008";
        QTest::newRow("hex6") << "#1a2b3c" << "#1a2b3c";
        QTest::newRow("hex6 doubled shortens") << "#aabbcc" << "#abc";
        QTest::newRow("hex8 opaque drops alpha") << "#112233ff" << "#123";
        QTest::newRow("hex8") << "#ff000080" << "#ff000080";
        QTest::newRow("rgb commas") << "rgb(255, 0, 0)" << "#f00";
        QTest::newRow("rgba commas") << "rgba(0,0,255,0.5)" << "#0000ff80";
        QTest::newRow("rgb space slash percent") << "rgb(100% 0% 0% / 50%)" << "#ff000080";
        QTest::newRow("rgb clamps") << "rgb(300, -5, 128)" << "#ff0080";
        QTest::newRow("RGB upper case") << "RGB(0, 128, 0)" << "#008000";
        QTest::newRow("hsl") << "hsl(120, 100%, 50%)" << "#0f0";
        QTest::newRow("hsla deg space") << "hsla(240deg 100% 50% / 0.25)" << "#0000ff40";
        QTest::newRow("hsl turn") << "hsl(0.5turn 100% 50%)" << "#0ff";
        QTest::newRow("hsl negative hue") << "hsl(-120, 100%, 50%)" << "#00f";
        QTest::newRow("hsl grey") << "hsl(0, 0%, 50%)" << "#808080";
        QTest::newRow("keyword") << " RebeccaPurple " << "#639";
        QTest::newRow("keyword grey") << "slategrey" << "#708090";
        QTest::newRow("transparent") << "transparent" << "#0000";

        // The rejected inputs include hex with two or five digits, fewer than three or more than
        // four arguments, angle units inside rgb, a mix of comma and slash separators, unknown
        // keywords and empty text.
        QTest::newRow("hex too short") << "#ff" << "";
        QTest::newRow("hex five") << "#fffff" << "";
        QTest::newRow("hex bad digit") << "#ggg" << "";
        QTest::newRow("rgb two args") << "rgb(1, 2)" << "";
        QTest::newRow("rgb five args") << "rgba(1, 2, 3, 4, 5)" << "";
        QTest::newRow("rgb angle") << "rgb(10deg, 0, 0)" << "";
        QTest::newRow("mixed separators") << "rgb(1, 2 / 3)" << "";
        QTest::newRow("unknown keyword") << "blurple" << "";
        QTest::newRow("empty") << "" << "";
    }

    void parses()
    {
        QFETCH(QString, css);
        QFETCH(QString, expected);
        const auto color = Color::fromCss(css);
        if (expected.isEmpty()) {
            // If a colour parses when it should not, the failure message shows what it parsed to.
            QVERIFY2(!color, qPrintable(color ? color->toCss() : QString()));
            return;
        }
        QVERIFY(color);
        QCOMPARE(color->toCss(), expected);
    }
};

QTEST_GUILESS_MAIN(TestCssColor)
#include "tst_csscolor.moc"
