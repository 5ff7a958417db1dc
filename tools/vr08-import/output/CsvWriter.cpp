#include <charconv>
#include <string>

#include "tools/vr08-import/output/RecordWriter.h"

namespace ReferenceHost {
namespace {

// Quoted only when it must be, as RFC 4180 has it.
void AppendCell(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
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
    explicit CsvWriter(std::ostream& out) : out_(out), line_("file,line,record,name") {
        for (std::string_view operation : kValueOperations) {
            line_ += ',';
            line_ += operation;
        }
        line_ += ",date,code\n";
        Deliver();
    }

    void Write(const Record& record) override {
        line_.clear();
        AppendCell(line_, record.file);
        line_ += ',';
        if (record.line) AppendNumber(line_, *record.line);
        line_ += ',';
        if (record.kind) line_ += KindName(*record.kind);
        line_ += ',';
        AppendCell(line_, record.name);
        for (std::string_view operation : kValueOperations) {
            line_ += ',';
            // A value sent twice in one record keeps both, parted by ';'.
            bool first = true;
            for (const auto& [delivered, value] : record.values) {
                if (delivered != operation) continue;
                if (!first) line_ += ';';
                AppendNumber(line_, value);
                first = false;
            }
        }
        line_ += ',';
        if (record.date) AppendCell(line_, *record.date);
        line_ += ',';
        if (record.code) AppendCell(line_, *record.code);
        line_ += '\n';
        Deliver();
    }

private:
    void Deliver() {
        out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        if (!out_) throw OutputStopped();
    }

    std::ostream& out_;
    std::string line_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeCsvWriter(std::ostream& out) {
    return std::make_unique<CsvWriter>(out);
}

}  // namespace ReferenceHost
