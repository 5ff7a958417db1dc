#pragma once

#include <string>

// The angle text handed to the angle converter: spaces and quotation marks
// dropped, degree signs and grave accents turned into full stops. Everything
// else, the apostrophe included, passes unchanged.
std::wstring NormalizeAngleText(const std::wstring& field);
