// /rest/v1 against the running local backend, on the fixture table `fixture_notes`
// (rows visible to their owner, or to everyone when `shared`).

#include "backendprobe.h"

#include <QDateTime>
#include <QTest>
#include <QUrl>

// Registering the type lets vexo::Json serve as a QTest data column, as in rpc_data and
// orderWithNulls_data.
Q_DECLARE_METATYPE(vexo::Json)

class TstBackendRest : public QObject
{
    Q_OBJECT

private:
    BackendProbe probe;
    // Both users are signed up once in initTestCase. Fixture rows mostly belong to alice, while
    // bob acts as the other user.
    ProbeSession alice;
    ProbeSession bob;

    static QByteArray json(const vexo::Json &value) { return QByteArray::fromStdString(value.dump()); }
    // Percent-encodes every character except the unreserved ones. Characters such as &, =, +,
    // comma and parentheses therefore stay inside the filter value instead of splitting the query.
    // For example, "100% pure" becomes "100%25%20pure".
    static QString enc(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

    ProbeReply as(const ProbeSession &who, const QByteArray &method, const QString &path, const vexo::Json &body = nullptr,
                  const QList<QPair<QByteArray, QByteArray>> &headers = {})
    {
        // A null body is sent as an empty request body rather than as the text "null".
        return probe.request(method, path, body.is_null() ? QByteArray() : json(body), headers, who.accessToken);
    }

    /// Inserts notes for `who` under a fresh tag and returns the tag.
    QString addNotes(const ProbeSession &who, vexo::Json notes)
    {
        // Each note's body is set to a fresh tag, so queries filtered on body=eq.tag see only this
        // call's rows. notes is taken by value so it can be changed. An empty tag means the insert
        // did not return 201, which callers check with QVERIFY.
        const QString tag = BackendProbe::uniqueEmail(QStringLiteral("tag"));
        for (auto &n : notes)
            n["body"] = tag.toStdString();
        const auto reply = as(who, "POST", QStringLiteral("/rest/v1/fixture_notes"), notes);
        return reply.status == 201 ? tag : QString();
    }

private slots:
    void initTestCase()
    {
        if (!probe.missingSettings().isEmpty())
            QFAIL(qPrintable(probe.missingSettings()));
        alice = probe.signUp(BackendProbe::uniqueEmail(QStringLiteral("alice")));
        bob = probe.signUp(BackendProbe::uniqueEmail(QStringLiteral("bob")));
        QVERIFY(!alice.accessToken.isEmpty() && !bob.accessToken.isEmpty());
    }

    void hostileFilterValuesAreData_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("quote") << "O'Brien";
        QTest::newRow("statement break") << "x'; DROP TABLE fixture_notes; --";
        QTest::newRow("or-true") << "a\") OR true --";
        QTest::newRow("percent plus ampersand") << "100% pure+plus & more=yes";
        QTest::newRow("comma dot parenthesis") << "vírgula, ponto. (e) \"aspas\"";
        QTest::newRow("list syntax") << "in.(a,b)";
    }
    void hostileFilterValuesAreData()
    {
        QFETCH(QString, title);
        // The decoy row shares the tag, so the eq filter must pick out the hostile title alone.
        const QString tag = addNotes(alice, {{{"title", title.toStdString()}}, {{"title", "decoy"}}});
        QVERIFY(!tag.isEmpty());
        // The multi-argument arg replaces %1 and %2 in a single pass, so the % signs produced by
        // encoding are not substituted again.
        const auto reply = as(alice, "GET", QStringLiteral("/rest/v1/fixture_notes?select=title&body=eq.%1&title=eq.%2").arg(enc(tag), enc(title)));
        QCOMPARE(reply.status, 200);
        QCOMPARE_JSON(reply.json(), (vexo::Json::array({{{"title", title.toStdString()}}})));

        // The title is quoted, with inner double quotes escaped as backslash-quote. This makes
        // commas, dots and parentheses stay part of one list item, so a") OR true -- is sent as
        // "a\") OR true --".
        const auto listed = as(alice, "GET", QStringLiteral("/rest/v1/fixture_notes?select=title&body=eq.%1&title=in.(%2)")
                                                 .arg(enc(tag), enc(QStringLiteral("\"%1\"").arg(QString(title).replace(QLatin1Char('"'), QLatin1String("\\\""))))));
        QCOMPARE(listed.status, 200);
        QCOMPARE(listed.json().size(), 1u);
    }

