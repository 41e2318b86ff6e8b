/*
 * Covers the JSONPath engine, the I-Regexp compiler behind its match and search functions, and
 * getJsonField, which wraps a path query for callers. getJsonField returns a single value when one
 * node matches and an array when several match or a list is asked for. It returns absent when
 * nothing matches or the path is invalid. The select rows check filter semantics on compiled
 * paths, the rejects rows list paths that compile must refuse with an error message, and the
 * iregexp rows check whole-string matching of patterns alone. The last two tests show that select
 * returns pointers into the document and that an invalid path warns only once.
 */
#include "kit/iregexp.h"
#include "kit/jsonpath.h"

#include <QRegularExpression>
#include <QTest>

using vexo::Json;

class TestJsonPath : public QObject
{
    Q_OBJECT

private slots:
    void getJsonField_data();
    void getJsonField();
    void select_data();
    void select();
    void rejects_data();
    void rejects();
    void iregexp_data();
    void iregexp();
    void selectsWithoutCopying();
    void invalidPathIsReportedOnce();
};

// Results are compared as JSON text, so 5 and 5.0 stay different.
static QString shown(const std::optional<Json> &value)
{
    // Absent and JSON null stay distinct: null dumps as "null", while absent shows as "absent".
    return value ? QString::fromStdString(value->dump()) : QStringLiteral("absent");
}

void TestJsonPath::getJsonField_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("isForList");
    QTest::addColumn<QString>("expected");

    const QByteArray oneRow = R"([{"id": 5}])";
    const QByteArray twoRows = R"([{"id": 5}, {"id": 6}])";
    QTest::newRow("root member") << QByteArray(R"({"result": "ok"})") << QByteArray("$.result") << false << "\"ok\"";
    // A member whose value is null still counts as found.
    QTest::newRow("null member is present") << QByteArray(R"({"result": null})") << QByteArray("$.result") << false << "null";
    QTest::newRow("missing member") << QByteArray(R"({"other": 1})") << QByteArray("$.result") << false << "absent";
    QTest::newRow("one row") << oneRow << QByteArray("$[:].id") << false << "5";
    // isForList wraps a single match in a one-element array.
    QTest::newRow("one row as list") << oneRow << QByteArray("$[:].id") << true << "[5]";
    // Several matches form an array whether or not a list is asked for.
    QTest::newRow("two rows") << twoRows << QByteArray("$[:].id") << false << "[5,6]";
    QTest::newRow("two rows as list") << twoRows << QByteArray("$[:].id") << true << "[5,6]";
    QTest::newRow("no rows") << QByteArray("[]") << QByteArray("$[:].id") << true << "absent";
    QTest::newRow("rows without the member are skipped")
        << QByteArray(R"([{"id": 1}, {"x": 2}, {"id": 3.0}])") << QByteArray("$[:].id") << false << "[1,3.0]";
    QTest::newRow("member of a member's rows")
        << QByteArray(R"({"data": [{"V": 1.5}, {"V": 2}]})") << QByteArray("$.data[:].V") << true << "[1.5,2]";
    QTest::newRow("a list is not wrapped again")
        << QByteArray(R"({"data": [1, 2]})") << QByteArray("$.data") << true << "[1,2]";
    // A single match that is already an array is returned unchanged, not nested a second time.
    QTest::newRow("one-element list stays as it is")
        << QByteArray(R"({"data": [{"a": 1}]})") << QByteArray("$.data") << true << R"([{"a":1}])";
    QTest::newRow("an object is one record of the list")
        << QByteArray(R"([{"a": 1, "b": 2}])") << QByteArray("$[:]") << true << R"([{"a":1,"b":2}])";
    // A path that doesn't compile yields absent and logs a warning instead of throwing.
    QTest::newRow("invalid path selects nothing")
        << QByteArray(R"({"a": 1})") << QByteArray("$.a[") << false << "absent";
}

void TestJsonPath::getJsonField()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, path);
    QFETCH(bool, isForList);
    QFETCH(QString, expected);

    // For invalid paths the warning is declared as expected, so the row fails if getJsonField does
    // not emit it.
    if (!vexo::JsonPath::compile(path.toStdString()))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("invalid JSONPath"));
    const Json json = Json::parse(document.toStdString());
    QCOMPARE(shown(vexo::getJsonField(json, path.toStdString(), isForList)), expected);
}

