/*
 * Runs an import whose records go into a report instead of the usual output, then prints one
 * verdict line per file. The import is driven by ImportFiles, which is given a recipient that
 * makes the writer, notes where each file lies and turns the import's exit status into the
 * report's. The recipient keeps a pointer to the report writer it handed over, because the
 * verdicts are read back from that writer's files. The exit status therefore rests on what the
 * report gathered, unless the import failed outright or no writer was made.
 */
#include <chrono>
#include <iostream>
#include <map>

#include "platform/AnsiText.h"
#include "tools/vr08-import/command/Commands.h"
#include "tools/vr08-import/command/ImportRecipient.h"
#include "tools/vr08-import/command/ReportLines.h"
#include "tools/vr08-import/output/CoordinateWriter.h"
#include "tools/vr08-import/output/ReportWriter.h"

namespace ReferenceHost {
namespace {

// The counts that decided a verdict other than OK, in words.
std::string WhyOf(const ReportFile& file) {
    // Stays empty until there is a first reason, which opens the bracket; later ones follow a
    // comma. Two refused values and one line cut short give " (2 refused values, 1 line not read
    // to its end)".
    std::string why;
    const auto add = [&why](int count, std::string_view one, std::string_view many) {
        if (count == 0) return;
        why += why.empty() ? " (" : ", ";
        why += std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
    };
    const ReportCounts& counts = file.counts;
    if (file.notImported) why = " (not imported: " + *file.notImported;
    add(counts.withoutRecord, "line without a record", "lines without a record");
    add(counts.refused, "refused value", "refused values");
    add(counts.notRead, "line not read to its end", "lines not read to their end");
    add(counts.altered, "line read otherwise than written", "lines read otherwise than written");
    add(counts.notDates, "date that is no date", "dates that are no dates");
    add(counts.cutCodes, "file whose codes look cut", "files whose codes look cut");
    add(counts.duplicatePoints, "duplicate point number", "duplicate point numbers");
    add(counts.outsideDay, "date outside the day", "dates outside the day");
    // A flag without a count, so it cannot go through `add` and chooses its own separator.
    if (file.changedWhileRead) why += why.empty() ? " (changed while read" : ", changed while read";
    if (!why.empty()) why += ')';
    return why;
}

// `value` in at least `digits` digits, zeros before it.
std::string Padded(long long value, std::size_t digits) {
    // Pads but never cuts: 7 in two digits gives "07", while 123 stays "123".
    std::string text = std::to_string(value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

// The time of the reading, in UTC, to the second.
std::string Now() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date{day};
    // What is left after whole days are taken off is the time of day, so date and time come from
    // the same reading of the clock.
    const std::chrono::hh_mm_ss time{now - day};
    return Padded(static_cast<int>(date.year()), 4) + '-' +
           Padded(static_cast<unsigned>(date.month()), 2) + '-' +
           Padded(static_cast<unsigned>(date.day()), 2) + ' ' + Padded(time.hours().count(), 2) +
           ':' + Padded(time.minutes().count(), 2) + ':' + Padded(time.seconds().count(), 2) +
           " UTC";
}

// Must outlive the writer it makes, whose callback looks into `paths_` through `this`.
class ReportRecipient final : public ImportRecipient {
public:
    ReportRecipient(const Options& options, Diagnostics& diagnostics)
        : options_(options), diagnostics_(diagnostics) {}

    std::unique_ptr<RecordWriter> MakeWriter(const OutputStyle& style, std::ostream& out,
                                             LoadedModule& module) override {
        ReportRun run;
        run.codePage = std::to_string(Platform::ThreadAnsiCodePage());
        // 0 stands for a code start that is not known.
        run.codeStart = ModuleCodeStart(module.Plugin()).value_or(0);
        run.programVersion = VR08_VERSION;
        const ModuleIdentity identity = module.Identity();
        run.moduleVersion = identity.name + ' ' + identity.identifier;
        run.when = Now();
        run.backsight = options_.backsight;
        auto report = std::make_unique<ReportWriter>(
            out, style, std::move(run),
            [this](const std::string& file, const std::vector<int>& lines) {
                // Looked up when the report asks, not now, since files are noted through FileRead.
                // An unknown file still gives one text per line asked for, each empty.
                const auto path = paths_.find(file);
                return path == paths_.end() ? std::vector<std::string>(lines.size())
                                            : ReadLineTexts(path->second, lines);
            });
        // Taken before `report` is moved into the coordinate writer below, after which it would be
        // null here.
        writer_ = report.get();
        if (!style.coordinates) return report;
        // The plot and the records take the coordinates the import would
        // write, and what stops one is told as the import tells it.
        return std::make_unique<CoordinateWriter>(MakeReportPoints(std::move(report)), diagnostics_,
                                                  options_.backsight);
    }

    void FileRead(const std::string& printed, const std::filesystem::path& path) override {
        // Keyed by the printed name, which is what the report asks with; a later file of the same
        // name replaces the path.
        paths_[printed] = path;
    }

    int Status(int importStatus) override {
        // An import that failed, or never made a writer, keeps its own status and prints no
        // verdicts.
        if (importStatus == kExitFailure || !writer_) return importStatus;
        bool anyFail = false;
        bool anyWarn = false;
        for (const ReportFile& file : writer_->Files()) {
            const Verdict verdict = VerdictOf(file);
            anyFail = anyFail || verdict == Verdict::Fail;
            anyWarn = anyWarn || verdict == Verdict::Warn;
            std::cout << file.name << ": " << VerdictName(verdict)
                      << (verdict == Verdict::Ok ? "" : WhyOf(file)) << '\n';
        }
        std::cout.flush();
        // Warnings count only under `strict`: one Warn and no Fail gives kExitClean without it and
        // kExitTrouble with it.
        return anyFail || (anyWarn && options_.strict) ? kExitTrouble : kExitClean;
    }

private:
    const Options& options_;
    Diagnostics& diagnostics_;
    // Not owned: the caller of MakeWriter holds the writer, which must still exist when Status
    // reads it.
    ReportWriter* writer_ = nullptr;
    std::map<std::string, std::filesystem::path> paths_;
};

}  // namespace

int RunReport(const Options& options, Diagnostics& diagnostics) {
    if (options.quiet) diagnostics.BeSilent();
    // The page shows every line that gave no record, not the first few.
    diagnostics.NameEveryLine();
    ReportRecipient recipient(options, diagnostics);
    const int status = ImportFiles(options, diagnostics, &recipient);
    // `diagnostics` belongs to the caller and outlives `recipient`, so no listener is left set
    // once the import is over.
    diagnostics.Listen(nullptr);
    return status;
}

}  // namespace ReferenceHost
