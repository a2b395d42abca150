// Engine holders: moves between the common and language documents, typed values, sub-holders,
// number lists and the engine's random numbers.
#include "kestrel/properties/kestrel_property_holder.h"

#include <gtest/gtest.h>

#include <vector>

#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/text/number_text.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

using namespace quill::kestrel;
using quill::properties::Properties;
using quill::properties::Property;

namespace {

// Puts a registry with empty common and language documents behind the global lookups for each
// test. TearDown erases both documents while the global pointer is still set and clears it last.
class Holders : public ::testing::Test {
protected:
    void SetUp() override {
        set_property_managers(&registry);
        registry.create_manager(kCommonPropertyManagerId, "");
        registry.create_manager(kLangPropertyManagerId, "");
    }
    void TearDown() override {
        registry.erase(kLangPropertyManagerId);
        registry.erase(kCommonPropertyManagerId);
        set_property_managers(nullptr);
    }
    static void add(Properties* node, const std::string& name, const std::string& value) {
        node->add_property(std::make_shared<Property>(name, value));
    }
    PropertyManagers registry;
};

}  // namespace

TEST_F(Holders, ACommonHolderMovesALanguageOnlyProperty) {
    // The caption is only in the language document, so the common holder's first read has to move
    // it over.
    add(lang_manager()->create_node("root/menu"), "caption", "Menu");
    KestrelPropertyHolder holder("root/menu", true);
    EXPECT_EQ(holder.get_string("caption", "x"), "Menu");
    EXPECT_FALSE(lang_manager()->find_node("root/menu")) << "the emptied language node goes";
    EXPECT_EQ(common_manager()->find_node("root/menu")->own_property("caption")->value(), "Menu");

    // Both documents hold it: the reading document keeps its own value, the other copy goes.
    Properties* lang = lang_manager()->create_node("root/menu");
    // Here the copies differ. The common "Menu" wins over "Other", which is deleted, while the
    // unrelated width keeps the language node from being removed.
    add(lang, "caption", "Other");
    add(lang, "width", "10");
    EXPECT_EQ(holder.get_string("caption", "x"), "Menu");
    EXPECT_FALSE(lang->own_property("caption"));
    EXPECT_TRUE(lang->own_property("width"));

    // A language holder pulls the other way.
    KestrelPropertyHolder text("root/menu", false);
    // The language node lost its caption above, so it is moved back from the common document,
    // whose node is then empty and goes too.
    EXPECT_EQ(text.get_string("caption", "x"), "Menu");
    EXPECT_FALSE(common_manager()->find_node("root/menu")) << "the holder's node itself was removed";
    EXPECT_EQ(holder.get_string("caption", "fallback"), "fallback") << "a holder of a removed node serves defaults";
}

