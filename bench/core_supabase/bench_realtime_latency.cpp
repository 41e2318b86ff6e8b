// Change-to-action latency of the realtime channel, measured against the local backend.
//
// Signs up a fresh account of company 4, subscribes with conectar, then inserts rows into
// listasconsultaapi one at a time with the service key (as the backend's refresh worker
// would) and waits for the action each time. Printed, as medians over the changes:
//  - database to action: from the row's own timestamp (now() in the inserting
//    transaction, taken by the database) to the action running;
//  - server notify to action: from the commit timestamp the server puts in the change
//    frame to the frame reaching the client (read from a second, raw listener);
//  - insert to action: from sending the insert to the action running, as a user would see.
//
// Usage: bench_realtime_latency [changes=100]

#include "actions/conectar.h"
#include "actions/desconectar.h"
#include "auth/supabaseauthmanager.h"
#include "backend/supabase/realtimechannel.h"
#include "backend/supabase/supaflow.h"
#include "backend/supabase/tables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cstdio>

using namespace vexo;

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_realtime_latency: %s\n", what);
    std::exit(1);
}

class LatencyRun : public QObject
{
public:
    LatencyRun(int changes) : m_changes(changes) {}

    void start()
    {
        m_baseUrl = qEnvironmentVariable("VEXO_BACKEND_BASE_URL");
        m_serviceKey = qEnvironmentVariable("VEXO_BACKEND_SERVICE_KEY");
        if (m_baseUrl.isEmpty() || m_serviceKey.isEmpty())
            fail("set the backend settings first: eval \"$(scripts/backend start)\"");
        SupaFlow::instance().initialize(m_baseUrl, qEnvironmentVariable("VEXO_BACKEND_ANON_KEY")).then(this, [this] {
            const QString email = QStringLiteral("bench%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
            authManager().createAccountWithEmail(nullptr, email, QStringLiteral("senha-bench-1"))
                .then(this, [this](std::shared_ptr<BaseAuthUser> user) {
                    if (!user)
                        fail("sign-up did not sign in");
                    const QString uid = *user->uid();
                    UsuariosTable()
                        .update({{"empresa", 4}}, [uid](PostgrestFilter f) { return f.eq(QStringLiteral("id"), uid.toStdString()); })
                        .then(this, [this](const QList<UsuariosRow> &) { subscribe(); });
                });
        });
        QTimer::singleShot(120000, this, [] { fail("timed out"); });
    }

private:
    void subscribe()
    {
        conectar([this] { onAction(); });
        // A second channel on another topic hears the same changes with their payload, for
        // the server's commit timestamp.
        RealtimeChannel *raw = SupaFlow::instance().realtime().channel(QStringLiteral("bench"));
        raw->onPostgresChanges(QStringLiteral("INSERT"), QStringLiteral("public"), QStringLiteral("listasconsultaapi"),
                               [this](const Json &change) {
                                   const QDateTime committed = QDateTime::fromString(
                                       QString::fromStdString(change.value("commit_timestamp", "")), Qt::ISODateWithMs);
                                   if (committed.isValid())
                                       m_notifyToClient.push_back(committed.msecsTo(QDateTime::currentDateTimeUtc()));
                               });
        raw->subscribe();
        QTimer::singleShot(1000, this, [this] { insertNext(); }); // let both joins settle
    }

    void insertNext()
    {
        if (int(m_insertToAction.size()) == m_changes) {
            report();
            return;
        }
        const Json row = {{"codempresa", 4},
                          {"caminhoapi", "bench-" + QUuid::createUuid().toString(QUuid::Id128).toStdString()},
                          {"rotaapi", "paulista"}};
        QNetworkRequest request(QUrl(m_baseUrl + QStringLiteral("/rest/v1/listasconsultaapi")));
        request.setRawHeader("apikey", m_serviceKey.toUtf8());
        request.setRawHeader("Authorization", "Bearer " + m_serviceKey.toUtf8());
        request.setRawHeader("Content-Type", "application/json");
        request.setRawHeader("Prefer", "return=representation");
        m_waiting = true;
        m_sent.start();
        QNetworkReply *reply = m_network.post(request, QByteArray::fromStdString(row.dump()));
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            reply->deleteLater();
            const Json rows = Json::parse(reply->readAll().toStdString(), nullptr, false);
            if (!rows.is_array() || rows.empty())
                fail("the insert was refused");
            m_rowTime = QDateTime::fromString(QString::fromStdString(rows[0].value("atualizado_em", "")), Qt::ISODateWithMs);
        });
    }

    void onAction()
    {
        if (!m_waiting)
            return;
        m_waiting = false;
        m_insertToAction.push_back(m_sent.nsecsElapsed() / 1e6);
        // The insert's answer may still be on its way; the row time is read when it is there.
        QTimer::singleShot(20, this, [this, at = QDateTime::currentDateTimeUtc()] {
            if (m_rowTime.isValid())
                m_databaseToAction.push_back(m_rowTime.msecsTo(at));
            m_rowTime = QDateTime();
            insertNext();
        });
    }

    void report()
    {
        std::printf("changes: %zu\n", m_insertToAction.size());
        std::printf("database to action (median):      %.1f ms\n", median(m_databaseToAction));
        std::printf("server notify to client (median): %.1f ms\n", median(m_notifyToClient));
        std::printf("insert sent to action (median):   %.1f ms\n", median(m_insertToAction));
        desconectar().then(this, [] { QCoreApplication::quit(); });
    }

    int m_changes;
    QString m_baseUrl;
    QString m_serviceKey;
    QNetworkAccessManager m_network;
    QElapsedTimer m_sent;
    QDateTime m_rowTime;
    bool m_waiting = false;
    std::vector<double> m_insertToAction;
    std::vector<double> m_databaseToAction;
    std::vector<double> m_notifyToClient;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    LatencyRun run(changes);
    run.start();
    return app.exec();
}
