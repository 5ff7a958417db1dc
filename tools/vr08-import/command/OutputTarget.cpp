#include "tools/vr08-import/command/OutputTarget.h"

#include <algorithm>

#include "platform/AnsiText.h"
#include "platform/Config.h"
#include "platform/Utf8.h"
#include "tools/vr08-import/files/FileProblem.h"
#include "tools/vr08-import/files/Utf8Path.h"
#include "tools/vr08-import/inspect/LineFields.h"
#include "tools/vr08-import/inspect/ReadingHints.h"
#include "tools/vr08-import/inspect/TextBytes.h"
#include "tools/vr08-import/module/LoadedModule.h"
#include "tools/vr08-import/module/ModuleFailure.h"
#include "tools/vr08-import/module/ModuleMessages.h"
#include "tools/vr08-import/output/RecordText.h"
#include "tools/vr08-import/system/System.h"

namespace ReferenceHost {
namespace {

std::string Utf8(const wchar_t* text) { return text ? Platform::ToUtf8(text) : std::string(); }

// Into `kept`, which holds it until the record has been written; whether
// JSON may take it as it is.
bool Keep(LineBuffer& kept, const wchar_t* text) {
    kept.clear();
    return !text || AppendRecordText(kept, text);
}

// Assigned whole, so that setting a text to none is a store, not a test.
constexpr std::optional<std::string_view> kNoText;

// A file from this size on takes the module long enough to read before its
// first line that the progress bar says so.
constexpr std::uintmax_t kLargeFile = std::uintmax_t{4} << 20;

std::string Printed(std::string path) {
    // On Windows '\' parts folders; elsewhere it may be part of a name.
    if (VR08_WINDOWS) std::replace(path.begin(), path.end(), '\\', '/');
    return Utf8Path(path);
}

}  // namespace

std::string PrintedPath(const wchar_t* path) { return Printed(FromModulePath(path)); }

void OutputTarget::PrintAs(std::wstring modulePath, const std::string& printed) {
    printedAs_[std::move(modulePath)] = Printed(printed);
}

std::string OutputTarget::PrintedName(const std::wstring& modulePath) const {
    const auto printed = printedAs_.find(modulePath);
    return printed != printedAs_.end() ? printed->second : PrintedPath(modulePath.c_str());
}

OutputTarget::OutputTarget(RecordWriter& writer, Diagnostics& diagnostics)
    : writer_(writer), diagnostics_(diagnostics), factory_(MakeConverterFactory(*this)) {}

// A new reference for the module, which releases it.
Plugin::IConverterFactory* OutputTarget::GetConverterFactory() {
    return Plugin::RefPtr<Plugin::IConverterFactory>::AddRef(factory_.Get()).Detach();
}

void OutputTarget::BeginFile(const wchar_t* path) {
    FinishFile();
    modulePath_ = path ? path : L"";
    file_ = PrintedName(modulePath_);
    fileChanged_ = true;
    line_.reset();
    hasLastStation_ = false;
    lastStationPlain_ = false;
    hasLastStationPoint_ = false;
    counts_ = FileCounts{};
    marked_ = false;
    bytes_.reset();
    identity_.reset();
    changeTime_.reset();
    source_.NextFile();
    withoutRecord_.BeginFile(*file_);
    codePosition_.BeginFile();
    fileFailed_ = false;
    if (const auto note = notes_.find(modulePath_); note != notes_.end()) {
        diagnostics_.FileNote(*file_, note->second.text);
        for (const ReplacedCharacters& line : note->second.replaced)
            diagnostics_.LineAltered(*file_, line.line, line.message);
    }
    LookAtBytes();
}

void OutputTarget::LookAtBytes() {
    const std::filesystem::path path = PathOf(FromModulePath(modulePath_.c_str()));
    std::error_code error;
    const bool large = std::filesystem::is_regular_file(path, error) &&
                       std::filesystem::file_size(path, error) >= kLargeFile && !error;
    if (large) diagnostics_.Reading(*file_);
    changeTime_ = ChangeTimeOf(FromModulePath(modulePath_.c_str()));
    const std::optional<TextBytesFindings> found = surveyed_.Survey(path);
    bytes_ = found;
    if (found) identity_ = IdentityOf(FromModulePath(modulePath_.c_str()));
    if (!found) return;
    const std::vector<std::string> hints =
        ReadingHints(*found, *file_, Platform::ThreadAnsiCodePage());
    for (const std::string& hint : hints) diagnostics_.FileNote(*file_, hint);
    // What follows such a byte is lost to the records, though no line says so.
    for (const TextNotRead& cut : TextNotReadOf(*found))
        diagnostics_.NotRead(*file_, cut.line, cut.lines, cut.message);
    // The messages wiped the bar.
    if (large && !hints.empty()) diagnostics_.Reading(*file_);
}

void OutputTarget::SetCurrentLine(int line) {
    // The module gives a line's record before it moves on: written now, it
    // comes before any message about the lines after it. Either way it is
    // checked before the lines after it are read again.
    if (recordOpen_) {
        if (line >= 0 && line_ == line + 1)
            CheckRecord();
        else
            FinishOpenRecord();
    }
    withoutRecord_.OnLine(line < 0 ? LinesWithoutRecord::kNoLine : line);
    if (line < 0) {
        line_.reset();
        return;
    }
    line_ = line + 1;
    counts_.lines = std::max(counts_.lines, line + 1);
}

void OutputTarget::ReportError(const wchar_t* message) {
    const std::string text = Utf8(message);
    // No line is a record as far as the module read: memory, said once the
    // file ends, is why.
    if (SaysNoRecord(text) && ReadingStoppedShort()) return;
    ++counts_.errors;
    if (counts_.notImported.empty()) counts_.notImported = WhyNotImported(text);
    diagnostics_.ModuleError(file_.value_or(""), line_, WithReason(message));
}

bool OutputTarget::ReadingStoppedShort() const {
    if (!bytes_ || fileFailed_ || static_cast<std::uint64_t>(counts_.lines) >= bytes_->lines)
        return false;
    std::error_code error;
    const std::uintmax_t size =
        std::filesystem::file_size(PathOf(FromModulePath(modulePath_.c_str())), error);
    return !error && size == bytes_->size;
}

std::optional<FileShape> OutputTarget::Shape() const {
    const LineIndex& index = surveyed_.Index();
    // An index that memory did not hold to the end tells too little.
    if (!bytes_ || index.Lines() != bytes_->lines) return std::nullopt;
    return FileShape{bytes_->size, index.Lines(), index.TextSize(), index.Longest()};
}

void OutputTarget::TellReadingStopped() {
    const std::uint64_t lines = bytes_->lines;
    const auto first = static_cast<std::uint64_t>(counts_.lines) + 1;
    std::string reason = OutOfMemoryReason(Shape());
    reason += "; the module's reading stopped at line " + std::to_string(first) + " of " +
              std::to_string(lines) +
              (first == lines ? ", which was not imported"
                              : ": lines " + std::to_string(first) + " to " +
                                    std::to_string(lines) + " were not imported");
    ++counts_.errors;
    counts_.notImported = "memory";
    diagnostics_.ModuleError(*file_, std::nullopt, reason);
}

std::string OutputTarget::WithReason(const wchar_t* message) {
    std::optional<std::string> reason;
    if (file_ && !line_ && counts_.lines == 0)
        reason = WhyFileDoesNotOpen(PathOf(FromModulePath(modulePath_.c_str())));
    std::optional<std::string> noRecord;
    if (bytes_) noRecord = WhyNoLineIsARecord(*bytes_, surveyed_.Index().OnlyBlanks());
    return Glossed(Utf8(message), reason, noRecord);
}

void OutputTarget::SetProgress(float percent) {
    // Called once a line, and mostly where no bar is drawn: standard error is
    // no terminal, or the output goes to the same one.
    if (!diagnostics_.ShowsProgress()) return;
    static const std::string none;
    diagnostics_.Progress(file_ ? *file_ : none, percent);
}

// A text is set whole, and the record's plainness taken with it, with no
// test of what either was.
void OutputTarget::SetCode(const wchar_t* code) {
    Record& record = CurrentRecord();
    const bool plain = Keep(code_, code);
    record.code = std::optional<std::string_view>(code_);
    record.plainTexts = record.plainTexts & plain;
}

void OutputTarget::SetDate(const wchar_t* date) {
    Record& record = CurrentRecord();
    const bool plain = Keep(date_, date);
    record.date = std::optional<std::string_view>(date_);
    record.plainTexts = record.plainTexts & plain;
}

void OutputTarget::Refused(std::string_view converter, int kind, const wchar_t* text) {
    ++counts_.refused;
    std::optional<ValueSource> source;
    if (recordOpen_ && record_.kind && line_)
        source = source_.Find(*line_ - 1, *record_.kind, record_.values.size() + refused_);
    ++refused_;
    // Into the same buffer each time: on some files half the texts are refused.
    refusedText_.clear();
    if (text) Platform::AppendUtf8(refusedText_, text);
    diagnostics_.Refused(file_.value_or(""), line_, converter, kind, refusedText_, source);
}

void OutputTarget::BeginRecord(DeliveredKind kind, const wchar_t* name) {
    if (recordOpen_) FinishOpenRecord();
    withoutRecord_.OnRecord();
    const bool station = kind == DeliveredKind::Station;
    ++(station ? counts_.stations : counts_.observations);
    anyRecord_ = true;
    // Each part of the record is set here, none cleared first.
    TakeFileName();
    record_.line = line_;
    record_.kind = kind;
    record_.values.clear();
    record_.date = kNoText;
    record_.code = kNoText;
    recordOpen_ = true;
    // A record the module sent before it set any line has no line to check.
    checkPending_ = line_.has_value();
    refused_ = 0;
    // A station's name is kept on as the station of the observations after it.
    LineBuffer& kept = station ? lastStation_ : name_;
    const bool plainName = Keep(kept, name);
    record_.name = kept;
    // The point as the survey found it: a record of a file that changed
    // since takes none of the new bytes.
    bool plainPoint = true;
    record_.point = kNoText;
    if (line_) {
        const auto line = static_cast<std::size_t>(*line_ - 1);
        if (const std::optional<std::string_view> point = surveyed_.Index().Point(line)) {
            point_.assign(*point);
            record_.point = std::optional<std::string_view>(point_);
        } else if (line < surveyed_.Index().Lines()) {
            LongPoint(*line_ - 1);
        }
        if (record_.point) plainPoint = IsPlainAscii(point_);
    }
    bool plain = plainName && plainPoint;
    record_.station = kNoText;
    record_.stationPoint = kNoText;
    if (station) {
        hasLastStation_ = true;
        // What the observations after it carry: its name and its point.
        lastStationPlain_ = plainName && plainPoint;
        hasLastStationPoint_ = record_.point.has_value();
        if (hasLastStationPoint_) lastStationPoint_.assign(point_);
    } else if (hasLastStation_) {
        record_.station = lastStation_;
        if (hasLastStationPoint_) record_.stationPoint = lastStationPoint_;
        plain = plain && lastStationPlain_;
    }
    record_.plainTexts = plain;
}

// A point too long for the survey to keep, read again from its line.
void OutputTarget::LongPoint(int line) {
    const std::optional<std::string> point = source_.Point(line);
    if (!point) return;
    point_.assign(*point);
    record_.point = std::optional<std::string_view>(point_);
}

void OutputTarget::OpenRecord() {
    TakeFileName();
    record_.line = line_;
    record_.kind.reset();
    record_.name = {};
    record_.point.reset();
    record_.station.reset();
    record_.stationPoint.reset();
    record_.values.clear();
    record_.date.reset();
    record_.code.reset();
    record_.plainTexts = true;
    recordOpen_ = true;
    checkPending_ = false;  // a record of no kind
}

// The file's name is copied once per file, into the text the last record
// left.
void OutputTarget::TakeFileNameNow() {
    if (file_)
        record_.file.assign(*file_);
    else
        record_.file.clear();
    record_.fileMark = ++fileMarks_;
    fileChanged_ = false;
}

void OutputTarget::AddValueSlowly(Operation operation, double value) {
    if (std::exchange(marked_, false) && value != markedReading_)
        return AddMarkedValue(operation, value);
    CurrentRecord().values.Add(operation, value);
}

// The module divides a millimetre record's distances by 1000 after the
// converter read them, and hands on the others as read: a value that arrives
// as the reading divided so came from a record in millimetres. Its field is
// found as a refused text's is: the n-th text converted in the record.
void OutputTarget::AddMarkedValue(Operation operation, double value) {
    if (value == markedReading_ / 1000.0 && recordOpen_ && record_.kind && line_) {
        const std::optional<ValueSource> source =
            source_.Find(*line_ - 1, *record_.kind, record_.values.size() + refused_);
        if (source && source->operation == operation)
            diagnostics_.MarkLikeThousands(file_.value_or(""), *line_, *source, markedReading_);
    }
    CurrentRecord().values.Add(operation, value);
}

void OutputTarget::CheckRecord() {
    if (!recordOpen_ || !checkPending_) return;
    checkPending_ = false;
    attributes_.Check(record_.file, *record_.line - 1, record_.date, record_.code.has_value());
}

void OutputTarget::CheckAndFinishRecord() {
    CheckRecord();
    recordOpen_ = false;
    writer_.Write(record_);
}

void OutputTarget::FinishFile() {
    FinishRecord();
    writer_.EndFile();
    if (!file_) return;
    if (ReadingStoppedShort()) TellReadingStopped();
    TellIfChanged();
    withoutRecord_.EndFile();
    // In a file read in the wrong encoding the letters themselves shift the
    // positions: the warning about the encoding says what helps.
    const std::optional<std::string> cut = codePosition_.EndFile();
    if (cut && (!bytes_ || bytes_->encoding == TextEncoding::CodePage))
        diagnostics_.FileWarning(*file_, *cut);
    counts_.withoutRecord = withoutRecord_.Count();
    counts_.blank = withoutRecord_.Blank();
    counts_.likeRecords = withoutRecord_.LikeRecords();
    counts_.notReadAgain = withoutRecord_.NotReadAgain();
    if (counts_.stations + counts_.observations > 0) counts_.notImported = {};
    diagnostics_.Summary(*file_, counts_);
    file_.reset();
    fileChanged_ = true;
    surveyed_.Forget();
}

void OutputTarget::TellIfChanged() {
    if (!bytes_) return;
    const std::string path = FromModulePath(modulePath_.c_str());
    if (!surveyed_.Changed() && IdentityOf(path) == identity_ && ChangeTimeOf(path) == changeTime_)
        return;
    diagnostics_.FileChanged(*file_);
}

void OutputTarget::Finish() { FinishFile(); }

std::optional<char> OutputTarget::SubtypeAt(int line) {
    if (line < 1) return std::nullopt;
    const std::optional<std::string_view> text = surveyed_.Line(static_cast<std::size_t>(line - 1));
    return text ? SubtypeCharacter(*text) : std::nullopt;
}

// The module may have failed before it began the file.
void OutputTarget::FileFailed(const std::wstring& modulePath, const FailureText& describe,
                              bool outOfMemory) {
    if (!file_ || modulePath_ != modulePath) BeginFile(modulePath.c_str());
    fileFailed_ = true;
    withoutRecord_.GiveUpLine();
    ++counts_.errors;
    counts_.notImported = outOfMemory ? "memory" : "failure";
    diagnostics_.ModuleError(*file_, std::nullopt, describe(Shape()));
    FinishFile();
}

}  // namespace ReferenceHost
