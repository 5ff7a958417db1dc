#pragma once
// Signs that a field file is not in a single-byte code page: the module reads
// every file in one, so a file in UTF-8 or UTF-16 gives garbled names or no
// record at all, and the user needs to be told which encoding was found.

#include <cstddef>
#include <string_view>

namespace ReferenceHost {

enum class TextEncoding {
    CodePage,    // nothing says otherwise
    Utf8,        // valid UTF-8 holding characters of more than one byte
    Utf8Bom,     // begins with the UTF-8 byte-order mark
    Utf16Le,     // zero bytes after letters
    Utf16Be,     // zero bytes before letters
    Utf16LeBom,  // begins with FF FE
    Utf16BeBom,  // begins with FE FF
};

// UTF-16 or a byte-order mark, told from the first bytes of a file (a few
// kilobytes are plenty); CodePage when they show neither.
TextEncoding EncodingOfStart(std::string_view start);

// Whether bytes fed piece by piece, cut anywhere, are valid UTF-8 holding at
// least one character of more than one byte. Stops looking at the first
// invalid byte; a run of ASCII costs a test per eight bytes.
class Utf8Check {
public:
    void Feed(const unsigned char* bytes, std::size_t size);
    // Nothing fed from now on can make the bytes valid.
    bool Refuted() const noexcept { return invalid_; }
    // At the end of the bytes: valid UTF-8 with a multi-byte character.
    bool IsMultiByteUtf8() const noexcept { return !invalid_ && pending_ == 0 && multiByte_; }

private:
    bool invalid_ = false;
    bool multiByte_ = false;
    int pending_ = 0;  // continuation bytes still expected
    // The range the next continuation byte must fall in: narrower than
    // 0x80..0xBF after some lead bytes, which rules out overlong forms,
    // surrogates and code points past U+10FFFF.
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

}  // namespace ReferenceHost
