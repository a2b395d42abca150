// Numbers grouped by three with the skin's delimiter.
#include "farm/base/visuals/delimiter_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"

namespace {

// Creates a skin before each test and destroys it afterwards, so a delimiter set by one test
// cannot reach the next.
class Delimiter : public ::testing::Test {
protected:
    Delimiter() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
    }
    // The last test destroys the skin itself, so this call can come when there is none left and
    // has to cope with that.
    ~Delimiter() override { quill::kestrel::destroy_skin(); }
    static void set_delimiter(const std::u16string& text) {
        quill::kestrel::skin()->set_string_value("root/delimiter/@text", text);
    }
};

}  // namespace

TEST_F(Delimiter, GroupsByThreeWithTheFirstCharacter) {
    set_delimiter(u",");
    // Grouping starts at four digits: 999 stays whole and 1000 becomes 1,000. Negative numbers are
    // not grouped at all, which also covers INT_MIN, whose positive counterpart does not fit in an
    // int.
    const struct {
        int value;
        const char16_t* text;
    } cases[] = {{0, u"0"},
                 {100, u"100"},
                 {999, u"999"},
                 {1000, u"1,000"},
                 {100000, u"100,000"},
                 {1234567, u"1,234,567"},
                 {INT_MAX, u"2,147,483,647"},
                 {-5000, u"-5000"},
                 {INT_MIN, u"-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(sun_vale::delimiter_int(c.value), c.text) << c.value;
    // Only the space is used here; the dot after it is ignored.
    set_delimiter(u" .");
    EXPECT_EQ(sun_vale::delimiter_int(1000000), u"1 000 000");
}

TEST_F(Delimiter, AMissingValueGivesPlainDigits) {
    EXPECT_EQ(sun_vale::delimiter_int(1234567), u"1234567") << "not the key echoed between the digits";
    EXPECT_FALSE(quill::kestrel::skin()->string_value_exists("root/delimiter/@text")) << "nothing is written";
    quill::kestrel::destroy_skin();
    EXPECT_EQ(sun_vale::delimiter_int(1234567), u"1234567") << "no skin at all";
}
