// The same input bytes through the built vorlent-cli and through the path the
// windows take (the file decoded as Open decodes it, then the application
// layer's call), compared byte for byte: standard output with the result
// list, --output with the saved file, standard error with the messages the
// window shows; the chart command's check and conversion against the pairs
// command's. The deviation and pairs results are also checked against the
// plain analysis (split, check, compute), which reads every line on its own;
// the class sheet's figures against the exact reference of the property tests.

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/data_lines.h"
#include "analysis/deviation.h"
#include "analysis/errors.h"
#include "analysis/pair_check.h"
#include "analysis/pair_statistics.h"
#include "analysis/single_value_check.h"
#include "app/chart_command.h"
#include "app/deviation_command.h"
#include "app/messages/message_catalog.h"
#include "app/pairs_command.h"
#include "app/result_bytes.h"
#include "app/sheet_bytes.h"
#include "app/sheet_notices.h"
#include "app/sheet_results.h"
#include "cli_fixture.h"
#include "exact_column_reference.h"
#include "output/encoding/text_decoding.h"

namespace vorlent {
namespace {

using cli_test::Outcome;

// Converts UTF-8 text with a single iconv call, so the buffer must hold the whole result from the
// start. The UTF-16LE and UTF-16BE converters write no byte-order mark; callers put it in front
// themselves.
std::string Encoded(const char* encoding, const std::string& utf8) {
    const iconv_t descriptor = iconv_open(encoding, "UTF-8");
    // UTF-16 needs at most two bytes for each UTF-8 byte and CP932 fewer, so four are ample. The
    // extra 4 keep the buffer from being empty for empty text.
    std::string out(utf8.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* to = out.data();
    std::size_t inLeft = utf8.size(), outLeft = out.size();
    EXPECT_NE(iconv(descriptor, &in, &inLeft, &to, &outLeft), static_cast<std::size_t>(-1)) << encoding;
    iconv_close(descriptor);
    // iconv counts outLeft down as it writes. For "45\n" the buffer is 16 bytes, UTF-16LE takes 6
    // and leaves 10, so 16 - 10 = 6 bytes are kept.
    out.resize(out.size() - outLeft);
    return out;
}

// The input box's text after the window opened a file of these bytes.
std::string OpenedText(const std::string& bytes, ControlCharacters controls = ControlCharacters::kRefused) {
    // A fatal assertion cannot be used in a function that returns a value, so a failed decoding is
    // recorded here and the caller goes on with empty text.
    const std::optional<DecodedText> text = DecodeTextFile(bytes, controls);
    EXPECT_TRUE(text.has_value());
    return text ? text->utf8 : std::string();
}

// Ends every line with a line feed, the last one too, as the command line prints them. No lines
// give an empty string, not a lone line feed.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// What the window shows: the result list, the check's information boxes or
// the error report.
struct Shown {
    // The list may hold lines even when messages hold an error report: those computed before the
    // error stay.
    std::vector<std::string> list;
    std::vector<std::string> messages;

    // The command line's outcome for the same: exit code, stdout, stderr.
    Outcome AsCommandLine(bool errorEnded) const {
        // Messages without a list mean a failed check, exit code 2, unless an error ended the run.
        // An error before the first result line looks the same from the two vectors alone, which
        // is why the caller has to pass errorEnded.
        if (list.empty() && !messages.empty() && !errorEnded) return {2, "", Joined(messages)};
        return {errorEnded ? 1 : 0, Joined(list), Joined(messages)};
    }
};

Shown WindowShows(const CommandResult& result) {
    // A failed check computes nothing, so the list stays empty and only the check's messages are
    // shown.
    if (result.CheckFailed()) return {{}, result.checkMessages};
    Shown shown{result.LineList(), {}};
    if (result.error) shown.messages.push_back(result.ErrorReport());
    return shown;
}

// The plain analysis, as the lines are checked and converted one by one.
Shown PlainDeviation(const std::string& text, const CommandChoices& c) {
    const DataLines lines = SplitDataLines(text);
    if (!CheckSingleValueLines(lines)) return {{}, {kSingleValueCheckMessage}};
    Shown shown;
    // The list is filled through a reference, so lines added before a CommandError is thrown stay
    // in it, and the report then joins them as the message.
    try {
        ComputeDeviationResult(lines, c.precisionIndex, shown.list, c.separator, c.divisor);
    } catch (const CommandError& e) {
        shown.messages.push_back(ErrorReportText(CommandErrorMessage(e)));
    }
    return shown;
}

Shown PlainPairs(const std::string& text, const CommandChoices& c, const std::string& x,
                 const std::string& y) {
    const PairCheck check = CheckPairedLines(SplitDataLines(text));
    if (!check.Passed()) return {{}, PairCheckMessages(check)};
    Shown shown;
    // Here the list is the return value, so an error leaves it empty, unlike in PlainDeviation.
    try {
        shown.list =
            ComputePairStatistics(check.xTexts, check.yTexts, c.precisionIndex, x, y, c.separator, c.divisor);
    } catch (const CommandError& e) {
        shown.messages.push_back(ErrorReportText(CommandErrorMessage(e)));
    }
    return shown;
}

// Single quotes carry blanks, commas and Japanese names to the command as one argument. The text
// must not hold a single quote itself, since none is escaped.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The precision is given in every run but the divisor only for n, so the other cases also test
// that the command's own default agrees with the one in CommandChoices. The leading blank lets the
// result be appended to the command's name.
std::string ChoiceArguments(const CommandChoices& c) {
    return " --precision " + std::to_string(c.precisionIndex) +
           (c.divisor == Divisor::kPopulation ? " --divisor n" : "");
}

// Many values (more than the command line reads in one piece), some
// repeated, some with fractions.
std::string ManyLines(bool pairs) {
    // The fixed seed gives the same text in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> whole(0, 999), fraction(0, 99);
    std::ostringstream text;
    for (int i = 0; i < 45000; ++i) {
        text << whole(random);
        // The fraction is written without padding: a 5 after 12 makes 12.5, not 12.05. Both one
        // and two decimals therefore occur.
        if (i % 3 == 0) text << '.' << fraction(random);
        if (pairs) text << ',' << whole(random) << '.' << fraction(random);
        // Every fifth line ends in CR LF and the others in LF, so one text mixes both line ends.
        text << (i % 5 == 0 ? "\r\n" : "\n");
    }
    return text.str();
}

// The fixture of the command-line tests, with a check of saved files added. Its Run starts the
// command with the arguments and the bytes for standard input.
class Differential : public cli_test::Cli {
protected:
    // The saved file of a complete result, through --output, as the
    // window's 保存 writes it.
    void ExpectSavedFileAlike(const std::string& arguments, const std::string& input,
                              const std::vector<std::string>& list) {
        const std::string saved = (dir_ / "saved.txt").string();
        const Outcome run = Run(arguments + " --output " + Quoted(saved) + " -", input);
        // A fatal failure leaves only this function: the file is then not read, and the calling
        // test goes on with its next case.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Slurp(saved), ResultFileBytes(list));
    }
};

// One input for both paths. The bytes are those of a file before decoding, held in a std::string
// because UTF-16 text contains zero bytes.
struct LinesCase {
    const char* name;
    std::string bytes;
    CommandChoices choices;
};

TEST_F(Differential, DeviationThroughTheCommandLineAndTheWindowAlike) {
    const CommandChoices two{};
    const CommandChoices populationThree{3, Divisor::kPopulation, "."};
    // The "check" rows should be turned away before anything is computed, the conversion rows
    // should pass the check and fail when a number is read. The table holds no expected outcome:
    // it comes from the window's path and the plain analysis.
    const LinesCase cases[] = {
        {"worked example", "45\n60\n72\n38\n85\n", two},
        {"repeats and fractions, divisor n", "1.5\n2\n2\n0.25\n10\n.5\n", populationThree},
        {"Windows line ends", "45\r\n60\r\n72\r\n38\r\n85", two},
        {"old Macintosh line ends", "45\r60\r72\r", two},
        {"UTF-16 LE with its mark", "\xFF\xFE" + Encoded("UTF-16LE", "45\n60\n72\n"), two},
        {"every value equal", "5\n5\n5\n", two},
        {"check: a letter", "5\na\n7\n", two},
        {"check: one value", "5", two},
        {"check: an empty line", "5\n\n7\n", two},
        {"conversion error", "1\n1.2.3\n3\n", two},
        {"a long rejected number", "1\n" + std::string(70, '1') + ".." + "\n", two},
        {"many lines", ManyLines(false), populationThree},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the window's side decodes here. The command gets the undecoded c.bytes below, so
        // its own decoding is part of the comparison.
        const std::string text = OpenedText(c.bytes);
        const CommandResult result = RunDeviationCommand(text, c.choices);
        const Shown window = WindowShows(result);
        // Comparing the window with the plain analysis first, and the command with the window
        // after, shows which of the paths has departed when a case fails.
        const Shown plain = PlainDeviation(text, c.choices);
        EXPECT_EQ(window.list, plain.list);
        EXPECT_EQ(window.messages, plain.messages);

        const std::string arguments = "deviation" + ChoiceArguments(c.choices);
        // A set error pointer means the computation was ended by an error, which gives exit code 1
        // and keeps the lines before it on standard output.
        const Outcome expected = window.AsCommandLine(result.error != nullptr);
        const Outcome run = Run(arguments + " -", c.bytes);
        EXPECT_EQ(run.exitCode, expected.exitCode);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, expected.err);
        // The saved file is compared for complete results only; a failed check or an error has
        // none to expect.
        if (expected.exitCode == 0) ExpectSavedFileAlike(arguments, c.bytes, window.list);
    }
}

TEST_F(Differential, PairsThroughTheCommandLineAndTheWindowAlike) {
    const CommandChoices two{};
    const CommandChoices populationOne{1, Divisor::kPopulation, "."};
    // The Shift-JIS row has no mark to announce its encoding, so both sides have to recognise it
    // from the bytes. "both faults" joins lines with the wrong number of commas and one with a
    // letter, to compare the messages and their order.
    const LinesCase cases[] = {
        {"writing example", "120,34\n76,78\n90,23.45\n73.4,21.5\n83.3,30\n", two},
        {"negative values, divisor n", "-1.5,2\n3,-4\n0,0\n2.25,1\n", populationOne},
        {"Shift-JIS with Windows line ends", Encoded("CP932", "1,2\r\n3,5\r\n4,4\r\n"), two},
        {"check: two commas", "1,2,3\n4,5\n", two},
        {"check: a letter", "1,2\na,3\n", two},
        {"check: both faults", "1,2\n,\nx\n", two},
        {"conversion error", "1,2\n-,3\n", two},
        {"every x equal", "1,2\n1,3\n1,4\n", two},
        {"many lines", ManyLines(true), two},
    };
    // Names outside ASCII, with full-width parentheses, show that the arguments reach the result
    // lines unchanged.
    const std::string xName = "携帯電話の重さ（g）", yName = "待受時間（分）";
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = OpenedText(c.bytes);
        const CommandResult result = RunPairsCommand(text, c.choices, xName, yName);
        const Shown window = WindowShows(result);
        const Shown plain = PlainPairs(text, c.choices, xName, yName);
        EXPECT_EQ(window.list, plain.list);
        EXPECT_EQ(window.messages, plain.messages);

        // The names go to RunPairsCommand directly and to the command through its options, so both
        // must label the results alike.
        const std::string arguments = "pairs" + ChoiceArguments(c.choices) + " --x-name " + Quoted(xName) +
                                      " --y-name " + Quoted(yName);
        const Outcome expected = window.AsCommandLine(result.error != nullptr);
        const Outcome run = Run(arguments + " -", c.bytes);
        EXPECT_EQ(run.exitCode, expected.exitCode);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, expected.err);
        if (expected.exitCode == 0) ExpectSavedFileAlike(arguments, c.bytes, window.list);

