# The awk peer of `vorlent-cli pairs`: the five sums in one pass (x, y, their
# squares and products) and the figures from them.
BEGIN { FS = "," }
{ x = $1 + 0; y = $2 + 0; sx += x; sy += y; sxx += x * x; syy += y * y; sxy += x * y }
END {
    n = NR; mx = sx / n; my = sy / n
    vx = sxx - n * mx * mx; vy = syy - n * my * my; cv = sxy - n * mx * my
    printf "x：データⅠ\n　総計値：%.2f\n　平均値：%.2f\n　　変動：%.2f\n　　分散：%.2f\n標準偏差：%.2f\n", sx, mx, vx, vx / (n - 1), sqrt(vx / (n - 1))
    printf "y：データⅡ\n　総計値：%.2f\n　平均値：%.2f\n　　変動：%.2f\n　　分散：%.2f\n標準偏差：%.2f\n", sy, my, vy, vy / (n - 1), sqrt(vy / (n - 1))
    printf "　標本数：%d\n　共変動：%.2f\n　共分散：%.2f\n相関係数：%.3f\n", n, cv, cv / n, cv / sqrt(vx * vy)
    printf "\n　★最小二乗法★　\n y= %.3fx + %.3f\n", cv / vx, my - cv / vx * mx
}
