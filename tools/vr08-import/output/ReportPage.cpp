/*
 * Turns a ReportModel into one HTML document and hands it to a sink piece by piece.
 * WriteReportPage runs the section functions in page order, and they share a single buffer,
 * PageText: each appends its markup there, and the loops over files, problems, plots and rows let
 * the buffer go once it has grown large. The files table and the problems section are tied
 * together by anchors made from a file's index, so both must walk the same vector in the same
 * order. Rows that were written beforehand skip the buffer and go straight to the sink, which
 * works only because the buffer is emptied just before. The stream and string versions only supply
 * a different sink.
 */
#include "tools/vr08-import/output/ReportPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "tools/vr08-import/output/FileVerdict.h"
#include "tools/vr08-import/output/HtmlText.h"
#include "tools/vr08-import/output/PlotColours.h"
#include "tools/vr08-import/output/ReportPlot.h"
#include "tools/vr08-import/output/ReportStyle.h"

namespace ReferenceHost {
namespace {

// The page as it is made, handed to the sink whenever a piece is large.
class PageText {
public:
    // Twice the threshold, because a piece is handed on only after the item that took it past
    // kPiece: an item below 64 KiB still fits without the buffer growing.
    explicit PageText(const PageSink& sink) : sink_(sink) { text_.reserve(2 * kPiece); }
    ~PageText() = default;
    PageText(const PageText&) = delete;
    PageText& operator=(const PageText&) = delete;

