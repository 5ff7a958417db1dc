#pragma once
// A plot of the report page: inline SVG, drawn to coordinates (X north,
// Y east; the page's x is Y and its y is -X) with a north arrow, or, where a
// station has no coordinates, as a sketch of that station from its shots'
// directions and horizontal distances, with the circle's zero up and said to
// be a sketch. Each shot is a point coloured by its code, with its number
// and the line of sight from its station (a point given by its coordinates
// has none); the extent is fitted to the points, with a scale bar. The codes met are listed as a
// legend, and the points that could not be placed under the plot.

#include <string>

#include "tools/vr08-import/output/PlotColours.h"
#include "tools/vr08-import/output/ReportModel.h"

namespace ReferenceHost {

void AppendPlot(std::string& out, const ReportPlot& plot, const PlotColours& colours);

// The length of a scale bar for a drawing that shows `most` metres in its
// room for the bar: 1, 2 or 5 times a power of ten, the longest not above.
double ScaleBarLength(double most);

}  // namespace ReferenceHost