void TestJsonPath::select_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("expected");

    // Numbers compare by value in filters, but results keep their own representation.
    QTest::newRow("1 equals 1.0") << QByteArray(R"([{"a": 1.0}, {"a": 1}, {"a": 2}])")
                                  << QByteArray("$[?@.a == 1]") << R"([{"a":1.0},{"a":1}])";
    QTest::newRow("large integers compare exactly")
        << QByteArray("[9007199254740992, 9007199254740993]")
        << QByteArray("$[?@ == 9007199254740993]") << "[9007199254740993]";
    QTest::newRow("objects compare whatever their member order")
        << QByteArray(R"({"ref": {"a": 1, "b": 2}, "xs": [{"b": 2, "a": 1}, {"a": 1}]})")
        << QByteArray("$.xs[?@ == $.ref]") << R"([{"b":2,"a":1}])";
    QTest::newRow("dot stops at line ends")
        << QByteArray(R"(["a\nb", "a\rb", "a-b"])") << QByteArray("$[?match(@, 'a.b')]") << R"(["a-b"])";
    QTest::newRow("dot takes a character outside the BMP whole")
        << QByteArray(R"(["a\ud83d\ude00b", "ab"])") << QByteArray("$[?match(@, 'a.b')]")
        << R"(["a😀b"])";
    QTest::newRow("length counts characters, not bytes")
        << QByteArray(R"(["çã", "abc", "😀"])") << QByteArray("$[?length(@) == 2]") << R"(["çã"])";
    QTest::newRow("escapes outside I-Regexp match nothing")
        << QByteArray(R"(["1", "d"])") << QByteArray(R"($[?match(@, '\\d')])") << "[]";
    QTest::newRow("category escapes")
        << QByteArray(R"(["É", "1", "ab"])") << QByteArray(R"($[?match(@, '\\p{Lu}')])") << R"(["É"])";
    QTest::newRow("pattern taken from the document")
        << QByteArray(R"({"p": "b+", "xs": ["abbc", "ac"]})") << QByteArray("$.xs[?search(@, $.p)]")
        << R"(["abbc"])";
    QTest::newRow("descendants in document order")
        << QByteArray(R"({"a": {"k": 1, "b": {"k": 2}}, "c": [{"k": 3}], "k": 0})")
        << QByteArray("$..k") << "[0,1,2,3]";
}

void TestJsonPath::select()
{
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, path);
    QFETCH(QString, expected);

    std::string error;
    const auto compiled = vexo::JsonPath::compile(path.toStdString(), &error);
    // QVERIFY2 prints compile's error text if a valid path is rejected.
    QVERIFY2(compiled, error.c_str());
    const Json json = Json::parse(document.toStdString());
    Json result = Json::array();
    // select yields pointers into json; they are copied into result only so the nodes can be
    // compared as text.
    for (const Json *node : compiled->select(json))
        result.push_back(*node);
    QCOMPARE(QString::fromStdString(result.dump()), expected);
}

void TestJsonPath::rejects_data()
{
    QTest::addColumn<QByteArray>("path");

    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("no root") << QByteArray(".a");
    QTest::newRow("trailing blank") << QByteArray("$.a ");
    QTest::newRow("unclosed bracket") << QByteArray("$[0");
    // Leading zeros and -0 are not accepted as index forms.
    QTest::newRow("leading zero") << QByteArray("$[01]");
    QTest::newRow("minus zero index") << QByteArray("$[-0]");
    // 2^53 is outside the exact integer range of a double, so it is refused as an index.
    QTest::newRow("index beyond exact doubles") << QByteArray("$[9007199254740992]");
    QTest::newRow("lone surrogate escape") << QByteArray(R"($["\ud800"])");
    // A bare literal or a value-returning function can't stand alone as a filter test.
    QTest::newRow("bare literal as a test") << QByteArray("$[?1]");
    QTest::newRow("value function as a test") << QByteArray("$[?length(@)]");
    // match returns a logical result, and a logical result can't be compared.
    QTest::newRow("logical function compared") << QByteArray("$[?match(@, 'a') == true]");
    // Comparisons need queries that select at most one node, and @.* can select many.
    QTest::newRow("non-singular query compared") << QByteArray("$[?@.* == 1]");
    QTest::newRow("unknown function") << QByteArray("$[?foo(@)]");
    QTest::newRow("wrong argument count") << QByteArray("$[?length(@, @)]");
    // count takes a query, not a literal.
    QTest::newRow("count of a value") << QByteArray("$[?count(1) == 1]");
    // The parenthesised @.a is a logical expression, so it can't be passed where length expects a
    // value.
    QTest::newRow("logical argument to a value parameter") << QByteArray("$[?length((@.a)) == 1]");
}

