// Script values in object streams, and the script value classes.
#include "kestrel/script/script_values.h"

#include <gtest/gtest.h>

#include <sstream>

#include "quill/io/stream.h"
#include "script_fixture.h"

using namespace quill::sun_vale;
using quill::kestrel_game::LuaIOStreamWrapper;
using script_test::ScriptState;

namespace {

// A state with an empty boot script is open before each test body, because both helpers work on
// the Lua stack of that state.
class ScriptValues : public ScriptState {
protected:
    void SetUp() override { open(""); }

    // The stored form of the value the expression gives.
    std::string saved(const std::string& expression) {
        std::stringbuf buffer;
        quill::io::OStream out(&buffer);
        LuaIOStreamWrapper stream(out, state);
        // The expression is run as script text, and a global carries its value from there to the
        // C++ side.
        run("saved_value = " + expression);
        lua_getglobal(state, "saved_value");
        // Saving reads the value at the top of the stack and leaves it there, so it is popped here
        // afterwards.
        stream.save(state, -1);
        lua_pop(state, 1);
        return buffer.str();
    }
    // Reads one value from the bytes into the global "loaded"; true when the stream is still good.
    bool load(const std::string& bytes) {
        std::stringbuf buffer(bytes);
        quill::io::IStream in(&buffer);
        LuaIOStreamWrapper stream(in, state);
        // The load must push exactly one value even when the stream fails, because lua_setglobal
        // pops one. A value that cannot be read therefore arrives as nil, and the stream's state
        // is what reports the failure.
        stream.load(state);
        lua_setglobal(state, "loaded");
        return in.good();
    }
};

std::string with_length(const std::string& text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    // The length is written as four bytes, lowest first, and the text follows without a
    // terminator. "ab" becomes 2, 0, 0, 0, 'a', 'b'.
    return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + text;
}

}  // namespace

TEST_F(ScriptValues, PlainValuesHaveTheirStoredForms) {
    using namespace std::string_literals;
    // The first byte is 1 for nil, and nothing follows it. For other values it is 0, followed by
    // the length and text of the type name and then the content. True takes 1 + 4 + 7 + 1 = 13
    // bytes.
    EXPECT_EQ(saved("nil"), "\x01"s);
    EXPECT_EQ(saved("true"), "\0"s + with_length("boolean") + "\x01"s);
    EXPECT_EQ(saved("false"), "\0"s + with_length("boolean") + "\0"s);
    EXPECT_EQ(saved("'ab'"), "\0"s + with_length("string") + with_length("ab"));
    EXPECT_EQ(saved("{}"), "\0"s + with_length("table")) << "a kind without a writer stores its name only";
    EXPECT_EQ(saved("print"), "\0"s + with_length("function"));
    const std::string number = saved("0.1");
    // One marker byte, four for the length, six for the name "number" and four for the float: 15
    // bytes.
    ASSERT_EQ(number.size(), 1 + 4 + 6 + 4u);

    ASSERT_TRUE(load(number));
    // Lua holds numbers as doubles here, so 0.1 comes back as the nearest 32-bit float widened
    // again. Printing shows 14 digits; the next check compares the full value.
    EXPECT_EQ(global("loaded"), "0.10000000149012") << "a number is stored as a 32-bit float";
    EXPECT_TRUE(script_run_text("return loaded == 0.100000001490116119384765625"));
    ASSERT_TRUE(load("\x01"s));
    EXPECT_EQ(global("loaded"), "nil");
    ASSERT_TRUE(load(saved("'text'")));
    EXPECT_EQ(global("loaded"), "text");
    ASSERT_TRUE(load(saved("false")));
    EXPECT_EQ(global("loaded"), "false");

    // An unknown name loads as nil and leaves the stream right after the name.
    ASSERT_TRUE(load(saved("{}") + saved("true")));
    EXPECT_EQ(global("loaded"), "nil");
    // The same bytes are read again by hand, because load() reads just one value. With two reads
    // on one stream, nil lies at -2 and true at -1, which shows that the first read stopped
    // exactly where the second value begins.
    std::stringbuf buffer(saved("{}") + saved("true"));
    quill::io::IStream in(&buffer);
    LuaIOStreamWrapper stream(in, state);
    stream.load(state);
    stream.load(state);
    EXPECT_TRUE(lua_isnil(state, -2));
    EXPECT_TRUE(lua_toboolean(state, -1));
    lua_settop(state, 0);

    // The length announces seven bytes, but only the four of "bool" follow.
    EXPECT_FALSE(load("\0\x07\0\0\0bool"s)) << "a cut name fails the stream";
    EXPECT_EQ(global("loaded"), "nil");
}

