// Descriptor scripts: commands, comments, nested lists, quotes, defines and the error texts.
#include "framework/services/desc_parser.h"

#include "framework/services/text_utils.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

using namespace Brio;

namespace {

// Keeps the low byte of each 16-bit unit, which is enough for these scripts as they hold only
// ASCII text.
std::string NarrowBytes(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Records each command in display form; "Define name value" adds a define.
class Recorder : public DescParserW {
public:
    // Returning true lets the parser go on to the next command, so the two lists grow in step, one
    // entry per command.
    bool ExecuteCommand(ListDataElement& parameters) override {
        commands.push_back(NarrowBytes(ElementText(&parameters)));
        lines.push_back(mCurrentLineNum);
        std::u16string name;
        // The map gets its own deep copy, since Duplicate returns a new element that the caller
        // must own. The first test in the condition also rules out a command whose first element
        // is not text.
        if (ToString(parameters.mElements[0].get(), name) && name == u"Define" && parameters.mElements.size() == 3) {
            mDefineMap[ToUpperName(parameters.mElements[1].get())].reset(parameters.mElements[2]->Duplicate());
        }
        return true;
    }
    // Only a to z change, by 32, so "Red" is stored as "RED". Scripts then find it as "Red", so
    // keys have to be stored in upper case. The element must be a single one, because the cast is
    // not checked.
    std::u16string ToUpperName(const DataElement* e) {
        std::u16string s = static_cast<const SingleDataElementW*>(e)->mValue;
        for (auto& c : s) c = (c >= u'a' && c <= u'z') ? c - 32 : c;
        return s;
    }
    std::vector<std::string> commands;
    std::vector<int> lines;
};

struct ScriptRun {
    bool ok;
    std::vector<std::string> commands;
    std::string error;
};

// A new parser and folder per call keep defines and errors of one script from reaching the next.
ScriptRun Load(const std::string& bytes) {
    sunvale_test::ScratchFolder temp;
    Recorder r;
    const bool ok = r.LoadScript(temp.put("s.txt", bytes));
    return {ok, r.commands, NarrowBytes(r.ErrorText())};
}

}  // namespace

TEST(DescParser, CommandsAndErrorsTable) {
    struct Case {
        const char* script;
        bool ok;
        std::vector<std::string> commands;
        const char* error;
    };
    // Commas and blanks separate alike, and empty commands are skipped. A # opens a comment only
    // where a word could start, so x#y stays one word. Commands run as they are read: in the row
    // with Ok and Never, the first has already run when the second fails, and the third is never
    // reached.
    const Case cases[] = {
        {"Size 12; Color (255, 0, 0);", true, {"(Size, 12)", "(Color, (255, 0, 0))"}, ""},
        {"A 1;\nB 2", true, {"(A, 1)", "(B, 2)"}, ""},
        {"Name \"a;b\";", true, {"(Name, \"a;b\")"}, ""},
        {"# note\n  A 1; # after\nB (x (y z));", true, {"(A, 1)", "(B, (x, (y, z)))"}, ""},
        {"A x#y;", true, {"(A, x#y)"}, ""},
        {"A 1\n  # inner comment\n  2;", true, {"(A, 1, 2)"}, ""},
        {"(A B) C;", false, {}, "Missing Command"},
        {"A (B;", false, {}, "Unterminated List"},
        {"A B);", false, {}, "Unexpected List End"},
        {"A B(X);", false, {}, "Unexpected List Start"},
        {"A 'x;", false, {}, "Unterminated Single Quotes"},
        {"A \"x", false, {}, "Unterminated Double Quotes"},
        {"Ok 1; (Bad); Never 2;", false, {"(Ok, 1)"}, "Missing Command"},
        {";;  ;", true, {}, ""},
        {"A ((((x))));", true, {"(A, ((((x)))))"}, ""},
    };
    for (const Case& c : cases) {
        const ScriptRun run = Load(c.script);
        EXPECT_EQ(run.ok, c.ok) << c.script;
        EXPECT_EQ(run.commands, c.commands) << c.script;
        EXPECT_EQ(run.error, c.error) << c.script;
    }
}

TEST(DescParser, LineNumbersAndUtf16) {
    sunvale_test::ScratchFolder temp;
    Recorder r;
    ASSERT_TRUE(r.LoadScript(temp.put("a.txt", "\r\n\r\nA 1;\r\n B\r\n 2;")));
    EXPECT_EQ(r.lines, (std::vector<int>{3, 4}));

    // Big-endian UTF-16 after FE FF.
    std::string be = "\xFE\xFF";
    // The high byte comes first and is zero for ASCII, so Z becomes 00 5A.
    for (char c : std::string("Z \"q\";")) be += std::string{'\0', c};
    Recorder u;
    ASSERT_TRUE(u.LoadScript(temp.put("u.txt", be)));
    EXPECT_EQ(u.commands, (std::vector<std::string>{"(Z, \"q\")"}));

    // Nesting deep enough to run the stack out is refused.
    Recorder deep;
    EXPECT_FALSE(deep.LoadScript(temp.put("deep.txt", "A " + std::string(200000, '(') + ";")));
    EXPECT_EQ(deep.ErrorText(), u"Lists Nested Too Deeply");

    Recorder missing;
    EXPECT_FALSE(missing.LoadScript(temp.at("none.txt")));
    // A file that cannot be opened fails without a text, so an empty error text alone does not
    // mean success.
    EXPECT_TRUE(missing.ErrorText().empty());
}

TEST(DescParser, QuotesDefinesAndConversions) {
    // A doubled quote inside quotes of the same kind stands for one quote. The other kind, as in
    // the next line, is left as it is.
    EXPECT_EQ(DescParserW::StripQuotes(u"'it''s'"), u"it's");
    EXPECT_EQ(DescParserW::StripQuotes(u"\"a'b\""), u"a'b");
    EXPECT_EQ(DescParserW::StripQuotes(u"plain"), u"plain");
    EXPECT_EQ(DescParserW::StripQuotes(u"''''"), u"'''");
    EXPECT_TRUE(DescParserW::IsLiteral(u"-3"));
    EXPECT_FALSE(DescParserW::IsLiteral(u"name"));

    sunvale_test::ScratchFolder temp;
    // This parser is kept after loading, because the conversions below look names up in the
    // defines it collected.
    Recorder r;
    ASSERT_TRUE(r.LoadScript(temp.put("d.txt", "Define Red (255 0 0); Define Title 'Sun ''Vale'' x';")));

    ListDataElement tokens;
    ASSERT_TRUE(r.Tokenize(u"(1, 0x1F, -7) Red Title 'it''s' (X)", tokens, false));
    ASSERT_EQ(tokens.mElements.size(), 5u);

    std::vector<int32_t> ints;
    EXPECT_TRUE(r.ToIntList(tokens.mElements[0].get(), ints));
    // Hex is accepted, so 0x1F gives 31, and the minus sign belongs to the number.
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 31, -7}));
    EXPECT_TRUE(r.ToIntList(tokens.mElements[1].get(), ints));  // a list define
    // The vector still held three numbers from the call before, so this also shows that the result
    // replaces them and is not appended.
    EXPECT_EQ(ints, (std::vector<int32_t>{255, 0, 0}));

    std::u16string text;
    EXPECT_TRUE(r.ToString(tokens.mElements[2].get(), text));
    EXPECT_EQ(text, u"Sun 'Vale' x");
    EXPECT_TRUE(r.ToString(tokens.mElements[3].get(), text));
    EXPECT_EQ(text, u"it's");
    // Red names a list, and a list does not turn into a string even though the name itself is a
    // single word.
    EXPECT_FALSE(r.ToString(tokens.mElements[1].get(), text));

    ListDataElement evaluated;
    // X is neither defined nor a literal. Evaluation has to resolve such names, whereas tokenizing
    // accepted it above.
    EXPECT_FALSE(r.EvaluateList(static_cast<ListDataElement&>(*tokens.mElements[4]), evaluated));
    EXPECT_EQ(r.ErrorText(), u"Unable to Dereference \"X\"");

    ListDataElement numbers;
    ASSERT_TRUE(r.Tokenize(u"(1.5 2)", numbers, false));
    std::vector<double> doubles;
    EXPECT_TRUE(r.ToNumberList(numbers.mElements[0].get(), doubles));
    EXPECT_EQ(doubles, (std::vector<double>{1.5, 2}));
    // The integer conversion refuses 1.5 outright and does not round it.
    EXPECT_FALSE(r.ToIntList(numbers.mElements[0].get(), ints));
}

