// The player profile's two records, old versions of them, and the reset before a new career.
#include "farm/rules/user.h"

#include <gtest/gtest.h>

#include "farm/pests/bug.h"
#include "farm/plants/weapon.h"
#include "farm/rules/game_fixtures.h"
#include "farm/rules/perk.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/towns/progress_documents.h"
#include "quill/io/stream.h"

namespace {

// Builds one profile with a recognisable value in each part of the records, then saves it, loads
// it into a blank User and compares. The profile record (save_extra) and the game record
// (save_game_record) share a common part, which expect_game_part checks for both; its flag tells
// whether the record is new enough to hold the later items. Hand-made older records test the
// reading of early versions, and the last tests cover the reset and the perk count. The documents
// set by the fixture must be in place before a User is constructed, as its perks, trophies and
// shop items come from them.
class UserTest : public game_test::GameTest {
protected:
    UserTest() {
        items_document("<weapons><user_test_rake attack=\"2\" cursor=\"rake\"/></weapons>");
        // The chain needs 3 kills, so the single kill in filled() leaves it in progress with no
        // growth due, which is the state the record has to carry.
        skills_document(
            "<character><skills><attack><l1><attack k=\"0.1\"/></l1></attack></skills>"
            "<events><kill_bugs_specific><s value=\"3\"><a k=\"1\"/></s></kill_bugs_specific></events></character>");
        set("root/game/perks", "count", "2");
        progress_test::add_progress_documents();
        progress_test::set_in("trophy", "root/trophies", "trophys", "gardener");
        progress_test::set_in("trophy", "root/trophies/gardener", "max_level", "2");
        progress_test::set_in("global_shop", "root/game/global_shop_items", "items_names", "golden_can");
    }

    // A profile with something in every item of the records.
    boost::shared_ptr<sun_vale::User> filled() {
        auto user = boost::make_shared<sun_vale::User>(u"Filled", "3");
        user->add_started_mode("adventure");
        user->add_exp(120);
        // Levelling up is a step of its own and spends nothing: after it the experience is still
        // 120 and the level 1, as expect_game_part asks.
        user->level_up();
        user->add_helper_exp(30);
        user->helper_level_up();
        user->perks()[1]->set_level(1);
        user->set_robin_fire(true);
        user->skills().set_skill_k("attack", 1.1f);
        sun_vale::Bug ant("ant", sun_vale::Bug::PointF(0.0f, 0.0f), nullptr);
        user->skill_events().bug_killed_by_player(ant);
        const auto game = new_game();
        const auto& trophy = *user->trophies().trophies().begin();
        // Two advances take the trophy from level 0 to 2, the max_level set in the fixture.
        trophy->advance(game.get());
        trophy->advance(game.get());
        user->add_opened_location("location_2");
        // The shop items get their game before the purchase. The purchase is checked on the spot,
        // because an unbought item would look the same as one that the record had lost.
        user->global_shop_items().set_game(game.get());
        EXPECT_TRUE(user->global_shop_items().items()[0]->buy());
        user->auto_bouquet_level("roses")->inc(3);
        auto rake = boost::make_shared<sun_vale::Weapon>();
        rake->read("user_test_rake");
        user->set_weapon(rake);
        user->statistics().set_param("fast_pour", "4");
        user->add_completed_mini_game("hidden_object_1");
        return user;
    }

