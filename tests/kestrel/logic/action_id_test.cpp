// Interned action names and their stream form.
#include "kestrel/logic/action_id.h"

#include <gtest/gtest.h>

#include <sstream>

#include "quill/io/stream.h"

using quill::kestrel_game::logic::ActionId;
using quill::kestrel_game::logic::ActionIdRegistry;

namespace {

// Four bytes, lowest first, as the streams store integers: 13 becomes 0D 00 00 00.
std::string le32(std::uint32_t v) {
    char b[4];
    quill::io::store_le32(b, v);
    return std::string(b, 4);
}

TEST(ActionId, EqualNamesShareOneIdForTheRun) {
    // Ids are handed out in sequence, so the two new names get this value and the next. That holds
    // only if nothing interned them earlier in the run.
    const std::int32_t before = ActionIdRegistry::instance().next_id();
    const ActionId a("test_fresh_action");
    const ActionId b(std::string("test_fresh_action"));
    const ActionId upper("TEST_FRESH_ACTION");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, upper);
    EXPECT_EQ(a.id(), before);
    EXPECT_EQ(upper.id(), before + 1);
    // Order follows the ids: as text, "TEST_FRESH_ACTION" would sort first.
    EXPECT_TRUE(a < upper);
    EXPECT_EQ(upper.name(), "TEST_FRESH_ACTION");
    EXPECT_EQ(ActionId("custom_action"), ActionId("custom_action"));
    EXPECT_EQ(ActionIdRegistry::instance().by_name().count("custom_action"), 1u) << "registered at start-up";
}

TEST(ActionId, StreamsCarryTheNameAndANewNameReadIsInterned) {
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    out << ActionId("custom_action");
    // The form is a 32-bit zero, the name's length and its bytes. The id is left out, as it
    // depends on the order of registration in a run.
    EXPECT_EQ(buffer.str(), le32(0) + le32(13) + "custom_action");

    // A name no constant registered yet: reading adds it, and a constant made later equals it.
    std::stringbuf incoming(le32(5) + le32(20) + "test_name_from_disk_");
    quill::io::IStream in(&incoming);
    ActionId read("custom_action");
    in >> read;
    ASSERT_TRUE(in.good());
    EXPECT_EQ(read, ActionId("test_name_from_disk_"));
    EXPECT_EQ(read.name(), "test_name_from_disk_");

    // A failed read keeps the id it had.
    std::stringbuf cut(le32(0) + le32(30) + "short");
    // The length promises 30 bytes but 5 follow, so the stream fails and read is left alone.
    quill::io::IStream cut_in(&cut);
    cut_in >> read;
    EXPECT_FALSE(cut_in);
    EXPECT_EQ(read.name(), "test_name_from_disk_");
}

}  // namespace
