#include <charconv>
#include <string>
#include <string_view>

#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {
namespace {

// After its sign, digits with at most one decimal mark among them: -5, +1.25.
bool IsSignedNumber(std::string_view text) {
    std::size_t digits = 0;
    std::size_t marks = 0;
    for (const char c : text.substr(1)) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' || c == ',')
            ++marks;
        else
            return false;
    }
    return digits > 0 && marks <= 1;
}

// A text a spreadsheet would take for a formula when it opens the file: one
// that starts with what starts a formula (=, + or -, @ for a function; and
// tab or CR, which a spreadsheet may pass over before one). A number with its
// sign runs nothing and stays a number. Asked of every text cell, so its
// first test is one look at the first character.
bool LooksLikeFormula(std::string_view text) {
    if (text.empty()) return false;
    switch (text[0]) {
        case '=':
        case '@':
        case '\t':
        case '\r':
            return true;
        case '+':
        case '-':
            return !IsSignedNumber(text);
        default:
            return false;
    }
}

// The shortest text that reads back as the same double; whole numbers as such.
template <class Number>
void AppendNumber(std::string& out, Number value) {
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
          guardFormulas_(!style.csvExactText),
          special_{delimiter_, '"', '\r', '\n'} {
        if (style.byteOrderMark) line_ = "\xEF\xBB\xBF";
        for (std::size_t column = 0; column < Column::kCount; ++column) {
            if (column > 0) line_ += delimiter_;
            AppendText(style.columns.names[column]);
        }
        line_ += '\n';
        Deliver();
    }

    void Write(const Record& record) override {
        line_.clear();
        AppendText(record.file);
        line_ += delimiter_;
        if (record.line) AppendNumber(line_, *record.line);
        line_ += delimiter_;
        if (record.kind) line_ += KindName(*record.kind);
        line_ += delimiter_;
        AppendText(record.name);
        line_ += delimiter_;
        if (record.point) AppendText(*record.point);
        line_ += delimiter_;
        if (record.station) AppendText(*record.station);
        for (std::string_view operation : kValueOperations) {
            line_ += delimiter_;
            // A value sent twice in one record keeps both, parted by ';'.
            cell_.clear();
            for (const auto& [delivered, value] : record.values) {
                if (delivered != operation) continue;
                if (!cell_.empty()) cell_ += ';';
                AppendValue(operation, value);
            }
            AppendCell(cell_);
        }
        line_ += delimiter_;
        if (record.date) AppendText(*record.date);
        line_ += delimiter_;
        if (record.code) AppendText(*record.code);
        line_ += '\n';
        Deliver();
    }

private:
    // A text from the file or the user, made safe to open: a leading ' keeps
    // what would be a formula as text, the form spreadsheets document for it.
    // No delimiter is a ', so the cell is quoted as the text alone would be.
    void AppendText(std::string_view text) {
        if (!guardFormulas_ || !LooksLikeFormula(text)) {
            AppendCell(text);
            return;
        }
        guarded_.assign(1, '\'');
        guarded_ += text;
        AppendCell(guarded_);
    }

    // Quoted only when it must be, as RFC 4180 has it, for the delimiter in use.
    void AppendCell(std::string_view text) {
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
        if (!out_) throw OutputStopped();
    }

    std::ostream& out_;
    const AngleUnit angles_;
    const char delimiter_;
    const char decimalMark_;
    const bool guardFormulas_;
    const char special_[4];  // what makes a cell quoted
    std::string line_;
    std::string cell_;
    std::string guarded_;  // a text with the ' before it
};

}  // namespace

std::unique_ptr<RecordWriter> MakeCsvWriter(std::ostream& out, const OutputStyle& style) {
    return std::make_unique<CsvWriter>(out, style);
}

}  // namespace ReferenceHost