TEST_F(ScriptValues, ValueClassesRoundTripUnderTheirFixedNames) {
    // The column bytes is the size of the content after the name: two 32-bit fields take 8, the
    // four of a rectangle 16. The type names are part of the stored form. A changed name would be
    // unknown to the reader, and an unknown name loads as nil.
    const struct {
        const char* expression;
        const char* type_name;
        std::size_t bytes;
        const char* check;
    } cases[] = {
        {"PositionF(1.5, -2.25)", "class quill::math::Point2<float>", 8, "loaded:x() == 1.5 and loaded:y() == -2.25"},
        {"Position(3, -4)", "class quill::math::Point2<int>", 8, "loaded:x() == 3 and loaded:y() == -4"},
        {"Dimensions(7, 9)", "class quill::math::Dimensions2<int>", 8, "loaded == Dimensions(7, 9)"},
        {"DimensionsF(0.5, 8)", "class quill::math::Dimensions2<float>", 8, "loaded:lx() == 0.5 and loaded:ly() == 8"},
        {"Rectangle(1, 2, 30, 40)", "class quill::math::Box2<int>", 16,
         "loaded:min_x() == 1 and loaded:min_y() == 2 and loaded:max_x() == 30 and loaded:max_y() == 40"},
    };
    for (const auto& c : cases) {
        const std::string bytes = saved(c.expression);
        EXPECT_EQ(bytes.substr(0, 1 + 4 + std::string(c.type_name).size()),
                  std::string(1, '\0') + with_length(c.type_name))
            << c.expression;
        // The whole size is checked as well as the start, so padding or an extra field would be
        // noticed.
        EXPECT_EQ(bytes.size(), 1 + 4 + std::string(c.type_name).size() + c.bytes) << c.expression;
        ASSERT_TRUE(load(bytes)) << c.expression;
        EXPECT_TRUE(script_run_text(std::string("return ") + c.check)) << c.expression;
    }
    EXPECT_EQ(saved("Vector2I(1, 2)"), std::string(1, '\0') + with_length("")) << "a class without a type name";
}

TEST_F(ScriptValues, ScriptsSeeTheStreamAsIOStream) {
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    // The direction comes from the stream the wrapper is built on: over an output stream loading()
    // is false, over an input stream it is true.
    LuaIOStreamWrapper writing(out, state);
    quill::kestrel_game::push_io_stream(state, writing);
    lua_setglobal(state, "s");
    // When writing, serialize stores its argument and hands it back, so one script line can serve
    // for both directions. This stores a position, nil and 7.
    EXPECT_TRUE(
        script_run_text("local p = Position(5, 6) return not s:loading() and s:serialize(p) == p and "
                        "s:serialize(nil) == nil and s:serialize(7) == 7"));
    run("s:save('end')");

    std::stringbuf stored(buffer.str());
    quill::io::IStream in(&stored);
    LuaIOStreamWrapper reading(in, state);
    quill::kestrel_game::push_io_stream(state, reading);
    lua_setglobal(state, "s");
    // The values come back in the order they were written. When reading, the argument of serialize
    // does not decide the result: serialize(1) gives the stored nil. The last load finds the
    // stream used up and gives nil.
    EXPECT_TRUE(
        script_run_text("local p = s:serialize(Position()) return s:loading() and p:x() == 5 and p:y() == 6 "
                        "and s:serialize(1) == nil and s:load() == 7 and s:load() == 'end' and "
                        "s:load() == nil"));
}

