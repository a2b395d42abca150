// The numeric field: what typing leaves in it.
#include "farm/tools/edit_numeric_box.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/host/image_host.h"
#include "framework/widgets/widget_container.h"

namespace {

// Feeds a numeric box one key at a time through KeyChar and compares the text left in it; refused
// keys drop out and the rest close up, so "1,5" ends as "15".
TEST(EditNumericBox, TypingKeepsOnlyDigitsPointsAndTheFloatSuffix) {
    struct Case {
        std::u16string keys;
        std::u16string text;
    };
    // The filter judges single characters, not the number: "1..2" stays whole.
    const Case cases[] = {
        {u"1.5", u"1.5"}, {u"1,5", u"15"}, {u"-2", u"2"},   {u"2f", u"2f"},   {u"1..2", u"1..2"},
        {u"3F", u"3F"},   {u"1e5", u"15"}, {u" 7\t", u"7"}, {u"\u0661", u""},
    };
    Brio::ImageHost host;
    Brio::WidgetContainer parent;
    for (const Case& c : cases) {
        // A new box per case, or kept characters would pile up.
        sun_vale::EditNumericBox box(&parent);
        for (char16_t ch : c.keys) box.KeyChar(ch);
        EXPECT_EQ(box.text(), c.text) << std::string(c.keys.begin(), c.keys.end());
    }
}

}  // namespace
