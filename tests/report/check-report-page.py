#!/usr/bin/env python3
"""Reads a report page with an HTML parser and checks its structure against
what the model it was made from holds (a JSON file): every file a row and a
verdict, every problem its line, one mark per placed point in each plot, and
nothing the page would fetch from outside itself.

usage: check-report-page.py PAGE.html EXPECTED.json
       check-report-page.py EXPECTED.json PAGE.html  (as a reader of a produced page)"""

import json
import math
import os
import re
import sys
from html.parser import HTMLParser

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
# What would make a browser fetch or run something.
FORBIDDEN_TAGS = {"script", "link", "iframe", "frame", "object", "embed", "base", "img", "form",
                  "audio", "video", "source", "image", "use", "foreignobject"}
URL_ATTRIBUTES = {"href", "src", "srcset", "action", "formaction", "poster", "data", "xlink:href",
                  "background", "cite", "ping"}


class Node:
    def __init__(self, tag, attrs, parent):
        self.tag = tag
        self.attrs = dict(attrs)
        self.parent = parent
        self.children = []
        self.texts = []

    def classes(self):
        return self.attrs.get("class", "").split()

    def text(self):
        return "".join(self.texts) + "".join(child.text() for child in self.children)

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def find(self, tag, cls=None):
        return [node for node in self.walk()
                if node.tag == tag and (cls is None or cls in node.classes())]


