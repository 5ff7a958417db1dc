/*
 * Draws one ReportPlot as HTML figures with inline SVG. AppendPlot first has DrawingsOf sort the
 * shots into drawings, either one map in shared coordinates or a sketch per station, and collect
 * those that cannot be drawn. Each drawing with shots then gets a Frame, which fits its spots in
 * metres to a picture of fixed width, and AppendSvg writes lines, points, labels and stations
 * through that frame. A legend follows each drawing, and the list of unplaced points closes the
 * section. The drawings point into the plot and copy nothing of it, so the plot must stay
 * unchanged while they are in use.
 */
#include "tools/vr08-import/output/ReportPlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/vr08-import/output/HtmlText.h"

namespace ReferenceHost {
namespace {

// The drawing's width in CSS pixels: two side by side on a screen 1280
// pixels wide, one across a printed page.
constexpr double kWidth = 560;
constexpr double kMargin = 34;  // room for the labels of the outermost points
// What is left between the side margins: 560 - 2 * 34 = 492 pixels.
constexpr double kInnerWidth = kWidth - 2 * kMargin;
// Bounds for the height, which otherwise follows the points' extent: a line of points running east
// would give a mere strip, one running north a picture far taller than the page.
constexpr double kLeastInnerHeight = 220;
constexpr double kMostInnerHeight = 560;
constexpr double kFooter = 34;        // the scale bar's band
constexpr double kLeastExtent = 1.0;  // metres, for a drawing of one spot

// A point in the drawing's plane, east and north in metres.
struct Spot {
    double east;
    double north;
};

// Points to the plot's own station, which this does not own.
struct DrawnStation {
    const PlotStation* station;
    Spot spot;
};

struct DrawnShot {
    const PlotShot* shot;
    // Its index in Drawing::stations, which its line of sight starts from;
    // none for a point given by its coordinates.
    std::optional<std::size_t> station;
    Spot spot;
};

// A sketch has exactly one station, at the origin; a map has all of the plot's stations, or none
// when it shows given points alone. Shots refer to stations by index, so the stations must not be
// reordered once shots are in.
struct Drawing {
    bool sketch = false;
    std::vector<DrawnStation> stations;
    std::vector<DrawnShot> shots;
};

// One NaN or infinite value would spoil the extent in Frame, and with it the place of every other
// point, so such a position counts as missing.
bool Usable(const PlotPosition& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// A negative distance would put the point on the opposite side of the station. Zero is allowed and
// falls on the station itself.
bool Usable(const PlotPolar& polar) {
    return std::isfinite(polar.hz) && std::isfinite(polar.distance) && polar.distance >= 0;
}

// The survey's x is north and its y is east, so the two change places: x = 100, y = 20 becomes 20
// east, 100 north.
Spot SpotOf(const PlotPosition& point) { return {point.y, point.x}; }

// The direction runs clockwise from the upward axis, not anticlockwise from the right as in
// mathematics, so the sine gives east and the cosine north. Hz 90 at 10 m lies 10 m to the right.
Spot SpotOf(const PlotPolar& polar) {
    const double hz = polar.hz * std::numbers::pi / 180.0;
    return {polar.distance * std::sin(hz), polar.distance * std::cos(hz)};
}

bool DrawnToCoordinates(const ReportPlot& plot) {
    // all_of is true for an empty range, so without the first condition a plot with nothing in it
    // would count as a map, and Frame would have no spot to start from. One station without a
    // usable position turns the whole plot into sketches.
    return (!plot.stations.empty() || !plot.givenPoints.empty()) &&
           std::all_of(plot.stations.begin(), plot.stations.end(), [](const PlotStation& station) {
               return station.position && Usable(*station.position);
           });
}

// One drawing to coordinates for the whole plot when every station has
// them, else a sketch of each station; what cannot be drawn goes to
// `unplaced`.
std::vector<Drawing> DrawingsOf(const ReportPlot& plot, std::vector<UnplacedShot>& unplaced) {
    std::vector<Drawing> drawings;
    // Places a shot on the map or lists it with a reason. The last text, the line it came from,
    // stays empty because a PlotShot does not carry it.
    const auto place = [&unplaced](Drawing& map, const PlotShot& shot,
                                   std::optional<std::size_t> station) {
        if (shot.position && Usable(*shot.position))
            map.shots.push_back({&shot, station, SpotOf(*shot.position)});
        else
            unplaced.push_back({shot.number, "no coordinates", ""});
    };
    if (DrawnToCoordinates(plot)) {
        Drawing& map = drawings.emplace_back();
        for (const PlotStation& station : plot.stations) {
            // Taken before the push, so it is the index the station is about to get.
            const std::size_t index = map.stations.size();
            map.stations.push_back({&station, SpotOf(*station.position)});
            for (const PlotShot& shot : station.shots) place(map, shot, index);
        }
        for (const PlotShot& point : plot.givenPoints) place(map, point, std::nullopt);
        return drawings;
    }
    for (const PlotStation& station : plot.stations) {
        // The reference holds for this turn of the loop only: the next emplace_back may move the
        // vector's elements.
        Drawing& sketch = drawings.emplace_back();
        sketch.sketch = true;
        // A sketch has no coordinates to start from, so its station is the origin and the shots'
        // spots are offsets from it.
        sketch.stations.push_back({&station, {0, 0}});
        for (const PlotShot& shot : station.shots) {
            // Only the direction and distance count here: a shot that has coordinates but no polar
            // reading is listed as unplaced on a sketch.
            if (shot.polar && Usable(*shot.polar))
                sketch.shots.push_back({&shot, 0, SpotOf(*shot.polar)});
            else
                unplaced.push_back({shot.number, "no direction and horizontal distance", ""});
        }
    }
    // Given points belong to no station and have no direction, so none of the sketches could hold
    // them; each is listed instead.
    for (const PlotShot& point : plot.givenPoints)
        unplaced.push_back({point.number, "given by coordinates, which a sketch has not", ""});
    return drawings;
}

// From the drawing's plane to the SVG's pixels, the same scale both ways.
class Frame {
public:
    // `drawing` has a station or a shot.
    explicit Frame(const Drawing& drawing) {
        // The extent starts from a real spot and not from zero: survey coordinates may lie many
        // kilometres from their origin, and taking the origin in would shrink the drawing to a
        // dot.
        Spot low =
            drawing.stations.empty() ? drawing.shots.front().spot : drawing.stations.front().spot;
        Spot high = low;
        const auto take = [&](const Spot& spot) {
            low = {std::min(low.east, spot.east), std::min(low.north, spot.north)};
            high = {std::max(high.east, spot.east), std::max(high.north, spot.north)};
        };
        for (const DrawnStation& station : drawing.stations) take(station.spot);
        for (const DrawnShot& shot : drawing.shots) take(shot.spot);
        // The least extent keeps the divisions below from dividing by zero when all spots coincide
        // or lie on one line along an axis.
        const double east = std::max(high.east - low.east, kLeastExtent);
        const double north = std::max(high.north - low.north, kLeastExtent);
        // The height follows the extent's shape within its bounds. For 100 m east by 50 m north it
        // is 492 * 50 / 100 = 246 pixels.
        innerHeight_ = std::clamp(kInnerWidth * north / east, kLeastInnerHeight, kMostInnerHeight);
        // The smaller of the two scales, so that both directions fit. In the 100 by 50 m case both
        // are 4.92 pixels per metre. For 10 m east by 100 m north the height stops at 560, and the
        // scale is 5.6 and not 49.2, leaving space at the sides.
        scale_ = std::min(kInnerWidth / east, innerHeight_ / north);
        // The middle of the extent goes to the middle of the picture, so any spare room is shared
        // evenly between opposite sides.
        centre_ = {(low.east + high.east) / 2, (low.north + high.north) / 2};
    }

    double X(const Spot& spot) const { return kWidth / 2 + (spot.east - centre_.east) * scale_; }
    // North is subtracted because SVG's y grows downwards.
    double Y(const Spot& spot) const {
        return kMargin + innerHeight_ / 2 - (spot.north - centre_.north) * scale_;
    }
    // Top margin, drawing, half a margin and the scale bar's band: an inner height of 246 makes 34
    // + 246 + 17 + 34 = 331 pixels.
    double Height() const { return kMargin + innerHeight_ + kMargin / 2 + kFooter; }
    double Scale() const { return scale_; }

private:
    double innerHeight_ = kLeastInnerHeight;
    double scale_ = 1;
    Spot centre_{0, 0};
};

// The g format drops trailing zeros, so 1000 reads "1 km" and 0.5 reads "0.5 m".
std::string LengthText(double metres) {
    if (metres >= 1000) return fmt::format("{:g} km", metres / 1000);
    return fmt::format("{:g} m", metres);
}

void AppendScaleBar(std::string& out, const Frame& frame) {
    // At most a quarter of the inner width, 123 pixels, turned into metres and rounded down to a
    // round length. At 4.92 pixels per metre that is 25 m, so the bar stands for 20 m and is 98.4
    // pixels long, drawn as a dark and a light half.
    const double metres = ScaleBarLength(kInnerWidth / 4 / frame.Scale());
    const double length = metres * frame.Scale();
    const double y = frame.Height() - kFooter / 2;
    fmt::format_to(std::back_inserter(out),
                   "<g class=\"scale\"><rect x=\"{0:.1f}\" y=\"{1:.1f}\" width=\"{2:.1f}\" "
                   "height=\"5\" class=\"bar-dark\"/><rect x=\"{3:.1f}\" y=\"{1:.1f}\" "
                   "width=\"{2:.1f}\" height=\"5\" class=\"bar-light\"/>"
                   "<text x=\"{4:.1f}\" y=\"{5:.1f}\">{6}</text></g>",
                   kMargin, y - 2.5, length / 2, kMargin + length / 2, kMargin + length + 8, y + 4,
                   LengthText(metres));
}

// North, or the circle's zero on a sketch, up.
void AppendUpArrow(std::string& out, bool sketch) {
    const double x = kWidth - 22;
    fmt::format_to(std::back_inserter(out),
                   "<g class=\"north\"><path d=\"M{0:.1f},10 l6,16 l-6,-5 l-6,5 z\"/>"
                   "<line x1=\"{0:.1f}\" y1=\"21\" x2=\"{0:.1f}\" y2=\"44\"/>"
                   "<text x=\"{0:.1f}\" y=\"58\">{1}</text></g>",
                   x, sketch ? "Hz 0" : "N");
}

void AppendLabel(std::string& out, std::string_view cssClass, double x, double y,
                 std::string_view text) {
    fmt::format_to(std::back_inserter(out), "<text class=\"{}\" x=\"{:.1f}\" y=\"{:.1f}\">",
                   cssClass, x, y);
    AppendHtmlText(out, text);
    out += "</text>";
}

// The names come back unescaped; both callers pass the title through AppendHtmlText.
std::string DrawingTitle(const Drawing& drawing) {
    if (drawing.stations.empty()) return "Points given by their coordinates";
    std::string title = drawing.stations.size() == 1 ? "Station " : "Stations ";
    for (std::size_t k = 0; k < drawing.stations.size(); ++k) {
        if (k > 0) title += ", ";
        title += drawing.stations[k].station->name;
    }
    return title;
}

void AppendSvg(std::string& out, const Drawing& drawing, const PlotColours& colours) {
    // Frame needs at least one spot. AppendPlot sees to it by calling this only for a drawing that
    // has shots.
    const Frame frame(drawing);
    const std::string title = DrawingTitle(drawing);
    fmt::format_to(std::back_inserter(out),
                   "<svg class=\"plot\" viewBox=\"0 0 {0:.0f} {1:.0f}\" width=\"{0:.0f}\" "
                   "height=\"{1:.0f}\" role=\"img\" aria-label=\"",
                   kWidth, frame.Height());
    // Still inside the aria-label attribute opened above; the next statement closes both the
    // attribute and the tag.
    AppendHtmlText(out, title);
    out += drawing.sketch ? ", sketch\">" : "\">";
    // Said in the drawing too, so that a copy of it alone still says so.
    if (drawing.sketch)
        fmt::format_to(std::back_inserter(out),
                       "<text class=\"sketch-note\" x=\"{:.1f}\" y=\"{:.1f}\">Sketch: Hz and "
                       "horizontal distance, not oriented</text>",
                       kWidth - 10, frame.Height() - kFooter / 2 + 4);
    // SVG paints in document order, so the groups run from back to front: lines of sight, then
    // points with their labels, then stations. Moving a group changes what covers what.
    out += "<g class=\"sights\">";
    for (const DrawnShot& shot : drawing.shots) {
        // A given point was sighted from nowhere, so it gets a circle but no line.
        if (!shot.station) continue;
        const Spot& from = drawing.stations[*shot.station].spot;
        fmt::format_to(std::back_inserter(out),
                       "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\"/>",
                       frame.X(from), frame.Y(from), frame.X(shot.spot), frame.Y(shot.spot));
    }
    out += "</g><g class=\"points\">";
    for (const DrawnShot& shot : drawing.shots) {
        fmt::format_to(std::back_inserter(out),
                       "<circle class=\"pt\" cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4.5\" fill=\"{}\">"
                       "<title>",
                       frame.X(shot.spot), frame.Y(shot.spot), colours.Of(shot.shot->code));
        AppendHtmlText(out, shot.shot->number);
        if (!shot.shot->code.empty()) {
            out += ' ';
            AppendHtmlText(out, shot.shot->code);
        }
        out += "</title></circle>";
    }
    // A pass of its own after all the circles, so that no later circle is painted over an earlier
    // point's label.
    for (const DrawnShot& shot : drawing.shots)
        AppendLabel(out, "pt-label", frame.X(shot.spot) + 6, frame.Y(shot.spot) - 6,
                    shot.shot->number);
    out += "</g><g class=\"stations\">";
    for (const DrawnStation& station : drawing.stations) {
        const double x = frame.X(station.spot);
        const double y = frame.Y(station.spot);
        // A triangle with its tip 8 pixels above the spot and its base 4 below, 12 high and 14
        // wide, which puts its centroid on the station: for y = 100 the corners are at 92, 104 and
        // 104.
        fmt::format_to(std::back_inserter(out),
                       "<path class=\"stn\" d=\"M{:.1f},{:.1f} l7,12 h-14 z\"/>", x, y - 8);
        AppendLabel(out, "stn-label", x + 9, y + 14, station.station->name);
    }
    out += "</g>";
    AppendUpArrow(out, drawing.sketch);
    AppendScaleBar(out, frame);
    out += "</svg>";
}

// The codes of the drawn shots, in the order first met.
void AppendLegend(std::string& out, const Drawing& drawing, const PlotColours& colours) {
    // Pointers to the codes in the plot's shots, compared by the text and not the address: codes
    // A, B, A give two entries, A and B. The empty code counts as one too and is labelled "no
    // code" below.
    std::vector<const std::string*> codes;
    for (const DrawnShot& shot : drawing.shots) {
        const std::string& code = shot.shot->code;
        if (std::none_of(codes.begin(), codes.end(), [&](const auto* met) { return *met == code; }))
            codes.push_back(&code);
    }
    // Happens only when the drawing has no shots, since even a shot without a code adds an entry.
    if (codes.empty()) return;
    out += "<ul class=\"legend\">";
    for (const std::string* code : codes) {
        fmt::format_to(std::back_inserter(out),
                       "<li><span class=\"swatch\" style=\"background:{}\"></span>",
                       colours.Of(*code));
        if (code->empty())
            out += "<i>no code</i>";
        else
            AppendHtmlText(out, *code);
        out += "</li>";
    }
    out += "</ul>";
}

void AppendUnplaced(std::string& out, const std::vector<UnplacedShot>& unplaced) {
    if (unplaced.empty()) return;
    out += "<div class=\"unplaced\"><p>Points not placed:</p><ul>";
    for (const UnplacedShot& point : unplaced) {
        out += "<li><b>";
        AppendHtmlText(out, point.number);
        out += "</b>";
        // Only points the caller listed can say where they come from; those DrawingsOf adds leave
        // this empty, and the brackets are then left out.
        if (!point.where.empty()) {
            out += " (";
            AppendHtmlText(out, point.where);
            out += ')';
        }
        out += ": ";
        AppendHtmlText(out, point.why);
        out += "</li>";
    }
    out += "</ul></div>";
}

}  // namespace

// Gives the largest of 1, 2 or 5 times a power of ten that does not exceed `most`. For 35 the
// power is 10; 50 is too long, so the answer is 20.
double ScaleBarLength(double most) {
    // Written as a negation so that NaN, for which every comparison is false, is caught along with
    // zero and negative values.
    if (!(most > 0) || !std::isfinite(most)) return 1;
    double power = std::pow(10.0, std::floor(std::log10(most)));
    // log10 may land a hair below a power of ten.
    if (power * 10 <= most) power *= 10;
    // From the largest step down, so the first that fits is the longest.
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= most) return step * power;
    // Reached only if rounding left the power itself a hair above `most`.
    return power;
}

void AppendPlot(std::string& out, const ReportPlot& plot, const PlotColours& colours) {
    // A copy, since the plot is const and DrawingsOf adds to the list: the caller's entries come
    // first, then those found while drawing.
    std::vector<UnplacedShot> unplaced = plot.notPlaced;
    const std::vector<Drawing> drawings = DrawingsOf(plot, unplaced);
    out += "<section class=\"plot\"><h3>";
    AppendHtmlText(out, plot.file);
    out += "</h3>";
    for (const Drawing& drawing : drawings) {
        out += "<figure><figcaption>";
        AppendHtmlText(out, DrawingTitle(drawing));
        if (drawing.sketch)
            out +=
                " <span class=\"sketch-tag\">sketch from Hz and horizontal distance; no "
                "coordinates</span>";
        else if (drawing.stations.size() > 1)
            out += " (shared coordinates)";
        out += "</figcaption>";
        // A station whose shots all failed keeps its figure and caption but gets no SVG; its shots
        // appear in the list after the figures.
        if (drawing.shots.empty())
            out += "<p class=\"empty\">No shot could be placed.</p>";
        else
            AppendSvg(out, drawing, colours);
        AppendLegend(out, drawing, colours);
        out += "</figure>";
    }
    AppendUnplaced(out, unplaced);
    out += "</section>\n";
}

}  // namespace ReferenceHost
