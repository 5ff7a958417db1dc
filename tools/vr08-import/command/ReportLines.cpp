/*
 * Walks the file once with a running line number and fills one slot for each number asked for. The
 * numbers must ascend: one that is already passed never equals the count again and would hold up
 * those after it.
 */
#include "tools/vr08-import/command/ReportLines.h"

#include <fstream>

#include "platform/AnsiText.h"
#include "platform/Utf8.h"

namespace ReferenceHost {

std::vector<std::string> ReadLineTexts(const std::filesystem::path& path,
                                       const std::vector<int>& lines) {
    std::vector<std::string> texts(lines.size());
    std::ifstream file(path, std::ios::binary);
    const Platform::AnsiDecoder decoder;
    std::string bytes;
    std::wstring wide;
    std::size_t next = 0;
    for (int line = 1; next < lines.size() && std::getline(file, bytes); ++line) {
        if (lines[next] != line) continue;
        if (const std::size_t end = bytes.find('\x1A'); end != std::string::npos) {
            bytes.resize(end);
            // With eofbit set the next getline fails, so the pass ends once this line's text is
            // stored.
            file.setstate(std::ios::eofbit);
        }
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        // The decoder stops at a zero byte, as the module's reading does.
        try {
            decoder.Decode(bytes, wide);
            texts[next] = Platform::ToUtf8(wide);
        } catch (...) {
            // A line that cannot be decoded leaves its own slot empty.
            texts[next].clear();
        }
        while (next < lines.size() && lines[next] == line) ++next;
    }
    return texts;
}

}  // namespace ReferenceHost
