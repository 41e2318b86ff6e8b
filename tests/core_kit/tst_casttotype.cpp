/*
 * Checks vexo::castToType, which turns an optional JSON value into an optional C++ or Qt value,
 * and vexo::getList, which selects values by a JSONPath and casts each one. Null or absent input
 * gives an empty optional. A value of the wrong kind, or one out of range, throws vexo::TypeError
 * instead of being coerced. Data-driven slots pass JSON text through Json::parse, so each row
 * states its input and the expected outcome.
 */
#include "kit/casttotype.h"

#include <QTest>

using vexo::Json;

class TestCastToType : public QObject
{
    Q_OBJECT

private slots:
    void toInteger_data();
    void toInteger();
    void otherKinds();
    void mismatchesThrow_data();
    void mismatchesThrow();
    void getList_data();
    void getList();
    void getListOfMismatchThrows();
};

void TestCastToType::toInteger_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("present");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("integer") << QByteArray("3") << true << qint64(3);
    // A float with no fractional part is accepted as an integer: 3.0 casts to 3 and -7.0 to -7.
    QTest::newRow("whole float") << QByteArray("3.0") << true << qint64(3);
    QTest::newRow("negative whole float") << QByteArray("-7.0") << true << qint64(-7);
    // The largest qint64, 2^63 - 1, must come through without loss.
    QTest::newRow("large unsigned") << QByteArray("9223372036854775807") << true
                                    << qint64(9223372036854775807LL);
    // JSON null reads as absent, not as zero; expected is not checked because present is false.
    QTest::newRow("null is absent") << QByteArray("null") << false << qint64(0);
}

void TestCastToType::toInteger()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, present);
    QFETCH(qint64, expected);

    const auto result = vexo::castToType<qint64>(Json::parse(json.toStdString()));
    QCOMPARE(result.has_value(), present);
    if (present)
        QCOMPARE(*result, expected);
}

void TestCastToType::otherKinds()
{
    // std::nullopt in gives nullopt out, without throwing.
    QVERIFY(!vexo::castToType<int>(std::nullopt));
    // An integer converts to double: Json(3) becomes 3.0.
    const auto d = vexo::castToType<double>(Json(3));
    QVERIFY(d);
    QCOMPARE(*d, 3.0);
    QCOMPARE(vexo::castToType<QString>(Json("São Paulo")), std::optional<QString>("São Paulo"));
    QCOMPARE(vexo::castToType<bool>(Json(true)), std::optional<bool>(true));
    // Casting to Json returns the value itself; dump drops the spaces, so the object is compared
    // in compact form.
    const auto row = vexo::castToType<Json>(Json::parse(R"({"a": 1})"));
    QVERIFY(row);
    QCOMPARE(row->dump(), std::string(R"({"a":1})"));
}

void TestCastToType::mismatchesThrow_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("kind");

    QTest::newRow("fraction to integer") << QByteArray("3.5") << "int";
    QTest::newRow("text to integer") << QByteArray("\"3\"") << "int";
    // 4294967296 is 2^32, beyond any 32-bit int, so the cast throws rather than wrapping.
    QTest::newRow("beyond int") << QByteArray("4294967296") << "int";
    // 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit value but is above qint64's
    // maximum.
    QTest::newRow("beyond int64") << QByteArray("18446744073709551615") << "int64";
    // 1e300 is a whole-valued float far beyond qint64's range, so it throws instead of saturating.
    QTest::newRow("huge float to int64") << QByteArray("1e300") << "int64";
    QTest::newRow("negative to unsigned") << QByteArray("-1") << "uint";
    QTest::newRow("text to double") << QByteArray("\"1.5\"") << "double";
    QTest::newRow("number to text") << QByteArray("5") << "string";
    QTest::newRow("text to bool") << QByteArray("\"true\"") << "bool";
}

void TestCastToType::mismatchesThrow()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, kind);

    const Json value = Json::parse(json.toStdString());
    // Picks the target type by name because a data column can't carry a type; each branch discards
    // its result, since only the throw is checked.
    const auto cast = [&] {
        if (kind == "int")
            vexo::castToType<int>(value);
        else if (kind == "int64")
            vexo::castToType<qint64>(value);
        else if (kind == "uint")
            vexo::castToType<unsigned>(value);
        else if (kind == "double")
            vexo::castToType<double>(value);
        else if (kind == "string")
            vexo::castToType<QString>(value);
        else
            vexo::castToType<bool>(value);
    };
    QVERIFY_THROWS_EXCEPTION(vexo::TypeError, cast());
}

void TestCastToType::getList_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QList<double>>("expected");

    QTest::newRow("several rows") << QByteArray(R"({"data": [{"V": 1}, {"V": 2.5}]})")
                                  << QByteArray("$.data[:].V") << true << QList<double>{1.0, 2.5};
    QTest::newRow("one row is a list of one") << QByteArray(R"({"data": [{"V": 4}]})")
                                              << QByteArray("$.data[:].V") << true
                                              << QList<double>{4.0};
    // Null entries are dropped from the list rather than making it absent or throwing.
    QTest::newRow("nulls are dropped") << QByteArray(R"([{"V": null}, {"V": 3}, {"V": null}])")
                                       << QByteArray("$[:].V") << true << QList<double>{3.0};
    // A path whose matches are all null still gives a present, empty list, unlike a path that
    // matches nothing.
    QTest::newRow("only nulls give an empty list") << QByteArray(R"([{"V": null}])")
                                                   << QByteArray("$[:].V") << true
                                                   << QList<double>{};
    // An empty array selects no node, so the whole result is absent.
    QTest::newRow("no match is absent") << QByteArray(R"({"data": []})")
                                        << QByteArray("$.data[:].V") << false << QList<double>{};
}

void TestCastToType::getList()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, path);
    QFETCH(bool, present);
    QFETCH(QList<double>, expected);

    const auto list = vexo::getList<double>(Json::parse(json.toStdString()), path.toStdString());
    QCOMPARE(list.has_value(), present);
    if (present)
        QCOMPARE(*list, expected);
}

void TestCastToType::getListOfMismatchThrows()
{
    const Json body = Json::parse(R"([{"I_CODUSUR": 1}, {"I_CODUSUR": "x"}])");
    // A single element that can't be cast ("x" to int) fails the whole list instead of being
    // skipped.
    QVERIFY_THROWS_EXCEPTION(vexo::TypeError, vexo::getList<int>(body, "$[:].I_CODUSUR"));
    const auto texts = vexo::getList<QString>(
        Json::parse(R"([{"S_NOME": "Ana"}, {"S_NOME": "Bia"}])"), "$[:].S_NOME");
    QCOMPARE(texts, std::optional<QList<QString>>(QList<QString>{"Ana", "Bia"}));
}

QTEST_GUILESS_MAIN(TestCastToType)
#include "tst_casttotype.moc"
