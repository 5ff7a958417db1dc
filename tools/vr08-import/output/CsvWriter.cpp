/*
 * Writes records as CSV: the constructor sends the header, and each Write then sends one line with
 * its cells in the same column order. Both build the whole line in line_ before it goes out. Value
 * cells are first put together in cell_, so that the decision to quote sees the finished text. A
 * stream that fails ends the work with OutputStopped, which the constructor can throw too.
 */
#include <charconv>
#include <string>

#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {
namespace {

// The shortest text that reads back as the same double; whole numbers as such.
template <class Number>
void AppendNumber(std::string& out, Number value) {
    // The shortest form of a double takes at most 24 characters, so the buffer suffices and the
    // error code needs no check.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

class CsvWriter final : public RecordWriter {
public:
    CsvWriter(std::ostream& out, const OutputStyle& style)
        : out_(out),
          angles_(style.angles),
          delimiter_(style.csvDelimiter),
          decimalMark_(style.decimalComma ? ',' : '.'),
          special_{delimiter_, '"', '\r', '\n'} {
        if (style.byteOrderMark) line_ = "\xEF\xBB\xBF";
        for (std::size_t column = 0; column < Column::kCount; ++column) {
            if (column > 0) line_ += delimiter_;
            // Names from a column map may hold the delimiter or a quote, so the header is quoted
            // like data.
            AppendCell(style.columns.names[column]);
        }
        line_ += '\n';
        Deliver();
    }

    void Write(const Record& record) override {
        line_.clear();
        AppendCell(record.file);
        line_ += delimiter_;
        if (record.line) AppendNumber(line_, *record.line);
        line_ += delimiter_;
        if (record.kind) line_ += KindName(*record.kind);
        line_ += delimiter_;
        AppendCell(record.name);
        line_ += delimiter_;
        if (record.point) AppendCell(*record.point);
        line_ += delimiter_;
        if (record.station) AppendCell(*record.station);
        // An operation without a value still gets its empty cell, which keeps the later columns in
        // place.
        for (std::string_view operation : kValueOperations) {
            line_ += delimiter_;
            // A value sent twice in one record keeps both, parted by ';'.
            cell_.clear();
            for (const auto& [delivered, value] : record.values) {
                if (delivered != operation) continue;
                if (!cell_.empty()) cell_ += ';';
                AppendValue(operation, value);
            }
            // Quoted only once joined: with ';' as the delimiter, the values 1 and 2 give "1;2" in
            // quotes, and with ',' a decimal comma does the same to 1,5.
            AppendCell(cell_);
        }
        line_ += delimiter_;
        if (record.date) AppendCell(*record.date);
        line_ += delimiter_;
        if (record.code) AppendCell(*record.code);
        line_ += '\n';
        Deliver();
    }

private:
    // Quoted only when it must be, as RFC 4180 has it, for the delimiter in use.
    void AppendCell(std::string_view text) {
        // special_ has no closing zero, so its length must be given.
        if (text.find_first_of(std::string_view(special_, sizeof special_)) ==
            std::string_view::npos) {
            line_ += text;
            return;
        }
        line_ += '"';
        for (char c : text) {
            if (c == '"') line_ += '"';
            line_ += c;
        }
        line_ += '"';
    }

    // Into cell_, in the unit and with the decimal mark asked for.
    void AppendValue(std::string_view operation, double value) {
        const std::size_t start = cell_.size();
        // AppendDms sets the decimal mark itself. Its closing '"' makes AppendCell quote the cell
        // and double that sign: 12.5 degrees ends up as "12°30'00.0""".
        if (angles_ == AngleUnit::Dms && IsAngle(operation)) {
            AppendDms(cell_, value, decimalMark_);
            return;
        }
        AppendNumber(cell_, angles_ == AngleUnit::Gon && IsAngle(operation) ? GonOf(value) : value);
        if (decimalMark_ == '.') return;
        for (std::size_t i = start; i < cell_.size(); ++i)
            if (cell_[i] == '.') cell_[i] = decimalMark_;
    }

    void Deliver() {
        out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        // Checked after every line, though a buffered stream may show a failed write only at a
        // later one.
        if (!out_) throw OutputStopped();
    }

    std::ostream& out_;
    const AngleUnit angles_;
    // Must stay declared before special_, which copies it: members are initialised in the order of
    // their declaration.
    const char delimiter_;
    const char decimalMark_;
    const char special_[4];  // what makes a cell quoted
    std::string line_;
    std::string cell_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeCsvWriter(std::ostream& out, const OutputStyle& style) {
    return std::make_unique<CsvWriter>(out, style);
}

}  // namespace ReferenceHost