        // The chart command checks and converts the same lines alike (its
        // own line has no arithmetic error to end it).
        try {
            // RunChartCommand throws a conversion error, whereas RunPairsCommand returns it in its
            // result, hence the try block around this call alone.
            const ChartCommandResult chart = RunChartCommand(text, c.choices);
            EXPECT_EQ(chart.checkMessages, result.checkMessages);
            if (!chart.CheckFailed()) {
                // Once the check has passed, every data line has to become one point, none dropped
                // or merged.
                EXPECT_EQ(chart.data.Size(), SplitDataLines(text).size());
            }
        } catch (const CommandError& e) {
            // Whatever stops the chart must have stopped the pairs command too, with the same
            // report. The reverse is not asked, because the pairs command can end with an
            // arithmetic error where the chart still has points.
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(ErrorReportText(CommandErrorMessage(e)) + "\n", run.err);
        }
    }
}

// A class table as a Japanese spreadsheet or editor may save it: full-width
// digits, a missing score, a quoted name with a comma, a formula-like cell.
const std::string kClassTable =
    "名前,国語,数学,メモ\n"
    "佐藤,80,72,\n"
    "鈴木,70,欠,=休み\n"
    "\"高橋, 次郎\",９０,80,\n"
    "田中,65.5,91,\n";

