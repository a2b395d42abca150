// The running game's record: a whole game through a saved slot, older versions, the total
// earned, and damaged records that leave the running game and the player as they were.
#include <gtest/gtest.h>

#include <sstream>

#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/field/farm_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/pests/helper.h"
#include "farm/rules/saved_games.h"
#include "farm/rules/user.h"
#include "farm/towns/global_shop_items_manager.h"
#include "farm/towns/quests_info.h"
#include "farm/towns/town.h"
#include "game_base/logic/base_game.h"
#include "quill/abstract_factory.h"
#include "quill/exception.h"
#include "quill/io/container_io.h"

namespace game_record_test {

// The saved hidden-object game of an old record.
class RecordHiddenGame : public quill::kestrel_game::logic::BaseGame {};

}  // namespace game_record_test

// The registered name and factory let a game saved through a BaseGame pointer be made again as
// this class when the record is read.
QUILL_TYPE_NAME(game_record_test::RecordHiddenGame, "class game_record_test::RecordHiddenGame")
QUILL_REGISTER_FACTORY(game_record_test::RecordHiddenGame)

namespace {

using farm_field_test::FarmTest;

std::string saved_game_bytes(const sun_vale::Game& game) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        game.save(out);
    }
    return buffer.str();
}

// A "champing" record of an older version with the fields it holds, written by each part's own
// writer; a hidden-object game in the old form when the version has it.
std::string old_game_record(sun_vale::Game& writer, std::int32_t version, std::int32_t money, std::int32_t total) {
    // The order of the writes below is the format itself: a field moved, added or left out here
    // shifts everything the reader takes after it. The version comes first because it decides
    // which of the later fields are there.
    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    out.write_int(version);
    quill::io::write_item(out, quill::SharedRef<sun_vale::GameHolder>(new sun_vale::GameHolder(nullptr)));
    out.write_std_string("champing");
    out.write_std_string("");
    out.write_int(std::int32_t{0});  // a location record of version 0: no shop flag
    out.write_std_string("location_1");
    out.write_bool(false);
    out.write_bool(true);
    out.write_int(std::int32_t{0});  // farms
    out.write_int(std::int32_t{0});  // towns
    sun_vale::InventoryManager(nullptr).save(out);
    // Versions before 8 hold one more inventory item at this place; an empty pointer fills it.
    if (version < 8) quill::io::write_item(out, boost::shared_ptr<sun_vale::InventoryItem>());
    quill::io::write_item(out, std::map<std::string, std::int32_t>{{"location_1", money}});
    // Written as given and not checked against the money, so a caller can build a record whose
    // total is too small.
    out.write_int(total);
    out.write_int(std::int32_t{12});  // day
    out.write_string_set({"location_1"});
    out.write_string_set({"location_1"});
    quill::io::write_item(out, std::map<std::string, std::int32_t>());
    out.write_string_set({});
    out.write_string_set({"old_mark"});
    out.write_bool(false);
    quill::io::write_item(out, std::map<std::string, std::int32_t>());
    // Comes back as the mark "hardcore", although the set of marks written above holds just
    // "old_mark".
    out.write_int(std::int32_t{1});  // difficulty
    if (version < 2) out.write_int(std::int32_t{0});
    out.write_bool(false);  // no helper
    sun_vale::QuestsInfo().save(out);
    out.write_int(std::int32_t{0});
    out.write_int(std::int32_t{0});
    out.write_bool(false);
    out.write_std_string("");
    out.write_string_set({});
    if (version < 7) sun_vale::GlobalShopItemsManager("root/game/global_shop_items").save(out);
    out.write_std_string("location_1");
    if (version < 9) quill::kestrel_game::logic::Action("old_action").save(out);
    // Versions from 1 on hold the tutorials. This is the one part taken from the writer game; the
    // rest is made up here.
    if (version > 0) writer.tutorial_manager().write(out);
    if (version > 4) {
        out.write_int(std::int32_t{0});
        out.write_std_string("");
        out.write_std_string("");
    }
    // Versions 3 and 4 alone carry the hidden-object game. Version 4 adds the scene's name, while
    // version 3 leaves the reader without one.
    if (version == 3 || version == 4) {
        out.write_bool(true);
        quill::io::write_item(
            out, boost::shared_ptr<quill::kestrel_game::logic::BaseGame>(new game_record_test::RecordHiddenGame()));
        if (version == 4) out.write_std_string("hidden_object_2");
    }
    if (version > 5) {
        // Written as floats in spite of the call's name: the first comes back as 0.5 from
        // robin_fire_elapsed().
        out.write_int(0.5f);
        out.write_int(1.5f);
    }
    return buffer.str();
}

}  // namespace

