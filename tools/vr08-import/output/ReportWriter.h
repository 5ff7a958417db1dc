#pragma once
// The day's check as a writer of records: it takes each record as the import
// delivers it, and each message said about a file (as a DiagnosticsListener),
// and at Close draws the report page. What it works out itself:
// - the day: the calendar date most records of all the files carry (the
//   earliest of those that tie); a record dated otherwise is outside it;
// - a duplicate point number: a point measured (an observation with a
//   distance) again in the day, in any file, after its first; directions
//   alone and stations do not count, as a backsight names a known point
//   again by design;
// - a date that names no calendar day;
// - the plots (DayPlots.h): a sketch per station, or, with OutputStyle::
//   coordinates, one map of the day from the coordinates computed for each
//   record (MakeReportPoints, behind a CoordinateWriter).
// The rows of the records table go to a file of its own as they come, so
// that a long day holds none of them in memory.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/vr08-import/output/CoordinateWriter.h"
#include "tools/vr08-import/output/DayPlots.h"
#include "tools/vr08-import/output/Diagnostics.h"
#include "tools/vr08-import/output/FileVerdict.h"
#include "tools/vr08-import/output/OutputStyle.h"
#include "tools/vr08-import/output/RecordWriter.h"
#include "tools/vr08-import/output/ReportModel.h"
#include "tools/vr08-import/survey/Reduction.h"
#include "tools/vr08-import/system/TemporaryFile.h"

namespace ReferenceHost {

// The texts of lines `lines` (1-based, ascending) of the file printed as
// `file`, in UTF-8, one for each (empty where a line could not be read).
using LineTexts =
    std::function<std::vector<std::string>(const std::string& file, const std::vector<int>& lines)>;

class ReportWriter final : public RecordWriter, public DiagnosticsListener {
public:
    // `run` says how the files were read; `lineTexts` reads the lines the
    // problems are on. Throws std::filesystem::filesystem_error when the
    // rows' file cannot be made.
    ReportWriter(std::ostream& out, const OutputStyle& style, ReportRun run, LineTexts lineTexts);

    void Write(const Record& record) override;
    // A record with what the reduction gave it, for a writer made with
    // OutputStyle::coordinates (Write then gives a record nothing).
    void WriteReduced(const Record& record, const Survey::Reduced& reduced);
    // Works out the day and draws the page. Throws OutputStopped.
    void Close() override;

    DiagnosticsListener* Messages() override { return this; }
    void Said(const Message& message) override;
    void Counted(std::string_view file, const FileCounts& counts) override;

    // Once closed: each file as the page shows it, in the order read.
    const std::vector<ReportFile>& Files() const noexcept { return model_.files; }

private:
    struct Found {
        ReportProblem shown;
        std::optional<std::string> field;  // to be found in the line's text
    };
    struct FileFacts {
        ReportFile file;
        std::vector<Found> problems;
        int firstRecord = 0;  // the line of its first record, once known
        // The module's errors said of the file as a whole.
        std::string fileErrors;
    };
    // A record's date, for the day's range once all are in.
    struct Dated {
        std::uint32_t file;
        int line;
        std::uint32_t date;  // YYYYMMDD
    };
    // A measured point, its number kept in `pointTexts_`: duplicates are
    // found once all are in, by sorting on the number's hash, which costs
    // no allocation a record.
    struct Measured {
        std::uint64_t hash;
        std::uint32_t file;
        int line;
        std::size_t at;  // its number in pointTexts_
        std::size_t size;
    };

    FileFacts& Facts(std::string_view file);
    void LineProblem(const Message& message);
    void CodesCut(std::string_view file, std::string_view message);
    void NotRead(const Message& message);
    // A new problem of the file, or none where it has as many listed as a
    // page shows of a file: it is counted all the same.
    Found* Listed(FileFacts& facts);
    // What the report works out from any record: its file's facts, its
    // date, its point.
    void Take(const Record& record);
    void AddRow(const Record& record, const Place& place);
    void KeepPoint(const Record& record, std::uint32_t file);
    void FindDuplicates();
    void Finish();
    void FillLineTexts(FileFacts& facts);

    std::ostream& out_;
    OutputStyle style_;
    LineTexts lineTexts_;
    ReportModel model_;
    std::vector<FileFacts> files_;
    std::map<std::string, std::size_t, std::less<>> fileIndex_;
    std::vector<Dated> dates_;
    std::map<std::uint32_t, std::size_t> dateCounts_;
    std::vector<Measured> measured_;
    std::string pointTexts_;
    DayPlots plots_;
    TemporaryFile rowsFile_{".html"};
    std::ofstream rows_;
    std::vector<std::string> cells_;
    std::string row_;
    bool closed_ = false;
};

// Where a CoordinateWriter hands the report's records with their coordinates.
std::unique_ptr<PointWriter> MakeReportPoints(std::unique_ptr<ReportWriter> report);

}  // namespace ReferenceHost
