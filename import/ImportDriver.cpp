#include "import/ImportDriver.h"

#include <vector>

#include "parser/RecordParser.h"
#include "platform/AnsiText.h"
#include "platform/TextFile.h"
#include "resources/LoadResourceString.h"

namespace {

constexpr float kComplete = 100.0f;

void ReportMessage(Guarded::ImportTarget target, std::uint32_t id) {
    std::wstring message;
    LoadResourceString(id, message);  // a missing text is reported as empty
    target.ReportError(message.c_str());
}

// Every line of the file, each turned into UTF-16 as soon as it is read,
// straight into its place in the list.
std::vector<std::wstring> ReadLines(Platform::TextFileReader& file) {
    const Platform::AnsiDecoder decoder;
    std::vector<std::wstring> lines;
    std::string_view bytes;
    while (file.ReadLine(bytes)) decoder.Decode(bytes.data(), lines.emplace_back());
    return lines;
}

// The file, read and parsed; the parser's host objects are released and the
// file closed when this returns or throws.
void ReadFile(const std::wstring& path, Guarded::ImportTarget target,
              const std::int32_t& codeStartPosition, Guarded::ReleaseFailure& releaseFailure) {
    Platform::TextFileReader file(path);
    if (!file.IsOpen()) {
        ReportMessage(target, IDS_FILE_OPEN_ERROR);
        return;
    }
    const std::vector<std::wstring> lines = ReadLines(file);

    CRecordParser parser(target, codeStartPosition, &releaseFailure);
    const std::uint64_t count = lines.size();
    for (std::uint64_t i = 0; i < count; ++i) {
        target.SetCurrentLine(static_cast<int>(i));
        parser.ParseLine(lines[i]);
        // Both whole numbers go to single precision before the division, as
        // the host has always been told.
        const float progress = static_cast<float>(100 * (i + 1)) / static_cast<float>(count);
        target.SetProgress(progress);
    }
    target.SetProgress(kComplete);

    if (!parser.IsRecognized()) {
        target.SetCurrentLine(-1);
        ReportMessage(target, IDS_UNKNOWN_FORMAT);
    }
}

}  // namespace

void ImportFiles(Guarded::FileEnumerator files, Guarded::ImportTarget target,
                 const std::int32_t& codeStartPosition) {
    files.Reset();
    while (files.HasCurrent()) {
        const std::wstring path = files.GetCurrent();
        ImportFile(path, target, codeStartPosition);
        files.MoveNext();
    }
}

void ImportFile(const std::wstring& path, Guarded::ImportTarget target,
                const std::int32_t& codeStartPosition) {
    target.BeginFile(path.c_str());
    // A host's Release that threw during the clean-up leaves the import only
    // once every other object is released and the file is closed.
    Guarded::ReleaseFailure releaseFailure;
    ReadFile(path, target, codeStartPosition, releaseFailure);
    releaseFailure.ThrowIfAny();
}