class TreeBuilder(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("#document", [], None)
        self.top = self.root
        self.errors = []

    def handle_starttag(self, tag, attrs):
        node = Node(tag, attrs, self.top)
        self.top.children.append(node)
        if tag not in VOID:
            self.top = node

    def handle_startendtag(self, tag, attrs):
        self.top.children.append(Node(tag, attrs, self.top))

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if self.top.tag != tag:
            self.errors.append(f"line {self.getpos()[0]}: </{tag}> closes <{self.top.tag}>")
            return
        self.top = self.top.parent

    def handle_data(self, data):
        self.top.texts.append(data)


def check_positions(svgs, positions, check, number):
    """Each mark named in `positions` (its number, or a station's label) where
    its plane coordinates [X north, Y east] put it: one scale both ways, north
    up, east right, to half a pixel."""
    marks = {}
    for svg in svgs:
        for circle in svg.find("circle", "pt"):
            name = circle.find("title")[0].text().split(" ")[0]
            marks[name] = (float(circle.attrs["cx"]), float(circle.attrs["cy"]))
        for station, label in zip(svg.find("path", "stn"), svg.find("text", "stn-label")):
            tip = re.match(r"M([-0-9.]+),([-0-9.]+)", station.attrs["d"])
            # The triangle's tip stands 8 pixels above the spot.
            marks[label.text()] = (float(tip[1]), float(tip[2]) + 8)
    missing = [name for name in positions if name not in marks]
    check(not missing, f"plot {number}: no mark of {missing}")
    names = [name for name in positions if name in marks]
    if len(names) < 2:
        return
    first = names[0]
    far = max(names, key=lambda name: math.dist(positions[name], positions[first]))
    scale = math.dist(marks[far], marks[first]) / math.dist(positions[far], positions[first])
    for name in names:
        east = marks[first][0] + (positions[name][1] - positions[first][1]) * scale
        south = marks[first][1] - (positions[name][0] - positions[first][0]) * scale
        check(abs(marks[name][0] - east) <= 0.5 and abs(marks[name][1] - south) <= 0.5,
              f"plot {number}: {name} drawn at {marks[name]}, not ({east:.1f}, {south:.1f})")


def main():
    page_path, expected_path = sys.argv[1:3]
    if page_path.endswith(".json"):
        page_path, expected_path = expected_path, page_path
    with open(page_path, encoding="utf-8") as page_file:
        page = page_file.read()
    with open(expected_path, encoding="utf-8") as expected_file:
        expected = json.load(expected_file)
    builder = TreeBuilder()
    builder.feed(page)
    builder.close()
    failures = list(builder.errors)
    if builder.top is not builder.root:
        failures.append(f"<{builder.top.tag}> is never closed")
    # The rest reads the tree, which means little when it is not well formed.
    if failures:
        for failure in failures:
            print(f"{page_path}: {failure}")
        return 1
    root = builder.root

    def check(condition, message):
        if not condition:
            failures.append(message)

    # Nothing from outside the file.
    ids = [node.attrs["id"] for node in root.walk() if "id" in node.attrs]
    check(len(ids) == len(set(ids)), f"ids not unique: {ids}")
    for node in root.walk():
        check(node.tag not in FORBIDDEN_TAGS, f"<{node.tag}> in the page")
        for name, value in node.attrs.items():
            if name in URL_ATTRIBUTES:
                check((value or "").startswith("#") and value[1:] in ids,
                      f"<{node.tag} {name}=\"{value}\"> points outside the page")
            check(not name.startswith("on"), f"<{node.tag}> has the handler {name}")
    styles = [node.text() for node in root.find("style")]
    styles += [node.attrs["style"] for node in root.walk() if "style" in node.attrs]
    for style in styles:
        check("@import" not in style, "a style imports")
        check(not re.search(r"url\(\s*['\"]?(?!#)", style), "a style names a URL")
    policies = [node.attrs.get("content", "") for node in root.find("meta")
                if node.attrs.get("http-equiv", "").lower() == "content-security-policy"]
    check(any("default-src 'none'" in policy for policy in policies), "no policy forbids fetching")
    # A scheme is followed by its address, not by a space ("1 file: 1 OK").
    check(not re.search(r"(?i)\b(https?|ftp|file|data|javascript):(?!\s)", page),
          "the page holds a URL scheme")

    sections = {node.attrs["id"]: node for node in root.find("section")
                if "id" in node.attrs and node.parent.tag == "body"}
    check(list(sections) == ["read", "files", "problems", "plots", "records"],
          f"sections out of order: {list(sections)}")
    files = expected["files"]

    read_files = [item.text() for item in sections["read"].find("li")]
    check(read_files == [file["name"] for file in files], f"files read: {read_files}")

    # A row and a verdict per file.
    rows = sections["files"].find("tbody")[0].find("tr")
    check(len(rows) == len(files), f"{len(rows)} file rows for {len(files)} files")
    for row, file in zip(rows, files):
        cells = row.find("td")
        check(cells[0].text() == file["name"], f"file row of {cells[0].text()!r}")
        verdicts = [cell.text() for cell in cells if "verdict" in cell.classes()]
        check(verdicts == [file["verdict"]],
              f"{file['name']}: verdict {verdicts}, not {file['verdict']}")

    # Every problem its line, and a mark where the field is known.
    blocks = sections["problems"].find("section", "file-problems")
    check(len(blocks) == len(files), f"{len(blocks)} problem sections for {len(files)} files")
    for block, file in zip(blocks, files):
        name = file["name"]
        check(block.find("h3")[0].text().startswith(name), f"problems headed {block.find('h3')[0].text()!r}")
        problem_rows = [row for body in block.find("tbody") for row in body.find("tr")]
        lines = []
        for row in problem_rows:
            cells = row.find("td")
            check(len(cells) == 4, f"{name}: a problem row of {len(cells)} cells")
            check(re.fullmatch(r"[1-9][0-9]*", cells[0].text()) is not None,
                  f"{name}: a problem without its line: {cells[0].text()!r}")
            check(cells[1].text() != "", f"{name}: a problem without the line's text")
            lines.append(int(cells[0].text()) if cells[0].text().isdigit() else None)
        check(lines == file["problem_lines"], f"{name}: problem lines {lines}")
        marks = len(block.find("mark"))
        check(marks == file["marks"], f"{name}: {marks} marks, not {file['marks']}")

    # One mark per placed point.
    plots = sections["plots"].find("section", "plot")
    check(len(plots) == len(expected["plots"]), f"{len(plots)} plots")
    for number, (plot, want) in enumerate(zip(plots, expected["plots"]), 1):
        svgs = plot.find("svg", "plot")
        points = [len(svg.find("circle", "pt")) for svg in svgs]
        check(points == want["points_per_drawing"], f"plot {number}: points {points}")
        for svg in svgs:
            labels = [text for text in svg.find("text", "pt-label")]
            check(len(labels) == len(svg.find("circle", "pt")), f"plot {number}: labels")
            check(len(svg.find("path", "stn")) >= 1, f"plot {number}: no station")
            check(len(svg.find("g", "scale")) == 1, f"plot {number}: no scale bar")
            check(len(svg.find("g", "north")) == 1, f"plot {number}: no north arrow")
        if "stations_per_drawing" in want:
            stations = [len(svg.find("path", "stn")) for svg in svgs]
            check(stations == want["stations_per_drawing"], f"plot {number}: stations {stations}")
        if "positions" in want:
            check_positions(svgs, want["positions"], check, number)
        sketches = len(plot.find("span", "sketch-tag"))
        check(sketches == want["sketches"], f"plot {number}: {sketches} sketches")
        unplaced = [item.find("b")[0].text() for block in plot.find("div", "unplaced")
                    for item in block.find("li")]
        check(unplaced == want["not_placed"], f"plot {number}: not placed {unplaced}")

    records = sections["records"]
    heads = records.find("thead")[0].find("th")
    check(len(heads) == expected["record_columns"], f"{len(heads)} record columns")
    record_rows = records.find("tbody")[0].find("tr")
    check(len(record_rows) == expected["records"], f"{len(record_rows)} record rows")
    for row in record_rows:
        check(len(row.find("td")) == len(heads), "a record row of another width")
    # Cells of the records named by their point: {"10": {"x": "1000", ...}}.
    columns = [head.text() for head in heads]
    for point, cells in expected.get("record_cells", {}).items():
        rows = [[cell.text() for cell in row.find("td")] for row in record_rows]
        rows = [row for row in rows if row[columns.index("point")] == point]
        check(len(rows) >= 1, f"no record of point {point}")
        for column, value in cells.items():
            got = [row[columns.index(column)] for row in rows]
            check(value in got, f"point {point}: {column} {got}, not {value}")

    for failure in failures:
        print(f"{page_path}: {failure}")
    if not failures:
        print(f"{os.path.basename(page_path)}: {len(rows)} files, {sum(len(f['problem_lines']) for f in files)} "
              f"problems, {len(plots)} plots, {len(record_rows)} records: as the model holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
