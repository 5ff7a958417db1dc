/*
 * Gathers what is said and delivered about the day's files, then draws one page from it. Each
 * record updates its file's facts, the plots and a table row in the rows file; messages and
 * closing counts update the same facts, found by file name. Duplicates and dates off the day can
 * be judged only once every record is in, so Finish does that at Close, then orders the problems,
 * fetches their lines' texts and fills the model that the page is written from. The rows file is
 * written in full and closed before the page reads it back.
 */
#include "tools/vr08-import/output/ReportWriter.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "tools/vr08-import/output/ReportPage.h"

namespace ReferenceHost {
namespace {

using FieldFile::Operation;

// A file's problems listed on the page: a file with a problem on every line
// (a year's records given as a day) would otherwise make a page too long to
// look through, and slow to make.
constexpr std::size_t kListedProblems = 1000;

// The date as the module sends it, YYYYMMDD, when it names a calendar day.
std::optional<std::uint32_t> CalendarDate(std::string_view sent) {
    // The length is checked first, and the parse must then use up all eight characters, so
    // "2024-3-5" and "2024030x" both give nothing.
    if (sent.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, status] = std::from_chars(sent.data(), sent.data() + sent.size(), value);
    if (status != std::errc() || end != sent.data() + sent.size()) return std::nullopt;
    // 20240230 splits into 2024, 2 and 30; ok() then turns it down, as February has no 30th.
    const std::chrono::year_month_day day{std::chrono::year(static_cast<int>(value / 10000)),
                                          std::chrono::month((value / 100) % 100),
                                          std::chrono::day(value % 100)};
    if (!day.ok() || value < 10000) return std::nullopt;
    return value;
}

std::string DateText(std::uint32_t date) {
    const std::string digits = std::to_string(date);
    return digits.substr(0, 4) + '-' + digits.substr(4, 2) + '-' + digits.substr(6, 2);
}

// Without a format or precision, to_chars writes the shortest digits that read back as the same
// double, with a point whatever the locale; 64 characters are more than that can need.
void AppendNumber(std::string& out, double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Converts angles alone: Dms has its own notation, Gon is converted first, and another unit is
// written as the value stands. Values that are not angles ignore `angles`.
void AppendValue(std::string& out, Operation operation, double value, AngleUnit angles) {
    if (IsAngle(operation) && angles == AngleUnit::Dms) return AppendDms(out, value);
    AppendNumber(out, IsAngle(operation) && angles == AngleUnit::Gon ? GonOf(value) : value);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where `field` (trimmed) stands in `text`: in the field of the line's '|'
// parts that holds it trimmed, else wherever it is first met.
std::optional<ProblemSpan> SpanOf(const std::string& text, std::string_view field) {
    if (field.empty()) return std::nullopt;
    // Whole parts are compared before any search: in "12|1|2" the field "1" is found at 3 to 4,
    // where a plain search would stop inside "12". With `<=` an empty last part is still looked
    // at, and the loop ends because `begin` passes the size after it.
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('|', begin), text.size());
        std::size_t first = begin;
        std::size_t last = end;
        while (first < last && IsBlank(text[first])) ++first;
        while (last > first && IsBlank(text[last - 1])) --last;
        if (std::string_view(text).substr(first, last - first) == field)
            return ProblemSpan{first, last};
        begin = end + 1;
    }
    // Reached when no whole part equals the field, for instance when it is only a piece of a part
    // or spans a '|'.
    const std::size_t at = text.find(field);
    if (at == std::string::npos) return std::nullopt;
    return ProblemSpan{at, at + field.size()};
}

}  // namespace

ReportWriter::ReportWriter(std::ostream& out, const OutputStyle& style, ReportRun run,
                           LineTexts lineTexts)
    : out_(out), style_(style), lineTexts_(std::move(lineTexts)) {
    model_.run = std::move(run);
    // The style decides this, whatever the run passed in said, so the page's heading facts agree
    // with the columns chosen below.
    model_.run.coordinates = style_.coordinates;
    // The CSV's columns: what the module sent, and x, y, h where they were
    // computed, which a surveyor checks the plot by.
    const std::size_t columns = style_.coordinates ? Column::kCount : Column::kSent;
    model_.records.columns.assign(
        style_.columns.names.begin(),
        style_.columns.names.begin() + static_cast<std::ptrdiff_t>(columns));
    // Binary, so that the bytes read back in Close are those AddRow wrote. A failed open leaves
    // the stream in a failed state, which AddRow and Close turn into OutputStopped.
    rows_.open(rowsFile_.Path(), std::ios::binary);
    cells_.resize(columns);
}

// Finds a file's facts, or starts them when its name is first met in a record, message or count.
// The reference holds only until another file is added, since `files_` may then move; what must
// last keeps the index instead.
ReportWriter::FileFacts& ReportWriter::Facts(std::string_view file) {
    const auto found = fileIndex_.find(file);
    if (found != fileIndex_.end()) return files_[found->second];
    // The index is the size before the new entry is added, so this has to come before
    // emplace_back.
    fileIndex_.emplace(std::string(file), files_.size());
    FileFacts& facts = files_.emplace_back();
    facts.file.name = std::string(file);
    plots_.EndFile();
    return facts;
}

// Callers raise their own counts before asking for a place, so the limit shortens the list but not
// the totals: of 1200 problems 1000 are listed and 200 go to `notListed`. The pointer holds until
// the file's next problem is added.
ReportWriter::Found* ReportWriter::Listed(FileFacts& facts) {
    if (facts.problems.size() >= kListedProblems) {
        ++facts.file.notListed;
        return nullptr;
    }
    return &facts.problems.emplace_back();
}

void ReportWriter::Write(const Record& record) {
    // Made for coordinates, a record without them has none.
    if (style_.coordinates) return WriteReduced(record, Survey::Reduced());
    // Take comes first because a new file makes Facts call plots_.EndFile(), which must happen
    // before that file's first record reaches the plots. WriteReduced keeps the same order.
    Take(record);
    plots_.Add(record);
    AddRow(record, Place());
}

void ReportWriter::WriteReduced(const Record& record, const Survey::Reduced& reduced) {
    Take(record);
    plots_.AddReduced(record, reduced);
    AddRow(record, Place{reduced.x, reduced.y, reduced.h});
}

void ReportWriter::Take(const Record& record) {
    FileFacts& facts = Facts(record.file);
    // A record with no kind or no line leaves this at 0, so a later one can still set it.
    if (facts.firstRecord == 0 && record.kind) facts.firstRecord = record.line.value_or(0);
    const auto index = static_cast<std::uint32_t>(&facts - files_.data());
    // A missing or empty date is passed over; one that names no day is counted but takes no part
    // in choosing the day.
    if (record.date && !record.date->empty()) {
        if (const std::optional<std::uint32_t> date = CalendarDate(*record.date)) {
            dates_.push_back({index, record.line.value_or(0), *date});
            ++dateCounts_[*date];
        } else {
            ++facts.file.counts.notDates;
        }
    }
    KeepPoint(record, index);
}

void ReportWriter::KeepPoint(const Record& record, std::uint32_t file) {
    const RecordValues& values = record.values;
    if (record.kind != DeliveredKind::Observation || !record.point || record.point->empty() ||
        !(values.Has(Operation::DistanceA) || values.Has(Operation::DistanceB)))
        return;
    // The number is kept as an offset and a size, since a view into `pointTexts_` would dangle
    // once the string grows. The offset is taken before the text is appended.
    measured_.push_back({std::hash<std::string_view>()(*record.point), file,
                         record.line.value_or(0), pointTexts_.size(), record.point->size()});
    pointTexts_ += *record.point;
}

// Each point measured after its first, in the file that measured it again.
// Sorted stably on the number (its hash first), each number's measurements
// stand together in the order they came.
void ReportWriter::FindDuplicates() {
    const auto text = [this](const Measured& point) {
        return std::string_view(pointTexts_).substr(point.at, point.size);
    };
    // The text is compared where hashes are equal, so that two numbers sharing a hash cannot
    // interleave and break up each other's runs.
    std::stable_sort(measured_.begin(), measured_.end(), [&](const Measured& a, const Measured& b) {
        return a.hash != b.hash ? a.hash < b.hash : text(a) < text(b);
    });
    // Each turn handles one run of equal numbers. Points 7, 12, 7 sort to 7, 7, 12: the second 7
    // is reported against the first, and 12 stands alone. Three measurements give two problems,
    // both naming the first.
    for (std::size_t first = 0, next = 1; first < measured_.size(); first = next++) {
        const Measured& measured = measured_[first];
        for (; next < measured_.size() && measured_[next].hash == measured.hash &&
               text(measured_[next]) == text(measured);
             ++next) {
            const Measured& again = measured_[next];
            FileFacts& facts = files_[again.file];
            ++facts.file.counts.duplicatePoints;
            Found* const problem = Listed(facts);
            if (!problem) continue;
            problem->shown.line = again.line;
            problem->shown.message = "point " + std::string(text(again)) +
                                     " measured again: first at " +
                                     Location(files_[measured.file].file.name, measured.line);
            problem->field = std::string(text(again));
        }
    }
    // Emptied only here, as `text` reads both until the loop ends; the problems listed hold
    // copies.
    measured_ = {};
    pointTexts_ = {};
}

void ReportWriter::AddRow(const Record& record, const Place& place) {
    // The cells are reused from row to row, so a column this record lacks would otherwise show the
    // previous record's value.
    for (std::string& cell : cells_) cell.clear();
    cells_[Column::kFile] = record.file;
    if (record.line) cells_[Column::kLine] = std::to_string(*record.line);
    if (record.kind) cells_[Column::kRecord] = KindName(*record.kind);
    cells_[Column::kName] = record.name;
    if (record.point) cells_[Column::kPoint] = *record.point;
    if (record.station) cells_[Column::kStation] = *record.station;
    if (record.stationPoint) cells_[Column::kStationPoint] = *record.stationPoint;
    for (const auto& [operation, value] : record.values.InOrder()) {
        std::string& cell = cells_[ValueColumn(operation)];
        // Values that share a column stand side by side: 12.5 and 12.6 give "12.5 12.6".
        if (!cell.empty()) cell += ' ';
        AppendValue(cell, operation, value, style_.angles);
    }
    if (record.date) cells_[Column::kDate] = *record.date;
    if (record.code) cells_[Column::kCode] = *record.code;
    if (style_.coordinates)
        for (const auto& [column, value] :
             {std::pair{Column::kX, place.x}, std::pair{Column::kY, place.y},
              std::pair{Column::kH, place.h}})
            if (value) AppendNumber(cells_[column], *value);
    row_.clear();
    AppendRecordRow(row_, cells_);
    rows_.write(row_.data(), static_cast<std::streamsize>(row_.size()));
    // The stream buffers, so a full disk may show some rows late, or only when Close closes the
    // file.
    if (!rows_) throw OutputStopped();
    ++model_.records.written;
}

void ReportWriter::Said(const Message& message) {
    switch (message.problem) {
        case Problem::None:
            return;
        case Problem::CodesCut:
            CodesCut(message.file, message.said);
            return;
        case Problem::Changed:
            Facts(message.file).file.changedWhileRead = true;
            return;
        case Problem::NotRead:
            NotRead(message);
            return;
        case Problem::Error:
        case Problem::Refused:
        case Problem::NoRecord:
        case Problem::Warning:
        case Problem::Altered:
            LineProblem(message);
            return;
    }
}

void ReportWriter::LineProblem(const Message& message) {
    FileFacts& facts = Facts(message.file);
    if (message.problem == Problem::NoRecord) ++facts.file.counts.withoutRecord;
    if (message.problem == Problem::Altered) ++facts.file.counts.altered;
    // These messages take no place in the problem list; Counted uses them as the reason, so they
    // must arrive before it.
    if (!message.line) {
        // Said of the file as a whole: why it was not imported, if it was not.
        if (!facts.fileErrors.empty()) facts.fileErrors += "; ";
        facts.fileErrors += message.said;
        return;
    }
    Found* const problem = Listed(facts);
    if (!problem) return;
    problem->shown.line = *message.line;
    problem->shown.message = std::string(message.said);
    if (message.field) problem->field = std::string(*message.field);
}

void ReportWriter::CodesCut(std::string_view file, std::string_view message) {
    FileFacts& facts = Facts(file);
    ++facts.file.counts.cutCodes;
    // The file's message is all there is to show of it: under its first
    // record, whose code is the first cut (line 0 until that is known).
    Found* const problem = Listed(facts);
    if (!problem) return;
    problem->shown.line = 0;
    problem->shown.message = std::string(message);
}

void ReportWriter::NotRead(const Message& message) {
    FileFacts& facts = Facts(message.file);
    // Adds all the lines the message covers but lists one problem: 40 unread lines raise the count
    // by 40 and take one place.
    facts.file.counts.notRead += message.lines;
    Found* const problem = Listed(facts);
    if (!problem) return;
    problem->shown.line = *message.line;
    problem->shown.message = std::string(message.said);
}

void ReportWriter::Counted(std::string_view file, const FileCounts& counts) {
    FileFacts& facts = Facts(file);
    // Set field by field, because the same struct holds counts the report keeps itself, such as
    // `altered` and `cutCodes`, which assigning it whole would lose.
    ReportCounts& shown = facts.file.counts;
    shown.lines = counts.lines;
    shown.stations = counts.stations;
    shown.observations = counts.observations;
    shown.refused = counts.refused;
    if (counts.notImported.empty())
        facts.file.notImported.reset();
    else
        facts.file.notImported =
            facts.fileErrors.empty() ? std::string(counts.notImported) : facts.fileErrors;
    plots_.EndFile();
}

void ReportWriter::Finish() {
    FindDuplicates();
    // The map runs in date order and max_element keeps the first of equals, so with 40 records
    // each on 20240305 and 20240306 the day is 20240305. With no valid date the day's range is
    // left alone.
    const auto most =
        std::max_element(dateCounts_.begin(), dateCounts_.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most != dateCounts_.end()) {
        const std::uint32_t day = most->first;
        model_.run.dayRange = DateText(day) + " (the date most records carry)";
        for (const Dated& dated : dates_) {
            if (dated.date == day) continue;
            FileFacts& facts = files_[dated.file];
            ++facts.file.counts.outsideDay;
            Found* const problem = Listed(facts);
            if (!problem) continue;
            problem->shown.line = dated.line;
            problem->shown.message =
                "dated " + DateText(dated.date) + ", not the day's " + DateText(day);
        }
    }
    for (FileFacts& facts : files_) {
        for (Found& problem : facts.problems)
            if (problem.shown.line == 0) problem.shown.line = std::max(facts.firstRecord, 1);
        // Stable, so problems on one line stay in the order they were found. FillLineTexts relies
        // on this ascending order.
        std::stable_sort(
            facts.problems.begin(), facts.problems.end(),
            [](const Found& a, const Found& b) { return a.shown.line < b.shown.line; });
        FillLineTexts(facts);
        for (Found& problem : facts.problems)
            facts.file.problems.push_back(std::move(problem.shown));
        facts.problems.clear();
        model_.files.push_back(facts.file);
    }
    model_.plots = plots_.Take();
}

void ReportWriter::FillLineTexts(FileFacts& facts) {
    std::vector<int> lines;
    for (const Found& problem : facts.problems)
        if (problem.shown.line > 0) lines.push_back(problem.shown.line);
    // unique drops only neighbours, which is enough as the problems come sorted; the list is then
    // strictly ascending, as LineTexts and the binary search below need.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    if (lines.empty() || !lineTexts_) return;
    const std::vector<std::string> texts = lineTexts_(facts.file.name, lines);
    for (Found& problem : facts.problems) {
        const auto at = std::lower_bound(lines.begin(), lines.end(), problem.shown.line);
        const auto index = static_cast<std::size_t>(at - lines.begin());
        // Leaves the text empty where the line was not asked for, or where fewer texts came back
        // than lines.
        if (at == lines.end() || *at != problem.shown.line || index >= texts.size()) continue;
        problem.shown.text = texts[index];
        if (!problem.field) continue;
        problem.shown.span = SpanOf(problem.shown.text, *problem.field);
        // The field's index is the number of '|' before it, counted from 0: in "12|1|2" a span
        // beginning at 3 gives 1.
        if (problem.shown.span)
            problem.shown.field = static_cast<int>(std::count(
                problem.shown.text.begin(),
                problem.shown.text.begin() + static_cast<std::ptrdiff_t>(problem.shown.span->begin),
                '|'));
    }
}

void ReportWriter::Close() {
    if (closed_) return;
    // Set before the work, so a Close that throws is not run again by a later call.
    closed_ = true;
    // Closing writes out what is still buffered; the page would otherwise miss the last rows.
    rows_.close();
    if (rows_.fail()) throw OutputStopped();
    Finish();
    // Opens the file anew at each call and hands it on in pieces: 70000 bytes come as 65536 and
    // 4464. The short last read fails the stream but still has a count, hence the test on gcount.
    // A piece may end in the middle of a row, and its view holds only during the call, as the
    // buffer is reused.
    model_.records.writtenRows = [this](const ReportRecords::PieceSink& sink) {
        std::ifstream rows(rowsFile_.Path(), std::ios::binary);
        std::string piece(std::size_t{64} * 1024, '\0');
        while (rows) {
            rows.read(piece.data(), static_cast<std::streamsize>(piece.size()));
            if (rows.gcount() > 0)
                sink(std::string_view(piece.data(), static_cast<std::size_t>(rows.gcount())));
        }
    };
    WriteReportPage(model_, out_);
    out_.flush();
    if (!out_) throw OutputStopped();
}

namespace {

// Passes records with their coordinates to a report it owns. Messages() gives that same report, so
// what is said of a file and its records meet in one set of facts.
class ReportPoints final : public PointWriter {
public:
    explicit ReportPoints(std::unique_ptr<ReportWriter> report) : report_(std::move(report)) {}

    void Write(const Record& record, const Survey::Reduced& reduced) override {
        report_->WriteReduced(record, reduced);
    }
    void Close() override { report_->Close(); }
    DiagnosticsListener* Messages() override { return report_->Messages(); }

private:
    std::unique_ptr<ReportWriter> report_;
};

}  // namespace

std::unique_ptr<PointWriter> MakeReportPoints(std::unique_ptr<ReportWriter> report) {
    return std::make_unique<ReportPoints>(std::move(report));
}

}  // namespace ReferenceHost