    // The same string for the object's whole life: handing on empties it but does not replace it,
    // so a reference a caller took earlier stays good.
    std::string& Text() { return text_; }
    void HandOnLarge() {
        if (text_.size() >= kPiece) HandOn();
    }
    // The sink gets a view of the buffer, which is cleared right after the call, so a sink has to
    // write or copy the bytes before it returns. An empty buffer makes no call.
    void HandOn() {
        if (!text_.empty()) sink_(text_);
        text_.clear();
    }
    // For text that goes round the buffer. Call HandOn first, or that text overtakes what is still
    // waiting here.
    const PageSink& Sink() const { return sink_; }

private:
    // A threshold, not a limit: it is tested between items, so one large plot makes one piece
    // larger than this.
    static constexpr std::size_t kPiece = std::size_t{64} * 1024;
    // Held by reference, so the sink must outlive the PageText; WriteReportPage keeps to this by
    // making the PageText a local beside its own parameter.
    const PageSink& sink_;
    std::string text_;
};

// Plain appends, as it makes each cell of the records.
void AppendElement(std::string& out, std::string_view tag, std::string_view text) {
    // The tag is written unescaped and again in the closing tag, so it must be a bare element name
    // with no attributes. The text alone is escaped.
    out += '<';
    out += tag;
    out += '>';
    AppendHtmlText(out, text);
    out += "</";
    out += tag;
    out += '>';
}

std::string VerdictCounts(const std::vector<ReportFile>& files) {
    // The verdict's numeric value is the index, so the enumeration has to stay 0, 1, 2 in the
    // order OK, WARN, FAIL that the format below prints. Two files OK and one FAIL give "3 files:
    // 2 OK, 0 WARN, 1 FAIL".
    std::array<int, 3> counts{};
    for (const ReportFile& file : files) ++counts[static_cast<std::size_t>(VerdictOf(file))];
    return fmt::format("{} {}: {} OK, {} WARN, {} FAIL", files.size(),
                       files.size() == 1 ? "file" : "files", counts[0], counts[1], counts[2]);
}

void AppendHead(std::string& out, const ReportModel& model) {
    // The policy keeps the page from fetching anything, whatever a text of
    // it might hold.
    out +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"generator\" content=\"vr08-import ";
    // This lands inside a double-quoted attribute, where a bare quotation mark would end the value
    // early.
    AppendHtmlText(out, model.run.programVersion);
    out += "\">\n";
    AppendElement(out, "title", "Field check: " + VerdictCounts(model.files));
    // The policy's 'unsafe-inline' for styles is what lets this element take effect, and with it
    // the style attributes on the plots' legend swatches. The style sheet goes in unescaped, as a
    // style element's content is not read for character references.
    out += "\n<style>";
    out += kReportStyle;
    out += "</style>\n</head>\n<body>\n<h1>Field check</h1>\n";
}

// An empty value is shown as "unknown", so a fact that may rightly be absent has to be left out by
// the caller, as AppendRun does with the day's range.
void AppendRunFact(std::string& out, std::string_view name, std::string_view value) {
    AppendElement(out, "dt", name);
    AppendElement(out, "dd", value.empty() ? "unknown" : value);
}

void AppendRun(std::string& out, const ReportModel& model) {
    const ReportRun& run = model.run;
    // The list of file names sits inside the first dd, after the verdict counts, which is why this
    // entry is written by hand and not through AppendRunFact.
    out += "<section id=\"read\"><h2>What was read</h2>\n<dl class=\"run\"><dt>Files</dt><dd>";
    AppendHtmlText(out, VerdictCounts(model.files));
    out += "<ul>";
    for (const ReportFile& file : model.files) AppendElement(out, "li", file.name);
    out += "</ul></dd>";
    AppendRunFact(out, "Code page", run.codePage);
    AppendRunFact(out, "Code start position", std::to_string(run.codeStart));
    if (!run.dayRange.empty()) AppendRunFact(out, "The day", run.dayRange);
    // The orientation is told only beside computed coordinates: on a sketch `backsight` changes
    // nothing, so it is not shown.
    if (!run.coordinates) {
        AppendRunFact(out, "Coordinates",
                      "not computed: each station is sketched from its shots' Hz and horizontal "
                      "distance");
    } else {
        AppendRunFact(out, "Coordinates",
                      "computed (--coordinates): x north, y east, h; the plot is a map of them");
        AppendRunFact(out, "Orientation",
                      run.backsight ? "backsight: each station oriented on its sights of points "
                                      "of known coordinates"
                                    : "read: directions taken as azimuths (\u03C9 = 0)");
    }
    AppendRunFact(out, "vr08-import", run.programVersion);
    AppendRunFact(out, "Module", run.moduleVersion);
    AppendRunFact(out, "Read at", run.when);
    out += "</dl></section>\n";
}

// A count held against the file is shown as such when it is not zero.
enum class Weight { None, Warn, Fail };

// Zero is tested before the weight, so a count of 0 is "n zero" even under Weight::Fail, while 3
// under Fail is "n fail-count" and 3 under None stays plain "n".
void AppendCount(std::string& out, int count, Weight weight) {
    std::string_view cssClass = "n";
    if (count == 0)
        cssClass = "n zero";
    else if (weight == Weight::Warn)
        cssClass = "n warn-count";
    else if (weight == Weight::Fail)
        cssClass = "n fail-count";
    fmt::format_to(std::back_inserter(out), "<td class=\"{}\">{}</td>", cssClass, count);
}

// Made from the position and not the name, so two files given under one name still get different
// anchors, and no name has to be fit for an id. Index 0 gives "file-1".
std::string FileAnchor(std::size_t index) { return fmt::format("file-{}", index + 1); }

// The cells must keep the order of the header that AppendFiles writes: file, verdict, nine counts,
// notes. A count added here needs its column there. `altered` and `notRead` have no column and
// appear among the notes.
void AppendFileRow(std::string& out, const ReportFile& file, std::size_t index) {
    const std::string_view verdict = VerdictName(VerdictOf(file));
    fmt::format_to(std::back_inserter(out), "<tr><td class=\"file\"><a href=\"#{}\">",
                   FileAnchor(index));
    AppendHtmlText(out, file.name);
    // The verdict's name doubles as the end of a CSS class, so renaming a verdict also means
    // changing the style sheet's selector.
    fmt::format_to(std::back_inserter(out), "</a></td><td class=\"verdict verdict-{0}\">{0}</td>",
                   verdict);
    const ReportCounts& counts = file.counts;
    AppendCount(out, counts.lines, Weight::None);
    AppendCount(out, counts.stations, Weight::None);
    AppendCount(out, counts.observations, Weight::None);
    AppendCount(out, counts.withoutRecord, Weight::Fail);
    AppendCount(out, counts.refused, Weight::Fail);
    AppendCount(out, counts.notDates, Weight::Warn);
    AppendCount(out, counts.cutCodes, Weight::Warn);
    AppendCount(out, counts.duplicatePoints, Weight::Warn);
    AppendCount(out, counts.outsideDay, Weight::Warn);
    out += "<td class=\"notes\">";
    if (file.notImported) {
        out += "<b>Not imported:</b> ";
        AppendHtmlText(out, *file.notImported);
    }
    // Each note puts a line break before itself only if an earlier note was written, so its
    // condition repeats the conditions of those before it. A note inserted in between must be
    // added to the tests of the later ones.
    if (file.counts.notRead > 0) {
        if (file.notImported) out += "<br>";
        fmt::format_to(std::back_inserter(out), "<b>Not read to the end:</b> {} {}",
                       file.counts.notRead, file.counts.notRead == 1 ? "line" : "lines");
    }
    if (file.counts.altered > 0) {
        if (file.notImported || file.counts.notRead > 0) out += "<br>";
        fmt::format_to(std::back_inserter(out), "<b>Read otherwise than written:</b> {} {}",
                       file.counts.altered, file.counts.altered == 1 ? "line" : "lines");
    }
    if (file.changedWhileRead) {
        if (file.notImported || file.counts.notRead > 0 || file.counts.altered > 0) out += "<br>";
        out += "<b>Changed while it was read</b>";
    }
    out += "</td></tr>\n";
}

void AppendFiles(PageText& page, const std::vector<ReportFile>& files) {
    std::string& out = page.Text();
    out +=
        "<section id=\"files\"><h2>Files</h2>\n<table class=\"files\"><thead><tr>"
        "<th>File</th><th>Verdict</th><th class=\"n\">Lines</th><th class=\"n\">Stations</th>"
        "<th class=\"n\">Observations</th><th class=\"n\">Record-like lines without a record</th>"
        "<th class=\"n\">Refused values</th><th class=\"n\">Dates that are not dates</th>"
        "<th class=\"n\">Codes that look cut</th><th class=\"n\">Duplicate point numbers</th>"
        "<th class=\"n\">Dates outside the day</th><th>Notes</th></tr></thead>\n<tbody>\n";
    // The buffer is looked at after each whole row, so a long list of files leaves in pieces that
    // end between rows.
    for (std::size_t k = 0; k < files.size(); ++k) {
        AppendFileRow(page.Text(), files[k], k);
        page.HandOnLarge();
    }
    page.Text() +=
        "</tbody></table>\n<p class=\"key\">FAIL: something was lost (a record-like line "
        "without a record, a refused value, a line not read to its end, a file not imported). "
        "WARN: nothing was lost, but "
        "something asks for a look. Headers, notes and blank lines are counted, not held "
        "against a file.</p></section>\n";
}

// The line's text with the bytes of `span` marked, its ends moved out to
// whole characters and kept inside the text.
void AppendMarkedLine(std::string& out, std::string_view text,
                      const std::optional<ProblemSpan>& span) {
    if (!span) {
        AppendHtmlText(out, text);
        return;
    }
    // UTF-8 bytes after a character's first have the form 10xxxxxx, which the mask 0xC0 picks out.
    // A position at the text's end counts as no such byte, so a span that ends there is not moved
    // and nothing is read past the text.
    const auto continuation = [&](std::size_t at) {
        return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    // Both ends are first brought inside the text, and an end before the beginning becomes an
    // empty span, so the substr calls below cannot throw. Then the ends widen: in "aéb", where é
    // fills bytes 1 and 2, the span [2, 3) begins mid-character and moves back to [1, 3), and [1,
    // 2) moves on to the same.
    std::size_t begin = std::min(span->begin, text.size());
    std::size_t end = std::clamp(span->end, begin, text.size());
    // A character has at most three bytes after its first.
    for (int k = 0; k < 3 && begin > 0 && continuation(begin); ++k) --begin;
    for (int k = 0; k < 3 && continuation(end); ++k) ++end;
    AppendHtmlText(out, text.substr(0, begin));
    out += "<mark>";
    AppendHtmlText(out, text.substr(begin, end - begin));
    out += "</mark>";
    AppendHtmlText(out, text.substr(end));
}

// The span and the field are independent: a problem may have either, both or neither. Without a
// span the line is shown unmarked, without a field that cell stays empty.
void AppendProblem(std::string& out, const ReportProblem& problem) {
    fmt::format_to(std::back_inserter(out), "<tr><td class=\"n line\">{}</td><td class=\"text\">",
                   problem.line);
    AppendMarkedLine(out, problem.text, problem.span);
    out += "</td><td class=\"field\">";
    // Named from 1, as the messages name them.
    if (problem.field) fmt::format_to(std::back_inserter(out), "field {}", *problem.field + 1);
    out += "</td><td class=\"message\">";
    AppendHtmlText(out, problem.message);
    out += "</td></tr>\n";
}

// Every file gets a section, one without problems too, since each row of the files table links to
// its anchor.
void AppendProblems(PageText& page, const std::vector<ReportFile>& files) {
    page.Text() += "<section id=\"problems\"><h2>Problems</h2>\n";
    for (std::size_t k = 0; k < files.size(); ++k) {
        const ReportFile& file = files[k];
        std::string& out = page.Text();
        const std::string_view verdict = VerdictName(VerdictOf(file));
        fmt::format_to(std::back_inserter(out), "<section class=\"file-problems\" id=\"{}\"><h3>",
                       FileAnchor(k));
        AppendHtmlText(out, file.name);
        fmt::format_to(std::back_inserter(out),
                       " <span class=\"verdict verdict-{0}\">{0}</span></h3>\n", verdict);
        if (file.notImported) {
            out += "<p>Not imported: ";
            AppendHtmlText(out, *file.notImported);
            out += "</p>\n";
        }
        if (file.problems.empty()) {
            out += "<p class=\"none\">No problem in its lines.</p></section>\n";
            // This branch has closed the file's section itself, as it leaves before the common
            // closing tag below.
            continue;
        }
        out +=
            "<table class=\"problems\"><thead><tr><th class=\"n\">Line</th><th>Line's text</th>"
            "<th>Field</th><th>Problem</th></tr></thead>\n<tbody>\n";
        for (const ReportProblem& problem : file.problems) {
            AppendProblem(page.Text(), problem);
            page.HandOnLarge();
        }
        page.Text() += "</tbody></table>\n";
        // Tells the reader that the list was cut short; the problems beyond it are only in the
        // counts of the files table.
        if (file.notListed > 0)
            fmt::format_to(std::back_inserter(page.Text()),
                           "<p class=\"more\">{} more not listed: the table counts them.</p>\n",
                           file.notListed);
        page.Text() += "</section>\n";
    }
    page.Text() += "</section>\n";
}

void AppendPlots(PageText& page, const std::vector<ReportPlot>& plots) {
    page.Text() += "<section id=\"plots\"><h2>Plots</h2>\n";
    if (plots.empty()) {
        page.Text() += "<p class=\"none\">No station to plot.</p></section>\n";
        return;
    }
    page.Text() += "<div class=\"plot-list\">\n";
    // Built once from all plots and passed to each, so every figure takes its colours from the
    // same assignment.
    const PlotColours colours(plots);
    for (const ReportPlot& plot : plots) {
        AppendPlot(page.Text(), plot, colours);
        page.HandOnLarge();
    }
    page.Text() += "</div></section>\n";
}

// A name may break after each '_' (slope_distance), so that a column is as
// wide as its values rather than its name.
void AppendColumnName(std::string& out, std::string_view name) {
    out += "<th>";
    for (std::size_t at = 0; at < name.size();) {
        // The piece runs through the next '_', or to the name's end when find returns npos; taking
        // the minimum before adding 1 keeps npos from wrapping to 0. "slope_distance" gives cut 6,
        // "slope_" and a break, then cut 14 and "distance" with no break after it. An empty name
        // never enters the loop, so size() - 1 is not taken of zero.
        const std::size_t cut = std::min(name.find('_', at), name.size() - 1) + 1;
        AppendHtmlText(out, name.substr(at, cut - at));
        if (cut < name.size()) out += "<wbr>";
        at = cut;
    }
    out += "</th>";
}

void AppendRecords(PageText& page, const ReportRecords& records) {
    std::string& out = page.Text();
    out += "<section id=\"records\"><h2>Records</h2>\n";
    // Rows come from two places, cells held in memory and rows written earlier, so the section is
    // empty only when both are. `written` has to be set along with `writtenRows`, or the rows
    // would be passed over here.
    if (records.rows.empty() && records.written == 0) {
        out += "<p class=\"none\">No record.</p></section>\n";
        return;
    }
    out += "<div class=\"records-wrap\"><table class=\"records\"><thead><tr>";
    for (const std::string& column : records.columns) AppendColumnName(out, column);
    out += "</tr></thead>\n<tbody>\n";
    for (const std::vector<std::string>& row : records.rows) {
        AppendRecordRow(page.Text(), row);
        page.HandOnLarge();
    }
    if (records.writtenRows) {
        // The table's head and the rows so far may still be in the buffer. They must reach the
        // sink before the written rows do, or those would land ahead of their own table.
        page.HandOn();
        records.writtenRows(page.Sink());
    }
    page.Text() += "</tbody></table></div></section>\n";
}

}  // namespace

// Also the form of the rows that ReportRecords::writtenRows hands on, so both kinds look alike in
// the table. The cells are not matched against the columns: the caller keeps their number and
// order.
void AppendRecordRow(std::string& out, const std::vector<std::string>& cells) {
    out += "<tr>";
    for (const std::string& cell : cells) AppendElement(out, "td", cell);
    out += "</tr>\n";
}

// The order of the calls is the order of the page. The closing tags go into the buffer after the
// last section, and the final HandOn sends whatever is below the threshold; without it the end of
// the page would be lost.
void WriteReportPage(const ReportModel& model, const PageSink& sink) {
    PageText page(sink);
    AppendHead(page.Text(), model);
    AppendRun(page.Text(), model);
    AppendFiles(page, model.files);
    AppendProblems(page, model.files);
    AppendPlots(page, model.plots);
    AppendRecords(page, model.records);
    page.Text() += "</body>\n</html>\n";
    page.HandOn();
}

void WriteReportPage(const ReportModel& model, std::ostream& out) {
    // A failed stream does not stop the page: unless its exceptions are switched on, later writes
    // do nothing and the rest is still made, so the caller has to look at the stream afterwards.
    WriteReportPage(model, [&out](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
}

std::string ReportPageText(const ReportModel& model) {
    // Gathers the pieces again, so here the whole page does stand in memory.
    std::string page;
    WriteReportPage(model, [&page](std::string_view piece) { page += piece; });
    return page;
}

}  // namespace ReferenceHost
