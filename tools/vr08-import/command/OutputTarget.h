#pragma once
// The import target: gathers what the module sends into records, hands each
// finished record to the writer, and tells the diagnostics about errors,
// refused texts, progress and each file's totals. A module error that comes
// before any line of a file is read gets the program's own reason added when
// the file does not open for the program either. A record is finished when
// the module moves to another line, the next one begins, the next file
// begins, or the import ends.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fieldfile/Operations.h"
#include "host/ImportTarget.h"
#include "host/RefPtr.h"
#include "tools/vr08-import/files/UnicodeText.h"
#include "tools/vr08-import/inspect/AttributeChecks.h"
#include "tools/vr08-import/inspect/AttributeField.h"
#include "tools/vr08-import/inspect/CodePosition.h"
#include "tools/vr08-import/inspect/LinesWithoutRecord.h"
#include "tools/vr08-import/inspect/RefusalSource.h"
#include "tools/vr08-import/inspect/SurveyedFile.h"
#include "tools/vr08-import/inspect/TextBytes.h"
#include "tools/vr08-import/module/ModuleFailure.h"
#include "tools/vr08-import/module/ReferenceConverters.h"
#include "tools/vr08-import/output/Diagnostics.h"
#include "tools/vr08-import/output/LineBuffer.h"
#include "tools/vr08-import/output/Record.h"
#include "tools/vr08-import/output/RecordWriter.h"
#include "tools/vr08-import/system/FileIdentity.h"

namespace ReferenceHost {

class OutputTarget final : public Plugin::IImportTarget, private RefusalSink {
public:
    OutputTarget(RecordWriter& writer, Diagnostics& diagnostics);
    ~OutputTarget() = default;
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Writes the last record and the last file's summary.
    void Finish();
    // Whether any file gave a station or an observation.
    bool AnyRecord() const noexcept { return anyRecord_; }
    // The subtype character (the type code's second) of line `line` (1-based)
    // of the file being read, read again from the file; none when the line
    // holds no type code or cannot be read. For the records as they are
    // written: their file is still the one read.
    std::optional<char> SubtypeAt(int line);
    // The module gave up on the file it was handed as `modulePath`: says why
    // (`describe` given what the file holds, as the survey found it, where
    // known), counts it as the file's error and ends the file.
    using FailureText = std::function<std::string(const std::optional<FileShape>&)>;
    void FileFailed(const std::wstring& modulePath, const FailureText& describe, bool outOfMemory);
    // Prints `printed` for a file the module is handed as `modulePath`.
    void PrintAs(std::wstring modulePath, const std::string& printed);
    // The name the file handed as `modulePath` is printed under.
    std::string PrintedName(const std::wstring& modulePath) const;
    // The module's code start position (1-based), where known.
    void CodeStartsAt(std::optional<int> position) noexcept {
        attributes_.CodeStartsAt(position);
        codePosition_.CodeStartsAt(position);
    }
    // Says `note` of the file handed as `modulePath` when the module begins
    // it, and after it the lines whose characters were written as "?".
    void NoteOnBegin(std::wstring modulePath, std::string note,
                     std::vector<ReplacedCharacters> replaced = {}) {
        notes_[std::move(modulePath)] = Note{std::move(note), std::move(replaced)};
    }

    Plugin::IConverterFactory* GetConverterFactory() override;
    void BeginFile(const wchar_t* path) override;
    void SetCurrentLine(int line) override;
    void ReportError(const wchar_t* message) override;
    void SetProgress(float percent) override;
    void SetPointValueA(double value) override { AddValue(Operation::PointValueA, value); }
    void SetPointValueB(double value) override { AddValue(Operation::PointValueB, value); }
    void SetPointValueC(double value) override { AddValue(Operation::PointValueC, value); }
    void SetCode(const wchar_t* code) override;
    void BeginStation(const wchar_t* name) override { BeginRecord(DeliveredKind::Station, name); }
    void SetDate(const wchar_t* date) override;
    void SetStationValue(double value) override { AddValue(Operation::StationValue, value); }
    void BeginObservation(const wchar_t* name) override {
        BeginRecord(DeliveredKind::Observation, name);
    }
    void SetAngleB(double value) override { AddValue(Operation::AngleB, value); }
    void SetAngleA(double value) override { AddValue(Operation::AngleA, value); }
    void SetObservationValue(double value) override {
        AddValue(Operation::ObservationValue, value);
    }
    void SetDistanceA(double value) override { AddValue(Operation::DistanceA, value); }
    void SetDistanceC(double value) override { AddValue(Operation::DistanceC, value); }
    void SetDistanceB(double value) override { AddValue(Operation::DistanceB, value); }

private:
    void Refused(std::string_view converter, int kind, const wchar_t* text) override;
    // The next value is the distance read so, or that divided by 1000 where
    // the record is in millimetres.
    void ReadMarkLikeThousands(double reading) override {
        marked_ = true;
        markedReading_ = reading;
    }
    bool HearsMarksLikeThousands() const override { return true; }

