#include "tools/vr08-import/module/ValueTexts.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

namespace ReferenceHost {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

class Cursor {
public:
    explicit Cursor(std::wstring_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    bool Peek(wchar_t c) const { return !AtEnd() && text_[position_] == c; }
    bool Take(wchar_t c) {
        if (!Peek(c)) return false;
        ++position_;
        return true;
    }
    bool TakeAnyOf(std::wstring_view set) {
        if (AtEnd() || set.find(text_[position_]) == std::wstring_view::npos) return false;
        ++position_;
        return true;
    }
    // -1 for a leading '-', else 1; one sign at most.
    int TakeSign() {
        if (Take(L'-')) return -1;
        Take(L'+');
        return 1;
    }
    // The run of digits here, possibly empty.
    std::wstring_view TakeDigits() {
        const std::size_t start = position_;
        while (!AtEnd() && IsDigit(text_[position_])) ++position_;
        return text_.substr(start, position_ - start);
    }

private:
    std::wstring_view text_;
    std::size_t position_ = 0;
};

std::string Narrow(std::wstring_view digits) { return std::string(digits.begin(), digits.end()); }

// Whether the whole number `digits` (any number of them) is below `limit`.
bool WholeBelow(std::wstring_view digits, unsigned limit) {
    const std::size_t first = digits.find_first_not_of(L'0');
    if (first == std::wstring_view::npos) return limit > 0;
    digits.remove_prefix(first);
    unsigned value = 0;
    for (wchar_t d : digits) {
        value = value * 10 + static_cast<unsigned>(d - L'0');
        if (value >= limit) return false;
    }
    return true;
}

// The double nearest to the decimal `text` (digits, a '.', an exponent),
// rounded correctly however many digits it has, by the standard library on
// every build; none when it is beyond the range of a double.
std::optional<double> Nearest(int sign, const std::string& text) {
    double magnitude = 0.0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return sign < 0 ? -magnitude : magnitude;
}

// Texts of the usual length take a short way to the same double: where
// dividend and divisor are both whole numbers a double holds exactly, one
// division rounds correctly, as the standard library does from the digits.
constexpr std::uint64_t kExactWhole = std::uint64_t{1} << 53;
constexpr std::size_t kExactScale = 22;  // 10^22 is the last exact power of ten

double PowerOfTen(std::size_t scale) {
    double result = 1.0;
    for (std::size_t i = 0; i < scale; ++i) result *= 10.0;
    return result;
}

// The digits of `high` then `low` after those of `start`, as one whole
// number, times `factor`, if below 2^53.
std::optional<std::uint64_t> ExactWhole(std::wstring_view high, std::wstring_view low,
                                        std::uint64_t factor = 1, std::uint64_t start = 0) {
    std::uint64_t value = start;
    for (const std::wstring_view part : {high, low}) {
        for (wchar_t d : part) {
            value = value * 10 + static_cast<std::uint64_t>(d - L'0');
            if (value >= kExactWhole) return std::nullopt;
        }
    }
    if (value >= kExactWhole / factor) return std::nullopt;
    return value * factor;
}

double Signed(int sign, double magnitude) { return sign < 0 ? -magnitude : magnitude; }

// A decimal number: its sign, and the digits before and after its mark.
struct Decimal {
    int sign = 1;
    std::wstring_view whole;
    std::wstring_view fraction;

