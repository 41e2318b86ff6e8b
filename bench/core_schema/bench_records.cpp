// Turning a 10,000-row open-titles response into records: the JSON text parsed and every
// row built, as the titles page does with each answer, and the building alone.
#include "backend/schema/financeirolistatitulodebstruct.h"
#include "backend/schema/recordlist.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace vexo;

namespace {

constexpr int kRows = 10000;

// A body shaped like the gateway's answer: every key of the title, with realistic values.
const std::string &titlesBody()
{
    static const std::string body = [] {
        Json rows = Json::array();
        for (int i = 0; i < kRows; ++i) {
            const std::string duplic = std::to_string(100000 + i);
            rows.push_back({
                {"D_DTPAG", nullptr},
                {"S_PREST", std::to_string(i % 6 + 1)},
                {"D_DTVENC", "2024-03-" + std::to_string(10 + i % 18)},
                {"I_CODCLI", 5000 + i / 4},
                {"I_DUPLIC", 100000 + i},
                {"I_CODUSUR", 10 + i % 40},
                {"S_LINHADIG", "34191090080123456789012345678901234567890123" + std::to_string(i % 10)},
                {"D_DTEMISSAO", "2024-01-15"},
                {"I_COBRANCAS", i % 3},
                {"I_CODFILIAL", 1},
                {"D_DTVENCORIG", "2024-03-01"},
                {"S_CODBANCOCM", "341"},
                {"S_DUPLICPREST", duplic + "-" + std::to_string(i % 6 + 1)},
                {"S_NOSSONUMBCO", "00012345" + std::to_string(i)},
                {"I_NUMTRANSVENDA", 900000.0 + i}, // some ERPs send whole numbers as floats
                {"S_LINHADIGFORMATADA", "34191.09008 01234.567890 12345.678901 2 34567890123456"},
                {"F_VALOR", 150.75 + i % 100},
            });
        }
        return rows.dump();
    }();
    return body;
}

void parseAndBuildTitles(benchmark::State &state)
{
    const std::string &body = titlesBody();
    for (auto _ : state) {
        const auto list = recordsFromJson<FINANCEIROListaTituloDebStruct>(Json::parse(body));
        benchmark::DoNotOptimize(list.records.data());
        if (list.records.size() != kRows)
            state.SkipWithError("wrong number of records");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * qint64(body.size()));
}
BENCHMARK(parseAndBuildTitles)->Unit(benchmark::kMillisecond);

void buildTitlesFromParsedBody(benchmark::State &state)
{
    const Json body = Json::parse(titlesBody());
    for (auto _ : state) {
        const auto list = recordsFromJson<FINANCEIROListaTituloDebStruct>(body);
        benchmark::DoNotOptimize(list.records.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(buildTitlesFromParsedBody)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
