#include "tools/vr08-import/output/CellWidth.h"

#include <cmath>

namespace ReferenceHost {

std::size_t TextWidth(std::string_view text) noexcept {
    std::size_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
}

std::size_t FixedWidth(double value, int decimals) noexcept {
    // Rounded as the format shows it: 9.9996 reads 10.000.
    double whole =
        std::fabs(std::round(value * std::pow(10.0, decimals))) / std::pow(10.0, decimals);
    std::size_t width = value < 0 ? 2 : 1;
    // No column is that wide anyway: the count stops where widths are capped.
    for (; whole >= 10 && width < 100; whole /= 10) ++width;
    return decimals > 0 ? width + 1 + static_cast<std::size_t>(decimals) : width;
}

}  // namespace ReferenceHost