// Cuts at every tab and treats quotes as ordinary characters. An empty line becomes a row with one
// empty cell, the mark by which SheetTsv finds the end of the body.
std::vector<std::vector<std::string>> TsvRows(const std::string& tsv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(tsv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        // What follows the last tab is a cell even when empty, so "a\tb\t" gives three cells.
        // Without this, rows with an empty last column would come out short.
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

// A score as typed, full-width digits and full stop made ASCII.
std::string AsciiScore(const std::string& cell) {
    std::string ascii;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // Compared as unsigned, because a plain char may be signed and would then never equal
        // 0xEF.
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(cell[k]); };
        // The full-width stop is EF BC 8E and the digits ０ to ９ are EF BC 90 to EF BC 99. The
        // length is tested first, so the third byte is read only if it exists.
        if (i + 2 < cell.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x8E &&
            byte(i + 2) <= 0x99) {
            // ８ ends in 0x98, and '0' + 0x98 - 0x90 is '8'. The full-width slash, 0x8F, becomes an
            // ASCII slash, which IsScore refuses.
            ascii += byte(i + 2) == 0x8E ? '.' : static_cast<char>('0' + byte(i + 2) - 0x90);
            // With the loop's own step this passes the three bytes of the character.
            i += 2;
        } else {
            ascii += cell[i];
        }
    }
    return ascii;
}

