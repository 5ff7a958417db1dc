#include "tools/vr08-import/output/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/vr08-import/module/VisibleText.h"

namespace ReferenceHost {
namespace {

constexpr int kBarWidth = 30;
constexpr int kUnknownColumns = 80;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr std::string_view kCut = "...";
constexpr std::string_view kReading = "reading ";

// Characters, not bytes: a continuation byte starts none.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The last `count` characters of `text`.
std::string_view Tail(std::string_view text, std::size_t count) {
    std::size_t at = text.size();
    for (std::size_t taken = 0; taken < count && at > 0;) {
        --at;
        // Counting only bytes that start a character makes the cut fall before a whole one.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) ++taken;
    }
    return text.substr(at);
}

std::size_t DrawnWidth(std::string_view line) { return Characters(line); }

}  // namespace

std::string ProgressLine(std::string_view label, int percent, int columns, std::string_view lead) {
    if (columns <= 0) columns = kUnknownColumns;
    // The last column stays free: writing there makes some terminals wrap.
    const std::size_t room = static_cast<std::size_t>(columns - 1);
    char figure[8];
    (void)std::snprintf(figure, sizeof figure, "%3d%% ", std::clamp(percent, 0, 100));
    // Rounds down: 50% fills 15 of the 30 places, 99% fills 29, and only 100% fills them all.
    const int filled = std::clamp(percent, 0, 100) * kBarWidth / 100;
    std::string line(1, '[');
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kBarWidth - filled), ' ');
    line += "] ";
    line += figure;
    const std::size_t length = Characters(label);
    // Bar and figure take 33 + 5 characters; with a text of 12 or more, the bar stays from 51
    // columns up.
    const std::size_t leadLength = Characters(lead);
    // The bar goes before the label would be cut to less than a few characters.
    if (line.size() + std::min<std::size_t>(leadLength + length, 12) > room) line = figure;
    if (line.size() > room) return {};
    // At 60 columns 21 characters are left beside the bar: after "reading " a label of up to 13
    // fits whole, a longer one shows "..." and its last 10.
    const std::size_t left = room - line.size();
    if (leadLength + length <= left) {
        line += lead;
        line += label;
    } else if (left > leadLength + kCut.size()) {
        line += lead;
        line += kCut;
        line += Tail(label, left - leadLength - kCut.size());
    } else if (left > kCut.size()) {
        line += kCut;
        line += Tail(label, left - kCut.size());
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

void ProgressBar::Show(const std::string& label, float percent) {
    if (!enabled_) return;
    // NaN and infinity count as 0, since converting them to int is undefined.
    const int whole = std::isfinite(percent) ? std::clamp(static_cast<int>(percent), 0, 100) : 0;
    if (shown_ && whole == drawnPercent_ && label == drawnLabel_ && !drawnReading_) return;
    const Clock::time_point now = now_();
    // Also after a message wiped it: messages come as fast as lines do.
    if (drawnAt_ && now - *drawnAt_ < kRedrawInterval) return;
    Draw(label, whole, false, now);
}

void ProgressBar::ShowReading(const std::string& label) {
    if (!enabled_) return;
    if (shown_ && drawnReading_ && label == drawnLabel_) return;
    Draw(label, 0, true, now_());
}

void ProgressBar::Draw(const std::string& label, int whole, bool reading, Clock::time_point now) {
    // A name that steered the terminal would tear the bar, or worse.
    const std::string line =
        ProgressLine(Visible(label), whole, columns_(), reading ? kReading : std::string_view());
    const std::size_t width = DrawnWidth(line);
    std::string text(1, '\r');
    text += line;
    // What the last drawing left beyond this one is wiped.
    if (shown_ && drawnWidth_ > width) {
        text.append(drawnWidth_ - width, ' ');
        text += '\r';
        text += line;
    }
    terminal_ << text << std::flush;
    shown_ = true;
    drawnWidth_ = width;
    drawnPercent_ = whole;
    drawnLabel_ = label;
    drawnReading_ = reading;
    drawnAt_ = now;
}

// drawnAt_ is kept, so the next Show still waits out the interval, while ShowReading draws at
// once.
void ProgressBar::Clear() {
    if (!shown_) return;
    terminal_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
    shown_ = false;
}

}  // namespace ReferenceHost
