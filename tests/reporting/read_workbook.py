#!/usr/bin/env python3
"""Prints a workbook as the tests compare it, read by an independent reader (openpyxl): the sheet
names, then every stored cell of every sheet with its type, value and number format, as JSON."""
import datetime
import json
import sys

import openpyxl


def cell_json(cell):
    value = cell.value
    if isinstance(value, datetime.datetime):
        value = value.isoformat()
    return {"row": cell.row, "column": cell.column, "type": cell.data_type, "value": value,
            "python": type(cell.value).__name__, "format": cell.number_format}


def main(path):
    book = openpyxl.load_workbook(path)
    out = {"sheets": book.sheetnames, "cells": {}, "widths": {}}
    for sheet in book.worksheets:
        out["cells"][sheet.title] = [cell_json(c) for row in sheet.iter_rows() for c in row if c.value is not None]
        out["widths"][sheet.title] = {k: d.width for k, d in sheet.column_dimensions.items() if d.customWidth}
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
