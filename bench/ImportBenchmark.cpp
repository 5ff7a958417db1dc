/*
 * Times the import at three depths: whole files through ImportFile, one line through
 * CRecordParser, and one finished record or point through each output writer. Every benchmark
 * prepares its input before the state loop, so that only the repeated call is timed. The parsing
 * benchmarks deliver into a CountingTarget, while the writers send their text to a Discard buffer,
 * which keeps disk and memory traffic out of the figures. Shot gives the DXF and GeoJSON writers
 * the same point, so their times can be compared.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>

#include "import/ImportDriver.h"
#include "parser/RecordParser.h"
#include "platform/Utf8.h"
#include "testsupport/CountingTarget.h"
#include "testsupport/FieldFileGenerator.h"
#include "tools/vr08-import/output/DxfWriter.h"
#include "tools/vr08-import/output/GeoJsonWriter.h"
#include "tools/vr08-import/output/RecordWriter.h"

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
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ImportFile opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    const std::wstring widePath = Platform::FromUtf8(path.string());

    Testing::CountingTarget target;
    const std::int32_t codeStart = 19;
    for (auto _ : state) ImportFile(widePath, target, codeStart);
    std::filesystem::remove(path);

    // An item is a line here, so the rate reads as lines per second: 10 iterations over 1000 lines
    // count as 10000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    // The target is never reset between iterations and its tallies add up, hence the division to
    // get the records of a single import.
    state.counters["records"] = static_cast<double>(target.stations + target.observations) /
                                static_cast<double>(state.iterations());
}
BENCHMARK(ImportWholeFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One observation line, over and over: the tokenizer and the record readers.
void ParseObservationLine(benchmark::State& state) {
    Testing::CountingTarget target;
    CRecordParser parser(target, 19);
    // Type code 23100 makes this an observation of subtype '3', the one with the most value
    // fields: 12345, two angles and three distances, six conversions a line.
    const std::wstring line =
        L"P17|\u0422\u041E\u0427\u041A\u0410 17|23100|%14.12.2026      \u041A7|12345|"
        L"123\u00B045'30\"|91\u00B059'59\"|23456|2345|67";
    for (auto _ : state) parser.ParseLine(line);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ParseObservationLine);

// Output that goes nowhere, so that the writers' own work is what is timed.
class Discard final : public std::streambuf {
protected:
    // Without a put area, single characters arrive here. Returning anything but end-of-file
    // matters: a failure would set the stream's bad bit, and later writes would be skipped instead
    // of timed.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// The same observation, written over and over by each format's writer: the
// CAD and GIS formats beside JSON Lines, with the values a reduced shot has.
void WriteJsonLines(benchmark::State& state) {
    Discard discard;
    std::ostream out(&discard);
    const std::unique_ptr<ReferenceHost::RecordWriter> writer =
        ReferenceHost::MakeJsonLinesWriter(out);
    ReferenceHost::Record record;
    record.file = "samples/field-day.txt";
    record.fileMark = 1;
    record.line = 1234;
    record.kind = ReferenceHost::DeliveredKind::Observation;
    record.name = "P17";
    record.point = "P17";
    record.station = "ST1";
    record.stationPoint = "1";
    // Angles are decimal degrees: 123°45'30" is 123 + 45/60 + 30/3600 = 123.7583333.
    record.values = {{FieldFile::Operation::AngleA, 123.7583333},
                     {FieldFile::Operation::AngleB, 91.9997222},
                     {FieldFile::Operation::DistanceA, 23.456},
                     {FieldFile::Operation::ObservationValue, 1.5},
                     {FieldFile::Operation::PointValueA, 5012.345678901234},
                     {FieldFile::Operation::PointValueB, 1007.123456789012}};
    record.code = "K7";
    record.plainTexts = true;
    for (auto _ : state) writer->Write(record);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteJsonLines);

// Kept at namespace scope so that the columns outlive every point Shot returns.
const std::array<ReferenceHost::PointColumn, 6> kShotColumns = {{
    {"file", std::string_view("samples/field-day.txt")},
    {"line", 1234.0},
    {"station", std::string_view("ST1")},
    {"SetAngleA", 123.7583333},
    {"SetAngleB", 91.9997222},
    {"SetDistanceA", 23.456},
}};

ReferenceHost::SurveyPoint Shot() {
    ReferenceHost::SurveyPoint point;
    point.point = "P17";
    point.code = "K7";
    point.x = 5012.345678901234;
    point.y = 1007.123456789012;
    point.h = 101.25;
    point.columns = kShotColumns;
    return point;
}

void WriteDxf(benchmark::State& state) {
    Discard discard;
    std::ostream out(&discard);
    // Sharing one buffer with `out` does no harm, as Discard stores nothing; a read from this
    // stream meets end-of-file at once.
    std::iostream entities(&discard);
    ReferenceHost::DxfWriter writer(out, entities, ReferenceHost::DxfCodePage::Ansi1251);
    const ReferenceHost::SurveyPoint point = Shot();
    for (auto _ : state) writer.Write(point);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteDxf);

void WriteGeoJson(benchmark::State& state) {
    Discard discard;
    std::ostream out(&discard);
    ReferenceHost::GeoJsonWriter writer(out, ReferenceHost::GeoJsonOptions());
    const ReferenceHost::SurveyPoint point = Shot();
    for (auto _ : state) writer.Write(point);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteGeoJson);

}  // namespace

BENCHMARK_MAIN();