// Builds on the farm fixture and adds a direct way to load a record from bytes, without a slot, so
// that old and damaged records can be tried.
class GameRecordTest : public FarmTest {
protected:
    // Reads the record into a new game (with the tester as player) through a stream that throws.
    std::unique_ptr<sun_vale::Game> loaded_game(const std::string& bytes) {
        auto game = std::make_unique<sun_vale::Game>();
        // The player has to be set before load, because a whole record also restores the player's
        // own game data.
        game->set_user(user_);
        std::stringbuf buffer(bytes);
        quill::io::IStream in(&buffer);
        // With these bits set, a read that fails throws quill::io::Failure instead of just marking
        // the stream. The damaged-record test relies on it. On a throw the half-read game is
        // destroyed with its pointer.
        in.exceptions(quill::io::bad | quill::io::fail | quill::io::skipped);
        game->load(in);
        return game;
    }
};

TEST_F(GameRecordTest, AWholeGameRoundTripsThroughASlot) {
    set(ridges_node("at_start"), "ridges_count", "2");
    sun_vale::SavedGames store(scratch_.root(), nullptr, games_for_tester());
    store.new_game("adventure");
    auto& game = static_cast<sun_vale::Game&>(*store.game());
    EXPECT_TRUE(game.is_new_game());
    game.set_money(250);
    game.farm("location_1")->set_time_left(33.0f);
    // Asking for a farm or town by name creates it. location_2 gets a farm but no town, and the
    // loaded game must keep that difference.
    game.farm("location_2");
    game.town("location_1");
    game.set_helper(boost::make_shared<sun_vale::Helper>());
    game.set_mark("met_the_miller");
    user_->add_exp(70);
    store.slots();
    ASSERT_TRUE(store.save_slot(1));

    // Both changes come after the save, so loading has to undo them: the experience goes from 1070
    // back to 70 and the later mark is gone.
    user_->add_exp(1000);
    game.set_mark("after_the_save");
    ASSERT_TRUE(store.load_slot("adventure", 1));
    auto& read = static_cast<sun_vale::Game&>(*store.game());
    // Loading puts a different object behind store.game(), so from here on the old reference
    // serves for comparing addresses and the checks go through "read".
    ASSERT_NE(&read, &game);
    EXPECT_EQ(read.mode_name(), "adventure");
    EXPECT_FALSE(read.is_new_game()) << "a game read from a slot loads its towns as met before";
    EXPECT_EQ(read.current_location(), "location_1");
    EXPECT_EQ(read.money(), 250);
    ASSERT_TRUE(read.find_farm("location_1"));
    ASSERT_TRUE(read.find_farm("location_2"));
    EXPECT_FLOAT_EQ(read.find_farm("location_1")->time_left(), 33.0f);
    EXPECT_EQ(read.find_farm("location_1")->ridges().size(), 2u);
    // The farm's link to its game must lead to the new object, not to the one that was saved; the
    // same holds for the game holder in the last check.
    EXPECT_EQ(read.find_farm("location_1")->game(), &read);
    EXPECT_TRUE(read.find_town("location_1"));
    EXPECT_FALSE(read.find_town("location_2"));
    EXPECT_TRUE(read.helper());
    EXPECT_TRUE(read.has_mark("met_the_miller"));
    EXPECT_FALSE(read.has_mark("after_the_save"));
    EXPECT_TRUE(read.has_mark("casual")) << "the difficulty's name";
    EXPECT_EQ(user_->exp(), 70) << "the player's game record comes back";
    EXPECT_EQ(read.game_holder()->game(), &read);
}

TEST_F(GameRecordTest, ATotalBelowTheMoneyIsRaised) {
    auto writer = make_game();
    // The record claims 120 earned with 300 in hand, which cannot be, as the money held was earned
    // at some time. Loading lifts the total to 300.
    const auto game = loaded_game(old_game_record(*writer, 9, 300, 120));
    EXPECT_EQ(game->money(), 300);
    EXPECT_EQ(game->total_money_earned(), 300);
    EXPECT_EQ(game->day(), 12);
    EXPECT_TRUE(game->has_mark("old_mark"));
    EXPECT_TRUE(game->has_mark("hardcore"));
}

