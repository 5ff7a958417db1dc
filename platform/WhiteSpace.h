#pragma once
// White space as the Windows C runtime classifies wide characters. Besides
// U+0009..U+000D and U+0020 it counts the Unicode space separators, so a
// no-break space next to a field is trimmed alike on every build.

namespace Platform {

bool IsSpace(wchar_t c) noexcept;

}  // namespace Platform
