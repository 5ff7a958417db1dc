#include "tools/vr08-import/inspect/LongestLine.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

namespace ReferenceHost {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;

}  // namespace

std::optional<LineLengths> LongestLine(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::unique_ptr<char[]> block = std::make_unique<char[]>(kBlockSize);
    LineLengths lengths;
    std::uintmax_t current = 0;
    bool ended = false;
    while (!ended && file) {
        file.read(block.get(), kBlockSize);
        auto size = static_cast<std::size_t>(file.gcount());
        if (const void* mark = std::memchr(block.get(), '\x1a', size)) {
            size = static_cast<std::size_t>(static_cast<const char*>(mark) - block.get());
            ended = true;
        }
        const char* at = block.get();
        const char* const end = at + size;
        while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
            const char* feed = static_cast<const char*>(found);
            const std::uintmax_t length = current + static_cast<std::uintmax_t>(feed - at);
            lengths.longest = std::max(lengths.longest, length);
            // A CR LF reads as LF (one whose CR ends the block before is
            // counted as text: the count is for an estimate).
            lengths.text += length - (feed > block.get() && feed[-1] == '\r' ? 1 : 0);
            ++lengths.lines;
            current = 0;
            at = feed + 1;
        }
        current += static_cast<std::uintmax_t>(end - at);
    }
    // A last line without its LF is a line too.
    if (current > 0) {
        lengths.longest = std::max(lengths.longest, current);
        lengths.text += current;
        ++lengths.lines;
    }
    return lengths;
}

}  // namespace ReferenceHost
