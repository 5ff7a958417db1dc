#pragma once
// How wide a cell reads, in characters of the sheet's font: what its column
// needs to show it whole rather than cut or as ###.

#include <cstddef>
#include <string_view>

namespace ReferenceHost {

// The characters of UTF-8 text, not its bytes.
std::size_t TextWidth(std::string_view text) noexcept;

// A number as a format with `decimals` fixed decimals shows it: its sign,
// its whole digits, and the mark with the decimals where there are any.
std::size_t FixedWidth(double value, int decimals) noexcept;

}  // namespace ReferenceHost