// Looks at the characters alone, not at their order. That is enough to tell the tables' numbers
// from empty cells and from 欠.
bool IsScore(const std::string& text) {
    return !text.empty() && text.find_first_not_of("-.0123456789") == std::string::npos;
}

// A class sheet's TSV: its header, its body rows and, after the empty row,
// its summary rows.
struct SheetTsv {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> body, summary;

    explicit SheetTsv(const std::string& tsv) {
        const auto rows = TsvRows(tsv);
        // The first empty row ends the body. A sheet with classes has another one further down,
        // which stays inside the summary.
        const auto blank = std::find(rows.begin(), rows.end(), std::vector<std::string>{""});
        // Without an empty row the members stay empty and Read() returns false, so callers assert
        // Read() before they use the parts.
        if (rows.empty() || blank == rows.end()) return;
        header = rows[0];
        body.assign(rows.begin() + 1, blank);
        summary.assign(blank + 1, rows.end());
    }
    bool Read() const { return !header.empty(); }
    // A missing name is recorded as a failure and returns the header's size, an index that no
    // header cell has.
    std::size_t Column(const std::string& name) const {
        const auto found = std::find(header.begin(), header.end(), name);
        EXPECT_NE(found, header.end()) << name;
        return static_cast<std::size_t>(found - header.begin());
    }
    // The label stands in the first column and the figure under its subject, so the index found in
    // the header serves for summary rows too.
    std::string SummaryCell(const std::string& label, std::size_t at) const {
        for (const auto& row : summary)
            if (row[0] == label) return row.at(at);
        ADD_FAILURE() << "no " << label;
        return {};
    }
};

