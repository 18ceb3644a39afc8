# The R peer of `vorlent-cli deviation`: every value's deviation value, the
# lines ordered by value, then the summary figures.
x <- scan(commandArgs(trailingOnly = TRUE)[1], quiet = TRUE)
m <- mean(x); s <- sd(x)
x <- sort(x)
writeLines(paste0(x, "\uff08", round(50 + 10 * (x - m) / s, 2), "\uff09"))
n <- length(x); v <- sum((x - m)^2)
writeLines(c(sprintf("総計：%.2f", sum(x)), sprintf("標本数：%d", n), sprintf("平均：%.2f", m),
             sprintf("変動：%.2f", v), sprintf("分散：%.2f", v / (n - 1)), sprintf("標準偏差：%.2f", s)))
