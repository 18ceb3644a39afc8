# Writes openpyxl.xlsx from class.tsv and openpyxl-errors.xlsx from
# errors.tsv with openpyxl, which stores every text cell as an inline
# string: ASCII digits become numbers, other texts stay texts (欠,
# full-width digits), an error's text (#DIV/0!) becomes an error cell
# (t="e"), empty cells are left out.
#   /usr/bin/python3 make_openpyxl.py
import openpyxl


def write(tsv, xlsx):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "成績"
    with open(tsv, encoding="utf-8") as table:
        for r, line in enumerate(table.read().splitlines(), start=1):
            for c, cell in enumerate(line.split("\t"), start=1):
                if cell.isascii() and cell.isdigit():
                    sheet.cell(row=r, column=c, value=int(cell))
                elif cell:
                    sheet.cell(row=r, column=c, value=cell)
    book.save(xlsx)


write("class.tsv", "openpyxl.xlsx")
write("errors.tsv", "openpyxl-errors.xlsx")
