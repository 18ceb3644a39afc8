# The numpy peer of `vorlent-cli deviation`: every value's deviation value,
# the lines ordered by value, then the summary figures.
import sys
import numpy as np

x = np.fromfile(sys.argv[1], sep=" ")
m = x.mean(); s = x.std(ddof=1)
x.sort()
np.savetxt(sys.stdout, np.column_stack((x, np.round(50 + 10 * (x - m) / s, 2))), fmt="%.15g（%.2f）")
v = ((x - m) ** 2).sum()
print(f"総計：{x.sum():.2f}\n標本数：{x.size}\n平均：{m:.2f}\n変動：{v:.2f}\n分散：{v / (x.size - 1):.2f}\n標準偏差：{s:.2f}")