TEST_F(ScriptValues, ValueClassesCalculateAsTheirNamesSay) {
    // A rectangle contains its minimum edge but not its maximum. The set_x method moves the whole
    // rectangle: 2 to 12 becomes 0 to 10. The set_min_x method moves one edge, and set_width moves
    // the maximum: from (2, 3, 12, 8), width 4 gives max_x 6, and min_x 1 then leaves max_x at 6.
    const char* checks[] = {
        "Rectangle(0, 0, 10, 10):contains(Position(0, 0))",
        "not Rectangle(0, 0, 10, 10):contains(Position(10, 5))",
        "not Rectangle(0, 0, 10, 10):contains(Position(5, -1))",
        "Rectangle(Position(2, 3), Position(12, 8)):max_y() == 8",
        "Rectangle(Position(2, 3), Dimensions(10, 5)):max_x() == 12",
        "Rectangle(Position(2, 3), 10, 5):max_y() == 8",
        "Rectangle():square() == 0",
        // The other names of a rectangle, each with its own meaning.
        "(function() local r = Rectangle(2, 3, 12, 8) return r:x() == 2 and r:y() == 3 and r:lx() == 10 and "
        "r:ly() == 5 and r:width() == 10 and r:height() == 5 and r:square() == 50 end)()",
        "(function() local r = Rectangle(2, 3, 12, 8) r:set_x(0) r:set_y(1) return r:min_x() == 0 and "
        "r:max_x() == 10 and r:min_y() == 1 and r:max_y() == 6 end)()",
        "(function() local r = Rectangle(2, 3, 12, 8) r:set_width(4) r:set_ly(1) r:set_min_x(1) r:set_max_y(9) "
        "return r:min_x() == 1 and r:max_x() == 6 and r:min_y() == 3 and r:max_y() == 9 end)()",
        "(function() local r = Rectangle() r:set_lx(3) r:set_height(4) r:set_min_y(1) r:set_max_x(5) "
        "return r:width() == 5 and r:height() == 3 end)()",
        "Vector2I(3, 4):length() == 5",
        "Vector2I(1, 1):length() == 1",
        "Vector2I(Position(1, 1), Position(4, 5)):length() == 5",
        "Vector2I():x() == 0",
        "Dimensions(7, 9) / 2 == Dimensions(3, 4)",
        "Dimensions(-7, 9) / 2 == Dimensions(-3, 4)",
        "Dimensions(7, 9) + Vector2I(1, -1) == Dimensions(8, 8)",
        "Dimensions(7, 9) - Vector2I(1, -1) == Dimensions(6, 10)",
        "Dimensions(7, 9) ~= Dimensions(9, 7)",
        "Dimensions(2147483647, 0) + Vector2I(1, 0) == Dimensions(-2147483648, 0)",
        "(function() local d = Dimensions() d:set_width(4) d:set_height(5) return d:width() == 4 and "
        "d:lx() == 4 and d:height() == 5 and d:ly() == 5 end)()",
        "(function() local p = Position(2, -3) p:scale(3, 2) p:set_x(p:x() + 1) return p:x() == 7 and "
        "p:y() == -6 end)()",
        "(function() local p = PositionF(0.5, 1) p:set_y(2.5) return p:y() == 2.5 end)()",
        "(function() local d = DimensionsF(1, 2) d:set_lx(0.25) d:set_ly(4) return d:lx() == 0.25 and "
        "d:ly() == 4 end)()",
        "Position(1, 2):__typename() == 'class quill::math::Point2<int>'",
    };
    // Each check must be a single expression after "return", so those that need statements are
    // functions called on the spot. The integer classes drop fractions: the length of (1, 1) is 1,
    // and -7 / 2 is -3, rounded towards zero. A sum past 2147483647 wraps round to the lowest
    // value.
    for (const char* check : checks) EXPECT_TRUE(script_run_text(std::string("return ") + check)) << check;

    // The text would return true if the division passed, so false shows that it stopped there. In
    // C++ an integer division by zero is undefined, so the divisor has to be checked before
    // dividing.
    EXPECT_FALSE(script_run_text("local d = Dimensions(1, 1) / 0 return true"));
    EXPECT_NE(log.text().find("Dimensions divided by 0"), std::string::npos) << "a script error, not a fault";
    EXPECT_FALSE(script_run_text("return Rectangle(0, 0, 1, 1):min_x(5)")) << "no argument";
    EXPECT_EQ(lua_gettop(state), 0);
}
