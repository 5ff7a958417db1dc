#!/usr/bin/python3
"""Prints the cells of an XLSX file's sheets as openpyxl reads them back, one
line per cell that holds something: where it is, its type (s text, n number,
d date), its value, and the number format of a date."""

import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print(f"sheet {sheet.title}: {sheet.max_row} rows, {sheet.max_column} columns")
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            if cell.is_date:
                print(f"{cell.coordinate} d {cell.value.date().isoformat()} [{cell.number_format}]")
            elif cell.data_type == "n":
                print(f"{cell.coordinate} n {cell.value!r}")
            else:
                print(f"{cell.coordinate} {cell.data_type} {cell.value}")
