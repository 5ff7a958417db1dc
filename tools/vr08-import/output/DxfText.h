#pragma once
// Texts in an ASCII DXF before R2007 are bytes of the code page the header's
// $DWGCODEPAGE names: CAD programs, GDAL and ezdxf all read them so. A
// character the page lacks is written as AutoCAD writes it, \U+XXXX (AutoCAD
// reads it back; GDAL and ezdxf.readfile show it as written); one beyond
// U+FFFF, which that form cannot hold, as '?'. A control character would end
// the value's line and is written as '_'.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ReferenceHost {

// The code pages field codes come in (1251 for Cyrillic, 1252 for western
// languages); a caller passes the one its field files were read in.
enum class DxfCodePage { Ansi1251, Ansi1252 };

// The name $DWGCODEPAGE gives it ("ANSI_1251").
std::string_view DxfCodePageName(DxfCodePage page);

// The character of UTF-8 `text` at `at`, and in `size` how many bytes it
// takes: U+FFFD, one byte, for a byte that starts no character there.
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t& size) noexcept;

// The byte `page` has for `c`; none when it has none.
std::optional<char> CodePageByte(char32_t c, DxfCodePage page) noexcept;

// `text` (UTF-8; a byte that is not part of UTF-8 counts as U+FFFD) appended
// to `out` in `page`.
void AppendDxfText(std::string& out, std::string_view text, DxfCodePage page);

}  // namespace ReferenceHost
