#pragma once
// Where records go: standard output as JSON Lines or CSV, UTF-8, "\n" line
// ends on every platform, so the same import gives the same bytes anywhere.
// Each record reaches the stream as one piece.

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "tools/vr08-import/output/Record.h"

namespace ReferenceHost {

// The stream failed: nothing more can be delivered, so the import stops.
class OutputStopped : public std::runtime_error {
public:
    OutputStopped() : std::runtime_error("the records cannot be written") {}
};

class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // Throws OutputStopped once the stream has failed.
    virtual void Write(const Record& record) = 0;
};

enum class OutputFormat { JsonLines, Csv };

std::unique_ptr<RecordWriter> MakeJsonLinesWriter(std::ostream& out);
// Writes the header line at once.
std::unique_ptr<RecordWriter> MakeCsvWriter(std::ostream& out);

}  // namespace ReferenceHost
