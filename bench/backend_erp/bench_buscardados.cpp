// buscardados for the debtor list (30 rows, with the screen's filters) on large generated
// data, next to the same query written directly in SQL: the floor any implementation
// pays. Prints the median and p95 of single calls and their ratio.
//
// The data lives in its own database "vexo_erp_bench" in the local backend's cluster,
// generated once per scale (VEXO_BENCH_SCALE, default 170: about 51,000 customers and
// 500,000 titles) and kept for later runs.

#include "db/database.h"
#include "db/migrations.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vexo::backend;

namespace {

// The cluster is reached through the Unix socket folder under the data folder, on the standard
// PostgreSQL port.
constexpr int kPort = 5432;
const QByteArray kDatabase = "vexo_erp_bench";
const QByteArray kUser = "00000000-0000-0000-0000-0000000be4c4";
// The largest company of the generated data.
constexpr int kCompany = 4;
// The two non-empty filters correspond to $2 and $3 of kDirectSql, where the date is given in ISO
// form.
const QByteArray kParams = R"({"I_CODCLI": "", "S_CLIENTE": "mercado", "D_MINDTVENC>=": "01/01/2021", "D_MAXDTVENC<=": ""})";

// What buscardados builds for these filters, written by hand.
const QByteArray kDirectSql =
    "select coalesce(json_agg(t.linha), '[]'::json) from ("
    " select json_build_object('I_CODCLI', codcli, 'S_CGCENT', cgcent, 'S_TELCOB', telcob, 'S_CLIENTE', cliente,"
    "  'F_VALORDEB', valordeb, 'I_COBRANCAS', cobrancas, 'I_QTDETITULOS', qtdetitulos,"
    "  'S_TELCOBFORMATADO', telcobformatado, 'D_MINDTVENC', to_char(mindtvenc, 'DD/MM/YYYY'),"
    "  'D_MAXDTVENC', to_char(maxdtvenc, 'DD/MM/YYYY'), 'I_CODUSUR', codusur) as linha"
    " from dados.clientedeb where codempresa = $1 and cliente ilike '%' || $2 || '%' and mindtvenc >= $3::date"
    " order by valordeb desc, codcli limit 30) t";

PgConnection g_user;   // runs as the signed-in user, like a REST call
PgConnection g_admin;  // runs the direct query

QString socketDir()
{
    const QString dataDir = qEnvironmentVariable("VEXO_DATA_DIR", QStringLiteral(VEXO_DEFAULT_DATA_DIR));
    return dataDir + QStringLiteral("/run");
}

// Only the host is quoted, since the socket path comes from the environment; db and user are
// inserted bare.
QByteArray conninfo(const QByteArray &db, const QByteArray &user)
{
    return "host='" + socketDir().toUtf8() + "' port=" + QByteArray::number(kPort) + " dbname=" + db + " user=" + user;
}

// Prints the server's message to stderr on failure and passes ok through, so calls chain with &&.
bool check(const PgResult &result, const char *what)
{
    if (!result.ok())
        std::fprintf(stderr, "%s: %s\n", what, result.error().message.constData());
    return result.ok();
}

// The steps must run in order: create the database if absent, migrate it as postgres, and
// regenerate the data only when the stored scale differs. Next it puts the bench user in kCompany,
// then opens the user connection and switches it to the authenticated role with matching claims.
// Any failure prints and returns false, and main exits with 1.
bool prepare(int scale)
{
    QString error;
    PgConnection maintenance;
    if (!maintenance.open(conninfo("postgres", "postgres"), &error)) {
        std::fprintf(stderr, "cannot reach the local backend's cluster (scripts/backend start): %s\n", qPrintable(error));
        return false;
    }
    // pg_database is checked first because create database fails when the database already exists.
    if (maintenance.exec("select 1 from pg_database where datname = $1", {kDatabase}).rowCount() == 0
        && !check(maintenance.exec("create database " + kDatabase), "create database"))
        return false;
    if (!g_admin.open(conninfo(kDatabase, "postgres"), &error)
        || !applyMigrations(g_admin, QStringLiteral(VEXO_SOURCE_DIR "/backend/db"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    // erp.geracao records the scale of the data present. A mismatch triggers a full regeneration,
    // followed by analyze so the planner sees fresh statistics.
    if (g_admin.exec("select escala from erp.geracao").scalar().toInt() != scale) {
        std::fprintf(stderr, "generating the data at scale %d (about a minute per 170)...\n", scale);
        if (!check(g_admin.exec("select erp.gerar_dados($1)", {QByteArray::number(scale)}), "generate"))
            return false;
        g_admin.exec("analyze");
    }
    // on conflict do nothing lets reruns pass over an existing user; the update then points that
    // user at kCompany, whose data the filters search.
    if (!check(g_admin.exec("insert into auth.users (id, email) values ($1, 'bench@vexovivor.com.br') on conflict do nothing",
                            {kUser}), "user")
        || !check(g_admin.exec("update usuarios set empresa = $2 where id = $1", {kUser, QByteArray::number(kCompany)}),
                  "company"))
        return false;
    // Connects as authenticator and then drops to authenticated. The claims are set for the
    // session (third argument false), so every later call on g_user carries the same sub.
    if (!g_user.open(conninfo(kDatabase, "authenticator"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return check(g_user.exec("set role authenticated"), "role")
           && check(g_user.exec("select set_config('request.jwt.claims', $1, false)",
                                {R"({"role": "authenticated", "sub": ")" + kUser + "\"}"}),
                    "claims");
}

// Times each call with QElapsedTimer and reports it as manual time, so only the query round trip
// counts. A failure, or an answer under ten characters such as an empty "[]", stops the benchmark.
void runTimed(benchmark::State &state, const std::function<PgResult()> &call)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const PgResult result = call();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!result.ok() || result.scalar().size() < 10) {
            state.SkipWithError("the query failed or found nothing");
            return;
        }
    }
}

// Same filters as BM_direct_sql, but sent through buscardados on the user connection.
void BM_buscardados(benchmark::State &state)
{
    runTimed(state, [] {
        return g_user.exec("select buscardados($1::jsonb, 'FINANCEIROListaClienteDeb', 30)", {kParams});
    });
}

void BM_direct_sql(benchmark::State &state)
{
    runTimed(state, [] {
        // Runs as postgres on g_admin, with the company, name fragment and ISO date passed as
        // separate parameters.
        return g_admin.exec(kDirectSql, {QByteArray::number(kCompany), "mercado", "2021-01-01"});
    });
}

// Takes a copy because it sorts. The index is p·n clamped to the last element, so with 400 values
// p95 picks index 380, the 381st smallest.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// One repetition is one call, so the statistics over repetitions are those of single calls.
void configure(benchmark::internal::Benchmark *b)
{
    // Each of the 400 repetitions is one timed call, and only the aggregates are printed; the p95
    // statistic is added beside the built-in ones.
    b->UseManualTime()->Iterations(1)->Repetitions(400)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("p95", [](const std::vector<double> &v) { return percentile(v, 0.95); });
}

// Keeps the median and p95 of each benchmark for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Aggregate rows are stored by function name and aggregate name, such as
    // m_times["BM_buscardados"]["median"], in the benchmark's unit, which is milliseconds here.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate)
                m_times[QString::fromStdString(run.run_name.function_name)][QString::fromStdString(run.aggregate_name)] =
                    run.GetAdjustedRealTime();
        }
    }

    void printRatio() const
    {
        const auto fn = m_times.value(QStringLiteral("BM_buscardados"));
        const auto floor = m_times.value(QStringLiteral("BM_direct_sql"));
        for (const QString &stat : {QStringLiteral("median"), QStringLiteral("p95")}) {
            // A statistic is skipped when the direct query has no value for it, since QMap::value
            // then returns 0 and the ratio would divide by zero.
            if (floor.value(stat) > 0)
                std::printf("buscardados / direct SQL, %s: %.3f ms / %.3f ms = %.2fx\n", qPrintable(stat), fn.value(stat),
                            floor.value(stat), fn.value(stat) / floor.value(stat));
        }
    }

private:
    QMap<QString, QMap<QString, double>> m_times;
};

} // namespace

BENCHMARK(BM_buscardados)->Apply(configure);
BENCHMARK(BM_direct_sql)->Apply(configure);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("VEXO_BENCH_SCALE", &ok);
    // A missing, non-numeric or non-positive VEXO_BENCH_SCALE falls back to 170.
    if (!prepare(ok && scale > 0 ? scale : 170))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Runs after every benchmark has reported, so both sets of aggregates are in place.
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}
