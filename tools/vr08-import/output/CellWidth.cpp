#include "tools/vr08-import/output/CellWidth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ReferenceHost {
namespace {

// Powers of ten a double holds exactly: the whole digits are counted up to
// the last of them, far past any column's cap.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::size_t TextWidth(std::string_view text) noexcept {
    std::size_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
}

std::size_t FixedWidth(double value, int decimals) noexcept {
    const auto shown = static_cast<std::size_t>(std::max(decimals, 0));
    // Rounded as the format shows it: 9.9996 reads 10.000.
    const double whole =
        std::fabs(value) + (shown < kPowersOfTen.size() ? 0.5 / kPowersOfTen[shown] : 0);
    std::size_t digits = 1;
    while (digits < kPowersOfTen.size() && whole >= kPowersOfTen[digits]) ++digits;
    const std::size_t sign = value < 0 ? 1 : 0;
    return sign + digits + (shown > 0 ? shown + 1 : 0);
}

}  // namespace ReferenceHost
