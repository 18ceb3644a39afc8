#!/usr/bin/env python3
"""What pandas does with the benchmark's workbooks, for comparison with
vorlent-cli (bench/spreadsheet_bench.sh); Debian's python3-pandas with
python3-openpyxl and python3-odf.
   pandas_excel.py read FILE ENGINE        read_excel (openpyxl or odf)
   pandas_excel.py write IN.tsv OUT.xlsx   the table of IN.tsv by to_excel (openpyxl)"""

import sys

import pandas as pd


def main(args):
    if args[0] == "read":
        pd.read_excel(args[1], engine=args[2])
    elif args[0] == "write":
        frame = pd.read_csv(args[1], sep="\t", dtype=str, keep_default_na=False)
        frame = frame.apply(pd.to_numeric, errors="ignore")
        frame.to_excel(args[2], index=False, engine="openpyxl")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
