#include "tools/vr08-import/files/Utf8Path.h"

#include <algorithm>

#include "platform/AnsiText.h"
#include "platform/Config.h"
#include "platform/Utf8.h"
#include "tools/vr08-import/system/StoredName.h"

namespace ReferenceHost {
namespace {

// A byte that is not part of valid UTF-8 is held as U+DC80..U+DCFF.
bool IsUtf8(std::string_view part) {
    const std::wstring wide = Platform::WidePathOf(part);
    return std::none_of(wide.begin(), wide.end(),
                        [](wchar_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; });
}

}  // namespace

std::string Utf8Path(std::string_view given) {
    // A name Wine shows with U+FFFD is printed from its stored bytes, as the
    // Linux build prints it.
    std::string path(given);
    if (const std::optional<std::string> stored = StoredName(path)) {
        const std::size_t cut = path.find_last_of(VR08_WINDOWS ? "/\\" : "/");
        path.replace(cut == std::string::npos ? 0 : cut + 1, std::string::npos, *stored);
    }
    if (IsUtf8(path)) return path;
    const Platform::AnsiDecoder decoder;
    std::string_view rest = path;
    std::string printed;
    std::wstring decoded;
    while (true) {
        const std::size_t end = rest.find('/');
        const std::string_view part = rest.substr(0, end);
        if (IsUtf8(part)) {
            printed += part;
        } else {
            decoder.Decode(std::string(part), decoded);
            printed += Platform::ToUtf8(decoded);
        }
        if (end == std::string_view::npos) return printed;
        printed += '/';
        rest.remove_prefix(end + 1);
    }
}

}  // namespace ReferenceHost