    // Runs the given writer over a fresh buffer and returns the bytes. The stream lives in an
    // inner block, so it is gone before the bytes are taken.
    template <class Write>
    static std::string record(Write write) {
        std::stringbuf buffer;
        {
            quill::io::OStream out(&buffer);
            write(out);
        }
        return buffer.str();
    }
};

// later_items is false for records that end before the shop purchases, the bouquet levels and the
// weapon; those must then be as a new User has them: unbought, absent and null.
void expect_game_part(const sun_vale::User& read, bool later_items) {
    EXPECT_EQ(read.exp(), 120);
    EXPECT_EQ(read.level(), 1);
    EXPECT_EQ(read.helper_exp(), 30);
    EXPECT_EQ(read.helper_level(), 1);
    EXPECT_EQ(read.perks()[1]->level(), 1);
    EXPECT_TRUE(read.robin_fire());
    EXPECT_FLOAT_EQ(read.skills().skill_k("attack"), 1.1f);
    EXPECT_EQ((*read.trophies().trophies().begin())->level(), 2);
    EXPECT_EQ(read.global_shop_items().items()[0]->is_bought(), later_items);
    EXPECT_EQ(read.auto_bouquet_levels().count("roses"), later_items ? 1u : 0u);
    EXPECT_EQ(read.weapon() != nullptr, later_items);
}

TEST_F(UserTest, TheProfileRecordRoundTrips) {
    const auto user = filled();
    std::stringbuf buffer(record([&](quill::io::OStream& out) { user->save_extra(out); }));
    // A new User with another name and id, so the values found in it below can only have come from
    // the record.
    sun_vale::User read(u"Read", "4");
    quill::io::IStream in(&buffer);
    read.load_extra(in);
    ASSERT_TRUE(in.good());
    expect_game_part(read, true);
    EXPECT_EQ(read.skill_events().chains().size(), user->skill_events().chains().size());
    EXPECT_FALSE(read.mode_not_started("adventure"));
    EXPECT_TRUE(read.location_opened("location_2"));
    EXPECT_EQ(read.auto_bouquet_levels().at("roses")->total(), 3);
    EXPECT_EQ(read.weapon()->cursor(), "rake");
    EXPECT_EQ(read.statistics().params().at("fast_pour"), "4");
    EXPECT_TRUE(read.mini_game_completed("hidden_object_1"));
}

TEST_F(UserTest, TheGameRecordRoundTripsWithoutTheProfilesOwnItems) {
    const auto user = filled();
    // The game record leaves out started modes and opened locations; the checks at the end expect
    // the blank profile's own state for both.
    std::stringbuf buffer(record([&](quill::io::OStream& out) { user->save_game_record(out); }));
    sun_vale::User read(u"Read", "4");
    quill::io::IStream in(&buffer);
    read.load_game_record(in);
    ASSERT_TRUE(in.good());
    expect_game_part(read, true);
    EXPECT_TRUE(read.mode_not_started("adventure")) << "not in the game record";
    EXPECT_FALSE(read.location_opened("location_2"));
}

TEST_F(UserTest, OlderRecordsLeaveTheirLaterItemsAsConstructed) {
    const auto user = filled();
    // Version 2 of the profile ends after the opened locations; version 0 of the game record
    // after the trophies.
    const std::string cut_profile = record([&](quill::io::OStream& out) {
        // The record is written by hand, item by item, and this order must match what load_extra
        // reads for version 2. One item too many or too few would shift all that follows and turn
        // the values below into nonsense.
        out.write_int(2);
        out.write_string_set(user->started_modes());
        out.write_int(user->exp());
        out.write_int(user->level());
        for (const auto& perk : user->perks()) perk->save(out);
        out.write_bool(true);
        out.write_bool(false);
        out.write_int(user->helper_exp());
        out.write_int(user->helper_level());
        out.write_int(0);
        out.write_int(0);
        user->skills().save(out);
        user->skill_events().save(out);
        user->trophies().save(out);
        out.write_int(0);  // the resource state: version 0, no entries
        out.write_int(0);
        out.write_string_set(user->opened_locations());
    });
    std::stringbuf profile_buffer(cut_profile);
    sun_vale::User read(u"Read", "4");
    quill::io::IStream in(&profile_buffer);
    read.load_extra(in);
    ASSERT_TRUE(in.good());
    expect_game_part(read, false);
    EXPECT_TRUE(read.location_opened("location_2"));
    EXPECT_FALSE(read.mini_game_completed("hidden_object_1"));

    std::string game_record = record([&](quill::io::OStream& out) { user->save_game_record(out); });
    // The version is the first int, low byte first, and 4 fits in that byte, so one changed byte
    // is enough. The later items' bytes stay in the buffer unread, which is why the stream's state
    // isn't checked here.
    game_record[0] = 0;  // version 4 becomes 0: the items after the trophies are not read
    std::stringbuf game_buffer(game_record);
    sun_vale::User old(u"Old", "5");
    quill::io::IStream game_in(&game_buffer);
    old.load_game_record(game_in);
    expect_game_part(old, false);
}

TEST_F(UserTest, ResetProgressKeepsModesLocationsMiniGamesAndTrophies) {
    const auto user = filled();
    user->reset_progress();
    EXPECT_EQ(user->exp(), 0);
    EXPECT_EQ(user->level(), 0);
    // The perks are still two after the reset, but back at level 0: the list keeps the length its
    // data gives.
    EXPECT_EQ(user->perks().size(), 2u);
    EXPECT_EQ(user->perks()[1]->level(), 0);
    EXPECT_FLOAT_EQ(user->skills().skill_k("attack"), 1.0f);
    EXPECT_TRUE(user->skill_events().chains().empty());
    EXPECT_FALSE(user->robin_fire());
    EXPECT_FALSE(user->global_shop_items().items()[0]->is_bought());
    EXPECT_TRUE(user->auto_bouquet_levels().empty());
    EXPECT_FALSE(user->weapon());
    EXPECT_TRUE(user->statistics().params().empty());
    EXPECT_FALSE(user->mode_not_started("adventure"));
    EXPECT_TRUE(user->location_opened("location_2"));
    EXPECT_TRUE(user->mini_game_completed("hidden_object_1"));
    EXPECT_EQ((*user->trophies().trophies().begin())->level(), 2);
}

TEST_F(UserTest, ThePerksFollowTheirCountInTheData) {
    auto user = boost::make_shared<sun_vale::User>(u"Perks", "6");
    ASSERT_EQ(user->perks().size(), 2u);
    // The list counts from 0 and the document's nodes from 1, so perks()[0] is perk.1.
    EXPECT_EQ(user->perks()[0]->path(), "root/game/perks/perk.1");
    set("root/game/perks", "count", "1");
    // The same User answers with one perk as soon as the document says 1: the count is looked up
    // again on the call, not fixed at construction.
    EXPECT_EQ(user->perks().size(), 1u);
    // Asking twice for a new key gives the same pointer, so growth added through one call is seen
    // through the next.
    EXPECT_EQ(user->auto_bouquet_level("tulips"), user->auto_bouquet_level("tulips"));
}

}  // namespace
