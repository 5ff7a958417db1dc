#pragma once
// A copy of a text, kept in the host's own storage so that it can be printed
// and compared once the object it came from is gone.

#include "Runtime.h"

struct Text {
    char text[128] = {};
    void Keep(const char* from) {
        size_t i = 0;
        for (; from && from[i] && i + 1 < sizeof text; ++i) text[i] = from[i];
        text[i] = '\0';
    }
    bool operator==(const Text& other) const { return strcmp(text, other.text) == 0; }
};
