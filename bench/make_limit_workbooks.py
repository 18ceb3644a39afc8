#!/usr/bin/env python3
"""Workbooks for bench/workbook_limits_bench.sh, written with Python's
zipfile a piece at a time (never the whole part in memory):
   make_limit_workbooks.py padded OUT.xlsx MIB   a class of four rows whose
        worksheet part unpacks to MIB MiB: the rest is empty cells
        (<c r="A5"/>), which deflate packs about a thousand to one
   make_limit_workbooks.py nested OUT.xlsx N     a worksheet part of N nested
        elements, opened and closed
   make_limit_workbooks.py class OUT.xlsx OUT.csv ROWS
        a class of ROWS rows (a name and five whole scores, one score in a
        hundred 欠) as a workbook written by openpyxl and as CSV, the same
        cells"""

import random
import sys
import zipfile

RELATIONSHIPS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PARTS = {
    "[Content_Types].xml":
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>',
    "_rels/.rels":
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{RELATIONSHIPS}/officeDocument" Target="xl/workbook.xml"/>'
        '</Relationships>',
    "xl/workbook.xml":
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        f'xmlns:r="{RELATIONSHIPS}"><sheets><sheet name="成績" sheetId="1" r:id="rId1"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels":
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'<Relationship Id="rId1" Type="{RELATIONSHIPS}/worksheet" Target="worksheets/sheet1.xml"/>'
        '</Relationships>',
}
SHEET_START = ('<?xml version="1.0" encoding="UTF-8"?>'
               '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
CLASS_ROWS = ('<row r="1"><c r="A1" t="inlineStr"><is><t>名前</t></is></c>'
              '<c r="B1" t="inlineStr"><is><t>国語</t></is></c></row>'
              '<row r="2"><c r="A2" t="inlineStr"><is><t>佐藤</t></is></c><c r="B2"><v>72</v></c></row>'
              '<row r="3"><c r="A3" t="inlineStr"><is><t>鈴木</t></is></c><c r="B3"><v>80</v></c></row>'
              '<row r="4"><c r="A4" t="inlineStr"><is><t>高橋</t></is></c><c r="B4"><v>65</v></c></row>')


def write_workbook(target, write_sheet):
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, text in PARTS.items():
            z.writestr(name, text)
        with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as sheet:
            write_sheet(sheet)


def padded(target, mib):
    def write_sheet(sheet):
        start = (SHEET_START + CLASS_ROWS + '<row r="5">').encode()
        end = b"</row></sheetData></worksheet>"
        cell = b'<c r="A5"/>'
        cells = (mib * 1048576 - len(start) - len(end)) // len(cell)
        sheet.write(start)
        block = cell * 100000
        for _ in range(cells // 100000):
            sheet.write(block)
        sheet.write(cell * (cells % 100000))
        sheet.write(end)
    write_workbook(target, write_sheet)


def nested(target, n):
    def write_sheet(sheet):
        sheet.write((SHEET_START + CLASS_ROWS + "</sheetData>").encode())
        for piece in (b"<a>", b"</a>"):
            block = piece * 1000000
            for _ in range(n // 1000000):
                sheet.write(block)
            sheet.write(piece * (n % 1000000))
        sheet.write(b"</worksheet>")
    write_workbook(target, write_sheet)


def class_workbook(xlsx, csv, rows):
    from openpyxl import Workbook

    random.seed(1)
    book = Workbook(write_only=True)
    sheet = book.create_sheet("成績")
    header = ["名前", "国語", "数学", "英語", "理科", "社会"]
    sheet.append(header)
    with open(csv, "w", encoding="utf-8", newline="") as text:
        text.write(",".join(header) + "\n")
        for i in range(rows):
            scores = ["欠" if random.random() < 0.01 else random.randint(0, 100) for _ in range(5)]
            sheet.append([f"生徒{i:07d}"] + scores)
            text.write(",".join([f"生徒{i:07d}"] + [str(s) for s in scores]) + "\n")
    book.save(xlsx)


if __name__ == "__main__":
    kind = sys.argv[1]
    if kind == "padded":
        padded(sys.argv[2], int(sys.argv[3]))
    elif kind == "nested":
        nested(sys.argv[2], int(sys.argv[3]))
    elif kind == "class":
        class_workbook(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    else:
        sys.exit(__doc__)