// Every figure of a class sheet (TSV) against the exact reference: each
// subject's deviation values, ranks, 人数, 平均値, 標準偏差, 中央値 and the
// quartiles from its number cells, and 合計 from the exact sums of the rows
// with every score.
void ExpectTheExactFigures(const std::string& tsv, const std::vector<std::string>& subjects, int decimals,
                           bool population) {
    const SheetTsv sheet(tsv);
    ASSERT_TRUE(sheet.Read());
    const auto& body = sheet.body;
    const auto column = [&sheet](const std::string& name) { return sheet.Column(name); };
    const auto summaryCell = [&sheet](const std::string& label, std::size_t at) {
        return sheet.SummaryCell(label, at);
    };

    // Every row starts with a total of zero. Each subject adds its score, and one missing score
    // empties the total for good: 佐藤 gets 80 + 72 = 152, 鈴木 with 欠 gets none.
    std::vector<std::optional<exact::Scaled>> totals(body.size(), exact::Scaled{0});
    std::vector<std::string> withTotal = subjects;
    // 合計 has to come last, since the totals are complete only after every subject has been added.
    withTotal.push_back("合計");
    for (const std::string& subject : withTotal) {
        SCOPED_TRACE(subject);
        const std::size_t at = column(subject);
        std::vector<std::optional<exact::Scaled>> scores;
        for (std::size_t r = 0; r < body.size(); ++r) {
            const std::string typed = AsciiScore(body[r].at(at));
            std::optional<exact::Scaled> score;
            // The total is taken from the added scores, not from the cell. The cell is only
            // compared with it, and must be empty exactly when a score is missing.
            if (subject == "合計") {
                score = totals[r];
                EXPECT_EQ(typed.empty(), !score.has_value()) << typed;
                if (score) {
                    EXPECT_EQ(exact::ScaledDecimal(typed), *score) << typed;
                }
            } else if (IsScore(typed)) {
                score = exact::ScaledDecimal(typed);
            }
            if (subject != "合計")
                totals[r] = score && totals[r] ? std::optional(*totals[r] + *score) : std::nullopt;
            scores.push_back(score);
        }
        // The reference takes the present scores only, while scores keeps its gaps so that its
        // index still matches the body's rows.
        std::vector<exact::Scaled> values;
        for (const auto& score : scores)
            if (score) values.push_back(*score);
        const exact::ColumnReference reference(values, population);
        const std::size_t deviation = column(subject + "偏差値"), rank = column(subject + "順位");
        for (std::size_t r = 0; r < body.size(); ++r) {
            // A row without a score must show neither a deviation value nor a rank; a zero there
            // would be wrong.
            if (!scores[r]) {
                EXPECT_EQ(body[r].at(deviation), "") << "row " << r + 1;
                EXPECT_EQ(body[r].at(rank), "") << "row " << r + 1;
                continue;
            }
            // The cell is compared with the exact value at the given number of decimals, so an
            // error in the last shown digit is found.
            EXPECT_TRUE(
                exact::ShowsRounded(body[r].at(deviation), reference.DeviationValue(*scores[r]), decimals))
                << "row " << r + 1;
            EXPECT_EQ(body[r].at(rank), std::to_string(reference.Rank(*scores[r]))) << "row " << r + 1;
        }
        EXPECT_EQ(summaryCell("人数", at), std::to_string(values.size()));
        EXPECT_TRUE(exact::ShowsRounded(summaryCell("平均値", at), reference.Mean(), decimals));
        EXPECT_TRUE(
            exact::ShowsRounded(summaryCell("標準偏差", at), reference.StandardDeviation(), decimals));
        EXPECT_TRUE(exact::ShowsRounded(summaryCell("中央値", at), reference.Quartile(2), decimals));
        EXPECT_TRUE(exact::ShowsRounded(summaryCell("第1四分位数", at), reference.Quartile(1), decimals));
        EXPECT_TRUE(exact::ShowsRounded(summaryCell("第3四分位数", at), reference.Quartile(3), decimals));
        EXPECT_TRUE(
            exact::ShowsRounded(summaryCell("四分位範囲", at), reference.InterquartileRange(), decimals));
    }
}