    void hostileNamesAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("code");
        const QList<QPair<QByteArray, QByteArray>> none;
        // Each row gives the request path, extra headers, the expected status and the expected
        // error code.
        QTest::newRow("table with SQL") << "/rest/v1/fixture_notes%22%3B%20DROP%20TABLE%20fixture_notes%3B--" << none << 404 << QByteArray("PGRST205");
        QTest::newRow("table outside public") << "/rest/v1/users" << none << 404 << QByteArray("PGRST205");
        QTest::newRow("select with SQL") << "/rest/v1/fixture_notes?select=title,owner)%20FROM%20auth.users--" << none << 400 << QByteArray("42703");
        QTest::newRow("select with a stray quote") << "/rest/v1/fixture_notes?select=title,owner%22)%20FROM%20auth.users--" << none << 400 << QByteArray("PGRST100");
        QTest::newRow("order with SQL") << "/rest/v1/fixture_notes?order=title%3BDROP.asc" << none << 400 << QByteArray("42703");
        QTest::newRow("filter column with SQL") << "/rest/v1/fixture_notes?title%22%20OR%20true--=eq.x" << none << 400 << QByteArray("42703");
        QTest::newRow("value of the wrong type") << "/rest/v1/fixture_notes?id=eq.1%20OR%201=1" << none << 400 << QByteArray("22P02");
        QTest::newRow("other schema") << "/rest/v1/users" << QList<QPair<QByteArray, QByteArray>>{{"Accept-Profile", "auth"}} << 406 << QByteArray("PGRST106");
    }
    void hostileNamesAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(Headers, headers);
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        const auto reply = probe.request("GET", path, {}, headers, alice.accessToken);
        QCOMPARE(reply.status, status);
        QCOMPARE(field(reply, "code"), code);
        // After each refused request, an ordinary read still returns 200, showing the table and
        // the session are still usable.
        QCOMPARE(as(alice, "GET", QStringLiteral("/rest/v1/fixture_notes?limit=1")).status, 200);
    }

    void rowLevelRulesApply()
    {
        // The first note is visible only to alice. The second is marked shared, so every caller
        // may see it.
        const QString tag = addNotes(alice, {{{"title", "private"}}, {{"title", "public"}, {"shared", true}}});
        QVERIFY(!tag.isEmpty());
        const QString path = QStringLiteral("/rest/v1/fixture_notes?select=title&order=title&body=eq.") + enc(tag);
        QCOMPARE(as(alice, "GET", path).json().size(), 2u);
        QCOMPARE_JSON(as(bob, "GET", path).json(), (vexo::Json::array({{{"title", "public"}}})));
        // A request without a token reads as anonymous and sees only the shared note.
        QCOMPARE_JSON(probe.request("GET", path).json(), (vexo::Json::array({{{"title", "public"}}})));

        // bob can see the shared note but updates nothing. He gets 200 with an empty
        // representation, not an error.
        const auto patched = as(bob, "PATCH", QStringLiteral("/rest/v1/fixture_notes?body=eq.") + enc(tag), {{"title", "taken"}},
                                {{"Prefer", "return=representation"}});
        QCOMPARE(patched.status, 200);
        QCOMPARE_JSON(patched.json(), vexo::Json::array());
        // An insert that names alice as owner is refused with 403.
        const auto stolen = as(bob, "POST", QStringLiteral("/rest/v1/fixture_notes"), {{"title", "x"}, {"owner", alice.userId.toStdString()}});
        QCOMPARE(stolen.status, 403);
        QCOMPARE(field(stolen, "code"), QByteArray("42501"));
    }

    void singularObject_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("details");
        // rows counts the notes titled "n". The data rows expect 406 unless exactly one matches.
        QTest::newRow("no row") << 0 << false << 406 << QByteArray("The result contains 0 rows");
        QTest::newRow("one row") << 1 << false << 200 << QByteArray();
        QTest::newRow("two rows") << 2 << false << 406 << QByteArray("The result contains 2 rows");
        QTest::newRow("no row, old wording") << 0 << true << 406
                                            << QByteArray("Results contain 0 rows, application/vnd.pgrst.object+json requires 1 row");
    }
    void singularObject()
    {
        QFETCH(int, rows);
        QFETCH(bool, legacy);
        QFETCH(int, status);
        QFETCH(QByteArray, details);
        vexo::Json notes = vexo::Json::array();
        for (int i = 0; i < rows; ++i)
            notes.push_back({{"title", "n"}});
        // One extra note is always added, so the insert is never empty and the tag always has a
        // row outside title=eq.n.
        notes.push_back({{"title", "other"}});
        const QString tag = addNotes(alice, notes);
        // The legacy wording is switched on only around this one request, and switched off before
        // any check can fail and return early.
        if (legacy)
            probe.configure({{"legacySingularWording", true}});
        const auto reply = as(alice, "GET", QStringLiteral("/rest/v1/fixture_notes?select=title&title=eq.n&body=eq.") + enc(tag), nullptr,
                              {{"Accept", "application/vnd.pgrst.object+json"}});
        if (legacy)
            probe.configure({{"legacySingularWording", false}});
        QCOMPARE(reply.status, status);
        if (status == 200) {
            QCOMPARE_JSON(reply.json(), (vexo::Json{{"title", "n"}}));
            QVERIFY(reply.header("Content-Type").startsWith("application/vnd.pgrst.object+json"));
        } else {
            QCOMPARE(field(reply, "code"), QByteArray("PGRST116"));
            QCOMPARE(field(reply, "details"), details);
        }
    }

    void refusedSingularWriteKeepsNothing()
    {
        // Two rows share the title, so a singular PATCH matches two rows. After the 406, both rows
        // must still have their old title.
        const QString tag = addNotes(alice, {{{"title", "a"}}, {{"title", "a"}}});
        const QString path = QStringLiteral("/rest/v1/fixture_notes?body=eq.") + enc(tag);
        const auto reply = as(alice, "PATCH", path, {{"title", "b"}},
                              {{"Prefer", "return=representation"}, {"Accept", "application/vnd.pgrst.object+json"}});
        QCOMPARE(reply.status, 406);
        QCOMPARE(as(alice, "GET", path + QStringLiteral("&title=eq.a")).json().size(), 2u);
    }

    void writeStatuses()
    {
        const QString tag = addNotes(alice, {{{"title", "w"}}});
        const QString mine = QStringLiteral("/rest/v1/fixture_notes?body=eq.") + enc(tag);
        const auto rows = as(alice, "GET", mine + QStringLiteral("&select=id")).json();
        QCOMPARE(rows.size(), 1u);
        const qint64 id = rows[0]["id"].get<qint64>();
        const QList<QPair<QByteArray, QByteArray>> representation = {{"Prefer", "return=representation"}};

        // A PATCH without a Prefer header answers 204 with an empty body. Adding
        // return=representation gives 200 with the changed rows.
        auto r = as(alice, "PATCH", mine, {{"rank", 1}});
        QCOMPARE(r.status, 204);
        QVERIFY(r.body.isEmpty());
        r = as(alice, "PATCH", mine, {{"rank", 2}}, representation);
        QCOMPARE(r.status, 200);
        QCOMPARE_JSON(r.json()[0]["rank"], 2);

        const QList<QPair<QByteArray, QByteArray>> merge = {{"Prefer", "resolution=merge-duplicates, return=representation"}};
        // A merge upsert of an existing id answers 200. The new row at 558 answers 201.
        r = as(alice, "POST", QStringLiteral("/rest/v1/fixture_notes"), {{"id", id}, {"title", "merged"}}, merge);
        QCOMPARE(r.status, 200); // every row existed
        QCOMPARE_JSON(r.json()[0]["title"], "merged");
        QCOMPARE_JSON(r.json()[0]["rank"], 2); // columns not sent keep their values
        // The id changes from run to run: for example, 1700000123456 ms gives 1000000000000 plus
        // 123456, which is 1000000123456.
        const qint64 freshId = 1'000'000'000'000LL + QDateTime::currentMSecsSinceEpoch() % 1'000'000'000LL;
        r = as(alice, "POST", QStringLiteral("/rest/v1/fixture_notes"), {{"id", freshId}, {"title", "new"}, {"body", tag.toStdString()}}, merge);
        QCOMPARE(r.status, 201);
        // With ignore-duplicates, the existing row is left alone even though 200 is returned, and
        // 563 confirms the title is still "merged".
        r = as(alice, "POST", QStringLiteral("/rest/v1/fixture_notes?on_conflict=id"), {{"id", id}, {"title", "ignored"}},
               {{"Prefer", "resolution=ignore-duplicates"}});
        QCOMPARE(r.status, 200);
        QCOMPARE_JSON(as(alice, "GET", mine + QStringLiteral("&select=title&id=eq.%1").arg(id)).json()[0]["title"], "merged");

        // A plain insert of an existing id, with no resolution preference, is a conflict.
        r = as(alice, "POST", QStringLiteral("/rest/v1/fixture_notes"), {{"id", id}, {"title", "dup"}});
        QCOMPARE(r.status, 409);
        QCOMPARE(field(r, "code"), QByteArray("23505"));

        // PATCH and DELETE without any filter are both refused with 400. DELETE sends no body,
        // because its JSON is null.
        for (const QByteArray &method : {QByteArray("PATCH"), QByteArray("DELETE")}) {
            r = as(alice, method, QStringLiteral("/rest/v1/fixture_notes"), method == "PATCH" ? vexo::Json{{"rank", 0}} : vexo::Json());
            QCOMPARE(r.status, 400);
            QCOMPARE(field(r, "code"), QByteArray("21000"));
        }

        // The first DELETE returns the deleted row. The repeat finds nothing to delete and still
        // answers 204.
        r = as(alice, "DELETE", mine + QStringLiteral("&id=eq.%1").arg(id), nullptr, representation);
        QCOMPARE(r.status, 200);
        QCOMPARE_JSON(r.json()[0]["id"], id);
        QCOMPARE(as(alice, "DELETE", mine + QStringLiteral("&id=eq.%1").arg(id)).status, 204);
    }

    void rpc_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<vexo::Json>("args");
        QTest::addColumn<int>("status");
        // For error rows, only the keys listed in expected are compared, so other fields in the
        // error body are ignored.
        QTest::addColumn<vexo::Json>("expected"); // the body, or {"code": ...} for errors
        QTest::newRow("scalar") << "fixture_add" << vexo::Json{{"a", 2}, {"b", 5}} << 200 << vexo::Json(7);
        QTest::newRow("default argument") << "fixture_add" << vexo::Json{{"a", 2}} << 200 << vexo::Json(3);
        QTest::newRow("void") << "fixture_touch" << vexo::Json{{"p_id", -1}} << 204 << vexo::Json();
        QTest::newRow("set") << "fixture_my_notes" << vexo::Json{{"p_done", true}} << 200 << vexo::Json::array();
        QTest::newRow("raise") << "fixture_fail" << vexo::Json{{"message", "boom"}} << 400 << vexo::Json{{"code", "P0001"}, {"message", "boom"}};
        QTest::newRow("unknown function") << "fixture_nope" << vexo::Json::object() << 404 << vexo::Json{{"code", "PGRST202"}};
        QTest::newRow("unknown argument") << "fixture_add" << vexo::Json{{"a", 1}, {"c", 2}} << 404 << vexo::Json{{"code", "PGRST202"}};
        QTest::newRow("wrong type") << "fixture_add" << vexo::Json{{"a", "x"}} << 400 << vexo::Json{{"code", "22P02"}};
    }
    void rpc()
    {
        QFETCH(QString, function);
        QFETCH(vexo::Json, args);
        QFETCH(int, status);
        QFETCH(vexo::Json, expected);
        // bob has no done notes, so the set is empty
        const auto r = as(bob, "POST", QStringLiteral("/rest/v1/rpc/") + function, args);
        QCOMPARE(r.status, status);
        if (status == 204) {
            QVERIFY(r.body.isEmpty());
        } else if (status >= 400) {
            for (const auto &[key, value] : expected.items())
                QCOMPARE_JSON(r.json()[key], value);
        } else {
            QCOMPARE_JSON(r.json(), expected);
        }
    }

    void rpcRunsAsTheCaller()
    {
        // The function reports the caller's uid and role. Without a token the role is expected to
        // be anon.
        const auto r = as(bob, "POST", QStringLiteral("/rest/v1/rpc/fixture_whoami"), vexo::Json::object());
        QCOMPARE_JSON(r.json(), (vexo::Json{{"uid", bob.userId.toStdString()}, {"role", "authenticated"}}));
        QCOMPARE_JSON(probe.request("POST", QStringLiteral("/rest/v1/rpc/fixture_whoami"), "{}").json()["role"], "anon");
    }

    void countAndContentRange_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("range");
        QTest::newRow("first page") << "&limit=2" << 206 << QByteArray("0-1/3");
        QTest::newRow("last page") << "&limit=2&offset=2" << 200 << QByteArray("2-2/3");
        QTest::newRow("everything") << "" << 200 << QByteArray("0-2/3");
        QTest::newRow("past the end") << "&offset=5" << 200 << QByteArray("*/3");
    }
    void countAndContentRange()
    {
        QFETCH(QString, page);
        QFETCH(int, status);
        QFETCH(QByteArray, range);
        const QString tag = addNotes(alice, {{{"title", "1"}}, {{"title", "2"}}, {{"title", "3"}}});
        const auto r = as(alice, "GET", QStringLiteral("/rest/v1/fixture_notes?select=title&order=title&body=eq.") + enc(tag) + page,
                          nullptr, {{"Prefer", "count=exact"}});
        QCOMPARE(r.status, status);
        QCOMPARE(r.header("Content-Range"), range);
    }

    void orderWithNulls_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<vexo::Json>("ranks");
        QTest::newRow("asc, nulls last by default") << "rank.asc" << vexo::Json{1, 2, nullptr};
        QTest::newRow("asc, nulls first") << "rank.asc.nullsfirst" << vexo::Json{nullptr, 1, 2};
        QTest::newRow("desc, nulls last") << "rank.desc.nullslast" << vexo::Json{2, 1, nullptr};
    }
    void orderWithNulls()
    {
        QFETCH(QString, order);
        QFETCH(vexo::Json, ranks);
        // Ranks 2, null and 1 are stored under titles a, b and c, so the insertion order matches
        // none of the expected orders.
        const QString tag = addNotes(alice, {{{"title", "a"}, {"rank", 2}}, {{"title", "b"}}, {{"title", "c"}, {"rank", 1}}});
        const auto r = as(alice, "GET", QStringLiteral("/rest/v1/fixture_notes?select=rank&order=%1&body=eq.%2").arg(order, enc(tag)));
        vexo::Json got = vexo::Json::array();
        for (const auto &row : r.json())
            got.push_back(row["rank"]);
        QCOMPARE_JSON(got, ranks);
    }
};

// No GUI is needed, and the core event loop is enough for the REST and socket waits.
QTEST_GUILESS_MAIN(TstBackendRest)
#include "tst_backend_rest.moc"
