# The numpy peer of `vorlent-cli pairs`: the per-column figures, covariance,
# correlation and the least-squares line.
import sys
import numpy as np

with open(sys.argv[1]) as f:
    xy = np.fromstring(f.read().replace(",", " "), sep=" ").reshape(-1, 2)
x, y = xy[:, 0], xy[:, 1]
c = np.cov(x, y)
slope, intercept = np.polyfit(x, y, 1)
print(f"{x.mean():.2f} {np.sqrt(c[0, 0]):.2f} {y.mean():.2f} {np.sqrt(c[1, 1]):.2f}")
print(f"{c[0, 1]:.2f} {np.corrcoef(x, y)[0, 1]:.3f}\ny= {slope:.3f}x + {intercept:.3f}")