    void BeginRecord(DeliveredKind kind, const wchar_t* name);
    // Whatever arrives outside a record still shows, in a record of no kind.
    Record& CurrentRecord() {
        if (!recordOpen_) OpenRecord();
        return record_;
    }
    [[gnu::noinline]] void LongPoint(int line);
    // Out of line, so that the calls that find a record open save no registers.
    [[gnu::noinline]] void OpenRecord();
    void TakeFileName() {
        if (fileChanged_) [[unlikely]]
            TakeFileNameNow();
    }
    [[gnu::noinline]] void TakeFileNameNow();
    // Inline, four values or more a line: into an open record it is a few
    // stores; a value outside any record opens one first, and one whose text
    // was marked is looked at first.
    void AddValue(Operation operation, double value) {
        if (!recordOpen_) [[unlikely]]
            return AddValueSlowly(operation, value);
        if (marked_) [[unlikely]] {
            marked_ = false;
            if (value != markedReading_) [[unlikely]]
                return AddMarkedValue(operation, value);
        }
        record_.values.Add(operation, value);
    }
    [[gnu::noinline]] void AddValueSlowly(Operation operation, double value);
    // A value whose text was marked that arrived otherwise than read: said
    // where it came from a record in millimetres.
    [[gnu::noinline]] void AddMarkedValue(Operation operation, double value);
    void FinishRecord() {
        if (recordOpen_) FinishOpenRecord();
    }
    // Checks and writes the open record. A date that is surely right, as on
    // most records, settles the check here; anything else is handed on
    // whole, so that the common way needs no frame.
    [[gnu::noinline]] void FinishOpenRecord() {
        if (record_.code && codePosition_.Wants() && record_.line) [[unlikely]]
            codePosition_.Look(*record_.line - 1);
        if (checkPending_) {
            if (!record_.date || LookAtDate(*record_.date) != DateLook::Date)
                return CheckAndFinishRecord();
            checkPending_ = false;
        }
        recordOpen_ = false;
        writer_.Write(record_);
    }
    [[gnu::noinline]] void CheckAndFinishRecord();
    // Warns of what the open record's attribute field lost, once a record.
    void CheckRecord();
    void FinishFile();
    // Says what the file's bytes hold that the module will read otherwise
    // than the user expects, before it reads them.
    void LookAtBytes();
    // The module's message, with the program's own reason when the file does
    // not open for it either.
    std::string WithReason(const wchar_t* message);
    // The module read fewer lines of the file than it holds, the file unchanged
    // since its bytes were looked at: the module's line reader stops so when
    // memory runs out, and the module says nothing of it.
    bool ReadingStoppedShort() const;
    // Says that memory ran out at the first line the module did not read.
    void TellReadingStopped();
    // What the survey found the file to hold, where it could.
    std::optional<FileShape> Shape() const;
    // Says, once, that the file is not the one surveyed any more.
    void TellIfChanged();

    RecordWriter& writer_;
    Diagnostics& diagnostics_;
    Plugin::RefPtr<Plugin::IConverterFactory> factory_;

    std::optional<std::string> file_;  // as printed
    bool fileChanged_ = true;          // since record_ took its name
    std::uint64_t fileMarks_ = 0;      // record_.fileMark given so far
    std::wstring modulePath_;          // as the module named it
    std::map<std::wstring, std::string> printedAs_;
    struct Note {
        std::string text;
        std::vector<ReplacedCharacters> replaced;
    };
    std::map<std::wstring, Note> notes_;
    // The module gave up on the file with an exception, which was said.
    bool fileFailed_ = false;
    std::optional<int> line_;  // 1-based
    FileCounts counts_;
    bool anyRecord_ = false;
    // What the file's bytes showed before the module read it, and which
    // file it was.
    std::optional<TextBytesFindings> bytes_;
    std::optional<FileIdentity> identity_;
    // Taken before the survey: a file rewritten while it was surveyed shows.
    std::optional<std::int64_t> changeTime_;
    SurveyedFile surveyed_;
    // The record being gathered, and the texts it views: each keeps its
    // memory from record to record, so that a record costs no allocation.
    Record record_;
    LineBuffer name_;  // an observation's; a station's is lastStation_
    LineBuffer point_;
    LineBuffer date_;
    LineBuffer code_;
    bool recordOpen_ = false;
    bool checkPending_ = false;  // the open record's attribute check is to come
    // Texts the record's converters refused so far: with its values, the
    // texts converted in it.
    std::size_t refused_ = 0;
    std::string refusedText_;  // the last one, UTF-8
    // The distance converter read a text whose mark could part thousands,
    // as this, and the module has not yet handed on the value.
    bool marked_ = false;
    double markedReading_ = 0.0;
    RefusalSource source_{surveyed_};
    // The name of the file's last station so far, if any.
    LineBuffer lastStation_;
    bool hasLastStation_ = false;
    bool lastStationPlain_ = false;  // its name needs no escaping in JSON
    // Its point, where its line gave one.
    LineBuffer lastStationPoint_;
    bool hasLastStationPoint_ = false;
    LinesWithoutRecord withoutRecord_{diagnostics_, source_};
    AttributeChecks attributes_{diagnostics_, source_};
    CodePositionCheck codePosition_{source_};
};

// A path as printed: UTF-8, with '/' between folders on every platform.
std::string PrintedPath(const wchar_t* path);

}  // namespace ReferenceHost
