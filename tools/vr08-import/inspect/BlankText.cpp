/*
 * Reads a file in 16 KiB binary blocks and stops at the first byte that settles whether its text
 * is all blanks.
 */
#include "tools/vr08-import/inspect/BlankText.h"

#include <fstream>

namespace ReferenceHost {
namespace {

constexpr char kEndOfText = '\x1a';

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool HoldsOnlyBlanks(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    char block[1 << 14];
    for (;;) {
        file.read(block, sizeof block);
        const std::streamsize got = file.gcount();
        for (std::streamsize i = 0; i < got; ++i) {
            if (block[i] == kEndOfText) return true;
            if (!IsBlank(block[i])) return false;
        }
        // A short read at the end sets eofbit; a read error does not, and answers false.
        if (!file) return file.eof();
    }
}

}  // namespace ReferenceHost
