#!/usr/bin/env python3
"""Writes the workbook fixtures of how a book looks on opening, beside the
cells: date-1904.xlsx (openpyxl, the 1904 date system LibreOffice and old
Mac Excel write), hidden-first.xlsx and hidden-first.ods (a hidden first
sheet 設定, then 1組, which the book opens on, and 2組), booleans.xlsx
(openpyxl, a TRUE/FALSE column beside two subjects) and booleans.ods (the
same book as LibreOffice may save it: a row of each of the forms a
boolean takes in an .ods, =TRUE() and =FALSE() among them, which LibreOffice
makes of a .xlsx's boolean cells).
Run from this folder with Debian's python3 (python3-openpyxl):
/usr/bin/python3 make_workbook_fixtures.py"""

import datetime
import zipfile

import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904

book = openpyxl.Workbook()
book.epoch = CALENDAR_MAC_1904
sheet = book.active
sheet.title = "1組"
for values in (["名前", "面談日", "国語"], ["佐藤", datetime.date(2026, 12, 15), 80],
               ["鈴木", datetime.datetime(2026, 12, 16, 8, 30), 70]):
    sheet.append(values)
book.save("data/date-1904.xlsx")

CLASSES = {"設定": [["係数", 3]], "1組": [["名前", "国語"], ["佐藤", 80], ["鈴木", 70]],
           "2組": [["名前", "数学"], ["高橋", 60], ["田中", 90]]}
book = openpyxl.Workbook()
book.remove(book.active)
for name, rows in CLASSES.items():
    sheet = book.create_sheet(name)
    for values in rows:
        sheet.append(values)
book["設定"].sheet_state = "hidden"
book.active = 1
book.save("data/hidden-first.xlsx")

BOOLEANS = [["名前", "国語", "数学", "提出"], ["佐藤", 72.5, 60, True], ["鈴木", 55.4, 68.4, False],
            ["高橋", 80, 90, True]]
book = openpyxl.Workbook()
for values in BOOLEANS:
    book.active.append(values)
book.save("data/booleans.xlsx")


def entry(name):
    return zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))


def write_ods(path, content, settings):
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(entry("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                   compress_type=zipfile.ZIP_STORED)
        z.writestr(entry("META-INF/manifest.xml"), MANIFEST, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr(entry("content.xml"), content, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr(entry("settings.xml"), settings, compress_type=zipfile.ZIP_DEFLATED)


MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="settings.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
"""
HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" office:version="1.3">
<office:automatic-styles>
 <number:boolean-style style:name="N99"><number:boolean/></number:boolean-style>
 <style:style style:name="ce2" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="N99"/>
 <style:style style:name="ta1" style:family="table" style:master-page-name="Default">
  <style:table-properties table:display="true" style:writing-mode="lr-tb"/>
 </style:style>
 <style:style style:name="ta2" style:family="table" style:master-page-name="Default">
  <style:table-properties table:display="false" style:writing-mode="lr-tb"/>
 </style:style>
</office:automatic-styles>
<office:body><office:spreadsheet>
"""
TAIL = "</office:spreadsheet></office:body></office:document-content>\n"


def settings(active):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" office:version="1.3">
<office:settings><config:config-item-set config:name="ooo:view-settings">
<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>
<config:config-item config:name="ViewId" config:type="string">view1</config:config-item>
<config:config-item-map-named config:name="Tables"/>
<config:config-item config:name="ActiveTable" config:type="string">{active}</config:config-item>
</config:config-item-map-entry></config:config-item-map-indexed>
</config:config-item-set></office:settings></office:document-settings>
"""


def cell(value, form=0):
    if isinstance(value, bool):
        word, truth, number = ("TRUE", "true", 1) if value else ("FALSE", "false", 0)
        shown = f"<text:p>{word}</text:p></table:table-cell>"
        return [
            # the formula LibreOffice makes of a .xlsx's boolean cell, its result a number
            f'<table:table-cell table:formula="of:={word}()" office:value-type="float" office:value="{number}" '
            f'calcext:value-type="float">' + shown,
            # a boolean cell of a boolean number format
            f'<table:table-cell table:style-name="ce2" office:value-type="boolean" office:boolean-value="{truth}" '
            f'calcext:value-type="boolean">' + shown,
            # a number of a boolean number format
            f'<table:table-cell table:style-name="ce2" office:value-type="float" office:value="{number}">' + shown,
        ][form]
    if isinstance(value, str):
        return (f'<table:table-cell office:value-type="string" calcext:value-type="string">'
                f'<text:p>{value}</text:p></table:table-cell>')
    return (f'<table:table-cell office:value-type="float" office:value="{value}" calcext:value-type="float">'
            f'<text:p>{value}</text:p></table:table-cell>')


def table(name, rows, style="ta1"):
    return (f'<table:table table:name="{name}" table:style-name="{style}">' +
            "".join("<table:table-row>" + "".join(cell(v, r % 3) for v in values) + "</table:table-row>"
                    for r, values in enumerate(rows)) + "</table:table>\n")


write_ods("data/hidden-first.ods",
          HEAD + "".join(table(name, rows, "ta2" if name == "設定" else "ta1") for name, rows in CLASSES.items())
          + TAIL, settings("1組"))
write_ods("data/booleans.ods", HEAD + table("Sheet", BOOLEANS) + TAIL, settings("Sheet"))
