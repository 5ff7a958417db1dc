#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/vr08-import/module/VisibleText.h"
#include "tools/vr08-import/output/CellWidth.h"
#include "tools/vr08-import/output/RecordWriter.h"
#include "tools/vr08-import/output/XlsxLibrary.h"
#include "tools/vr08-import/system/TemporaryFile.h"

namespace ReferenceHost {
namespace {

// A calendar date in the module's YYYYMMDD, as a spreadsheet counts dates
// (from 1900 on); none for any other text.
std::optional<lxw_datetime> CalendarDate(std::string_view text) {
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || month < 1 || month > 12 || day < 1 ||
        day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::nullopt;
    return lxw_datetime{year, month, day, 0, 0, 0.0};
}

// XML holds no control character but tab and line ends: the others are
// written in the workbook's own escape, _xHHHH_, which spreadsheets read back
// as the character.
const char* CellText(std::string_view text, std::string& buffer) {
    const auto control = [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    };
    // Most texts hold none, and are copied whole.
    if (std::none_of(text.begin(), text.end(), control)) {
        buffer.assign(text);
        return buffer.c_str();
    }
    buffer.clear();
    for (char c : text) {
        if (control(c)) {
            const auto byte = static_cast<unsigned char>(c);
            constexpr char kHex[] = "0123456789ABCDEF";
            buffer += "_x00";
            buffer += kHex[byte >> 4];
            buffer += kHex[byte & 15];
            buffer += '_';
        } else {
            buffer += c;
        }
    }
    return buffer.c_str();
}

// Columns as wide as their header and widest cell, to this many characters:
// a longer text is cut where the next cell holds something.
constexpr double kWidestColumn = 60;
// Beside the header's text, its filter's button.
constexpr std::size_t kFilterButton = 3;
// Messages the Problems sheet holds; a run that says more has its last row
// count the rest, which standard error still shows.
constexpr std::size_t kMostProblems = 65536;
// The characters a cell holds at most, as spreadsheets and the library count
// them: a message quoting a longer field is cut (standard error has it whole)
// rather than losing the workbook.
constexpr std::size_t kCellCharacters = 32767;

// `text`, UTF-8, with no more characters than a cell holds: where it has more,
// its first ones and "…" after them.
void FitCell(std::string& text) {
    const auto starts = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    };
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!starts(at)) continue;
        // The ellipsis takes the last character's room.
        if (++characters == kCellCharacters) {
            std::size_t next = at + 1;
            while (next < text.size() && !starts(next)) ++next;
            if (next == text.size()) return;
            text.resize(at);
            text += "\u2026";
            return;
        }
    }
}

// Decimals a value's cells show: millimetres of distances and coordinates,
// of angles as near as a reading is taken in each unit.
int DecimalsOf(Operation operation, AngleUnit angles) {
    if (!IsAngle(operation)) return 3;
    return angles == AngleUnit::Gon ? 4 : 5;
}

