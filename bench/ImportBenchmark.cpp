/*
 * Times the import at two depths: whole files through ImportFile, and a single line through the
 * parser alone, so that a slowdown can be placed in the parser or around it. Both deliver to a
 * counting target, and only the loops over the state are timed.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "import/ImportDriver.h"
#include "parser/RecordParser.h"
#include "platform/Utf8.h"
#include "testsupport/CountingTarget.h"
#include "testsupport/FieldFileGenerator.h"

namespace {

// Whole files: reading, code-page conversion, parsing and delivery.
void ImportWholeFile(benchmark::State& state) {
    // Benchmarks run one after another on one thread.
    // NOLINTNEXTLINE(concurrency-mt-unsafe)
    setenv("VR08_CODEPAGE", "1251", 1);
    const auto lines = static_cast<std::size_t>(state.range(0));
    const std::string bytes = Testing::GenerateFieldFile(lines);
    const auto path =
        std::filesystem::temp_directory_path() / ("vr08-bench-" + std::to_string(lines) + ".txt");
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the first import opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
    const std::wstring widePath = Platform::FromUtf8(path.string());

    // Lives through all iterations, so its tallies add up; the records counter below divides by
    // the iteration count to get back to one file.
    Testing::CountingTarget target;
    const std::int32_t codeStart = 19;
    for (auto _ : state) ImportFile(widePath, target, codeStart);
    std::filesystem::remove(path);

    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.counters["records"] = static_cast<double>(target.stations + target.observations) /
                                static_cast<double>(state.iterations());
}
BENCHMARK(ImportWholeFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One observation line, over and over: the tokenizer and the record readers.
void ParseObservationLine(benchmark::State& state) {
    Testing::CountingTarget target;
    // Built once outside the loop, so its construction is not timed and each pass after the first
    // meets a parser already used.
    CRecordParser parser(target, 19);
    const std::wstring line =
        L"P17|\u0422\u041E\u0427\u041A\u0410 17|23100|%14.12.2026      \u041A7|12345|"
        L"123\u00B045'30\"|91\u00B059'59\"|23456|2345|67";
    for (auto _ : state) parser.ParseLine(line);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ParseObservationLine);

}  // namespace

BENCHMARK_MAIN();
