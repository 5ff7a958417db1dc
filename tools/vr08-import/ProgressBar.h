#pragma once
// A one-line progress bar redrawn in place, for a terminal only.

#include <cstdio>
#include <string>

namespace Import {

class ProgressBar {
public:
    // Draws nothing at all unless `enabled`.
    ProgressBar(std::FILE* terminal, bool enabled) : terminal_(terminal), enabled_(enabled) {}

    void Show(const std::string& label, float percent);
    // Wipes the bar so that a message can take its line.
    void Clear();

private:
    std::FILE* terminal_;
    bool enabled_;
    bool shown_ = false;
    std::size_t drawnLength_ = 0;
    int drawnPercent_ = -1;
    std::string drawnLabel_;
};

}  // namespace Import