TEST_F(Holders, TypedValuesAndTheirTexts) {
    KestrelPropertyHolder holder("root/h", true);
    Properties* node = holder.node();
    using Point = KestrelPropertyHolder::Point;
    using Dimensions = KestrelPropertyHolder::Dimensions;

    EXPECT_EQ(holder.get_dimensions("size", Dimensions{50, 50}).width, 50);
    // Reading a missing value also stores the default on the node, written as numbers joined by ";
    // ".
    EXPECT_EQ(node->own_property("size")->value(), "50; 50");
    EXPECT_EQ(holder.get_color("tint", Brio::Color(1, 2, 3, 4)), Brio::Color(1, 2, 3, 4));
    EXPECT_EQ(node->own_property("tint")->value(), "1; 2; 3; 4");

    // A color needs three numbers, with a missing alpha taken as 255; fewer give opaque black and
    // not the caller's default. A point needs two, or the default is returned. "10 20" counts as
    // 10 and 0, enough for a point only, and in "5; 99999999999" the second number overflows, so a
    // single one remains.
    const struct {
        const char* text;
        Brio::Color color;
        Point point;
    } cases[] = {
        {"255; 0; 0", Brio::Color(255, 0, 0, 255), Point(255, 0)},
        {"255; 0", Brio::Color(0, 0, 0, 255), Point(255, 0)},
        {"3; 4; 5", Brio::Color(3, 4, 5, 255), Point(3, 4)},
        {"1,2,3,4", Brio::Color(1, 2, 3, 4), Point(1, 2)},
        {"10 20", Brio::Color(0, 0, 0, 255), Point(10, 0)},
        {"7", Brio::Color(0, 0, 0, 255), Point(-1, -1)},
        {"", Brio::Color(0, 0, 0, 255), Point(-1, -1)},
        {"5; 99999999999", Brio::Color(0, 0, 0, 255), Point(-1, -1)},
    };
    for (const auto& c : cases) {
        // Each row uses the same property name, so the previous text is removed before the new one
        // is added.
        node->remove_property("v");
        add(node, "v", c.text);
        // White as the default differs from the expected black, so the test can tell a rejected
        // text from an unused one.
        EXPECT_EQ(holder.get_color("v", Brio::Color::White), c.color) << c.text;
        EXPECT_EQ(holder.get_point("v", Point(-1, -1)), c.point) << c.text;
        EXPECT_EQ(holder.get_vector("v", {-1, -1}).x, c.point.x) << c.text;
    }

    // An unknown document id leaves the holder without a node, and its getters return the
    // defaults.
    KestrelPropertyHolder none("root/h", "not_registered");
    EXPECT_FALSE(none.node());
    EXPECT_EQ(none.get_point("v", Point(8, 9)), Point(8, 9));
}

TEST_F(Holders, SubHoldersReadTheNamedNode) {
    KestrelPropertyHolder button("root/button", true);
    auto style = button.sub_holder("button_style", "root/styles/default");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->node(), common_manager()->find_node("root/styles/default"));
    EXPECT_EQ(style->manager_id(), kCommonPropertyManagerId);
    // This read stores "big" on the style node. The button has no font of its own, so the next
    // line finds that value through the style instead of using "small"; the order of the two reads
    // matters.
    EXPECT_EQ(style->get_string("font", "big"), "big");
    EXPECT_EQ(button.get_string("font", "small"), "big") << "the button inherits from its style";

    KestrelPropertyHolder detached("root/x", "nowhere");
    EXPECT_FALSE(detached.sub_holder("style", "s"));
}

TEST(NumberText, ListsAreReadUpToTheFirstFailure) {
    // Semicolons and commas separate numbers, and a blank does not: "10 20" yields 10 and then 0.
    // An empty part as in "1;;2", or a number beyond the int range, ends the list but keeps what
    // was read before it. The lowest int is still accepted.
    const struct {
        const char* text;
        std::vector<int> numbers;
    } cases[] = {
        {"10; 20", {10, 20}},
        {"10;20", {10, 20}},
        {"10,20", {10, 20}},
        {"10 20", {10, 0}},
        {" -1 ; +2", {-1, 2}},
        {"1;;2", {1}},
        {"abc", {}},
        {"", {}},
        {"1;", {1}},
        {"2147483648", {}},
        {"5;-2147483648", {5, -2147483647 - 1}},
    };
    for (const auto& c : cases) {
        // The leftover 99 shows that the parser clears the vector first, even when the text
        // contains no number.
        std::vector<int> numbers = {99};
        sun_vale::parse_number_list(c.text, numbers);
        EXPECT_EQ(numbers, c.numbers) << c.text;
    }
    EXPECT_EQ(pair_to_string(-3, 4), "-3; 4");
}

TEST(EngineRandom, StaysWithinItsBounds) {
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(random_int(3, 3), 3);
        // Bounds given in the wrong order are accepted and mean the same range, 2 to 5.
        const int swapped = random_int(5, 2);
        EXPECT_TRUE(swapped >= 2 && swapped <= 5) << swapped;
        // The full int range holds 2^32 values, a count that wraps to 0 in 32 bits. No result can
        // be out of range, so the point is only that the call returns.
        const int wide = random_int(-2147483647 - 1, 2147483647);
        (void)wide;
        const float f = random_float(1.0f, 2.0f);
        // The upper bound itself is allowed for floats, so callers must not rely on a result below
        // it.
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f) << f;
    }
}
