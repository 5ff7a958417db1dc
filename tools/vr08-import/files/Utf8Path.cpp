#include "tools/vr08-import/files/Utf8Path.h"

#include <algorithm>

#include "platform/AnsiText.h"
#include "platform/Utf8.h"

namespace ReferenceHost {
namespace {

// A byte that is not part of valid UTF-8 is held as U+DC80..U+DCFF.
bool IsUtf8(std::string_view part) {
    const std::wstring wide = Platform::WidePathOf(part);
    return std::none_of(wide.begin(), wide.end(),
                        [](wchar_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; });
}

}  // namespace

std::string Utf8Path(std::string_view path) {
    if (IsUtf8(path)) return std::string(path);
    const Platform::AnsiDecoder decoder;
    std::string printed;
    std::wstring decoded;
    while (true) {
        const std::size_t end = path.find('/');
        const std::string_view part = path.substr(0, end);
        if (IsUtf8(part)) {
            printed += part;
        } else {
            decoder.Decode(std::string(part), decoded);
            printed += Platform::ToUtf8(decoded);
        }
        if (end == std::string_view::npos) return printed;
        printed += '/';
        path.remove_prefix(end + 1);
    }
}

}  // namespace ReferenceHost
