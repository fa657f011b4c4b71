// The option tables: every value checked against its kind and range, unknown options refused, and
// the help and manual page written from the same table.
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{
// Builds the table that both parsing and the two text formatters are tested against. It has
// options of six value kinds, some with a range, plus one with the alias -h and one that is
// hidden. Checks below depend on its exact names, ranges and help texts, so a change here has to
// be matched there.
OptionTable Table()
{
    OptionTable t;
    t.name = "prog";
    t.summary = "a test program";
    t.synopsis = "[OPTIONS] [FILE]";
    // The blank line separates paragraphs, and the two leading spaces mark a line that the manual
    // page must not reflow.
    t.description = "Does things.\n\n  an example line";
    // One plain word is accepted, so for "a b" the error names 'b'.
    t.maxWords = 1;
    t.options = {
        {"--frames", OptionKind::Integer, "N", "run N frames", 0, 1000},
        {"--seed", OptionKind::Unsigned, "N", "the seed"},
        {"--rate", OptionKind::Number, "X", "a rate"},
        {"--window", OptionKind::Size, "WxH", "window size", 320, 16384},
        {"--data", OptionKind::Path, "DIR", "data folder"},
        {"--dev", OptionKind::Flag, "", "development mode"},
        {"--help", OptionKind::Flag, "", "this text", 0, 0, "-h"},
        {"--secret", OptionKind::Flag, "", "not shown", 0, 0, "", true},
    };
    return t;
}

// Gives an empty result on bad input and puts the reason into error. The table is static because
// its address is passed on: it stays valid for as long as a returned CommandLine might refer to
// it.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error)
{
    static const OptionTable table = Table();
    return CommandLine::Parse({&table}, args, error);
}
} // namespace

TEST(CommandLine, BadValuesAndUnknownOptionsAreOneLineErrors)
{
    struct Case
    {
        std::vector<std::string> args;
        // The start of the expected message; a case may leave off the end, such as the range or
        // the hint at --help.
        const char* error;
    };
    // The values sit at or beyond a limit: 1001 is one above the maximum, 12x has a valid start
    // but a bad tail, the long --seed does not fit 64 bits, 1e39 exceeds the largest float of
    // about 3.4e38, and 100x100 is well-formed but under 320.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames: 'abc' is not a whole number from 0 to 1000"},
        {{"--frames", "-5"}, "--frames: '-5' is not a whole number from 0 to 1000"},
        {{"--frames", "1001"}, "--frames: '1001' is not a whole number from 0 to 1000"},
        {{"--frames", "12x"}, "--frames: '12x' is not a whole number from 0 to 1000"},
        {{"--frames="}, "--frames: '' is not a whole number from 0 to 1000"},
        {{"--seed", "abc"}, "--seed: 'abc' is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "99999999999999999999999"}, "--seed: '99999999999999999999999' is not a whole number"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
        {{"--rate", "1e39"}, "--rate: '1e39' is not a number"},
        {{"--rate", "nan"}, "--rate: 'nan' is not a number"},
        {{"--window", "100x100"}, "--window: '100x100' is not WIDTHxHEIGHT, each from 320 to 16384"},
        {{"--window", "big"}, "--window: 'big' is not WIDTHxHEIGHT"},
        {{"--data", ""}, "--data: needs a file or folder"},
        {{"--frames"}, "--frames: needs N after it"},
        {{"--save-to", "x"}, "unknown option '--save-to' (see --help)"},
        {{"-x"}, "unknown option '-x'"},
        {{"--dev=1"}, "--dev: takes no value"},
        {{"--dev", "--dev"}, "--dev: given twice"},
        {{"a", "b"}, "unexpected argument 'b'"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a test for a prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(CommandLine, GoodValuesReadBackTyped)
{
    std::string error;
    // Mixes the two spellings, --seed=value and --rate value. The values include both ends of a
    // range, 0 for --frames and the largest 64-bit number for --seed, and -0.25 shows that a
    // leading hyphen does not turn a value into an option.
    auto cmd = Parse({"--frames", "0", "--seed=18446744073709551615", "--rate", "-0.25", "--window",
                      "1920x1080", "--dev", "--data", "/tmp/x", "file.txt"},
                     error);
    ASSERT_TRUE(cmd) << error;
    EXPECT_EQ(cmd->Integer("--frames"), 0);
    EXPECT_EQ(cmd->Unsigned("--seed"), 18446744073709551615ull);
    // -0.25 is exact in binary, so comparing without a tolerance is correct.
    EXPECT_EQ(cmd->Number("--rate"), -0.25f);
    EXPECT_EQ(cmd->Size("--window"), std::make_pair(1920, 1080));
    EXPECT_TRUE(cmd->Has("--dev"));
    EXPECT_EQ(cmd->Value("--data"), "/tmp/x");
    EXPECT_EQ(cmd->Words(), std::vector<std::string>{"file.txt"});
    EXPECT_FALSE(cmd->Integer("--missing"));
    // An alias is the option itself; --help answers whatever else is on the line.
    auto help = Parse({"-h", "a", "b", "c"}, error);
    // Three words are more than maxWords allows and would be an error without -h.
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->Has("--help"));
}

TEST(CommandLine, HelpAndManualPageComeFromTheTable)
{
    const OptionTable table = Table();
    const std::string help = FormatHelp(table, "prog");
    EXPECT_EQ(help.rfind("usage: prog [OPTIONS] [FILE]\n", 0), 0u);
    // The last argument adds a section of the caller's own, which is looked for at the end of this
    // test.
    const std::string man = FormatManPage(table, {}, "6", "1.2.3", {{"SEE ALSO", "other(6)"}});
    EXPECT_NE(man.find(".TH prog 6"), std::string::npos);
    for (const auto& o : table.options)
    {
        // A hidden option must be missing from both texts, so each search below is compared with
        // this flag instead of being expected to succeed.
        const bool shown = !o.hidden;
        EXPECT_EQ(help.find(o.name) != std::string::npos, shown) << o.name;
        // troff writes the option's hyphens as \-.
        std::string roffName;
        // "--dev" becomes "\-\-dev", which is then searched between the codes that switch bold on
        // and off.
        for (char c : o.name)
            roffName += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_EQ(man.find("\\fB" + roffName + "\\fR") != std::string::npos, shown) << o.name;
        if (shown)
        {
            // The help text is searched unescaped. That works because no help text in Table
            // contains a hyphen.
            EXPECT_NE(man.find(o.help), std::string::npos) << o.name;
        }
    }
    EXPECT_NE(man.find(".nf\n  an example line\n.fi"), std::string::npos)
        << "indented lines stay as they are";
    EXPECT_NE(man.find(".SH SEE ALSO\nother(6)"), std::string::npos);
}