TEST_F(GameRecordTest, ALoadedGameFollowsTheComboTable) {
    set("root/combo_set/combo.1", "comobos_count", "5");
    set("root/combo_set/combo.2", "comobos_count", "3");
    set("root/combo_set/combo.2", "damage", "1.5");
    set("root/combo_set", "combos_count", "2");
    auto writer = make_game();
    const auto game = loaded_game(old_game_record(*writer, 9, 0, 0));
    // The record holds no combos, so these come from the properties, sorted by count: 3 before 5.
    ASSERT_EQ(game->combos().size(), 2u);
    EXPECT_EQ(game->combos()[0].count, 3);
    EXPECT_FLOAT_EQ(game->combos()[0].damage, 1.5f);
    set("root/combo_set", "combos_count", "1");
    EXPECT_EQ(game->combos().size(), 1u) << "the designer's count reaches the loaded game";
}

TEST_F(GameRecordTest, OlderVersionsReadTheFieldsTheyHold) {
    auto writer = make_game();
    // Versions 3 and 4 carry a hidden-object game and have their own test below. The others lie on
    // both sides of the points where fields come or go, such as 7 and 8 for the extra inventory
    // item.
    for (std::int32_t version : {0, 1, 2, 5, 7, 8, 9}) {
        SCOPED_TRACE(version);
        const auto game = loaded_game(old_game_record(*writer, version, 40, 40));
        EXPECT_EQ(game->mode_name(), "champing");
        EXPECT_FALSE(game->location().in_shop) << "a location record of version 0";
        EXPECT_TRUE(game->location().in_town);
        EXPECT_EQ(game->auto_start_location(), "location_1");
        // The two floats at the end are there from version 6 on; older records leave the value at
        // 0.
        EXPECT_FLOAT_EQ(game->robin_fire_elapsed(), version > 5 ? 0.5f : 0.0f);
        EXPECT_TRUE(game->pending_mini_game().empty());
    }
}

TEST_F(GameRecordTest, AnOldHiddenObjectGameIsAskedForAgain) {
    auto writer = make_game();
    const auto three = loaded_game(old_game_record(*writer, 3, 0, 0));
    // A version 3 record has no scene name, so the general "hidden_object" is asked for and the
    // saved game is kept under the empty name.
    EXPECT_EQ(three->pending_mini_game(), "hidden_object");
    // The entry is asserted before at(), which would throw on a missing key.
    ASSERT_EQ(three->saved_hidden_games().count(""), 1u);
    EXPECT_TRUE(three->saved_hidden_games().at(""));

    const auto four = loaded_game(old_game_record(*writer, 4, 0, 0));
    // With version 4 the stored name is used for the request, the current scene and the key of the
    // saved game alike.
    EXPECT_EQ(four->pending_mini_game(), "hidden_object_2");
    EXPECT_EQ(four->current_hidden_scene(), "hidden_object_2");
    EXPECT_EQ(four->saved_hidden_games().count("hidden_object_2"), 1u);
}

TEST_F(GameRecordTest, ADamagedRecordLeavesTheRunningGameAndThePlayer) {
    auto game = std::make_unique<sun_vale::Game>("adventure");
    game->set_user(user_);
    game->farm("location_1");
    user_->add_exp(15);
    const std::string bytes = saved_game_bytes(*game);
    // The record was saved with 15 points and the player now has 20. If a failed load had already
    // handed over the player's part, 15 would show below.
    user_->add_exp(5);
    // The cuts fall inside the version number, at a quarter, at half, and two bytes before the
    // end, so even a nearly whole record has to be refused.
    for (std::size_t cut : {std::size_t{2}, bytes.size() / 4, bytes.size() / 2, bytes.size() - 2}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(loaded_game(bytes.substr(0, cut)), quill::io::Failure);
        EXPECT_EQ(user_->exp(), 20) << "the player takes a game record only from a whole game";
    }
    std::string newer = bytes;
    // The version is the first four bytes, low byte first. The rest of the record is whole, so it
    // is the number 11 alone that must make the load fail.
    quill::io::store_le32(&newer[0], 11);
    EXPECT_THROW(loaded_game(newer), quill::io::Failure);
}
