#pragma once
// --coordinates: every record the target finishes is read as the survey's
// interpretation says (survey/Interpretation.h), reduced to x, y, h in file
// order (survey/ReductionStream.h, which holds a station's records until it
// ends in backsight orientation), and handed with its coordinates to a point
// writer. What cannot be computed is said, once a cause and file at the first
// line it stopped, and counted as a loss for --strict; backsight residuals,
// stations left as read and subtype-3 checks that fail are said by line.
//
// Known points are the run's, not a file's: a day's files often have a
// station of one backsighting a station of the file before.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/vr08-import/output/Diagnostics.h"
#include "tools/vr08-import/output/Record.h"
#include "tools/vr08-import/output/RecordWriter.h"
#include "tools/vr08-import/survey/Reduction.h"

namespace ReferenceHost {

// Where a record goes once its coordinates are known (none of them, where
// the reduction gave none).
class PointWriter {
public:
    virtual ~PointWriter() = default;
    // Throws OutputStopped once the stream has failed.
    virtual void Write(const Record& record, const Survey::Reduced& reduced) = 0;
    // Throws OutputStopped, or XlsxError.
    virtual void Close() = 0;
    // As RecordWriter::Messages: a workbook keeps the run's messages.
    virtual DiagnosticsListener* Messages() { return nullptr; }
};

// The subtype character of the type code of line `line` (1-based) of the
// file being read; none when the line cannot be read again.
using SubtypeSource = std::function<std::optional<char>(int line)>;

class CoordinateWriter final : public RecordWriter {
public:
    CoordinateWriter(std::unique_ptr<PointWriter> out, Diagnostics& diagnostics, bool backsight);
    ~CoordinateWriter() override;
    CoordinateWriter(const CoordinateWriter&) = delete;
    CoordinateWriter& operator=(const CoordinateWriter&) = delete;

    // Set before the first record.
    void ReadSubtypesWith(SubtypeSource source) { subtypes_ = std::move(source); }

    void Write(const Record& record) override;
    void EndFile() override;
    void Close() override;
    DiagnosticsListener* Messages() override { return out_->Messages(); }

private:
    class Stream;
    std::unique_ptr<PointWriter> out_;
    std::unique_ptr<Stream> stream_;
    SubtypeSource subtypes_;
};

// Decimal degrees as D°MM'SS" rounded to the second, '-' before a negative
// angle: how messages show an orientation and a residual.
std::string WholeSecondsText(double degrees);
// An orientation ω in [0, 360) the same way: what rounds to the full circle
// is shown as 0°00'00", the direction it is, never as 360°00'00".
std::string OrientationText(double omega);

}  // namespace ReferenceHost
