# The awk peer of `vorlent-cli deviation`, as the R and numpy peers: every
# value's deviation value, the lines ordered by value (mawk has no sort of
# its own: sort(1) orders them, by -n as the inputs are plain decimals),
# then the summary figures.
{ text[NR] = $1; x[NR] = $1 + 0; total += x[NR] }
END {
    n = NR; mean = total / n
    for (i = 1; i <= n; i++) { d = x[i] - mean; variation += d * d }
    variance = variation / (n - 1); sd = sqrt(variance)
    order = "LC_ALL=C sort -nr"
    for (i = 1; i <= n; i++) printf "%s（%.2f）\n", text[i], 50 + 10 * (x[i] - mean) / sd | order
    close(order)
    printf "------------------\n　　総計：%s\n　標本数：%d\n　　平均：%.2f\n　　変動：%.2f\n　　分散：%.2f\n標準偏差：%.2f\n", total, n, mean, variation, variance, sd
}
