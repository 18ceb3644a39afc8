#pragma once
// The saved-file bytes of the two worked examples at two decimals: the
// deviation values of 45, 60, 72, 38, 85 and the two-variable statistics of
// 2,3 / 4,5 / 6,4 / 8,9 / 10,8 with the default names. The Shift-JIS codes
// are written out so that the expectations do not come from iconv.

#include <string>

namespace vorlent::testing {

// clang-format off
#define VT_CRLF "\r\n"
#define VT_SP "\x81\x40"                                   // 　 ideographic space
#define VT_COLON "\x81\x46"                                // ：
#define VT_LPAREN "\x81\x69"                               // （
#define VT_RPAREN "\x81\x6A"                               // ）
#define VT_STAR "\x81\x9A"                                 // ★
#define VT_DATA "\x83\x66\x81\x5B\x83\x5E"                 // データ
#define VT_ONE "\x87\x54"                                  // Ⅰ
#define VT_TWO "\x87\x55"                                  // Ⅱ
#define VT_TOTAL "\x91\x8D\x8C\x76"                        // 総計
#define VT_COUNT "\x95\x57\x96\x7B\x90\x94"                // 標本数
#define VT_MEAN "\x95\xBD\x8B\xCF"                         // 平均
#define VT_VALUE "\x92\x6C"                                // 値
#define VT_VARIATION "\x95\xCF\x93\xAE"                    // 変動
#define VT_VARIANCE "\x95\xAA\x8E\x55"                     // 分散
#define VT_SD "\x95\x57\x8F\x80\x95\xCE\x8D\xB7"           // 標準偏差
#define VT_CO "\x8B\xA4"                                   // 共
#define VT_CORRELATION "\x91\x8A\x8A\xD6\x8C\x57\x90\x94"  // 相関係数
#define VT_LEAST_SQUARES "\x8D\xC5\x8F\xAC\x93\xF1\x8F\xE6\x96\x40"  // 最小二乗法

inline const std::string kDeviationExampleBytes =
    "85" VT_LPAREN "63.01" VT_RPAREN VT_CRLF
    "72" VT_LPAREN "56.24" VT_RPAREN VT_CRLF
    "60" VT_LPAREN "50" VT_RPAREN VT_CRLF
    "45" VT_LPAREN "42.2" VT_RPAREN VT_CRLF
    "38" VT_LPAREN "38.56" VT_RPAREN VT_CRLF
    "------------------" VT_CRLF
    VT_SP VT_SP VT_TOTAL VT_COLON "300" VT_CRLF
    VT_SP VT_COUNT VT_COLON "5" VT_CRLF
    VT_SP VT_SP VT_MEAN VT_COLON "60" VT_CRLF
    VT_SP VT_SP VT_VARIATION VT_COLON "1478" VT_CRLF
    VT_SP VT_SP VT_VARIANCE VT_COLON "369.5" VT_CRLF
    VT_SD VT_COLON "19.22" VT_CRLF;

// Holds the empty line before the least-squares heading (CR LF alone).
inline const std::string kPairExampleBytes =
    "x" VT_COLON VT_DATA VT_ONE VT_CRLF
    VT_SP VT_TOTAL VT_VALUE VT_COLON "30" VT_CRLF
    VT_SP VT_MEAN VT_VALUE VT_COLON "6" VT_CRLF
    VT_SP VT_SP VT_VARIATION VT_COLON "40" VT_CRLF
    VT_SP VT_SP VT_VARIANCE VT_COLON "10" VT_CRLF
    VT_SD VT_COLON "3.16" VT_CRLF
    "------------------------" VT_CRLF
    "y" VT_COLON VT_DATA VT_TWO VT_CRLF
    VT_SP VT_TOTAL VT_VALUE VT_COLON "29" VT_CRLF
    VT_SP VT_MEAN VT_VALUE VT_COLON "5.8" VT_CRLF
    VT_SP VT_SP VT_VARIATION VT_COLON "26.8" VT_CRLF
    VT_SP VT_SP VT_VARIANCE VT_COLON "6.7" VT_CRLF
    VT_SD VT_COLON "2.59" VT_CRLF
    "------------------------" VT_CRLF
    VT_SP VT_COUNT VT_COLON "5" VT_CRLF
    VT_SP VT_CO VT_VARIATION VT_COLON "28" VT_CRLF
    VT_SP VT_CO VT_VARIANCE VT_COLON "5.6" VT_CRLF
    VT_CORRELATION VT_COLON "0.855" VT_CRLF
    VT_CRLF
    VT_SP VT_STAR VT_LEAST_SQUARES VT_STAR VT_SP VT_CRLF
    " y= 0.7x + 1.6" VT_CRLF;
// clang-format on

#undef VT_CRLF
#undef VT_SP
#undef VT_COLON
#undef VT_LPAREN
#undef VT_RPAREN
#undef VT_STAR
#undef VT_DATA
#undef VT_ONE
#undef VT_TWO
#undef VT_TOTAL
#undef VT_COUNT
#undef VT_MEAN
#undef VT_VALUE
#undef VT_VARIATION
#undef VT_VARIANCE
#undef VT_SD
#undef VT_CO
#undef VT_CORRELATION
#undef VT_LEAST_SQUARES

}  // namespace vorlent::testing
