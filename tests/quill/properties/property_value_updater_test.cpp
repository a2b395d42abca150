// Updaters: text to typed values for callbacks and variables; selecters and their registry.
#include "quill/properties/property_value_updater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quill/properties/property_value_selecter.h"

namespace quill::properties {
namespace {

using math::Dimensions2;
using math::Point2;
using math::Vector2;

// Scalar updaters call back even for text that is not a number or a known word, passing 0 or
// false. This differs from the two-number types, which refuse such text.
TEST(PropertyValueUpdater, ScalarsAlwaysConvert) {
    int i = -1;
    make_property_value_updater<int>([&](int v) { i = v; })->update(" -12px");
    EXPECT_EQ(i, -12);
    // i still holds -12 at this point, so the 0 shows that the callback ran again.
    make_property_value_updater<int>([&](int v) { i = v; })->update("none");
    EXPECT_EQ(i, 0);
    unsigned u = 0;
    make_property_value_updater<unsigned int>([&](unsigned v) { u = v; })->update("7");
    EXPECT_EQ(u, 7u);
    float f = 0;
    make_property_value_updater<float>([&](float v) { f = v; })->update("2.5");
    EXPECT_FLOAT_EQ(f, 2.5f);
    std::vector<bool> flags;
    for (const char* text : {"true", "True", "1", ""})
        make_property_value_updater<bool>([&](bool v) { flags.push_back(v); })->update(text);
    // Four entries mean four calls: "True", "1" and the empty text count as false and are not
    // skipped.
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false, false}));
    std::string s;
    // A string is passed on whole; the semicolon does not split it here.
    make_property_value_updater<const std::string&>([&](const std::string& v) { s = v; })->update("a; b");
    EXPECT_EQ(s, "a; b");
}

// The callback takes no argument and reads the variable, so the write has to come first. One
// updater serves repeated updates, here 3 and then 12.
TEST(PropertyValueUpdater, AnUnsignedVariableIsWrittenThenTheCallbackRuns) {
    unsigned int count = 0;
    unsigned int seen = 99;
    const auto updater = make_value_updater<unsigned int>(&count, [&] { seen = count; });
    updater->update("3");
    EXPECT_EQ(seen, 3u);
    updater->update("12");
    EXPECT_EQ(count, 12u);
    EXPECT_EQ(seen, 12u);
    make_value_updater<unsigned int>(&count)->update("5");
    EXPECT_EQ(count, 5u) << "no callback is needed";
}

// Two numbers parted by a semicolon or a comma convert. One, three, none, or two parted by a blank
// do not, and then nothing is called or written.
TEST(PropertyValueUpdater, TwoNumberValuesNeedExactlyTwo) {
    struct Case {
        const char* text;
        bool converts;
    };
    for (const Case& c : {Case{"1; 2", true}, Case{"1,2", true}, Case{"1; 2; 3", false}, Case{"1", false},
                          Case{"", false}, Case{"1 2", false}}) {
        // Counting the calls tells a refused text apart from a callback that was handed wrong
        // numbers.
        int calls = 0;
        Point2<int> p(-1, -1);
        make_property_value_updater<const Point2<int>&>([&](const Point2<int>& v) {
            p = v;
            ++calls;
        })->update(c.text);
        EXPECT_EQ(calls, c.converts ? 1 : 0) << c.text;
        if (c.converts) {
            EXPECT_EQ(p, Point2<int>(1, 2)) << c.text;
        }

        Vector2<int> v(-1, -1);
        make_value_updater(&v)->update(c.text);
        // v starts at (-1, -1), so it equals (1, 2) just when the updater wrote it.
        EXPECT_EQ(v == Vector2<int>(1, 2), c.converts) << c.text;
    }
    Dimensions2<int> d{};
    make_value_updater(&d)->update("30; 40");
    EXPECT_EQ(d.width, 30);
    EXPECT_EQ(d.height, 40);
}

TEST(ValueUpdater, WritesTheVariableBeforeTheCallback) {
    bool flag = false;
    bool seen = false;
    make_value_updater<bool>(&flag, [&] { seen = flag; })->update("true");
    EXPECT_TRUE(flag);
    EXPECT_TRUE(seen);

    // A text that does not fit neither writes nor calls.
    Point2<int> p(5, 5);
    int calls = 0;
    make_value_updater<Point2<int>>(&p, [&] { ++calls; })->update("1; 2; 3");
    EXPECT_EQ(p, Point2<int>(5, 5));
    EXPECT_EQ(calls, 0);
}

TEST(PropertyValueSelecter, StringItemsAndTheRegistry) {
    const auto items = [](const std::string& text) {
        // The lambda returns by value, so the items outlive the temporary selecter they come from.
        return make_strings_selecter(text, false, false, false)->items();
    };
    EXPECT_EQ(items("default; fade; zoom; none"), (std::vector<std::string>{"default", "fade", "zoom", "none"}));
    // An empty piece between two items is dropped, but a semicolon at the start or end gives an
    // empty item, as ";a;" shows with three.
    EXPECT_EQ(items("a;;b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(items(";a;"), (std::vector<std::string>{"", "a", ""}));
    const auto selecter = make_strings_selecter(" x ;\ty", true, false, true);
    EXPECT_EQ(selecter->count(), 2);
    EXPECT_STREQ(selecter->item(1), "y");
    // An index equal to count() answers null, and blanks and tabs around the items are trimmed.
    EXPECT_EQ(selecter->item(2), nullptr);
    EXPECT_TRUE(selecter->first_option());
    EXPECT_FALSE(selecter->second_option());
    EXPECT_TRUE(selecter->fourth_option());

    // Selecters are kept only while the designer's registry exists.
    set_selecter("root/menu", "effect", selecter);
    // The namespace is spelled out because the local variable selecter hides the function of that
    // name.
    EXPECT_EQ(properties::selecter("root/menu", "effect"), nullptr);
    create_property_selecters();
    // Set again, because the earlier call was dropped and not held back for a registry created
    // later.
    set_selecter("root/menu", "effect", selecter);
    EXPECT_EQ(properties::selecter("root/menu", "effect"), selecter);
    EXPECT_EQ(properties::selecter("root/menu", "other"), nullptr);
    destroy_property_selecters();
    EXPECT_EQ(property_selecters(), nullptr);
}

}  // namespace
}  // namespace quill::properties