TEST(DescParser, DuplicatesAreDeep) {
    ListDataElement list;
    list.mElements.push_back(std::make_unique<SingleDataElementW>(u"a"));
    auto inner = std::make_unique<ListDataElement>();
    inner->mElements.push_back(std::make_unique<SingleDataElementW>(u"b"));
    list.mElements.push_back(std::move(inner));
    // Duplicate hands over a raw pointer, and the unique_ptr takes ownership of it.
    std::unique_ptr<DataElement> copy(list.Duplicate());
    // Changes the original after copying: a copy that shared its elements would now print
    // "changed".
    static_cast<SingleDataElementW&>(*list.mElements[0]).mValue = u"changed";
    EXPECT_EQ(DataElementToString(copy.get()), u"(a, (b))");
}

namespace {

// Defines as font descriptors make them: a list value is evaluated, so names in it are copied.
class Definer : public DescParserW {
public:
    bool ExecuteCommand(ListDataElement& parameters) override {
        // The element count and the list flag are checked before the casts below, which would
        // otherwise treat a single value as a list.
        if (parameters.mElements.size() != 3 || parameters.mElements[2]->mIsList == false) return false;
        auto value = std::make_unique<ListDataElement>();
        // The new list is complete before the map is touched. "Define W (W)" therefore reads the
        // old W while building the new one, and a failed evaluation leaves the old define in
        // place.
        if (!EvaluateList(static_cast<ListDataElement&>(*parameters.mElements[2]), *value)) return false;
        mDefineMap[ToUpperWide(static_cast<SingleDataElementW&>(*parameters.mElements[1]).mValue)] = std::move(value);
        return true;
    }
    bool ReportError(const std::u16string& text) override {
        // Notes the line at the moment of the error, then lets the base class store the text.
        error_line = mCurrentLineNum;
        return DescParserW::ReportError(text);
    }
    int error_line = 0;
    using DescParserW::mMaxListElements;
};

}  // namespace

