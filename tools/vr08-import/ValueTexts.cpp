#include "tools/vr08-import/ValueTexts.h"

#include <cstdint>

namespace Import {
namespace {

using Whole = std::uint64_t;

// Powers of ten that a double holds exactly.
constexpr int kMaxExactScale = 22;

double PowerOfTen(int scale) {
    double result = 1.0;
    for (int i = 0; i < scale; ++i) result *= 10.0;
    return result;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// value = value * factor + addend, false on overflow.
bool MultiplyAdd(Whole& value, Whole factor, Whole addend) {
    return !__builtin_mul_overflow(value, factor, &value) &&
           !__builtin_add_overflow(value, addend, &value);
}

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

// Appends `digits` to `value`, false on overflow.
bool AppendDigits(Whole& value, std::wstring_view digits) {
    for (wchar_t d : digits)
        if (!MultiplyAdd(value, 10, static_cast<Whole>(d - L'0'))) return false;
    return true;
}

std::optional<Whole> WholeOf(std::wstring_view digits) {
    Whole value = 0;
    if (!AppendDigits(value, digits)) return std::nullopt;
    return value;
}

// A decimal number as mantissa / 10^scale.
struct Decimal {
    int sign = 1;
    Whole mantissa = 0;
    int scale = 0;
};

std::optional<Decimal> ReadDecimal(std::wstring_view text, std::wstring_view marks) {
    Cursor cursor(text);
    Decimal number;
    number.sign = cursor.TakeSign();
    const std::wstring_view whole = cursor.TakeDigits();
    std::wstring_view fraction;
    if (cursor.TakeAnyOf(marks)) fraction = cursor.TakeDigits();
    if (!cursor.AtEnd() || whole.size() + fraction.size() == 0) return std::nullopt;
    if (fraction.size() > kMaxExactScale) return std::nullopt;
    if (!AppendDigits(number.mantissa, whole) || !AppendDigits(number.mantissa, fraction))
        return std::nullopt;
    number.scale = static_cast<int>(fraction.size());
    return number;
}

double Signed(int sign, double magnitude) { return sign < 0 ? -magnitude : magnitude; }

// Whether units / perUnit < limit, in whole numbers: an angle of a whole turn
// or more is no reading an instrument gives.
bool BelowLimit(Whole units, Whole perUnit, Whole limit) {
    Whole bound = limit;
    // A bound beyond 64 bits is above any value that fits in them.
    if (__builtin_mul_overflow(bound, perUnit, &bound)) return true;
    return units < bound;
}

// Whether mantissa / 10^scale < limit.
bool DecimalBelow(Whole mantissa, int scale, Whole limit) {
    Whole bound = limit;
    for (int i = 0; i < scale; ++i)
        if (__builtin_mul_overflow(bound, 10, &bound)) return true;
    return mantissa < bound;
}

constexpr Whole kDegreesInTurn = 360;
constexpr Whole kGonInTurn = 400;

// Positional minutes or seconds: two digits from `digits` at `at`, a missing
// one counting as 0 (so "3" is 30).
Whole TwoDigitsAt(std::wstring_view digits, std::size_t at) {
    Whole value = 0;
    for (std::size_t i = at; i < at + 2; ++i)
        value = value * 10 + (i < digits.size() ? digits[i] - L'0' : 0);
    return value;
}

struct Sexagesimal {
    int sign = 1;
    Whole degrees = 0;
    Whole minutes = 0;
    Whole seconds = 0;
    std::wstring_view secondDecimals;
};

// The parts of a sexagesimal text, before any range check.
std::optional<Sexagesimal> SplitSexagesimal(std::wstring_view text) {
    Cursor cursor(text);
    Sexagesimal angle;
    angle.sign = cursor.TakeSign();
    const std::wstring_view degreeDigits = cursor.TakeDigits();
    const auto degrees = WholeOf(degreeDigits);
    if (degreeDigits.empty() || !degrees) return std::nullopt;
    angle.degrees = *degrees;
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
    angle.minutes = *WholeOf(run);
    if (cursor.AtEnd()) return angle;
    const std::wstring_view seconds = cursor.TakeDigits();
    if (seconds.empty() || seconds.size() > 2) return std::nullopt;
    angle.seconds = *WholeOf(seconds);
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
    return Signed(number->sign, static_cast<double>(number->mantissa) / PowerOfTen(number->scale));
}

std::optional<double> ReadDecimalDegrees(std::wstring_view text) {
    const auto number = ReadDecimal(text, L".");
    if (!number || !DecimalBelow(number->mantissa, number->scale, kDegreesInTurn))
        return std::nullopt;
    return Signed(number->sign, static_cast<double>(number->mantissa) / PowerOfTen(number->scale));
}

// 400 gon make 360 degrees: nine tenths, taken in whole numbers first.
std::optional<double> ReadGonAsDegrees(std::wstring_view text) {
    const auto number = ReadDecimal(text, L".");
    if (!number || number->scale + 1 > kMaxExactScale ||
        !DecimalBelow(number->mantissa, number->scale, kGonInTurn))
        return std::nullopt;
    Whole ninths = number->mantissa;
    if (!MultiplyAdd(ninths, 9, 0)) return std::nullopt;
    return Signed(number->sign, static_cast<double>(ninths) / PowerOfTen(number->scale + 1));
}

// The angle in units of 10^-k seconds, divided once by the units in a degree.
std::optional<double> ReadSexagesimalDegrees(std::wstring_view text) {
    const auto angle = SplitSexagesimal(text);
    if (!angle || angle->minutes >= 60 || angle->seconds >= 60) return std::nullopt;
    const int scale = static_cast<int>(angle->secondDecimals.size());

    Whole units = angle->degrees;
    Whole perDegree = 3600;
    if (!MultiplyAdd(units, 60, angle->minutes) || !MultiplyAdd(units, 60, angle->seconds))
        return std::nullopt;
    for (int i = 0; i < scale; ++i)
        if (!MultiplyAdd(units, 10, 0) || !MultiplyAdd(perDegree, 10, 0)) return std::nullopt;
    const auto decimals = WholeOf(angle->secondDecimals);
    if (!decimals || __builtin_add_overflow(units, *decimals, &units)) return std::nullopt;
    if (!BelowLimit(units, perDegree, kDegreesInTurn)) return std::nullopt;
    return Signed(angle->sign, static_cast<double>(units) / static_cast<double>(perDegree));
}

}  // namespace Import
