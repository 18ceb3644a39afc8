#pragma once
// データを整える: the input box's text in; what to ask the user, then the
// tidied text and the report for either answer out, the tidy run once.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorlent {

// The text as the command leaves it, for one answer about the header.
struct TidyOutcome {
    std::string text;
    bool changed = false;                        // the text differs from the one given
    std::string message;                         // the report shown after it (TidyMessage)
    std::optional<std::size_t> firstUntidyLine;  // the first line left as it was, from 0
};

struct TidyCommandResult {
    // Lines that cannot become data, and the text reads as a table the class
    // sheet takes as it is (names beside scores, or more columns than a pair):
    // the user is offered to open it there instead.
    bool offerSheet = false;
    // The first line when it looks like a header ("身長\t体重"): the user is
    // asked whether it goes.
    std::optional<std::string> header;
    TidyOutcome headerKept;
    std::optional<TidyOutcome> headerRemoved;  // when there is a header

    const TidyOutcome& Outcome(bool removeHeader) const {
        return removeHeader && headerRemoved ? *headerRemoved : headerKept;
    }
};

// The tidy of `text` (TidyData) with the header kept, the one without it
// made from that, and the questions to ask before either.
//   "身長\t体重\n１７０\t６５\n" -> header "身長\t体重"; kept: "身長\t体重\n170,65\n",
//   one line left; removed: "170,65\n", "全角数字 5 か所、タブ 1 か所を直しました。見出しの行を消しました。"
TidyCommandResult RunTidyCommand(std::string_view text);

}  // namespace vorlent