TEST(DescParser, DefinesThatGrowPastTheLimitFailAtTheirLine) {
    struct Case {
        const char* name;
        std::string script;
        size_t budget;  // the test's own; the default is a million
        int line;
        const char* error;
    };
    // Each define doubles the one before: 25 of them would ask for gigabytes.
    std::string doubling = "Define D0 (1 1);\n";
    for (int i = 1; i < 25; ++i)
        doubling +=
            "Define D" + std::to_string(i) + " (D" + std::to_string(i - 1) + " D" + std::to_string(i - 1) + ");\n";
    // Each define wraps the one before in one more list.
    std::string wrapping = "Define W (1);\n";
    for (int i = 0; i < 1200; ++i) wrapping += "Define W (W);\n";
    // Each define copies the same large one: each alone is small enough, together they are not.
    std::string copying = doubling.substr(0, doubling.find("Define D12"));
    for (int i = 0; i < 40; ++i) copying += "Define C" + std::to_string(i) + " (D11);\n";
    const Case cases[] = {
        {"doubling", doubling, 10000, 12, "Too Many List Elements"},
        {"copying", copying, 100000, 12 + 11, "Too Many List Elements"},
        {"wrapping", wrapping, 1000000, 1002, "Lists Nested Too Deeply"},
    };
    for (const Case& c : cases) {
        sunvale_test::ScratchFolder temp;
        Definer parser;
        // Must be set before loading, as the script is evaluated while it is read.
        parser.mMaxListElements = c.budget;
        EXPECT_FALSE(parser.LoadScript(temp.put("s.txt", c.script))) << c.name;
        EXPECT_EQ(NarrowBytes(parser.ErrorText()), c.error) << c.name;
        EXPECT_EQ(parser.error_line, c.line) << c.name;
    }
}
