#pragma once
// A one-line progress bar redrawn in place, for a terminal only. It is drawn
// at most every tenth of a second and never wider than the terminal, so that
// it neither costs time nor leaves lines behind.

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ReferenceHost {

// The bar's line for `percent` (0 to 100) and `label` after `lead`, in fewer
// than `columns` characters so that the terminal never wraps it: the label
// loses its beginning first (marked by "..."), then the lead, then the bar
// itself goes; empty when not even the figure fits.
std::string ProgressLine(std::string_view label, int percent, int columns,
                         std::string_view lead = {});

class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;

    // Draws nothing at all unless `enabled`; `columns` tells the terminal's
    // width (0: unknown), `now` the time.
    ProgressBar(std::ostream& terminal, bool enabled, std::function<int()> columns,
                std::function<Clock::time_point()> now = &Clock::now)
        : terminal_(terminal),
          enabled_(enabled),
          columns_(std::move(columns)),
          now_(std::move(now)) {}

    // Whether the bar is drawn at all.
    bool Enabled() const noexcept { return enabled_; }
    void Show(const std::string& label, float percent);
    // "reading LABEL" at 0%, drawn now however recently the bar was: the
    // module reads a whole file before its first line, seconds for a large
    // one, and no other chance to draw comes before that ends.
    void ShowReading(const std::string& label);
    // Wipes the bar so that a message can take its line.
    void Clear();

private:
    void Draw(const std::string& label, int percent, bool reading, Clock::time_point now);

    std::ostream& terminal_;
    bool enabled_;
    std::function<int()> columns_;
    std::function<Clock::time_point()> now_;
    bool shown_ = false;
    std::size_t drawnWidth_ = 0;
    int drawnPercent_ = -1;
    std::string drawnLabel_;
    bool drawnReading_ = false;
    std::optional<Clock::time_point> drawnAt_;
};

}  // namespace ReferenceHost
