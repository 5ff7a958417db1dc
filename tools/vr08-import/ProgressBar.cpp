#include "tools/vr08-import/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace Import {
namespace {

constexpr int kWidth = 30;

}  // namespace

void ProgressBar::Show(const std::string& label, float percent) {
    if (!enabled_) return;
    const int whole = std::isfinite(percent) ? std::clamp(static_cast<int>(percent), 0, 100) : 0;
    // Redrawing for every line of a large file would cost more than reading it.
    if (shown_ && whole == drawnPercent_ && label == drawnLabel_) return;
    const int filled = whole * kWidth / 100;
    std::string line = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, ' ') + "] ";
    char number[8];
    (void)std::snprintf(number, sizeof number, "%3d%% ", whole);  // "100% " fits
    line += number;
    line += label;
    // A bar that cannot be drawn is no reason to stop the import.
    (void)std::fputs(line.c_str(), terminal_);
    (void)std::fflush(terminal_);
    shown_ = true;
    drawnLength_ = line.size();
    drawnPercent_ = whole;
    drawnLabel_ = label;
}

void ProgressBar::Clear() {
    if (!shown_) return;
    (void)std::fprintf(terminal_, "\r%*s\r", static_cast<int>(drawnLength_), "");
    (void)std::fflush(terminal_);
    shown_ = false;
}

}  // namespace Import
