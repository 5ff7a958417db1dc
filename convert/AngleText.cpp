#include "convert/AngleText.h"

// One pass does what removing spaces, removing quotation marks, then
// replacing degree signs and then grave accents would: each pattern is one
// code unit and the full stop that replaces is none of them.
void NormalizeAngleText(const std::wstring& field, std::wstring& normalized) {
    normalized.clear();
    for (const wchar_t c : field) {
        switch (c) {
            case L' ':
            case L'"':
                break;
            case L'\u00B0':
            case L'`':
                normalized.push_back(L'.');
                break;
            default:
                normalized.push_back(c);
        }
    }
}
