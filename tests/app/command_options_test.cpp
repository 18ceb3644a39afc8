/*
 * Checks how ReadOptions sorts command-line arguments into options, operands, stop words and
 * faults. The Read helper passes it the small option table below and two callbacks that write each
 * event into one list, so the tests compare the order of options and operands as well as their
 * values. A stop word comes back as the return value, and a fault as a thrown OptionError.
 */
#include "app/command_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlent {
namespace {

// The second field tells whether the option takes a value. Left out, as for --precision, it means
// that one is required; --fixed and -h refuse one.
constexpr OptionName kOptions[] = {{"--precision"}, {"--fixed", false}, {"-h", false}};
constexpr std::string_view kStopWords[] = {"--help"};

struct Reading {
    std::vector<std::string> events;  // "--precision=3" for an option, "a.txt" for an operand
    std::optional<std::string> stop;
};

Reading Read(const std::vector<std::string>& args, bool singleDashOptions = true) {
    Reading reading;
    reading.stop = ReadOptions(args, {kOptions, kStopWords, singleDashOptions},
                               {[&](std::size_t index, const std::string& value) {
                                    // The index is the option's place in kOptions. The equals sign
                                    // is written even without a value, so --fixed is recorded as
                                    // "--fixed=" and cannot be mistaken for an operand of the same
                                    // spelling.
                                    reading.events.push_back(std::string(kOptions[index].name) + "=" + value);
                                },
                                [&](const std::string& operand) { reading.events.push_back(operand); }});
    return reading;
}

std::string Shown(const std::vector<std::string>& args) {
    std::string text;
    // Brackets keep an empty argument visible in a failure message.
    for (const std::string& a : args) text += "[" + a + "]";
    return text;
}

TEST(ReadOptions, HandsOverOptionsAndOperandsInOrder) {
    struct Case {
        std::vector<std::string> args;
        bool singleDashOptions;
        std::vector<std::string> events;
    };
    // The first -- ends the options and is not handed over; a second one after it is an operand
    // like the rest. "--precision=" gives an empty value, which is no fault.
    const Case cases[] = {
        {{"--precision", "3", "a.txt"}, true, {"--precision=3", "a.txt"}},
        {{"a.txt", "--precision=", "--fixed"}, true, {"a.txt", "--precision=", "--fixed="}},
        {{"--precision", "-5"}, true, {"--precision=-5"}},  // the next argument, whatever it is
        {{"--precision=a=b"}, true, {"--precision=a=b"}},
        {{"-", "", "-h"}, true, {"-", "", "-h="}},
        {{"--", "--fixed", "-h", "--"}, true, {"--fixed", "-h", "--"}},
        {{"-x", "-h"}, false, {"-x", "-h"}},  // one dash: operands
        {{"--fixed", "--", "--help"}, false, {"--fixed=", "--help"}},
    };
    for (const Case& c : cases) {
        const Reading reading = Read(c.args, c.singleDashOptions);
        EXPECT_EQ(reading.events, c.events) << Shown(c.args);
        EXPECT_FALSE(reading.stop) << Shown(c.args);
    }
}

TEST(ReadOptions, AStopWordEndsTheReadingWhereItStands) {
    // Neither the unknown --bogus nor the --precision without a value may raise a fault, because
    // reading has already ended at --help.
    const Reading reading = Read({"a.txt", "--help", "--bogus", "--precision"});
    EXPECT_EQ(reading.events, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(reading.stop, "--help");
    // Only the word itself stops: with a value it is an unknown option.
    EXPECT_THROW(Read({"--help=1"}), OptionError);
}

TEST(ReadOptions, FaultsNameTheOptionAndTheArgument) {
    struct Case {
        std::vector<std::string> args;
        bool singleDashOptions;
        OptionFault fault;
        std::string name, argument;
    };
    // The name stops before the equals sign while the argument keeps the whole word, so "--=1" has
    // the name "--". In the second row the fault comes first, and the later --help does not hide
    // it.
    const Case cases[] = {
        {{"--bogus"}, true, OptionFault::kUnknown, "--bogus", "--bogus"},
        {{"--bogus=1", "--help"}, true, OptionFault::kUnknown, "--bogus", "--bogus=1"},
        {{"-x"}, true, OptionFault::kUnknown, "-x", "-x"},
        {{"--=1"}, false, OptionFault::kUnknown, "--", "--=1"},
        {{"a.txt", "--precision"}, true, OptionFault::kNoValue, "--precision", "--precision"},
        {{"--fixed=yes"}, true, OptionFault::kValueNotTaken, "--fixed", "--fixed=yes"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.args, c.singleDashOptions);
            ADD_FAILURE() << Shown(c.args) << ": no fault";
        } catch (const OptionError& error) {
            EXPECT_EQ(error.fault, c.fault) << Shown(c.args);
            EXPECT_EQ(error.name, c.name) << Shown(c.args);
            EXPECT_EQ(error.argument, c.argument) << Shown(c.args);
        }
    }
}

}  // namespace
}  // namespace vorlent
