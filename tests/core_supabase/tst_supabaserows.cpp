// Row field decoding, required getters, row equality and the query-string encoding of
// filters: the rules the screens rely on when they read and filter backend rows.

#include "backend/supabase/postgrestfilter.h"
#include "backend/supabase/tables.h"

#include <QtTest>

using namespace vexo;

namespace {
// A row holding `value` under "v" (or no "v" at all for an absent value).
SupabaseDataRow rowWith(const char *jsonValue)
{
    // A null jsonValue leaves "v" out entirely, which is how the missing-column rows are built.
    Json data = Json::object();
    if (jsonValue)
        data["v"] = Json::parse(jsonValue);
    // The table name "t" plays no part in field decoding.
    return SupabaseDataRow(QStringLiteral("t"), data);
}
} // namespace

class TestSupabaseRows : public QObject
{
    Q_OBJECT

private slots:
    void integerField_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("expected");
        // Fractions round half away from zero: 2.5 gives 3, -2.5 gives -3 and 7.4 gives 7.
        QTest::newRow("half rounds up") << QByteArray("2.5") << true << qint64(3);
        QTest::newRow("negative half rounds away from zero") << QByteArray("-2.5") << true << qint64(-3);
        QTest::newRow("below half") << QByteArray("7.4") << true << qint64(7);
        QTest::newRow("whole") << QByteArray("7") << true << qint64(7);
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the value must be read as
        // an exact integer and not through a double.
        QTest::newRow("beyond double precision") << QByteArray("9007199254740993") << true
                                                 << qint64(9007199254740993);
        // Both JSON null and an absent column give an empty optional, not an error.
        QTest::newRow("null") << QByteArray("null") << false << qint64(0);
        QTest::newRow("missing column") << QByteArray() << false << qint64(0);
    }

    void integerField()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, present);
        QFETCH(qint64, expected);
        // An empty QByteArray selects the nullptr branch, so that row has no "v" at all.
        const auto value = rowWith(json.isEmpty() ? nullptr : json.constData()).getField<qint64>("v");
        QCOMPARE(value.has_value(), present);
        if (present)
            QCOMPARE(*value, expected);
    }

    void wrongKindIsAnError_data()
    {
        QTest::addColumn<QByteArray>("json");
        // kind picks the getter in the switch below: 0 integer, 1 floating point, 2 date-time, 3
        // time, anything else text.
        QTest::addColumn<int>("kind");
        QTest::newRow("text as integer") << QByteArray("\"7\"") << 0;
        QTest::newRow("boolean as integer") << QByteArray("true") << 0;
        QTest::newRow("text as floating point") << QByteArray("\"1.5\"") << 1;
        QTest::newRow("number as date-time") << QByteArray("1767225600") << 2;
        QTest::newRow("number as time") << QByteArray("1345") << 3;
        QTest::newRow("number as text") << QByteArray("12") << 4;
    }

    void wrongKindIsAnError()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        // Values of the wrong JSON kind are never converted: each getter must throw RowFieldError
        // instead of returning empty.
        const SupabaseDataRow row = rowWith(json.constData());
        switch (kind) {
        case 0: QVERIFY_THROWS_EXCEPTION(RowFieldError, row.getField<qint64>("v")); break;
        case 1: QVERIFY_THROWS_EXCEPTION(RowFieldError, row.getField<double>("v")); break;
        case 2: QVERIFY_THROWS_EXCEPTION(RowFieldError, row.getField<QDateTime>("v")); break;
        case 3: QVERIFY_THROWS_EXCEPTION(RowFieldError, row.getField<PostgresTime>("v")); break;
        default: QVERIFY_THROWS_EXCEPTION(RowFieldError, row.getField<QString>("v")); break;
        }
    }

    void dateTimeField_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("expectedUtc");
        // The offset is applied: 12:00:01.25 at +02:00 is 10:00:01.25 UTC, and the six-digit
        // fraction keeps its 250 ms.
        QTest::newRow("offset and microseconds")
            << QByteArray("\"2026-01-01T12:00:01.250000+02:00\"")
            << QDateTime(QDate(2026, 1, 1), QTime(10, 0, 1, 250), Qt::UTC);
        QTest::newRow("zulu") << QByteArray("\"2026-03-05T08:30:00Z\"")
                              << QDateTime(QDate(2026, 3, 5), QTime(8, 30), Qt::UTC);
        // Text without an offset is read as local time, so the expected value is that local time
        // converted to UTC.
        QTest::newRow("space separator, no offset is local time")
            << QByteArray("\"2026-03-05 08:30:00\"")
            << QDateTime(QDate(2026, 3, 5), QTime(8, 30), Qt::LocalTime).toUTC();
        // Unreadable or impossible dates give an empty optional, not an exception as a value of
        // the wrong kind does.
        QTest::newRow("not a date") << QByteArray("\"ontem\"") << QDateTime();
        QTest::newRow("impossible date") << QByteArray("\"2026-02-30T00:00:00\"") << QDateTime();
    }

    void dateTimeField()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, expectedUtc);
        const auto value = rowWith(json.constData()).getField<QDateTime>("v");
        QCOMPARE(value.has_value(), expectedUtc.isValid());
        if (value) {
            // A decoded date-time is always given in local time; comparing in UTC makes the check
            // hold in any time zone.
            QCOMPARE(value->timeSpec(), Qt::LocalTime);
            QCOMPARE(value->toUTC(), expectedUtc);
        }
    }

    void postgresTime()
    {
        const PostgresTime time = PostgresTime::tryParse(QStringLiteral("13:45:00"));
        QVERIFY(time.time());
        // A time alone is placed on today's date.
        QCOMPARE(time.time()->date(), QDate::currentDate());
        QCOMPARE(time.time()->time(), QTime(13, 45));
        QVERIFY(time.toIso8601String()->startsWith(QLatin1String("13:45:00")));

        const PostgresTime bad = PostgresTime::tryParse(QStringLiteral("quarter past one"));
        // A failed parse still gives an object, with no time, no ISO text and an empty toString.
        QVERIFY(!bad.time());
        QVERIFY(!bad.toIso8601String());
        QCOMPARE(bad.toString(), QString());

        // A fractional second is kept: .5 becomes 500 ms.
        QCOMPARE(rowWith("\"08:05:30.5\"").getField<PostgresTime>("v")->time()->time(), QTime(8, 5, 30, 500));
    }

    void latLngField_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("long keys") << QByteArray(R"({"latitude": 1, "longitude": 2})") << true << 1.0 << 2.0;
        // When both spellings are present, lat and lng win over latitude and longitude.
        QTest::newRow("short keys win") << QByteArray(R"({"lat": -3.5, "latitude": 9, "lng": 4, "longitude": 9})")
                                        << true << -3.5 << 4.0;
        // A JSON string is parsed again, and an object inside it is read like a direct one.
        QTest::newRow("text holding an object") << QByteArray("\"{\\\"lat\\\": 5, \\\"lng\\\": 6}\"") << true << 5.0 << 6.0;
        // Coordinates must be JSON numbers, and both must be present; otherwise the result is
        // empty.
        QTest::newRow("latitude as text") << QByteArray(R"({"lat": "1", "lng": 2})") << false << 0.0 << 0.0;
        QTest::newRow("longitude missing") << QByteArray(R"({"lat": 1})") << false << 0.0 << 0.0;
        QTest::newRow("not an object") << QByteArray("42") << false << 0.0 << 0.0;
        QTest::newRow("text that is not JSON") << QByteArray(R"("1,2")") << false << 0.0 << 0.0;
    }

    void latLngField()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, present);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const auto value = rowWith(json.constData()).getField<LatLng>("v");
        QCOMPARE(value.has_value(), present);
        if (value)
            QCOMPARE(*value, LatLng(latitude, longitude));
    }

    void gettersOfQueriedTables()
    {
        const EmpresaRow empresa(Json::parse(R"({"id": 4.5, "nome": null})"));
        // The integer rule applies to table getters too: 4.5 rounds to 5. A null text column gives
        // an empty QString.
        QCOMPARE(empresa.id(), qint64(5));
        QCOMPARE(empresa.nome(), QString());
        QCOMPARE(empresa.tableName(), QStringLiteral("empresa"));

        const ViewHostapiRow host(Json::parse(R"({"rota": "r1", "empresa": 4})"));
        // Columns that the row does not contain give 0 or an empty QString, not an exception.
        QCOMPARE(host.codusur(), qint64(0));
        QCOMPARE(host.empresa(), qint64(4));
        QCOMPARE(host.urlimgperfil(), QString());

        const InfraestruturaChatbotRow bot(Json::parse(R"({"instance_name": "i", "api_whatsapp": {"apikey": "k"}})"));
        QCOMPARE(bot.instanceName(), QStringLiteral("i"));
        // A JSON column comes back as JSON, here indexed by key.
        QCOMPARE((*bot.apiWhatsapp())["apikey"], "k");

        // Required columns report their absence instead of inventing a value.
        QVERIFY_THROWS_EXCEPTION(RowFieldError, EmpresaRow(Json::parse(R"({"nome": "x"})")).id());
        // id and modelo are both read as required: id is present here, modelo is not, so only
        // modelo throws.
        const ModelomensagemRow template_(Json::parse(R"({"id": 2})"));
        QCOMPARE(template_.id(), qint64(2));
        QVERIFY_THROWS_EXCEPTION(RowFieldError, template_.modelo());
        QCOMPARE(ListasconsultaapiTable().tableName(), QStringLiteral("listasconsultaapi"));
    }

    void rowEqualityIgnoresColumnOrderAndTable()
    {
        const SupabaseDataRow a(QStringLiteral("usuarios"), Json::parse(R"({"id": "u", "nome": "Ana"})"));
        const SupabaseDataRow b(QStringLiteral("vw_usuarios"), Json::parse(R"({"nome": "Ana", "id": "u"})"));
        const SupabaseDataRow c(QStringLiteral("usuarios"), Json::parse(R"({"id": "u", "nome": "Bia"})"));
        QVERIFY(a == b);
        QVERIFY(a != c);
        const SupabaseDataRow reordered(QStringLiteral("usuarios"), Json::parse(R"({"nome": "Ana", "id": "u"})"));
        QCOMPARE(qHash(a), qHash(reordered));
        // toString starts with the table name, then lists each column as name, JSON type in
        // parentheses and value.
        QVERIFY(a.toString().startsWith(QLatin1String("Table: usuarios")));
        QVERIFY(a.toString().contains(QLatin1String("nome (string): \"Ana\"")));
    }

    void filterEncoding_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");
        // Every separator in the value is percent-encoded: comma %2C, plus %2B, space %20, & %26,
        // = %3D, % %25, # %23. Dots are left as they are.
        QTest::newRow("separators and plus")
            << QStringLiteral("codigo") << QByteArray("\"A12,3.4+5 & x=%y#\"")
            << QByteArray("select=%2A&codigo=eq.A12%2C3.4%2B5%20%26%20x%3D%25y%23");
        // Non-ASCII text is encoded as UTF-8 bytes, so ã becomes %C3%A3.
        QTest::newRow("accents") << QStringLiteral("nome") << QByteArray(R"("João")")
                                 << QByteArray("select=%2A&nome=eq.Jo%C3%A3o");
        QTest::newRow("boolean") << QStringLiteral("n8n") << QByteArray("false")
                                 << QByteArray("select=%2A&n8n=eq.false");
        QTest::newRow("integer") << QStringLiteral("codempresa") << QByteArray("4")
                                 << QByteArray("select=%2A&codempresa=eq.4");
        // A null value switches the operator from eq to is.
        QTest::newRow("null matches with is") << QStringLiteral("rota") << QByteArray("null")
                                              << QByteArray("select=%2A&rota=is.null");
        // Column names are encoded as well: a&b becomes a%26b.
        QTest::newRow("odd column name") << QStringLiteral("a&b") << QByteArray(R"("1")")
                                         << QByteArray("select=%2A&a%26b=eq.1");
    }

    void filterEncoding()
    {
        QFETCH(QString, column);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        // select=* always comes first, with the star encoded as %2A.
        QCOMPARE(PostgrestFilter().eq(column, Json::parse(value)).toQuery(), expected);
    }

    void orderAndLimit()
    {
        const QByteArray query = PostgrestFilter().eq(QStringLiteral("id"), "u").order(QStringLiteral("nome"))
                                     .order(QStringLiteral("id"), false, true).limit(1).toQuery();
        QCOMPARE(query, QByteArray("select=%2A&id=eq.u&order=nome.asc.nullslast%2Cid.desc.nullsfirst&limit=1"));
    }
};

QTEST_GUILESS_MAIN(TestSupabaseRows)
#include "tst_supabaserows.moc"
