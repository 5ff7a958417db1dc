#!/usr/bin/python3
"""Prints an XLSX file as openpyxl reads it back: the workbook's title and
whether it says it was written now, then for each sheet its frozen pane, its
filter and its column widths, and one line per cell that holds something:
where it is, its type (s text, n number, d date), its value, and the number
format of a number or date that has one."""

import datetime
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
properties = book.properties
# Written now, not on a fixed day: within a day of the clock, as read.
written = properties.created
now = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)
print(f"title {properties.title!r}, written "
      f"{'now' if written and abs(now - written) < datetime.timedelta(days=1) else written}")
for sheet in book.worksheets:
    print(f"sheet {sheet.title}: {sheet.max_row} rows, {sheet.max_column} columns")
    widths = " ".join(f"{letter}={dimension.width:.0f}"
                      for letter, dimension in sorted(sheet.column_dimensions.items(),
                                                      key=lambda item: (len(item[0]), item[0])))
    print(f"  frozen at {sheet.freeze_panes}, filter {sheet.auto_filter.ref}, widths {widths}")
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            if cell.is_date:
                print(f"{cell.coordinate} d {cell.value.date().isoformat()} [{cell.number_format}]")
            elif cell.data_type == "n":
                shown = "" if cell.number_format == "General" else f" [{cell.number_format}]"
                print(f"{cell.coordinate} n {cell.value!r}{shown}")
            else:
                print(f"{cell.coordinate} {cell.data_type} {cell.value}")