// "0.000" for 3.
std::string FixedFormat(int decimals) {
    return "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

class XlsxWriter final : public RecordWriter, public DiagnosticsListener {
public:
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;
    XlsxWriter(XlsxWriter&&) = delete;
    XlsxWriter& operator=(XlsxWriter&&) = delete;

    // The library writes only to a file it names: the workbook is made in a
    // file of its own and copied into `out` at the end, so that -o puts it in
    // place as it does the other formats.
    XlsxWriter(std::ostream& out, const OutputStyle& style, lxw_row_t sheetRows)
        : xlsx_(Xlsx()),
          out_(out),
          style_(style),
          columns_(style.coordinates ? Column::kCount : Column::kSent),
          sheetRows_(sheetRows),
          file_(".xlsx"),
          folder_(file_.Path().parent_path().string()) {
        lxw_workbook_options options{};
        // Each row goes to its sheet's file once the next begins, so that a
        // million records take the memory of one: records come in order,
        // which is all this asks. Texts are then written in their cells, not
        // in a table the sheets share, and a spreadsheet reads them the same.
        options.constant_memory = LXW_TRUE;
        // The sheets' files in the workbook's own folder, which only this
        // user may enter and which goes with it, not in the shared one.
        options.tmpdir = folder_.data();
        workbook_ = xlsx_.workbook_new_opt(file_.Path().string().c_str(), &options);
        if (!workbook_) throw XlsxError("the workbook cannot be made");
        header_ = xlsx_.workbook_add_format(workbook_);
        xlsx_.format_set_bold(header_);
        date_ = xlsx_.workbook_add_format(workbook_);
        xlsx_.format_set_num_format(date_, "dd.mm.yyyy");
        std::array<lxw_format*, 6> fixed{};  // by decimals
        for (std::size_t i = 0; i < FieldFile::kOperationCount; ++i) {
            const Operation operation = FieldFile::OperationAt(i);
            const int decimals = DecimalsOf(operation, style_.angles);
            auto& format = fixed[static_cast<std::size_t>(decimals)];
            if (!format) {
                format = xlsx_.workbook_add_format(workbook_);
                xlsx_.format_set_num_format(format, FixedFormat(decimals).c_str());
            }
            valueFormats_[i] = format;
            valueDecimals_[i] = decimals;
        }
        NewSheet();
    }

    ~XlsxWriter() override {
        // The library frees a workbook only by writing it.
        if (workbook_) xlsx_.workbook_close(workbook_);
    }

    void Write(const Record& record) override { WritePlaced(record, Place()); }

    void WritePlaced(const Record& record, const Place& place) override {
        if (!failure_.empty()) return;
        if (record.fileMark == 0 || record.fileMark != fileMark_) [[unlikely]]
            TakeFile(record);
        if (++row_ == sheetRows_) {
            FinishSheet(row_ - 1);
            NewSheet();
            if (!failure_.empty()) return;
            row_ = 1;
        }
        String(Column::kFile, record.file);
        if (record.line) {
            Check(xlsx_.worksheet_write_number(sheet_, row_, Col(Column::kLine), *record.line,
                                               nullptr));
            Widen(Column::kLine, FixedWidth(*record.line, 0));
        }
        if (record.kind) String(Column::kRecord, KindName(*record.kind));
        String(Column::kName, record.name);
        if (record.point) String(Column::kPoint, *record.point);
        if (record.station) String(Column::kStation, *record.station);
        if (record.stationPoint) String(Column::kStationPoint, *record.stationPoint);
        for (std::size_t i = 0; i < FieldFile::kOperationCount; ++i)
            Value(record.values, FieldFile::OperationAt(i));
        if (record.date) {
            if (const std::optional<lxw_datetime> date = CalendarDate(*record.date)) {
                lxw_datetime value = *date;
                Check(xlsx_.worksheet_write_datetime(sheet_, row_, Col(Column::kDate), &value,
                                                     date_));
                Widen(Column::kDate, TextWidth("DD.MM.YYYY"));
            } else {
                String(Column::kDate, *record.date);
            }
        }
        if (record.code) String(Column::kCode, *record.code);
        if (!style_.coordinates) return;
        for (const auto& [column, value] :
             {std::pair{Column::kX, place.x}, std::pair{Column::kY, place.y},
              std::pair{Column::kH, place.h}})
            if (value) {
                Check(xlsx_.worksheet_write_number(sheet_, row_, Col(column), *value, nullptr));
                Widen(column, FixedWidth(*value, 3));
            }
    }

    void Close() override {
        if (failure_.empty()) {
            FinishSheet(row_);
            WriteProblems();
            SetProperties();
        }
        lxw_workbook* workbook = workbook_;
        workbook_ = nullptr;
        const lxw_error closed = xlsx_.workbook_close(workbook);
        if (failure_.empty() && closed != LXW_NO_ERROR) failure_ = xlsx_.lxw_strerror(closed);
        if (!failure_.empty()) throw XlsxError(failure_);
        std::ifstream in(file_.Path(), std::ios::binary);
        out_ << in.rdbuf();
        if (!in || !out_) throw OutputStopped();
    }

    DiagnosticsListener* Messages() override { return this; }

    // Every message, as printed.
    void Said(const Message& message) override {
        if (!message.printed) return;
        if (problems_.size() == kMostProblems) {
            ++moreProblems_;
            return;
        }
        ProblemRow& problem = problems_.emplace_back();
        AppendVisible(problem.file, message.file);
        problem.line = message.line;
        problem.severity = message.severity;
        AppendVisible(problem.text, message.text);
    }

private:
    struct ProblemRow {
        std::string file;
        std::optional<int> line;
        Severity severity = Severity::Note;
        std::string text;
    };

    static lxw_col_t Col(std::size_t column) { return static_cast<lxw_col_t>(column); }

    // A sheet after the last, its header in row 0, which stays in view as
    // the rows scroll.
    lxw_worksheet* AddSheet(const char* name) {
        lxw_worksheet* sheet = xlsx_.workbook_add_worksheet(workbook_, name);
        if (!sheet) {
            failure_ = "no sheet can be added to the workbook";
            return nullptr;
        }
        xlsx_.worksheet_freeze_panes(sheet, 1, 0);
        return sheet;
    }

    void NewSheet() {
        sheet_ = AddSheet(nullptr);
        if (!sheet_) return;
        row_ = 0;
        widths_.fill(0);
        for (std::size_t column = 0; column < columns_; ++column) {
            const std::string& name = style_.columns.names[column];
            Check(xlsx_.worksheet_write_string(sheet_, 0, Col(column), CellText(name, text_),
                                               header_));
            widths_[column] = TextWidth(name) + kFilterButton;
        }
    }

    // The library writes a sheet's columns and filter when it puts the
    // workbook together, after the rows, in this mode too: they are set once
    // the rows are known.
    void Finish(lxw_worksheet* sheet, std::span<const std::size_t> widths, lxw_row_t lastRow) {
        for (std::size_t column = 0; column < widths.size(); ++column) {
            const double width = std::min(static_cast<double>(widths[column]) + 1, kWidestColumn);
            Check(xlsx_.worksheet_set_column(sheet, Col(column), Col(column), width, nullptr));
        }
        Check(xlsx_.worksheet_autofilter(sheet, 0, 0, lastRow, Col(widths.size() - 1)));
    }

    void FinishSheet(lxw_row_t lastRow) {
        Finish(sheet_, std::span<const std::size_t>(widths_).first(columns_), lastRow);
    }

    // One row per message the run printed up to now, in the order said.
    void WriteProblems() {
        lxw_worksheet* const sheet = AddSheet("Problems");
        if (!sheet) return;
        constexpr std::array<std::string_view, 4> kHeader = {"file", "line", "severity", "message"};
        std::array<std::size_t, kHeader.size()> widths{};
        const auto text = [&](lxw_row_t row, std::size_t column, std::string_view value,
                              lxw_format* format = nullptr) {
            CellText(value, text_);
            FitCell(text_);
            Check(xlsx_.worksheet_write_string(sheet, row, Col(column), text_.c_str(), format));
            widths[column] = std::max(widths[column], TextWidth(value));
        };
        for (std::size_t column = 0; column < kHeader.size(); ++column) {
            text(0, column, kHeader[column], header_);
            widths[column] += kFilterButton;
        }
        lxw_row_t row = 0;
        for (const ProblemRow& problem : problems_) {
            ++row;
            if (!problem.file.empty()) text(row, 0, problem.file);
            if (problem.line) {
                Check(xlsx_.worksheet_write_number(sheet, row, 1, *problem.line, nullptr));
                widths[1] = std::max(widths[1], FixedWidth(*problem.line, 0));
            }
            text(row, 2, SeverityName(problem.severity));
            text(row, 3, problem.text);
        }
        if (moreProblems_ > 0)
            text(++row, 3,
                 "\u2026 and " + std::to_string(moreProblems_) +
                     " more messages, on standard error");
        Finish(sheet, widths, row);
    }

    // The title names what was imported; the time is the writing's.
    void SetProperties() {
        std::string title = "vr08-import";
        if (files_ > 0) title += ": " + firstFile_;
        if (files_ > 1)
            title +=
                " and " + std::to_string(files_ - 1) + (files_ == 2 ? " more file" : " more files");
        lxw_doc_properties properties{};
        CellText(title, text_);
        properties.title = text_.data();  // which the library copies
        properties.created = std::time(nullptr);
        Check(xlsx_.workbook_set_properties(workbook_, &properties));
    }

    // A file's records come together: each new name is another file.
    void TakeFile(const Record& record) {
        fileMark_ = record.fileMark;
        if (files_ > 0 && record.file == lastFile_) return;
        lastFile_ = record.file;
        if (++files_ == 1) firstFile_ = record.file;
    }

    void Widen(std::size_t column, std::size_t width) {
        widths_[column] = std::max(widths_[column], width);
    }
    // A text of no more bytes than the column is wide has no more characters
    // either: only a longer one is counted.
    void WidenTo(std::size_t column, std::string_view text) {
        if (text.size() > widths_[column]) Widen(column, TextWidth(text));
    }

    void Check(lxw_error error) {
        if (error != LXW_NO_ERROR && failure_.empty()) failure_ = xlsx_.lxw_strerror(error);
    }

    void String(std::size_t column, std::string_view text) {
        Check(xlsx_.worksheet_write_string(sheet_, row_, Col(column), CellText(text, text_),
                                           nullptr));
        WidenTo(column, text);
    }

    // A number, or text for angles as D°MM'SS.s" and for a value sent twice.
    void Value(const RecordValues& values, Operation operation) {
        if (!values.Has(operation)) return;
        const lxw_col_t column = Col(ValueColumn(operation));
        const bool angle = IsAngle(operation);
        const bool dms = angle && style_.angles == AngleUnit::Dms;
        const auto number = [&](double value) {
            return angle && style_.angles == AngleUnit::Gon ? GonOf(value) : value;
        };
        const std::size_t index = static_cast<std::size_t>(operation);
        if (!values.Repeats() && !dms) {
            const double value = number(values.Only(operation));
            Check(xlsx_.worksheet_write_number(sheet_, row_, column, value, valueFormats_[index]));
            Widen(column, FixedWidth(value, valueDecimals_[index]));
            return;
        }
        cell_.clear();
        for (const auto& [delivered, value] : values.InOrder()) {
            if (delivered != operation) continue;
            if (!cell_.empty()) cell_ += ';';
            if (dms) {
                AppendDms(cell_, value);
            } else {
                char buffer[64];
                cell_.append(buffer,
                             std::to_chars(buffer, buffer + sizeof buffer, number(value)).ptr);
            }
        }
        Check(xlsx_.worksheet_write_string(sheet_, row_, column, cell_.c_str(), nullptr));
        WidenTo(column, cell_);
    }

    const XlsxFunctions& xlsx_;
    std::ostream& out_;
    const OutputStyle style_;
    // The records' columns: the module's, and x, y, h with --coordinates.
    const std::size_t columns_;
    const lxw_row_t sheetRows_;
    const TemporaryFile file_;
    std::string folder_;  // the library asks for it as a char*
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* header_ = nullptr;
    lxw_format* date_ = nullptr;
    // Each value's number format, and the decimals it shows.
    std::array<lxw_format*, FieldFile::kOperationCount> valueFormats_{};
    std::array<int, FieldFile::kOperationCount> valueDecimals_{};
    lxw_row_t row_ = 0;
    // The widest cell of each column of the sheet so far, its header's
    // included.
    std::array<std::size_t, Column::kCount> widths_{};
    std::vector<ProblemRow> problems_;
    std::size_t moreProblems_ = 0;
    std::uint64_t fileMark_ = 0;  // of the last record
    std::string lastFile_;
    std::string firstFile_;
    int files_ = 0;
    std::string failure_;  // the first thing the library could not do
    std::string text_;
    std::string cell_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeXlsxWriter(std::ostream& out, const OutputStyle& style,
                                             std::size_t sheetRows) {
    // A header and a record at least; never more rows than a sheet holds.
    if (sheetRows < 2 || sheetRows > kXlsxSheetRows)
        throw std::invalid_argument("a sheet has 2 to 1048576 rows");
    return std::make_unique<XlsxWriter>(out, style, static_cast<lxw_row_t>(sheetRows));
}

}  // namespace ReferenceHost
