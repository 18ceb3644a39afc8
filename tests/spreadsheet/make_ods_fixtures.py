#!/usr/bin/env python3
"""Writes the .ods fixtures of the spreadsheet tests with Python's zipfile:
class.ods (the class of the tests, and a second sheet), encrypted.ods (a
manifest that lists encrypted parts, as a password-protected file has),
no-content.ods (the mimetype alone), percent.ods (a column of percentages
as LibreOffice writes them), merged.ods (a name merged across two
columns, and a merged title, as LibreOffice writes merged cells) and
spaces.ods (names with runs of spaces, a tab, a line break and two
paragraphs, as LibreOffice writes them) and repeated.ods (a row element
repeated three times, currency, boolean and time cells, formula errors
written the way of LibreOffice 7 and of older versions, the empty rows to
the sheet's end).
Run from this folder: python3 make_ods_fixtures.py"""

import zipfile

MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"{extra}
</manifest:manifest>
"""
ENCRYPTION = """>
  <manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="AAAA">
   <manifest:algorithm manifest:algorithm-name="Blowfish CFB" manifest:initialisation-vector="AAAA"/>
  </manifest:encryption-data>
 </manifest:file-entry>"""

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
<office:body><office:spreadsheet>
"""
TAIL = "</office:spreadsheet></office:body></office:document-content>\n"


def text(s):
    return f'<table:table-cell office:value-type="string"><text:p>{s}</text:p></table:table-cell>'


def number(v):
    return f'<table:table-cell office:value-type="float" office:value="{v}"><text:p>{v}</text:p></table:table-cell>'


def formula(f, v):
    return (f'<table:table-cell table:formula="{f}" office:value-type="float" office:value="{v}">'
            f'<text:p>{v}</text:p></table:table-cell>')


def percent(v, shown=None):
    p = f"<text:p>{shown}</text:p>" if shown is not None else ""
    return (f'<table:table-cell office:value-type="percentage" office:value="{v}" '
            f'calcext:value-type="percentage">{p}</table:table-cell>')


EMPTY = "<table:table-cell/>"


def row(*cells):
    return "<table:table-row>" + "".join(cells) + "</table:table-row>\n"


def table(name, rows):
    return f'<table:table table:name="{name}">' + "".join(rows) + "</table:table>\n"


CLASS = table("成績", [
    row(text("名前"), text("国語"), text("数学")),
    row(text("佐藤"), number("72.5"), number("0.1")),
    row(text("鈴木"), EMPTY, number("80")),
    row(text("高橋"), text("欠"), number("65")),
    row(text("田中"), formula("of:=[.B2]+10", "82.5"), number("90")),
])
# 田中's percentage has no text of its own; 88% is 0.875 in a format without decimals.
PERCENT = table("出席", [
    row(text("名前"), text("国語"), text("出席率")),
    row(text("佐藤"), number("72"), percent("0.95", "95%")),
    row(text("鈴木"), number("85"), percent("1", "100%")),
    row(text("高橋"), number("64"), percent("0.875", "88%")),
    row(text("田中"), number("90"), percent("0.92")),
])
# 佐藤's name spans 国語's column too: its scores stay under 数学 and 英語.
COVERED = "<table:covered-table-cell/>"
MERGED = table("結合", [
    row(text("名前"), text("国語"), text("数学"), text("英語")),
    row('<table:table-cell office:value-type="string" table:number-columns-spanned="2">'
        '<text:p>佐藤</text:p></table:table-cell>', COVERED, number("60"), number("70")),
    row(text("鈴木"), number("50"), number("40"), number("30")),
    row(text("高橋"), number("55"), number("45"), number("35")),
])
# A second space and more are text:s; a cell's line break is a second paragraph.
SPACES = table("空白", [
    row(text("名前"), text("国語")),
    row(text("佐藤 <text:s/>花子"), number("70")),
    row(text("鈴木<text:s text:c=\"3\"/>一郎"), number("80")),
    row(text("高橋<text:tab/>次郎"), number("60")),
    row(text("<text:span>田中</text:span> <text:s/>三郎"), number("50")),
    row(text("伊藤</text:p><text:p>四郎"), number("40")),
    row(text("渡辺<text:line-break/>五郎"), number("30")),
])
# Rows that are alike may be one row element repeated; an amount of money
# is a currency cell. The empty rows to the sheet's end close it, as
# LibreOffice writes them.
def currency(v):
    return (f'<table:table-cell office:value-type="currency" office:currency="JPY" office:value="{v}">'
            f'<text:p>¥{v}</text:p></table:table-cell>')


def repeated_row(times, *cells):
    return f'<table:table-row table:number-rows-repeated="{times}">' + "".join(cells) + "</table:table-row>\n"


def boolean(v):
    return (f'<table:table-cell office:value-type="boolean" office:boolean-value="{v}">'
            f'<text:p>{v.upper()}</text:p></table:table-cell>')


def time(value, shown=None):
    p = f"<text:p>{shown}</text:p>" if shown is not None else ""
    return f'<table:table-cell office:value-type="time" office:time-value="{value}">{p}</table:table-cell>'


# A formula's error: LibreOffice 7 writes an empty string value, older
# versions the value 0 (which liborcus would read as a score).
def error(shown, value_type):
    value = 'office:value-type="string" office:string-value=""' if value_type == "string" else \
        'office:value-type="float" office:value="0"'
    return (f'<table:table-cell table:formula="of:=1/0" {value} calcext:value-type="error">'
            f'<text:p>{shown}</text:p></table:table-cell>')


REPEATED = table("繰り返し", [
    row(text("名前"), text("国語"), text("費用"), text("出席率"), text("提出"), text("開始"), text("判定")),
    repeated_row(3, text("同じ <text:s/>名前"), number("70"), currency("1500"), percent("0.5", "50%"), boolean("true"),
                 time("PT08H30M00S", "08:30"), error("#DIV/0!", "float")),
    row(text("鈴木"), number("80"), currency("2000.5"), percent("1", "100%"), boolean("false"),
        time("PT09H45M10.5S"), error("#N/A", "string")),
    repeated_row(1048570, '<table:table-cell table:number-columns-repeated="1024"/>'),
])
SECOND = table("二組", [row(text("名前"), text("理科")), row(text("伊藤"), number("50")),
                        row(text("渡辺"), number("70"))])


def entry(name):
    return zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))


def write(path, content, extra="/>"):
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(entry("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                   compress_type=zipfile.ZIP_STORED)
        z.writestr(entry("META-INF/manifest.xml"), MANIFEST.format(extra=extra), compress_type=zipfile.ZIP_DEFLATED)
        z.writestr(entry("content.xml"), content, compress_type=zipfile.ZIP_DEFLATED)


write("data/class.ods", HEAD + CLASS + SECOND + TAIL)
CALCEXT = ' xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"'
write("data/percent.ods", HEAD.replace(" office:version", CALCEXT + " office:version") + PERCENT + TAIL)
write("data/encrypted.ods", HEAD + CLASS + TAIL, ENCRYPTION)
write("data/merged.ods", HEAD + MERGED + TAIL)
write("data/spaces.ods", HEAD + SPACES + TAIL)
write("data/repeated.ods", HEAD.replace(" office:version", CALCEXT + " office:version") + REPEATED + TAIL)
with zipfile.ZipFile("data/no-content.ods", "w") as z:
    z.writestr(entry("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", compress_type=zipfile.ZIP_STORED)
