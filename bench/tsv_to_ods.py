#!/usr/bin/env python3
"""Writes a tab-separated table as a one-sheet .ods file (Python's zipfile):
cells that read as numbers become number cells, the others text cells.
   python3 bench/tsv_to_ods.py IN.tsv OUT.ods"""

import sys
import zipfile
from xml.sax.saxutils import escape


def cell(text):
    if text == "":
        return "<table:table-cell/>"
    try:
        float(text)
        return (f'<table:table-cell office:value-type="float" office:value="{text}">'
                f"<text:p>{text}</text:p></table:table-cell>")
    except ValueError:
        return f'<table:table-cell office:value-type="string"><text:p>{escape(text)}</text:p></table:table-cell>'


def main(source, target):
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n'
             '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
             'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
             'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
             '<office:body><office:spreadsheet><table:table table:name="Sheet1">\n']
    with open(source, encoding="utf-8") as rows:
        for line in rows:
            parts.append("<table:table-row>" + "".join(cell(c) for c in line.rstrip("\n").split("\t")) +
                         "</table:table-row>\n")
    parts.append("</table:table></office:spreadsheet></office:body></office:document-content>\n")
    with zipfile.ZipFile(target, "w") as z:
        z.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet", compress_type=zipfile.ZIP_STORED)
        z.writestr("META-INF/manifest.xml",
                   '<?xml version="1.0" encoding="UTF-8"?>\n'
                   '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">'
                   '<manifest:file-entry manifest:full-path="/" '
                   'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                   '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                   "</manifest:manifest>\n", compress_type=zipfile.ZIP_DEFLATED)
        z.writestr("content.xml", "".join(parts), compress_type=zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