    // As std::from_chars reads it.
    std::string Text() const {
        std::string text = whole.empty() ? "0" : Narrow(whole);
        if (!fraction.empty()) text += '.' + Narrow(fraction);
        return text;
    }
    // The nearest double.
    std::optional<double> Value() const {
        if (const auto mantissa = ExactWhole(whole, fraction);
            mantissa && fraction.size() <= kExactScale)
            return Signed(sign, static_cast<double>(*mantissa) / PowerOfTen(fraction.size()));
        return Nearest(sign, Text());
    }
};

std::optional<Decimal> ReadDecimal(std::wstring_view text, std::wstring_view marks) {
    Cursor cursor(text);
    Decimal number;
    number.sign = cursor.TakeSign();
    number.whole = cursor.TakeDigits();
    if (cursor.TakeAnyOf(marks)) number.fraction = cursor.TakeDigits();
    if (!cursor.AtEnd() || number.whole.size() + number.fraction.size() == 0) return std::nullopt;
    return number;
}

constexpr unsigned kDegreesInTurn = 360;
constexpr unsigned kGonInTurn = 400;
constexpr unsigned kSecondsInDegree = 3600;

// Decimal digits (most significant first) times a small factor, exactly.
std::string Times(const std::string& digits, unsigned factor) {
    std::string product(digits.size() + 4, '0');
    unsigned carry = 0;
    std::size_t at = product.size();
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        const unsigned value = static_cast<unsigned>(*d - '0') * factor + carry;
        product[--at] = static_cast<char>('0' + value % 10);
        carry = value / 10;
    }
    while (carry != 0) {
        product[--at] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    return product;
}

// The whole number `digits` divided by a small divisor, as a decimal text.
// Where the quotient does not end, it is cut after more significant digits
// than any point halfway between two doubles has, and a last 1 stands for the
// rest: the text then rounds to the same double as the exact quotient.
std::string DividedBy(const std::string& digits, unsigned divisor) {
    constexpr int kEnoughDigits = 800;
    std::string quotient;
    unsigned remainder = 0;
    int significant = 0;
    const auto next = [&](unsigned digit) {
        remainder = remainder * 10 + digit;
        const unsigned q = remainder / divisor;
        remainder %= divisor;
        if (significant > 0 || q != 0) ++significant;
        quotient += static_cast<char>('0' + q);
    };
    for (char d : digits) next(static_cast<unsigned>(d - '0'));
    quotient += '.';
    while (remainder != 0 && significant < kEnoughDigits) next(0);
    if (remainder != 0) quotient += '1';
    return quotient;
}

// Positional minutes or seconds: two digits from `digits` at `at`, a missing
// one counting as 0 (so "3" is 30).
unsigned TwoDigitsAt(std::wstring_view digits, std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + 2; ++i)
        value = value * 10 + (i < digits.size() ? static_cast<unsigned>(digits[i] - L'0') : 0);
    return value;
}

// A whole number known to be small: one or two digits, or degrees below 360
// after any number of leading zeros.
unsigned SmallWhole(std::wstring_view digits) {
    unsigned value = 0;
    for (wchar_t d : digits) value = value * 10 + static_cast<unsigned>(d - L'0');
    return value;
}

struct Sexagesimal {
    int sign = 1;
    std::wstring_view degrees;
    unsigned minutes = 0;
    unsigned seconds = 0;
    std::wstring_view secondDecimals;
};

// The parts of a sexagesimal text, before any range check.
std::optional<Sexagesimal> SplitSexagesimal(std::wstring_view text) {
    Cursor cursor(text);
    Sexagesimal angle;
    angle.sign = cursor.TakeSign();
    angle.degrees = cursor.TakeDigits();
    if (angle.degrees.empty()) return std::nullopt;
    if (cursor.AtEnd()) return angle;
    if (!cursor.Take(L'.')) return std::nullopt;
    if (cursor.AtEnd()) return angle;

    const std::wstring_view run = cursor.TakeDigits();
    if (run.empty()) return std::nullopt;
    if (cursor.AtEnd()) {
        angle.minutes = TwoDigitsAt(run, 0);
        angle.seconds = TwoDigitsAt(run, 2);
        angle.secondDecimals = run.size() > 4 ? run.substr(4) : std::wstring_view();
        return angle;
    }

    // Minutes and seconds set apart by their own marks.
    if (run.size() > 2 || !cursor.TakeAnyOf(L"'.")) return std::nullopt;
    angle.minutes = SmallWhole(run);
    if (cursor.AtEnd()) return angle;
    const std::wstring_view seconds = cursor.TakeDigits();
    if (seconds.empty() || seconds.size() > 2) return std::nullopt;
    angle.seconds = SmallWhole(seconds);
    if (cursor.Take(L'.')) {
        angle.secondDecimals = cursor.TakeDigits();
        if (angle.secondDecimals.empty()) return std::nullopt;
    }
    if (!cursor.AtEnd()) return std::nullopt;
    return angle;
}

}  // namespace

std::optional<double> ReadMetres(std::wstring_view text) {
    const auto number = ReadDecimal(text, L".,");
    if (!number) return std::nullopt;
    return number->Value();
}

std::optional<double> ReadDecimalDegrees(std::wstring_view text) {
    const auto number = ReadDecimal(text, L".");
    if (!number || !WholeBelow(number->whole, kDegreesInTurn)) return std::nullopt;
    return number->Value();
}

// 400 gon make 360 degrees: nine tenths, taken exactly in decimal digits
// before the one rounding.
std::optional<double> ReadGonAsDegrees(std::wstring_view text) {
    const auto number = ReadDecimal(text, L".");
    if (!number || !WholeBelow(number->whole, kGonInTurn)) return std::nullopt;
    const std::size_t scale = number->fraction.size() + 1;
    if (const auto exact = ExactWhole(number->whole, number->fraction, 9);
        exact && scale <= kExactScale)
        return Signed(number->sign, static_cast<double>(*exact) / PowerOfTen(scale));
    const std::string ninths = Times(Narrow(number->whole) + Narrow(number->fraction), 9);
    return Nearest(number->sign, ninths + "e-" + std::to_string(number->fraction.size() + 1));
}

// The angle in seconds, exactly in decimal digits, divided by the seconds in
// a degree before the one rounding.
std::optional<double> ReadSexagesimalDegrees(std::wstring_view text) {
    const auto angle = SplitSexagesimal(text);
    if (!angle || angle->minutes >= 60 || angle->seconds >= 60 ||
        !WholeBelow(angle->degrees, kDegreesInTurn))
        return std::nullopt;
    // Below 360 degrees, however many leading zeros it has.
    const unsigned degrees = SmallWhole(angle->degrees);
    const unsigned seconds = (degrees * 60 + angle->minutes) * 60 + angle->seconds;
    const std::size_t scale = angle->secondDecimals.size();
    if (const auto units = ExactWhole({}, angle->secondDecimals, 1, seconds);
        units && scale <= 12) {  // 3600 * 10^12 is below 2^53
        const double perDegree = kSecondsInDegree * PowerOfTen(scale);
        return Signed(angle->sign, static_cast<double>(*units) / perDegree);
    }
    const std::string quotient =
        DividedBy(std::to_string(seconds) + Narrow(angle->secondDecimals), kSecondsInDegree);
    return Nearest(angle->sign, quotient + "e-" + std::to_string(angle->secondDecimals.size()));
}

}  // namespace ReferenceHost
