# The awk peer of datamash's work: the count, the total and the sum of
# squares in one pass, and the summary figures from them; no value's line.
{ x = $1 + 0; total += x; squares += x * x }
END {
    n = NR; mean = total / n; variation = squares - n * mean * mean; variance = variation / (n - 1)
    printf "------------------\n　　総計：%s\n　標本数：%d\n　　平均：%.2f\n　　変動：%.2f\n　　分散：%.2f\n標準偏差：%.2f\n", total, n, mean, variation, variance, sqrt(variance)
}
