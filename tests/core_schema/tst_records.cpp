/*
 * Checks the record structs built from JSON. fromMap reads typed fields and throws TypeError when
 * a value has the wrong type. toMap writes back only the fields that are present, and
 * toSerializableMap writes every value as text. recordsFromJson gathers a list and reports failure
 * through ok() with no records. Equality and hashing treat an absent field like its default, and
 * ConstantesStruct must survive a round trip through its serializable map.
 */
#include "backend/schema/constantesstruct.h"
#include "backend/schema/financeirolistaclientedebstruct.h"
#include "backend/schema/financeirolistatitulodebstruct.h"
#include "backend/schema/recordlist.h"
#include "kit/nav/paramtype.h"

#include <QSet>
#include <QTest>

using namespace vexo;
using Cliente = FINANCEIROListaClienteDebStruct;
using Titulo = FINANCEIROListaTituloDebStruct;

namespace {

Json parse(const char *text)
{
    return Json::parse(text);
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // 12.0 is accepted as the integer 12, and the integer 100 fills a double field. The unknown
    // key EXTRA is dropped and not written back. toString lists the fields in the order I_CODCLI,
    // S_CLIENTE, F_VALORDEB and prints 100 as "100.0".
    void readsTypedFields()
    {
        const auto c = Cliente::fromMap(parse(
            R"({"I_CODCLI": 12.0, "F_VALORDEB": 100, "S_CLIENTE": "Ana", "EXTRA": [1]})"));
        QCOMPARE(c.iCodcli(), 12);
        QCOMPARE(c.fValordeb(), 100.0);
        QCOMPARE(c.sCliente(), QStringLiteral("Ana"));
        QVERIFY(!c.hasSTelcob());
        QVERIFY(c.toMap() == parse(R"({"I_CODCLI": 12, "S_CLIENTE": "Ana", "F_VALORDEB": 100.0})"));
        QCOMPARE(c.toString(),
                 QStringLiteral("FINANCEIROListaClienteDebStruct({I_CODCLI: 12, S_CLIENTE: Ana, "
                                "F_VALORDEB: 100.0})"));
    }

    // A null value counts as absent: the has-check is false, the getter returns 0 and the key is
    // left out of toMap.
    void nullIsAbsent()
    {
        const auto c = Cliente::fromMap(parse(R"({"I_CODCLI": null, "S_CLIENTE": "x"})"));
        QVERIFY(!c.hasICodcli());
        QCOMPARE(c.iCodcli(), 0);
        QVERIFY(!c.toMap().contains("I_CODCLI"));
    }

    // In the serializable form every value is text: integers appear plain, and doubles always keep
    // a fraction, so 1500 becomes "1500.0". serialize is the compact dump of that map, and
    // serializeParam for a Struct gives the same text.
    void serializableMapUsesTextForms()
    {
        const auto t = Titulo::fromMap(parse(
            R"({"F_VALOR": 1500, "D_DTVENC": "2024-01-31", "I_DUPLIC": 123456, "S_PREST": "1"})"));
        const Json expected = parse(
            R"({"S_PREST": "1", "D_DTVENC": "2024-01-31", "I_DUPLIC": "123456", "F_VALOR": "1500.0"})");
        QVERIFY(t.toSerializableMap() == expected);
        QCOMPARE(t.serialize(), QString::fromStdString(expected.dump()));
        QCOMPARE(serializeParam(QVariant::fromValue(t), ParamType::Struct), t.serialize());
    }

    // Missing S_CLIENTE and F_VALORDEB compare equal to "" and 0, and hash the same, so a set
    // built from the three records keeps 2.
    void absentEqualsDefault()
    {
        const auto absent = Cliente::fromMap(parse(R"({"I_CODCLI": 1})"));
        const auto empty = Cliente::fromMap(parse(R"({"I_CODCLI": 1, "S_CLIENTE": "", "F_VALORDEB": 0})"));
        const auto other = Cliente::fromMap(parse(R"({"I_CODCLI": 1, "S_CLIENTE": "B"})"));
        QVERIFY(absent == empty);
        QCOMPARE(qHash(absent), qHash(empty));
        QVERIFY(absent != other);
        QCOMPARE(QSet<Cliente>({absent, empty, other}).size(), 2);
    }

    void typeErrors_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("fraction in integer") << QByteArray(R"({"I_CODCLI": 3.5})");
        QTest::newRow("text in integer") << QByteArray(R"({"I_CODCLI": "3"})");
        QTest::newRow("bool in integer") << QByteArray(R"({"I_QTDETITULOS": true})");
        QTest::newRow("text in number") << QByteArray(R"({"F_VALORDEB": "1,5"})");
        QTest::newRow("number in text") << QByteArray(R"({"S_CLIENTE": 5})");
        // 1e19 is above the qint64 maximum of about 9.22e18.
        QTest::newRow("integer overflow") << QByteArray(R"({"I_CODCLI": 1e19})");
    }

    // The same bad row must make fromMap throw and must make recordsFromJson fail as a whole,
    // keeping no partial records.
    void typeErrors()
    {
        QFETCH(QByteArray, row);
        QVERIFY_THROWS_EXCEPTION(TypeError, Cliente::fromMap(Json::parse(row.toStdString())));
        const auto list = recordsFromJson<Cliente>(Json::array({Json::parse(row.toStdString())}));
        QVERIFY(!list.ok());
        QVERIFY(list.records.isEmpty());
    }

    // Entries that are not objects are skipped without failing the list, while {} still counts as
    // a record. A null Json gives an empty list, and an object where an array belongs makes ok()
    // false.
    void listSkipsNonObjects()
    {
        const auto list = recordsFromJson<Cliente>(parse(R"([1, {"I_CODCLI": 5}, "x", null, {}])"));
        QVERIFY(list.ok());
        QCOMPARE(list.records.size(), 2);
        QCOMPARE(list.records.first().iCodcli(), 5);

        QVERIFY(recordsFromJson<Cliente>(Json()).records.isEmpty());
        QVERIFY(!recordsFromJson<Cliente>(parse(R"({"message": "boom"})")).ok());
    }

    // zero must be decimal text, possibly negative. "0x1" is rejected and leaves the field absent
    // with value 0. The round trip is only checked when the field is present.
    void constantesFromSerializableMap_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("zero");
        QTest::newRow("default text") << QByteArray(R"({"zero": "0"})") << true << qint64(0);
        QTest::newRow("negative") << QByteArray(R"({"zero": "-12"})") << true << qint64(-12);
        QTest::newRow("not decimal") << QByteArray(R"({"zero": "0x1"})") << false << qint64(0);
        QTest::newRow("missing") << QByteArray("{}") << false << qint64(0);
    }

    void constantesFromSerializableMap()
    {
        QFETCH(QByteArray, map);
        QFETCH(bool, present);
        QFETCH(qint64, zero);
        const auto c = ConstantesStruct::fromSerializableMap(Json::parse(map.toStdString()));
        QCOMPARE(c.hasZero(), present);
        QCOMPARE(c.zero(), zero);
        if (present) {
            QCOMPARE(ConstantesStruct::fromSerializableMap(c.toSerializableMap()), c);
            QCOMPARE(c.toString(), QStringLiteral("ConstantesStruct({zero: %1})").arg(zero));
        }
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
