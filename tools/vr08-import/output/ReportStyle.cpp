#include "tools/vr08-import/output/ReportStyle.h"

namespace ReferenceHost {

// Sized for a screen of 1280 pixels without zooming, and for print: no table
// row, figure or heading alone at a page's foot is cut from what follows, and
// long tables repeat their heads on every page.
const std::string_view kReportStyle = R"css(
:root { color-scheme: light; }
body { font: 15px/1.45 "DejaVu Sans", "Segoe UI", Arial, sans-serif; color: #1b1b1b;
  background: #fff; margin: 24px 32px; }
h1 { font-size: 26px; margin: 0 0 12px; }
h2 { font-size: 20px; margin: 28px 0 10px; border-bottom: 2px solid #d0d0d0; padding-bottom: 3px; }
h3 { font-size: 16px; margin: 20px 0 8px; }
h2, h3, figcaption { break-after: avoid; page-break-after: avoid; }
dl.run { display: grid; grid-template-columns: max-content auto; gap: 3px 18px; margin: 0; }
dl.run dt { font-weight: bold; }
dl.run dd { margin: 0; }
dl.run ul { margin: 0; padding-left: 18px; }
table { border-collapse: collapse; margin: 6px 0; }
th, td { border: 1px solid #c8c8c8; padding: 3px 7px; vertical-align: top; text-align: left; }
thead th { background: #eef0f3; }
thead { display: table-header-group; }
tr { break-inside: avoid; page-break-inside: avoid; }
td.n, th.n { text-align: right; font-variant-numeric: tabular-nums; }
td.zero { color: #a0a0a0; }
td.warn-count { background: #fff1c2; font-weight: bold; }
td.fail-count { background: #ffd9d6; font-weight: bold; }
.verdict { font-weight: bold; text-align: center; letter-spacing: 0.04em; }
.verdict-OK { background: #d7f2dc; color: #135c24; }
.verdict-WARN { background: #ffe9a8; color: #6b4a00; }
.verdict-FAIL { background: #ffc9c4; color: #8a1410; }
table.files { width: 100%; }
table.files th { font-size: 13px; }
table.files td.file { min-width: 14em; overflow-wrap: anywhere; }
table.files td.notes { min-width: 11em; max-width: 22em; }
td.field { white-space: nowrap; }
table.problems { width: 100%; }
table.problems td.text { width: 55%; }
code, td.text { font-family: "DejaVu Sans Mono", Consolas, monospace; font-size: 13px; }
td.text { white-space: pre-wrap; overflow-wrap: anywhere; }
mark { background: #ffd24d; color: #000; outline: 1px solid #c79a00; }
mark:empty { padding: 0 0.3em; }
p.none { color: #4b4b4b; font-style: italic; }
.plot-list { display: flex; flex-wrap: wrap; gap: 8px 24px; align-items: flex-start; }
section.plot { width: 562px; max-width: 100%; }
figure { margin: 0 0 12px; break-inside: avoid; page-break-inside: avoid; }
figcaption { font-weight: bold; margin-bottom: 4px; }
.sketch-tag { font-weight: normal; background: #eef0f3; padding: 0 5px; border-radius: 3px; }
svg.plot { border: 1px solid #c8c8c8; background: #fcfcfc; max-width: 100%; height: auto;
  display: block; }
svg.plot .sights line { stroke: #9aa3ad; stroke-width: 0.8; }
svg.plot circle.pt { stroke: #fff; stroke-width: 1; }
svg.plot text { font: 11px "DejaVu Sans", Arial, sans-serif; fill: #1b1b1b;
  paint-order: stroke; stroke: #fff; stroke-width: 3px; stroke-linejoin: round; }
svg.plot text.stn-label { font-weight: bold; font-size: 12px; }
svg.plot text.sketch-note { font-style: italic; fill: #5a5a5a; text-anchor: end; }
svg.plot path.stn { fill: #111; }
svg.plot .north path { fill: #111; }
svg.plot .north line { stroke: #111; stroke-width: 1.5; }
svg.plot .north text { text-anchor: middle; font-weight: bold; }
svg.plot .bar-dark { fill: #111; stroke: #111; }
svg.plot .bar-light { fill: #fff; stroke: #111; }
ul.legend { list-style: none; padding: 0; margin: 6px 0 0; display: flex; flex-wrap: wrap;
  gap: 4px 14px; max-width: 560px; }
.swatch { display: inline-block; width: 11px; height: 11px; border-radius: 50%;
  margin-right: 5px; vertical-align: -1px; }
.unplaced p { margin: 8px 0 2px; font-weight: bold; }
.unplaced ul { margin: 0; padding-left: 20px; columns: 2 200px; }
.records-wrap { overflow-x: auto; }
table.records { font-size: 12.5px; }
table.records th, table.records td { padding: 2px 5px; }
table.records td { white-space: nowrap; }
@page { size: A4; margin: 12mm; }
@page records { size: A4 landscape; }
@media print {
  body { margin: 0; font-size: 10pt; }
  table.files th { font-size: 8pt; }
  .records-wrap { overflow: visible; }
  /* The records across the page, in its columns' order; numbers never break. */
  section#records { page: records; }
  table.records { font-size: 7.5pt; }
  table.records td { white-space: normal; }
  a { color: inherit; text-decoration: none; }
}
)css";

}  // namespace ReferenceHost
