#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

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
    buffer.clear();
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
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

class XlsxWriter final : public RecordWriter {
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
        // The same cells give the same file on every build and every day.
        lxw_doc_properties properties{};
        properties.created = 1;
        xlsx_.workbook_set_properties(workbook_, &properties);
        date_ = xlsx_.workbook_add_format(workbook_);
        xlsx_.format_set_num_format(date_, "yyyy-mm-dd");
        NewSheet();
    }

    ~XlsxWriter() override {
        // The library frees a workbook only by writing it.
        if (workbook_) xlsx_.workbook_close(workbook_);
    }

    void Write(const Record& record) override {
        if (!failure_.empty()) return;
        if (++row_ == sheetRows_) {
            NewSheet();
            if (!failure_.empty()) return;
            row_ = 1;
        }
        String(Column::kFile, record.file);
        if (record.line)
            Check(xlsx_.worksheet_write_number(sheet_, row_, Col(Column::kLine), *record.line,
                                               nullptr));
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
            } else {
                String(Column::kDate, *record.date);
            }
        }
        if (record.code) String(Column::kCode, *record.code);
    }

    void Close() override {
        lxw_workbook* workbook = workbook_;
        workbook_ = nullptr;
        const lxw_error closed = xlsx_.workbook_close(workbook);
        if (failure_.empty() && closed != LXW_NO_ERROR) failure_ = xlsx_.lxw_strerror(closed);
        if (!failure_.empty()) throw XlsxError(failure_);
        std::ifstream in(file_.Path(), std::ios::binary);
        out_ << in.rdbuf();
        if (!in || !out_) throw OutputStopped();
    }

private:
    static lxw_col_t Col(std::size_t column) { return static_cast<lxw_col_t>(column); }

    // A sheet after the last, its header in row 0. Column widths, when they
    // come, can be set here from the header, or at Close from what the rows
    // held: the library writes a sheet's columns when it puts the workbook
    // together, after the rows, in this mode too.
    void NewSheet() {
        sheet_ = xlsx_.workbook_add_worksheet(workbook_, nullptr);
        if (!sheet_) {
            failure_ = "no sheet can be added to the workbook";
            return;
        }
        row_ = 0;
        for (std::size_t column = 0; column < Column::kCount; ++column)
            String(column, style_.columns.names[column]);
    }

    void Check(lxw_error error) {
        if (error != LXW_NO_ERROR && failure_.empty()) failure_ = xlsx_.lxw_strerror(error);
    }

    void String(std::size_t column, std::string_view text) {
        Check(xlsx_.worksheet_write_string(sheet_, row_, Col(column), CellText(text, text_),
                                           nullptr));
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
        if (!values.Repeats() && !dms) {
            Check(xlsx_.worksheet_write_number(sheet_, row_, column, number(values.Only(operation)),
                                               nullptr));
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
    }

    const XlsxFunctions& xlsx_;
    std::ostream& out_;
    const OutputStyle style_;
    const lxw_row_t sheetRows_;
    const TemporaryFile file_;
    std::string folder_;  // the library asks for it as a char*
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_row_t row_ = 0;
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
