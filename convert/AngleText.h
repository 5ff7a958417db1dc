#pragma once

#include <string>

// The angle text handed to the angle converter: spaces and quotation marks
// dropped, degree signs and grave accents turned into full stops. Everything
// else, the apostrophe included, passes unchanged. `normalized` is replaced;
// passing the same string each time reuses its memory.
void NormalizeAngleText(const std::wstring& field, std::wstring& normalized);
