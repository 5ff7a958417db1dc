#pragma once
// Where records go: standard output as JSON Lines or CSV, UTF-8, "\n" line
// ends on every platform, so the same import gives the same bytes anywhere.

#include <memory>
#include <ostream>
#include <string_view>

#include "tools/vr08-import/Record.h"

namespace Import {

class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    virtual void Write(const Record& record) = 0;
};

enum class OutputFormat { JsonLines, Csv };

std::unique_ptr<RecordWriter> MakeJsonLinesWriter(std::ostream& out);
// Writes the header line at once.
std::unique_ptr<RecordWriter> MakeCsvWriter(std::ostream& out);

}  // namespace Import
