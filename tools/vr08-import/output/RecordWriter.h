#pragma once
// Where records go: standard output as JSON Lines or CSV, UTF-8, "\n" line
// ends on every platform, so the same import gives the same bytes anywhere.
// Each record reaches the stream as one piece.

#include <cstddef>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "tools/vr08-import/output/Diagnostics.h"
#include "tools/vr08-import/output/OutputStyle.h"
#include "tools/vr08-import/output/Record.h"

namespace ReferenceHost {

// The stream failed: nothing more can be delivered, so the import stops.
class OutputStopped : public std::runtime_error {
public:
    OutputStopped() : std::runtime_error("the records cannot be written") {}
};

// The XLSX library is not there or could not make the workbook; the message
// says why.
class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // Throws OutputStopped once the stream has failed.
    virtual void Write(const Record& record) = 0;
    // The record with its coordinates, for a writer made with
    // OutputStyle::coordinates (Write then gives a record none). Throws
    // OutputStopped once the stream has failed.
    virtual void WritePlaced(const Record& record, const Place& place) {
        static_cast<void>(place);
        Write(record);
    }
    // After the last record: writes what the format keeps for the end. Throws
    // OutputStopped, or XlsxError.
    virtual void Close() {}
    // After a file's last record: a writer that holds records back (the
    // reduction to coordinates, for one) hands them on. Throws OutputStopped.
    virtual void EndFile() {}
    // What keeps the run's messages beside the records, where the format has
    // room for them (a workbook's sheet, the report page); none elsewhere.
    virtual DiagnosticsListener* Messages() { return nullptr; }
};

// DXF and GeoJSON hold records with coordinates only (--coordinates).
enum class OutputFormat { JsonLines, Csv, Xlsx, Dxf, GeoJson };

std::unique_ptr<RecordWriter> MakeJsonLinesWriter(std::ostream& out,
                                                  const OutputStyle& style = OutputStyle());
// Rows in a sheet of a workbook, the header among them.
inline constexpr std::size_t kXlsxSheetRows = 1048576;
// A header row and a row per record, written to `out` by Close(); the records
// a sheet cannot hold go on in the next, under the header again. A last sheet,
// Problems, holds the messages told to Messages(). `sheetRows`
// is smaller only in tests. Throws XlsxError when the library cannot be
// loaded or cannot begin the workbook.
std::unique_ptr<RecordWriter> MakeXlsxWriter(std::ostream& out, const OutputStyle& style,
                                             std::size_t sheetRows = kXlsxSheetRows);
// Writes the header line at once (after the byte-order mark, if asked for).
std::unique_ptr<RecordWriter> MakeCsvWriter(std::ostream& out,
                                            const OutputStyle& style = OutputStyle());

}  // namespace ReferenceHost