TEST_F(Differential, ClassSheetInEveryEncodingThroughTheCommandLineAndTheSheetWindowAlike) {
    std::string crlf;
    // Only line ends change; the bytes of the Japanese characters contain no line feed in UTF-8
    // and are copied one by one.
    for (const char c : kClassTable) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::pair<const char*, std::string> encodings[] = {
        {"UTF-8", kClassTable},
        {"UTF-8 with its mark, CR LF", "\xEF\xBB\xBF" + crlf},
        {"Shift-JIS, CR LF", Encoded("CP932", crlf)},
        {"UTF-16 LE with its mark", "\xFF\xFE" + Encoded("UTF-16LE", crlf)},
        {"UTF-16 BE with its mark", "\xFE\xFF" + Encoded("UTF-16BE", kClassTable)},
    };
    // Only the precision is passed to the command. Divisor and separator are the values its
    // defaults must match.
    const SheetOptions options{.precisionIndex = 1, .divisor = Divisor::kSampleMinusOne, .separator = "."};
    const ReportForm form{options.precisionIndex, options.separator};
    const std::string arguments = "sheet --precision 1";

    std::string firstTsv;
    for (const auto& [name, bytes] : encodings) {
        SCOPED_TRACE(name);
        // Sheet text is opened with control characters kept, whereas the value and pair tests use
        // OpenedText's default, which refuses them.
        const auto window = ComputeSheetResults(OpenedText(bytes, ControlCharacters::kKept), options);
        const std::string input = File("class.csv", bytes);

        const Outcome tsv = Run(arguments + " " + Quoted(input));
        EXPECT_EQ(tsv.exitCode, 0);
        // The TSV and the CSV lines go to standard output and the CSV file through --output. Each
        // has its own byte form, so all three are compared.
        EXPECT_EQ(tsv.out, SheetBytes(window->sheet, SheetBytesForm::kTsv, form));
        // The window's notices, in the command line's words.
        std::string notices;
        for (const SheetNotice& n : CollectSheetNotices(*window, SheetHints::kCommandLine).reading)
            notices += n.text + "\n";
        EXPECT_EQ(tsv.err, notices);
        EXPECT_NE(tsv.err.find("3行目の数学「欠」は数値でないので除きました。\n"), std::string::npos);
        // The first encoding's output becomes the standard for the others, so neither the encoding
        // nor the line ends may leave a trace in the result.
        if (firstTsv.empty()) firstTsv = tsv.out;
        EXPECT_EQ(tsv.out, firstTsv);

        const Outcome csvLines = Run(arguments + " --format csv " + Quoted(input));
        EXPECT_EQ(csvLines.out, SheetBytes(window->sheet, SheetBytesForm::kCsvLines, form));

        // The file name is Japanese so that the path given to --output is tested with characters
        // outside ASCII as well.
        const std::string saved = (dir_ / "成績表.csv").string();
        const Outcome csvFile =
            Run(arguments + " --format csv --output " + Quoted(saved) + " " + Quoted(input));
        EXPECT_EQ(csvFile.exitCode, 0);
        EXPECT_EQ(Slurp(saved), SheetBytes(window->sheet, SheetBytesForm::kCsvFile, form));
    }
    // Had the comma inside the quotes split the name, a tab would stand in its place and this text
    // would not be found.
    EXPECT_NE(firstTsv.find("高橋, 次郎"), std::string::npos) << firstTsv;
    // One check of the figures covers all encodings, as their outputs have just been found equal.
    // メモ is not among the subjects because it holds no scores.
    ExpectTheExactFigures(firstTsv, {"国語", "数学"}, options.precisionIndex, false);
}