void TestJsonPath::rejects()
{
    QFETCH(QByteArray, path);
    std::string error;
    QVERIFY(!vexo::JsonPath::compile(path.toStdString(), &error));
    QVERIFY(!error.empty());
}

void TestJsonPath::iregexp_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("expected"); // "match", "no match" or "invalid"

    QTest::newRow("range class") << "[a-c]+" << "abcab" << "match";
    QTest::newRow("negated class") << "[^a]" << "a" << "no match";
    // A dash at either end of a class is a literal.
    QTest::newRow("leading and trailing dash") << "[-a-]+" << "-a-" << "match";
    QTest::newRow("class keeps specials literal") << "[.^$*]+" << ".^$*" << "match";
    QTest::newRow("escaped specials") << "\\(\\.\\)" << "(.)" << "match";
    // Inside brackets dot is a literal, so "x" doesn't match.
    QTest::newRow("dot is not a class in a class") << "[.]" << "x" << "no match";
    QTest::newRow("category in a class") << "[\\p{Nd}x]+" << "12x" << "match";
    QTest::newRow("complement category") << "\\P{L}" << "1" << "match";
    // WholeString mode anchors the pattern, so four a's exceed the maximum count of three.
    QTest::newRow("counted repeat") << "a{2,3}" << "aaaa" << "no match";
    QTest::newRow("open repeat") << "a{2,}" << "aaaa" << "match";
    QTest::newRow("alternation in a group") << "x(ab|cd)y" << "xcdy" << "match";
    // The empty alternative lets an empty subject match.
    QTest::newRow("empty branch") << "a|" << "" << "match";
    // The whole subject must match, so "b" found inside "abc" does not count.
    QTest::newRow("whole string only") << "b" << "abc" << "no match";
    QTest::newRow("shorthand digit") << "\\d" << "1" << "invalid";
    QTest::newRow("non-capturing group syntax") << "(?:a)" << "a" << "invalid";
    QTest::newRow("back-reference") << "(a)\\1" << "aa" << "invalid";
    QTest::newRow("empty class") << "[]" << "" << "invalid";
    // An unescaped dash after a range is refused.
    QTest::newRow("dash inside a class") << "[a-b-c]" << "a" << "invalid";
    QTest::newRow("double quantifier") << "a**" << "a" << "invalid";
    QTest::newRow("unknown category") << "\\p{Lx}" << "a" << "invalid";
    QTest::newRow("repeat without a count") << "a{,2}" << "a" << "invalid";
    QTest::newRow("unbalanced group") << "(a" << "a" << "invalid";
}

void TestJsonPath::iregexp()
{
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(QString, expected);

    // compileIRegexp gives nothing for an invalid pattern, so the invalid rows stop after checking
    // that.
    const auto regex =
        vexo::compileIRegexp(pattern.toStdString(), vexo::IRegexpMode::WholeString);
    if (expected == "invalid") {
        QVERIFY(!regex);
        return;
    }
    QVERIFY(regex);
    QCOMPARE(regex->match(subject).hasMatch() ? "match" : "no match", expected);
}

void TestJsonPath::selectsWithoutCopying()
{
    const Json json = Json::parse(R"({"rows": [{"a": [1, 2]}, {"a": [3]}]})");
    const auto compiled = vexo::JsonPath::compile("$.rows[*].a");
    QVERIFY(compiled);
    // There are two nodes, one per row; each a is selected as one array, not as its elements.
    const auto nodes = compiled->select(json);
    QCOMPARE(nodes.size(), std::size_t(2));
    // Comparing addresses shows that the nodes point into json itself.
    QCOMPARE(nodes[0], &json["rows"][0]["a"]);
    QCOMPARE(nodes[1], &json["rows"][1]["a"]);
}

void TestJsonPath::invalidPathIsReportedOnce()
{
    const Json json = Json::parse(R"({"a": 1})");
    // The warning text names the offending path.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("invalid JSONPath.*\\$\\.a\\[\\?"));
    QVERIFY(!vexo::getJsonField(json, "$.a[?"));
    // failOnWarning makes any further "invalid JSONPath" warning fail the test, so a second lookup
    // of the same path must stay silent.
    QTest::failOnWarning(QRegularExpression("invalid JSONPath"));
    QVERIFY(!vexo::getJsonField(json, "$.a[?"));
}

QTEST_GUILESS_MAIN(TestJsonPath)
#include "tst_jsonpath.moc"
