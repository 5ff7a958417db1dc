#include "import/ImportDriver.h"

#include <vector>

#include "parser/RecordParser.h"
#include "platform/AnsiText.h"
#include "platform/ExceptionBridge.h"
#include "platform/TextFile.h"
#include "resources/LoadResourceString.h"

namespace {

constexpr float kComplete = 100.0f;

void ReportMessage(Plugin::IImportTarget& target, std::uint32_t id) {
    std::wstring message;
    LoadResourceString(id, message);  // a missing text is reported as empty
    Platform::CallOut([&] { target.ReportError(message.c_str()); });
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

}  // namespace

void ImportFiles(Plugin::IFileEnumerator& files, Plugin::IImportTarget& target,
                 const std::int32_t& codeStartPosition) {
    Platform::CallOut([&] { files.Reset(); });
    while (Platform::CallOut([&] { return files.HasCurrent(); })) {
        const std::wstring path = Platform::CallOut([&] { return files.GetCurrent(); });
        ImportFile(path, target, codeStartPosition);
        Platform::CallOut([&] { files.MoveNext(); });
    }
}

void ImportFile(const std::wstring& path, Plugin::IImportTarget& target,
                const std::int32_t& codeStartPosition) {
    Platform::CallOut([&] { target.BeginFile(path.c_str()); });

    Platform::TextFileReader file(path);
    if (!file.IsOpen()) {
        ReportMessage(target, IDS_FILE_OPEN_ERROR);
        return;
    }
    const std::vector<std::wstring> lines = ReadLines(file);

    CRecordParser parser(&target, codeStartPosition);
    const std::uint64_t count = lines.size();
    for (std::uint64_t i = 0; i < count; ++i) {
        Platform::CallOut([&] { target.SetCurrentLine(static_cast<int>(i)); });
        parser.ParseLine(lines[i]);
        // Both whole numbers go to single precision before the division, as
        // the host has always been told.
        const float progress = static_cast<float>(100 * (i + 1)) / static_cast<float>(count);
        Platform::CallOut([&] { target.SetProgress(progress); });
    }
    Platform::CallOut([&] { target.SetProgress(kComplete); });

    if (!parser.IsRecognized()) {
        Platform::CallOut([&] { target.SetCurrentLine(-1); });
        ReportMessage(target, IDS_UNKNOWN_FORMAT);
    }
}