// Classes of random scores (whole, halves, hundredths; some absent), each
// divisor and precision: the command line's figures are the exact ones.
TEST_F(Differential, ClassSheetFiguresAreTheExactOnesRounded) {
    std::mt19937 random(19);
    // Scores are drawn in hundredths, 0 to 100.00. Of the ten forms one is an absence, two write
    // hundredths, one a half and the remaining six a whole number.
    std::uniform_int_distribution<int> score(0, 10000), form(0, 9);
    for (const auto& [divisor, precision] : {std::pair{"n-1", 2}, std::pair{"n", 3}, std::pair{"n-1", 0}}) {
        SCOPED_TRACE(std::string("--divisor ") + divisor + " --precision " + std::to_string(precision));
        std::string table = "名前,国語,数学,英語\n";
        for (int student = 1; student <= 40; ++student) {
            table += "生徒" + std::to_string(student);
            for (int subject = 0; subject < 3; ++subject) {
                const int hundredths = score(random);
                switch (form(random)) {
                    case 0:
                        table += ",欠";
                        break;
                    case 1:
                    case 2:
                        // The two decimals are written digit by digit to keep a zero: 7305 gives
                        // 73, then 0, then 5, so 73.05. The plain remainder would give 73.5.
                        table += "," + std::to_string(hundredths / 100) + "." +
                                 std::to_string(hundredths / 10 % 10) + std::to_string(hundredths % 10);
                        break;
                    case 3:
                        // The drawn decimals are replaced by .5, so 10000 becomes 100.5.
                        table += "," + std::to_string(hundredths / 100) + ".5";
                        break;
                    default:
                        table += "," + std::to_string(hundredths / 100);
                        break;
                }
            }
            table += "\n";
        }
        const Outcome run = Run(std::string("sheet --divisor ") + divisor + " --precision " +
                                std::to_string(precision) + " " + Quoted(File("class.csv", table)));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The reference is told the divisor that the command was given; another one would change
        // the standard deviations and the deviation values.
        ExpectTheExactFigures(run.out, {"国語", "数学", "英語"}, precision, std::string(divisor) == "n");
    }
}

