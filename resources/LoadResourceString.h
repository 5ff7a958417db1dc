#pragma once

#include <cstdint>
#include <string>

#include "resources/StringIds.h"

// Replaces `text` by the string-table entry `id` and returns true; returns
// false and leaves `text` as it was when the table has no text for `id`.
// Throws HResultException (out of memory) when the text cannot be stored.
bool LoadResourceString(std::uint32_t id, std::wstring& text);
