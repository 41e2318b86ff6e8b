// JSONPath reads on a debtor-list-sized answer and number formatting in bulk: the two
// kit operations that run once per row when a screen shows a long list.

#include "kit/formats.h"
#include "kit/jsonpath.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Sets both the number of rows in the generated answer and the number of formatNumber calls per
// iteration.
constexpr int kRows = 100'000;

// An ERP-style answer: kRows rows with the usual kind-prefixed members.
const vexo::Json &erpRows()
{
    // Built once on first use, outside any timed loop. Odd i gives RECIFE, and F_VALOR cycles from
    // 0 to 1248.75 in steps of 1.25.
    static const vexo::Json rows = [] {
        vexo::Json list = vexo::Json::array();
        for (int i = 0; i < kRows; ++i) {
            list.push_back({{"I_CODCLI", i},
                            {"S_CLIENTE", "CLIENTE " + std::to_string(i)},
                            {"S_CIDADE", i % 2 ? "RECIFE" : "OLINDA"},
                            {"F_VALOR", (i % 1000) * 1.25},
                            {"I_QTTITULOS", i % 7},
                            {"D_VENCIMENTO", "2024-03-05"}});
        }
        return list;
    }();
    return rows;
}

void BM_GetJsonField_MemberOfEveryRow(benchmark::State &state)
{
    const vexo::Json &rows = erpRows();
    for (auto _ : state) {
        // Here the path text is passed on every call, while the JsonPath benchmarks below compile
        // it once before the loop.
        auto names = vexo::getJsonField(rows, "$[:].S_CLIENTE");
        benchmark::DoNotOptimize(names);
    }
    // Items are rows scanned, so the rate is rows per second regardless of how many rows match.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GetJsonField_MemberOfEveryRow)->Unit(benchmark::kMillisecond);

// The same selection without copying the values out: the evaluator's own cost.
void BM_JsonPathSelect_MemberOfEveryRow(benchmark::State &state)
{
    const vexo::Json &rows = erpRows();
    const auto path = vexo::JsonPath::compile("$[:].S_CLIENTE");
    for (auto _ : state) {
        auto nodes = path->select(rows);
        benchmark::DoNotOptimize(nodes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_JsonPathSelect_MemberOfEveryRow)->Unit(benchmark::kMillisecond);

void BM_JsonPathSelect_Filter(benchmark::State &state)
{
    const vexo::Json &rows = erpRows();
    // F_VALOR exceeds 1000 when i%1000 is 801 or more, and RECIFE needs odd i, so 100 of every
    // 1000 rows match: 10,000 in all.
    const auto path =
        vexo::JsonPath::compile("$[?@.F_VALOR > 1000 && @.S_CIDADE == 'RECIFE'].I_CODCLI");
    for (auto _ : state) {
        auto nodes = path->select(rows);
        benchmark::DoNotOptimize(nodes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_JsonPathSelect_Filter)->Unit(benchmark::kMillisecond);

void BM_JsonPathSelect_Match(benchmark::State &state)
{
    const vexo::Json &rows = erpRows();
    // Names starting with CLIENTE 9 belong to the i whose first digit is 9, which gives
    // 1+10+100+1000+10000 = 11,111 of the 100,000 rows.
    const auto path = vexo::JsonPath::compile("$[?match(@.S_CLIENTE, 'CLIENTE 9.*')].I_CODCLI");
    for (auto _ : state) {
        auto nodes = path->select(rows);
        benchmark::DoNotOptimize(nodes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_JsonPathSelect_Match)->Unit(benchmark::kMillisecond);

// 100,000 amounts in the pt_BR groups-of-four pattern of the debtor cards.
void BM_FormatNumber_Custom(benchmark::State &state)
{
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            // A new QString is built for each amount, and the inputs run from 0 to 136,998.63.
            QString text = vexo::formatNumber(i * 1.37, vexo::FormatType::Custom, std::nullopt,
                                              QStringLiteral("###,####.00"),
                                              QStringLiteral("pt_BR"));
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FormatNumber_Custom)->Unit(benchmark::kMillisecond);

void BM_FormatNumber_Decimal(benchmark::State &state)
{
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) {
            // Uses the Automatic decimal type with no pattern or locale, as the baseline for the
            // custom pattern above.
            QString text = vexo::formatNumber(i * 1.37, vexo::FormatType::Decimal,
                                              vexo::DecimalType::Automatic);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FormatNumber_Decimal)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