// A grade's classes: each row's 組内順位 and each class's summary rows
// against the exact reference over that class's rows alone.
void ExpectTheExactClassFigures(const std::string& tsv, const std::vector<std::string>& subjects,
                                int decimals, bool population) {
    const SheetTsv sheet(tsv);
    ASSERT_TRUE(sheet.Read());
    const auto& body = sheet.body;
    const auto& summary = sheet.summary;
    const auto column = [&sheet](const std::string& name) { return sheet.Column(name); };
    const auto summaryCell = [&sheet](const std::string& label, std::size_t at) {
        return sheet.SummaryCell(label, at);
    };
    const std::size_t classAt = column("組");
    // Classes are collected in the order they first appear in the body, the order their summary
    // rows are expected in.
    std::vector<std::string> classes;
    for (const auto& row : body)
        if (std::find(classes.begin(), classes.end(), row[classAt]) == classes.end())
            classes.push_back(row[classAt]);
    // The classes' rows follow the grade's nine and an empty row, in the order the classes appear.
    ASSERT_EQ(summary.size(), 9 + 1 + 9 * classes.size());
    // Class k starts at row 10 + 9k, so the third class starts at 28. The size asserted above
    // keeps these indexes inside the summary.
    for (std::size_t k = 0; k < classes.size(); ++k) EXPECT_EQ(summary[10 + 9 * k][0], classes[k] + " 人数");

    std::vector<std::string> withTotal = subjects;
    withTotal.push_back("合計");
    for (const std::string& subject : withTotal) {
        const std::size_t at = column(subject), inClass = column(subject + "組内順位");
        for (const std::string& name : classes) {
            SCOPED_TRACE(subject + " " + name);
            std::vector<exact::Scaled> values;
            // The values come straight from the sheet's cells, 合計 included. They rest on
            // ExpectTheExactFigures, which has compared the totals with the exact sums.
            for (const auto& row : body)
                if (row[classAt] == name && IsScore(row.at(at)))
                    values.push_back(exact::ScaledDecimal(row.at(at)));
            const exact::ColumnReference reference(values, population);
            for (std::size_t r = 0; r < body.size(); ++r) {
                if (body[r][classAt] != name) continue;
                const bool scored = IsScore(body[r].at(at));
                // The rank counts within the class alone, and a student without a score has an
                // empty cell.
                EXPECT_EQ(body[r].at(inClass),
                          scored ? std::to_string(reference.Rank(exact::ScaledDecimal(body[r].at(at)))) : "")
                    << "row " << r + 1;
            }
            const std::string label = name + " ";
            EXPECT_EQ(summaryCell(label + "人数", at), std::to_string(values.size()));
            // For a class with fewer than two values, the mean and the standard deviation are not
            // compared.
            if (values.size() >= 2) {
                EXPECT_TRUE(
                    exact::ShowsRounded(summaryCell(label + "平均値", at), reference.Mean(), decimals));
                EXPECT_TRUE(exact::ShowsRounded(summaryCell(label + "標準偏差", at),
                                                reference.StandardDeviation(), decimals));
            }
            // A class without any score is checked for its count of 0 and nothing more, since
            // there is no value to take quartiles from.
            if (values.empty()) continue;
            EXPECT_TRUE(
                exact::ShowsRounded(summaryCell(label + "中央値", at), reference.Quartile(2), decimals));
            EXPECT_TRUE(
                exact::ShowsRounded(summaryCell(label + "第1四分位数", at), reference.Quartile(1), decimals));
            EXPECT_TRUE(
                exact::ShowsRounded(summaryCell(label + "第3四分位数", at), reference.Quartile(3), decimals));
            EXPECT_TRUE(exact::ShowsRounded(summaryCell(label + "四分位範囲", at),
                                            reference.InterquartileRange(), decimals));
        }
    }
}

// A grade of three classes of random scores: the grade's figures stay the
// whole table's, each class's are the exact ones over its own rows.
TEST_F(Differential, ClassFiguresOfAGradeAreTheExactOnesRounded) {
    std::mt19937 random(23);
    // Each student's class is drawn at random, so the rows of a class lie scattered over the table
    // and have to be gathered by name, not by position.
    std::uniform_int_distribution<int> score(0, 10000), form(0, 9), group(1, 3);
    for (const auto& [divisor, precision] : {std::pair{"n-1", 2}, std::pair{"n", 1}}) {
        SCOPED_TRACE(std::string("--divisor ") + divisor);
        std::string table = "組,名前,国語,数学\n";
        for (int student = 1; student <= 60; ++student) {
            table += std::to_string(group(random)) + "組,生徒" + std::to_string(student);
            for (int subject = 0; subject < 2; ++subject) {
                const int hundredths = score(random);
                // The next condition draws again, so about one score in ten is absent, 0.9 × 0.4 =
                // 36 in a hundred end in .5 and the rest are whole.
                if (form(random) == 0)
                    table += ",欠";
                else if (form(random) < 4)
                    table += "," + std::to_string(hundredths / 100) + ".5";
                else
                    table += "," + std::to_string(hundredths / 100);
            }
            table += "\n";
        }
        const Outcome run = Run(std::string("sheet --divisor ") + divisor + " --precision " +
                                std::to_string(precision) + " " + Quoted(File("grade.csv", table)));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The whole grade is checked first. Its ranks and deviation values must be those of all
        // sixty students, whatever their classes, and the class check that follows reads the
        // totals compared here.
        ExpectTheExactFigures(run.out, {"国語", "数学"}, precision, std::string(divisor) == "n");
        ExpectTheExactClassFigures(run.out, {"国語", "数学"}, precision, std::string(divisor) == "n");
    }
}

}  // namespace
}  // namespace vorlent
