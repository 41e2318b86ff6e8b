// Parsing of the REST query language: the parts where a wrong split would change which
// rows a request touches.

#include "http/httprequest.h"
#include "rest/restquery.h"

#include <QTest>

using namespace vexo::backend;

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need in order
// to hold a RestFilter::Op column.
Q_DECLARE_METATYPE(RestFilter::Op)

class TstRestQuery : public QObject
{
    Q_OBJECT

private slots:
    // Invalid rows still fill every column, but filterValues returns before fetching op, negated,
    // value and values for them, so those entries are placeholders.
    void filterValues_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<RestFilter::Op>("op");
        QTest::addColumn<bool>("negated");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("values");

        // Only the first dot after the operator splits. The rest, dots and commas included, is the
        // value unchanged.
        QTest::newRow("eq keeps dots and commas") << "eq.A12,3.4" << true << RestFilter::Op::Eq << false << "A12,3.4" << QStringList();
        QTest::newRow("eq keeps quotes") << "eq.\"x\"" << true << RestFilter::Op::Eq << false << "\"x\"" << QStringList();
        QTest::newRow("empty eq value") << "eq." << true << RestFilter::Op::Eq << false << "" << QStringList();
        QTest::newRow("negation") << "not.eq.a" << true << RestFilter::Op::Eq << true << "a" << QStringList();
        // For in, value keeps the raw parenthesised text while values holds the parsed items.
        // Quotes are removed, a quoted comma stays inside its item, and " d " is trimmed to d.
        QTest::newRow("in with quoted comma") << "in.(a,\"b,c\", d )" << true << RestFilter::Op::In << false << "(a,\"b,c\", d )"
                                              << QStringList{"a", "b,c", "d"};
        QTest::newRow("in with escaped quote") << "in.(\"say \\\"hi\\\"\")" << true << RestFilter::Op::In << false
                                               << "(\"say \\\"hi\\\"\")" << QStringList{"say \"hi\""};
        QTest::newRow("empty in list") << "in.()" << true << RestFilter::Op::In << false << "()" << QStringList();
        // is.NULL is stored lowercased as null, while an operand such as 1; drop is refused.
        QTest::newRow("is null") << "is.NULL" << true << RestFilter::Op::Is << false << "null" << QStringList();
        QTest::newRow("is with a value") << "is.1; drop" << false << RestFilter::Op::Is << false << "" << QStringList();
        QTest::newRow("in without parentheses") << "in.a,b" << false << RestFilter::Op::In << false << "" << QStringList();
        QTest::newRow("unclosed quote") << "in.(\"a)" << false << RestFilter::Op::In << false << "" << QStringList();
        QTest::newRow("unknown operator") << "between.1" << false << RestFilter::Op::Eq << false << "" << QStringList();
        QTest::newRow("no operator") << "abc" << false << RestFilter::Op::Eq << false << "" << QStringList();
    }
    void filterValues()
    {
        QFETCH(QString, raw);
        QFETCH(bool, valid);
        RestParseError error;
        const auto filter = parseRestFilter(QStringLiteral("col"), raw, &error);
        QCOMPARE(filter.has_value(), valid);
        // A refused filter must still explain itself through error.message.
        if (!valid) {
            QVERIFY(!error.message.isEmpty());
            return;
        }
        QFETCH(RestFilter::Op, op);
        QFETCH(bool, negated);
        QFETCH(QString, value);
        QFETCH(QStringList, values);
        QCOMPARE(filter->op, op);
        QCOMPARE(filter->negated, negated);
        QCOMPARE(filter->value, value);
        QCOMPARE(filter->values, values);
    }

    void queryString()
    {
        // '+' is a space and %2B a plus; reserved names are not filters; a Range header pages.
        const HttpRequest request("GET", "/rest/v1/t?select=id,%20nome&nome=eq.a+b%2Bc&order=uf.asc,nome.desc.nullslast&apikey=k",
                                  {{"Range", "10-19"}});
        RestParseError error;
        const auto q = parseRestQuery(request, &error);
        QVERIFY(q);
        // select items are split on commas and trimmed, so id,%20nome gives id and nome.
        QCOMPARE(q->select, (QStringList{"id", "nome"}));
        // select, order and apikey are reserved names, so nome=eq.a+b%2Bc is the only filter.
        QCOMPARE(q->filters.size(), 1);
        // Worked example: a+b%2Bc becomes a b+c.
        QCOMPARE(q->filters[0].value, QStringLiteral("a b+c"));
        QCOMPARE(q->order.size(), 2);
        QCOMPARE(q->order[1].descending, true);
        // nullslast on nome.desc is stored as nullsFirst false.
        QCOMPARE(q->order[1].nullsFirst, std::optional<bool>(false));
        // The Range 10-19 is inclusive, which gives offset 10 and limit 19 - 10 + 1 = 10.
        QCOMPARE(q->offset, 10);
        QCOMPARE(q->limit, std::optional<qint64>(10));
    }

    void badQueryParts_data()
    {
        QTest::addColumn<QByteArray>("target");
        // Each target breaks one part: an unknown order direction, a negative limit, an or logic
        // tree, and a select with an unclosed %22 quote.
        QTest::newRow("order direction") << QByteArray("/t?order=id.sideways");
        QTest::newRow("negative limit") << QByteArray("/t?limit=-1");
        QTest::newRow("logic tree") << QByteArray("/t?or=(a.eq.1,b.eq.2)");
        QTest::newRow("unbalanced quote in select") << QByteArray("/t?select=a,%22b");
    }
    void badQueryParts()
    {
        QFETCH(QByteArray, target);
        RestParseError error;
        QVERIFY(!parseRestQuery(HttpRequest("GET", target), &error));
        QVERIFY(!error.message.isEmpty());
    }

    void preferHeaders()
    {
        // Two Prefer headers, one of them with two comma-separated settings, are merged into a
        // single RestPrefer.
        const HttpRequest request("POST", "/t", {{"Prefer", "return=representation, count=exact"},
                                                 {"Prefer", "resolution=merge-duplicates"}});
        const auto prefer = parseRestPrefer(request);
        QCOMPARE(prefer.returning, RestPrefer::Return::Representation);
        QCOMPARE(prefer.resolution, RestPrefer::Resolution::MergeDuplicates);
        QVERIFY(prefer.countExact);
    }
};

QTEST_GUILESS_MAIN(TstRestQuery)
#include "tst_restquery.moc"
