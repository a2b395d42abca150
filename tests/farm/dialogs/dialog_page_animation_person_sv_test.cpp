// The talking person: its per-location node, placement name and size, talking, emotions and the
// town's clock under its name.
#include <gtest/gtest.h>

#include <string>

#include "farm/dialogs/dialog_page_animation_person_sv.h"
#include "farm/plants/items_fixtures.h"
#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "person_dialog_fixtures.h"

namespace {

using person_dialog_test::Dimensions;
using person_dialog_test::Point;
using quill::kestrel_game::logic::Action;
using sun_vale::DialogPageAnimationPersonSV;

constexpr char kPersonSpot[] = "root/dialogs/talk/page_1/person";
// The path is built from the location handed to the spot and its "person_name"; a mirrored person
// or a championship game changes it, as a later test shows.
constexpr char kMayorNode[] = "root/common/locations/location_1/persons/mayor";
// Resource names are this folder, then the person's name, an optional "_talk" or "_emotion"
// suffix, and ".a3d".
constexpr char kTalkers[] = "data/game/towns/quests/quest_a3d_talker/";

// The mayor is a 20 x 40 rectangle; its talk animation and its "angry" emotion are 10 x 10.
class PersonSpotTest : public person_dialog_test::PersonDialogTest {
protected:
    PersonSpotTest() {
        // The three animations are pure red, green and blue, so a single pixel tells which of them
        // is being drawn.
        resources_->animations[std::string(kTalkers) + "mayor.a3d"] =
            items_test::rectangle_animation(0, 0, 20, 40, 0xFFFF0000u);
        resources_->animations[std::string(kTalkers) + "mayor_talk.a3d"] =
            items_test::rectangle_animation(0, 0, 10, 10, 0xFF00FF00u);
        resources_->animations[std::string(kTalkers) + "mayor_angry.a3d"] =
            items_test::rectangle_animation(0, 0, 10, 10, 0xFF0000FFu);
        set(kMayorNode, "position", "50; 60");
    }
    // Properties and the talking switch that a test needs at construction must be set before this
    // call. The location stays "location_1" even if the game's own location differs.
    std::unique_ptr<DialogPageAnimationPersonSV> make(const std::string& path = kPersonSpot) {
        return std::make_unique<DialogPageAnimationPersonSV>(
            resources_, &owner_, path, quill::kestrel::kCommonPropertyManagerId, game_.get(), "location_1");
    }
    static void talking(bool on) { set("root/common/talking_person", "global_talking", on ? "true" : "false"); }
    static Action command(const std::string& word, const std::vector<std::pair<std::string, std::string>>& params) {
        Action action(word);
        for (const auto& [name, value] : params) action.set_param(name, value);
        return action;
    }
    // The shift of the strongest colour channel of a packed colour: 16 red, 8 green, 0 blue.
    static int strongest_channel(std::uint32_t argb) {
        // Ties go to red first and then to green, so a pixel of 0 also gives 16.
        const int red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
        return red >= green && red >= blue ? 16 : green >= blue ? 8 : 0;
    }
    // The packed colour the person draws at a point of a 200 x 200 canvas.
    static std::uint32_t drawn_at(DialogPageAnimationPersonSV& person, int x, int y) {
        Brio::MemoryImage canvas;
        // Every pixel starts at 0, so a non-zero result means the person drew there.
        const std::vector<std::uint32_t> pixels(200 * 200, 0u);
        canvas.SetBits(pixels.data(), 200, 200, true);
        Brio::Graphics g(&canvas);
        person.draw(g);
        // Rows are 200 pixels wide, so (55, 95) is read at index 95 * 200 + 55 = 19055; x and y
        // must stay within 0 to 199.
        return canvas.GetBits()[y * 200 + x];
    }
};

TEST_F(PersonSpotTest, WithoutANameNothingIsDrawnAndNoPersonNodeIsWritten) {
    const auto person = make();
    person->update(0.1f);
    EXPECT_EQ(drawn_at(*person, 0, 0), 0u);
    EXPECT_FALSE(person->person_holder());
    // The path ends in a slash because that is what joining the folder and a missing name would
    // give; such a node must not appear as a side effect.
    EXPECT_FALSE(quill::kestrel::manager(quill::kestrel::kCommonPropertyManagerId)
                     ->find_node("root/common/locations/location_1/persons/"));
}

TEST_F(PersonSpotTest, ThePersonNodeGivesThePlaceAndTheHeightScalesTheAnimation) {
    set(kPersonSpot, "person_name", "mayor");
    const auto person = make();
    EXPECT_EQ(person->position(), Point(50, 60));
    EXPECT_EQ(person->placement_name(), "mayor");
    // The spot has not been updated yet, so its size is still unknown and the scale falls back to
    // 1.
    EXPECT_FLOAT_EQ(person->scale(), 1.0f) << "no division by a height of 0 before the size is known";
    person->update(0.01f);
    EXPECT_EQ(person->size(), Dimensions(20, 40)) << "the idle animation's own size";
    EXPECT_EQ(property(kPersonSpot, "dimensions"), "20; 40");
    // The animation starts at y 60 and is 40 high, so it ends at 100: 95 lies inside it and 105
    // below it.
    EXPECT_NE(drawn_at(*person, 55, 95), 0u);
    EXPECT_EQ(drawn_at(*person, 55, 105), 0u) << "height 0 is the natural size";

    set(kPersonSpot, "height", "80");
    // The scale is 80 / 40 = 2, which moves the lower edge to 60 + 80 = 140 and brings y 135
    // inside. No update runs after the property change, so the spot has to follow it by itself.
    EXPECT_FLOAT_EQ(person->scale(), 2.0f);
    EXPECT_EQ(property(kMayorNode, "height"), "80") << "the person node follows";
    EXPECT_NE(drawn_at(*person, 55, 135), 0u);
}

TEST_F(PersonSpotTest, AMirroredPersonAndAChampionshipPersonHaveTheirOwnNodes) {
    set(kPersonSpot, "person_name", "mayor");
    set(kPersonSpot, "mirrored", "true");
    // Each make() here is a temporary that is gone at the end of its statement, so no spot still
    // points at the old game when game_ is replaced below.
    EXPECT_EQ(make()->placement_name(), "mayor_mirrored");
    EXPECT_EQ(make()->person_holder()->name(), std::string(kMayorNode) + "_mirrored");

    game_ = new_game("champing");
    // The championship must be bound before the spot is made, because its name becomes part of the
    // person node's path.
    game_->bind_championship("cup");
    EXPECT_EQ(make()->person_holder()->name(), "root/champings/cup/common/locations/location_1/persons/mayor_mirrored");
}

TEST_F(PersonSpotTest, TalkingNeedsGlobalTalkingAndCountsOnlyFullyVisibleTime) {
    set(kPersonSpot, "person_name", "mayor");
    {
        const auto silent = make();
        // With global talking off the command is ignored: the 10 seconds it asks for never reach
        // talk_remaining().
        silent->apply_command(command("start_talk", {{"talk_time", "10"}}));
        EXPECT_FALSE(silent->talking());
        EXPECT_FLOAT_EQ(silent->talk_remaining(), 0.0f);
        EXPECT_FALSE(silent->talk_animation()) << "no talk animation is loaded";
    }
    talking(true);
    // The switch is turned on before this spot is made, so it has a talk animation and starts with
    // 30 seconds; start_talk then replaces the 30 with 10 rather than adding to it.
    const auto person = make();
    EXPECT_FLOAT_EQ(person->talk_remaining(), 30.0f) << "the person node's talking time";
    ASSERT_TRUE(person->talk_animation());
    person->apply_command(command("start_talk", {{"talk_time", "10"}}));
    EXPECT_TRUE(person->talking());
    person->set_alpha(0.5f);
    person->update(4.0f);
    EXPECT_FLOAT_EQ(person->talk_remaining(), 10.0f) << "half visible does not count";
    person->set_alpha(1.0f);
    // Only these 4 seconds are subtracted, 10 - 4 = 6, since the 4 seconds at half alpha were not
    // counted.
    person->update(4.0f);
    EXPECT_FLOAT_EQ(person->talk_remaining(), 6.0f);
    // The talk animation covers 10 x 10 pixels from (50, 60), so (55, 65) lies inside both it and
    // the idle rectangle, and the colour alone decides.
    EXPECT_EQ(strongest_channel(drawn_at(*person, 55, 65)), 8) << "the talk animation shows";
    // Seven seconds exceed the 6 that remain; the counter stops at 0 instead of reaching -1.
    person->update(7.0f);
    EXPECT_FLOAT_EQ(person->talk_remaining(), 0.0f);
    EXPECT_EQ(strongest_channel(drawn_at(*person, 55, 65)), 16) << "then the idle one again";
}

TEST_F(PersonSpotTest, TheSamePersonOnTheNextPageRunsOnFromTheTownsClock) {
    set(kPersonSpot, "person_name", "mayor");
    set("root/dialogs/talk/page_2/person", "person_name", "mayor");
    {
        const auto first = make();
        first->update(1.5f);
        first->update(0.5f);
    }
    // The clock outlives the first spot because the town keeps it under the person's name, not
    // under the spot's node: 1.5 + 0.5 = 2, and the second spot goes on to 3.
    EXPECT_FLOAT_EQ(game_->current_town()->person_clock("mayor"), 2.0f);
    const auto second = make("root/dialogs/talk/page_2/person");
    second->update(1.0f);
    EXPECT_FLOAT_EQ(second->clock(), 3.0f);
}

TEST_F(PersonSpotTest, EmotionChangesAddMorphsThatCountDownInTurn) {
    set(kPersonSpot, "person_name", "mayor");
    const auto person = make();
    person->update(0.0f);
    person->apply_command(command("change_emotion", {{"emotion", "normal"}, {"morph_time", "1"}}));
    EXPECT_TRUE(person->morph_records().empty()) << "already normal";

    person->apply_command(command("change_emotion", {{"emotion", "angry"}, {"morph_time", "1"}}));
    // The emotion is compared with the latest target, not with what is visible: "angry" is already
    // current, so going back to "normal" counts as a change and adds a second record.
    person->apply_command(command("change_emotion", {{"emotion", "normal"}, {"morph_time", "1"}}));
    ASSERT_EQ(person->morph_records().size(), 2u);
    EXPECT_EQ(person->emotion(), "normal");
    person->update(0.6f);
    EXPECT_FLOAT_EQ(person->morph_records().front().remaining, 0.4f);
    EXPECT_FLOAT_EQ(person->morph_records().back().remaining, 1.0f) << "the second waits for the first";
    // The first morph has 0.4 left and ends within this step. The surplus 0.2 is not passed on, so
    // the next step leaves the second at 1 - 0.6 = 0.4 instead of 0.2.
    person->update(0.6f);
    person->update(0.6f);
    ASSERT_EQ(person->morph_records().size(), 1u);
    EXPECT_FLOAT_EQ(person->morph_records().front().remaining, 0.4f);
}

TEST_F(PersonSpotTest, StartEmotionWithoutAllItsParametersOnlyStopsTalking) {
    talking(true);
    set(kPersonSpot, "person_name", "mayor");
    const auto person = make();
    // "end_morph_time" is missing, so the emotion is not started, yet talking is still stopped.
    person->apply_command(
        command("start_emotion", {{"play_time", "2"}, {"emotion", "angry"}, {"start_morph_time", "0"}}));
    EXPECT_FALSE(person->talking());
    person->update(0.1f);
    EXPECT_EQ(person->emotion(), "normal");

    person->apply_command(
        command("start_emotion",
                {{"play_time", "2"}, {"emotion", "angry"}, {"start_morph_time", "0"}, {"end_morph_time", "0"}}));
    person->update(0.1f);
    EXPECT_EQ(person->emotion(), "angry");
    EXPECT_EQ(person->animation_base(), "mayor_angry");
    // Together with the 0.1 above, 2.1 seconds have passed, more than the play time of 2.
    person->update(2.0f);
    EXPECT_EQ(person->emotion(), "normal") << "back to the rest emotion when the time is out";
}

TEST(PersonVoicePath, StaysBelowTheVoicesFolder) {
    EXPECT_TRUE(sun_vale::person_voice_path_is_plain("root/quests/intro/page_1/mayor"));
    // Two dots at the start of a longer name are no step to the parent folder, so this path is
    // accepted.
    EXPECT_TRUE(sun_vale::person_voice_path_is_plain("root/x/..mayor"));
    // The refused forms include parent steps with either kind of slash, also at the very end, as
    // well as a leading slash or backslash and a drive prefix.
    for (const char* climbing : {"root/../../xml/properties", "root/x/..", "..\\xml", "/etc/passwd", "\\x", "c:x", ""})
        EXPECT_FALSE(sun_vale::person_voice_path_is_plain(climbing)) << climbing;
}

}  // namespace
