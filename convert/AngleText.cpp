#include "convert/AngleText.h"

// One pass does what removing spaces, removing quotation marks, then
// replacing degree signs and then grave accents would: each pattern is one
// code unit and the full stop that replaces is none of them.
// The text only shrinks, so it is written into room made once.
void NormalizeAngleText(const std::wstring& field, std::wstring& normalized) {
    normalized.resize(field.size());
    wchar_t* out = normalized.data();
    for (const wchar_t c : field) {
        switch (c) {
            case L' ':
            case L'"':
                break;
            case L'\u00B0':
            case L'`':
                *out++ = L'.';
                break;
            default:
                *out++ = c;
        }
    }
    normalized.erase(static_cast<std::size_t>(out - normalized.data()));
}
