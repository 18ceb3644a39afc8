# The R peer of `vorlent-cli pairs`: the per-column figures, covariance,
# correlation and the least-squares line.
d <- scan(commandArgs(trailingOnly = TRUE)[1], what = list(0, 0), sep = ",", quiet = TRUE)
x <- d[[1]]; y <- d[[2]]
fit <- lm.fit(cbind(1, x), y)$coefficients
writeLines(c(sprintf("%.2f %.2f %.2f %.2f", mean(x), sd(x), mean(y), sd(y)),
             sprintf("%.2f %.3f", cov(x, y), cor(x, y)), sprintf("y= %.3fx + %.3f", fit[2], fit[1])))
