#include "tools/vr08-import/inspect/CodePosition.h"

#include <new>

#include "fieldfile/Fields.h"
#include "platform/WhiteSpace.h"
#include "tools/vr08-import/inspect/LineFields.h"

namespace ReferenceHost {
namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The scripts a crew writes its codes in: Latin with its accented letters,
// Greek and Cyrillic. Written out, as the C runtimes of the two builds
// classify letters past ASCII differently.
bool IsLetter(wchar_t c) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
    if (c >= L'\u00C0' && c <= L'\u024F') return c != L'\u00D7' && c != L'\u00F7';
    return (c >= L'\u0386' && c <= L'\u03FF') || (c >= L'\u0400' && c <= L'\u052F');
}

}  // namespace

void CodePositionTally::Add(std::wstring_view field) {
    const auto position = static_cast<std::size_t>(position_);
    if (field.size() < position) return;
    ++looked_;
    // A code that opens with a blank is whole: the word before the position
    // is the crew's (a surname one letter too long), and the code after it
    // would take that word in.
    if (Platform::IsSpace(field[position - 1])) return;
    const wchar_t before = field[position - 2];
    const bool letter = IsLetter(before);
    if (!letter && !IsDigit(before)) return;
    ++(letter ? letters_ : digits_);
    // Back to the start of the word the position cuts.
    std::size_t start = position - 2;
    while (start > 0 && !Platform::IsSpace(field[start - 1])) --start;
    if (start > 0) ++starts_[static_cast<int>(start) + 1];
}

std::optional<std::string> CodePositionTally::Warning() const {
    const int cut = letters_ + digits_;
    if (looked_ == 0 || cut * 2 <= looked_) return std::nullopt;
    std::pair<int, int> best{0, 0};
    for (const auto& [start, count] : starts_)
        if (count > best.second) best = {start, count};
    if (best.second * 2 <= looked_) return std::nullopt;
    const std::string position = std::to_string(position_);
    const std::string start = std::to_string(best.first);
    const char* what = digits_ == 0 ? "a letter" : letters_ == 0 ? "a digit" : "a letter or digit";
    return "codes seem to start at position " + start + ", not " + position +
           " (the character before position " + position + " is " + what + " in " +
           std::to_string(cut) + " of " + (Full() ? "the first " : "") + std::to_string(looked_) +
           " records); try --code-start " + start;
}

void CodePositionCheck::Look(int line) {
    try {
        const std::wstring* text = lines_.Text(line);
        if (!text) return;
        const std::optional<std::wstring_view> field =
            FieldAsWritten(*text, FieldFile::RecordField::kAttributes);
        if (field) tally_->Add(TrimmedView(*field));
    } catch (const std::bad_alloc&) {
        // A line too long to read again in the memory left: not counted.
    }
}

std::optional<std::string> CodePositionCheck::EndFile() {
    if (!tally_) return std::nullopt;
    std::optional<std::string> warning = tally_->Warning();
    tally_.reset();
    return warning;
}

}  // namespace ReferenceHost
