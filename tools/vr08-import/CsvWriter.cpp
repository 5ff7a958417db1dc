/*
 * Writes records as CSV, one row each under a header that goes out when the writer is made. The
 * value columns follow kValueOperations in header and rows alike, whatever order the values were
 * delivered in. Text goes through quoting, numbers through a shortest-form conversion.
 */
#include <charconv>
#include <string>

#include "tools/vr08-import/RecordWriter.h"

namespace Import {
namespace {

// Quoted only when it must be, as RFC 4180 has it.
std::string Cell(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    // An inner quote is doubled: a"b becomes "a""b".
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The shortest text that reads back as the same double.
std::string NumberText(double value) {
    // The shortest form of a double takes far fewer than 64 characters, so the conversion cannot
    // run out of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

class CsvWriter final : public RecordWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {
        out_ << "file,line,record,name";
        for (std::string_view operation : kValueOperations) out_ << ',' << operation;
        out_ << ",date,code\n";
    }

    void Write(const Record& record) override {
        out_ << Cell(record.file) << ',' << (record.line ? std::to_string(*record.line) : "") << ','
             << (record.kind ? KindName(*record.kind) : "") << ',' << Cell(record.name);
        // An operation without a value leaves its cell empty, which keeps later columns in place;
        // 1.5 and 2 for one operation give 1.5;2.
        for (std::string_view operation : kValueOperations) {
            // A value sent twice in one record keeps both, parted by ';'.
            std::string values;
            for (const auto& [delivered, value] : record.values) {
                if (delivered != operation) continue;
                if (!values.empty()) values += ';';
                values += NumberText(value);
            }
            out_ << ',' << values;
        }
        out_ << ',' << Cell(record.date.value_or("")) << ',' << Cell(record.code.value_or(""))
             << '\n';
    }

private:
    std::ostream& out_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeCsvWriter(std::ostream& out) {
    return std::make_unique<CsvWriter>(out);
}

}  // namespace Import
