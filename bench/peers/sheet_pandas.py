# The pandas peer of `vorlent-cli sheet`: every score column's deviation
# values and ranks beside the table, the total with its own, in input order.
import sys
import pandas as pd

table = pd.read_csv(sys.argv[1], sep="\t")
scores = [c for c in table.columns[1:]]
numbers = table[scores].apply(pd.to_numeric, errors="coerce")
numbers["合計"] = table["合計"] = numbers.sum(axis=1, skipna=False)
for c in numbers.columns:
    col = numbers[c]
    table[c + "偏差値"] = (50 + 10 * (col - col.mean()) / col.std()).round(2)
    table[c + "順位"] = col.rank(method="min", ascending=False)
table.to_csv(sys.stdout, sep="\t", index=False)
