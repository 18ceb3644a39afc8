// The texts made from the analyses' typed errors: what the windows, the
// command line and the page all show.

#include "app/messages/message_catalog.h"

#include <gtest/gtest.h>

#include <memory>

#include "analysis/class_sheet.h"
#include "analysis/errors.h"
#include "analysis/pair_check.h"
#include "analysis/table_text.h"

namespace vorlent {
namespace {

TEST(CommandErrorMessage, EachErrorInTheWordsOfToday) {
    struct Case {
        std::shared_ptr<CommandError> error;
        std::string message;
    };
    const Case cases[] = {
        {std::make_shared<ConversionError>("1.2.3"), "'1.2.3' は浮動小数点数ではありません"},
        {std::make_shared<ConversionError>(""), "'' は浮動小数点数ではありません"},
        // A long rejected line is named in part.
        {std::make_shared<ConversionError>(std::string(70, '1')),
         "'" + std::string(60, '1') + "…' は浮動小数点数ではありません"},
        {std::make_shared<InvalidOperationError>(), "不正な浮動小数点数演算命令"},
        {std::make_shared<ZeroDivideError>(), "0 による浮動小数点数除算"},
        {std::make_shared<OverflowError>(), "浮動小数点数のオーバーフロー"},
        // An error of another layer keeps its own message.
        {std::make_shared<CommandError>("ファイル a.txt を作成できません"),
         "ファイル a.txt を作成できません"},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandErrorMessage(*c.error), c.message);
    EXPECT_EQ(ErrorReportText(CommandErrorMessage(InvalidOperationError())), "不正な浮動小数点数演算命令.");
}

TEST(ColumnErrorReport, TheColumnAndItsErrorWithTheReportsFullStop) {
    const ClassSheet sheet =
        ComputeClassSheet(ReadTableText("名前\t国語\t数学\n佐藤\t80\t70\n鈴木\t欠\t60\n"), {});
    ASSERT_EQ(sheet.scoreColumns.size(), 2u);
    EXPECT_EQ(ColumnErrorReport(sheet, sheet.scoreColumns[0]), "国語：数値が２つ以上ありません。");
}

TEST(PairCheckMessages, CommaFaultComesFirst) {
    const auto messages = PairCheckMessages(CheckPairedLines({}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], kCommaFaultMessage);
    EXPECT_EQ(messages[1], kContentFaultMessage);
    EXPECT_TRUE(PairCheckMessages(CheckPairedLines({"1,2", "3,4"})).empty());
}

}  // namespace
}  // namespace vorlent
