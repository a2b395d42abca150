// The pest waves: the tree read from the location, the wave of a day, spawning at free arrive
// positions, the group delays, the specs and the record.
#include "farm/field/bug_arriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../pests/pests_fixtures.h"
#include "farm/pests/bug.h"
#include "farm/rules/game_events.h"
#include "quill/io/stream.h"

namespace {

// Checks the pest arriver by writing its settings as text into the location's property tree,
// having reload() read them, and starting waves either directly or through on_new_day(). What was
// chosen is mostly read back from the front active group, and on_update() then turns its specs
// into pests on the farm. The tree has four levels (waves by pests key, ranges by quality, waves
// in turn, groups in order), each numbered from 1. The wave, group and position settings are
// written before reload().
class BugArriverTest : public pests_test::PestsTest {
protected:
    BugArriverTest() {
        game_->events().set_sound_player([](const std::string&) {});
        kind("ant", "life", "5");
        kind("beetle", "life", "5");
    }

    static std::string arriver_node() { return std::string("root/locations/") + kLocation + "/bug_arriver"; }
    // A group's "bugs" (and delays) at waves group i, range j, wave k, group m.
    static void group(int i, int j, int k, int m, const std::string& bugs, const char* delay_min = "0",
                      const char* delay_max = "0") {
        // The four numbers become the path. group(1, 2, 1, 1, ...) writes below
        // waves_1/range_2/wave_1/group_1. Both delays default to 0, so a test that only asks which
        // wave was chosen can leave them out.
        const std::string node = arriver_node() + "/waves_" + std::to_string(i) + "/range_" + std::to_string(j) +
                                 "/wave_" + std::to_string(k) + "/group_" + std::to_string(m);
        set(node, "bugs", bugs);
        set(node, "delay_min", delay_min);
        set(node, "delay_max", delay_max);
    }
    // Positions are numbered from 1, and the count has to match. Two points give
    // arrive_position_1, arrive_position_2 and a count of 2.
    static void arrive_positions(const std::vector<std::string>& points) {
        for (std::size_t p = 0; p < points.size(); ++p)
            set(arriver_node() + "/arrive_positions/arrive_position_" + std::to_string(p + 1), "position", points[p]);
        set(arriver_node(), "arrive_position_count", std::to_string(points.size()));
    }
    sun_vale::BugArriver& arriver() { return farm().bug_arriver(); }
    // Each spec is closed with a semicolon, so "ant; beetle" comes back as "ant;beetle;". A wave
    // that did not start gives "none", which cannot be mistaken for a group with no specs left, as
    // that gives an empty text.
    std::string first_group_bugs() {
        const auto& groups = arriver().active_groups();
        if (groups.empty()) return "none";
        std::string text;
        for (const std::string& spec : groups.front().bugs) text += spec + ";";
        return text;
    }
};

// waves_1 is given no key here, which makes it the entry for the empty key that an unknown one
// falls back to.
TEST_F(BugArriverTest, AnUnknownPestsKeyFallsBackToTheEmptyKeyAndStaysEmpty) {
    set(arriver_node(), "waves_group_count", "2");
    set(arriver_node() + "/waves_2", "key", "spring");
    group(1, 1, 1, 1, "ant");
    group(2, 1, 1, 1, "beetle");
    arriver().reload();
    arriver().set_pests_key("spring");
    arriver().start_next_wave();
    EXPECT_EQ(first_group_bugs(), "beetle;");
    // No entry has the key "winter", so waves_1 plays. Once the wave has started the stored key
    // reads empty, so the unknown key is not kept.
    arriver().set_pests_key("winter");
    arriver().start_next_wave();
    EXPECT_EQ(first_group_bugs(), "ant;");
    EXPECT_EQ(arriver().pests_key(), "");
}

TEST_F(BugArriverTest, RangesFollowTheQualityWithInclusiveBoundsAndZeroMeansAny) {
    const std::string waves = arriver_node() + "/waves_1";
    set(waves, "ranges_count", "2");
    set(waves + "/range_1", "min_quality", "5");
    set(waves + "/range_1", "max_quality", "10");
    set(waves + "/range_2", "min_quality", "50");
    set(waves + "/range_2", "max_quality", "20");
    group(1, 1, 1, 1, "ant");
    group(1, 2, 1, 1, "beetle");
    arriver().reload();
    // 5 and 10 are the two bounds of range 1, and both belong to it. 11 lies above it, and range 2
    // with its minimum of 50 and maximum of 20 can hold no quality at all, so nothing starts.
    for (const auto& [quality, expected] : {std::pair<int, const char*>{5, "ant;"}, {10, "ant;"}, {11, "none"}}) {
        // The farm's quality contains this increase, so the current one is taken out before the
        // new one is worked out. With a quality of 5 of which 2 is the increase, a target of 10
        // needs 10 - 5 + 2 = 7.
        farm().set_quality_increse(quality - farm().quality() + farm().quality_increser());
        arriver().start_next_wave();
        EXPECT_EQ(first_group_bugs(), expected) << quality << ": a range above its own maximum never plays";
    }
    set(waves + "/range_2", "max_quality", "0");
    // The quality is still 11, below range 2's minimum of 50, so a maximum of 0 switches off the
    // lower bound too. There is no second reload() after the change: the bounds are taken from the
    // tree when a wave starts.
    arriver().start_next_wave();
    EXPECT_EQ(first_group_bugs(), "beetle;") << "a maximum of 0 takes any quality";
}

TEST_F(BugArriverTest, WavesPlayInTurnAndNoBugsDaysSkipDayStarts) {
    set(arriver_node() + "/waves_1/range_1", "waves_count", "3");
    group(1, 1, 1, 1, "ant");
    group(1, 1, 2, 1, "beetle");
    group(1, 1, 3, 1, "ant; beetle");
    arriver().reload();
    std::vector<std::string> played;
    // Four day starts over three waves show the wrap: the fourth plays wave_1 again, and the wave
    // number counted from 0 is back at 0.
    for (int day = 0; day < 4; ++day) {
        arriver().on_new_day();
        played.push_back(first_group_bugs());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"ant;", "beetle;", "ant;beetle;", "ant;"}));
    EXPECT_EQ(arriver().current_wave_number(), 0);

    // Each of the next two day starts uses up one day without pests and leaves both the active
    // groups and the turn alone. The third therefore goes on with wave_2 and does not skip ahead.
    arriver().set_no_bugs_days(2);
    arriver().on_new_day();
    arriver().on_new_day();
    EXPECT_EQ(first_group_bugs(), "ant;") << "the running wave stays";
    EXPECT_EQ(arriver().no_bugs_days(), 0);
    arriver().on_new_day();
    EXPECT_EQ(first_group_bugs(), "beetle;");
}

TEST_F(BugArriverTest, TheDayStartNamesItsWaveAndRangeOrNone) {
    const std::string waves = arriver_node() + "/waves_1";
    set(waves, "ranges_count", "2");
    set(waves + "/range_1", "max_quality", "9");
    set(waves + "/range_2", "min_quality", "10");
    set(waves + "/range_2", "max_quality", "99");
    set(waves + "/range_2", "waves_count", "2");
    set(waves + "/range_2/wave_1", "wave_name", "strong pests");
    set(waves + "/range_2/wave_2", "wave_name", "stronger pests");
    group(1, 1, 1, 1, "ant");
    group(1, 2, 1, 1, "beetle");
    group(1, 2, 2, 1, "beetle; beetle");
    arriver().reload();
    EXPECT_FALSE(arriver().day_wave().chosen) << "no day has started";
    // Brings the quality to 40, inside range 2 (10 to 99) and above range 1 (up to 9).
    farm().set_quality_increse(40 - farm().quality() + farm().quality_increser());
    arriver().on_new_day();
    arriver().on_new_day();
    const sun_vale::BugArriver::DayWave& wave = arriver().day_wave();
    EXPECT_TRUE(wave.chosen && wave.started);
    EXPECT_EQ(wave.name, "stronger pests") << "the second day plays the range's second wave";
    EXPECT_EQ(std::vector<int>({wave.quality, wave.min_quality, wave.max_quality}), std::vector<int>({40, 10, 99}));

    // A day without pests still counts as a chosen day, only with nothing started. This keeps it
    // apart from the state before the first day, where chosen is false.
    arriver().set_no_bugs_days(1);
    arriver().on_new_day();
    EXPECT_TRUE(arriver().day_wave().chosen);
    EXPECT_FALSE(arriver().day_wave().started) << "a day without pests names none";
    farm().set_quality_increse(200 - farm().quality() + farm().quality_increser());
    arriver().on_new_day();
    EXPECT_FALSE(arriver().day_wave().started) << "no range holds the quality";
    EXPECT_TRUE(arriver().day_wave().name.empty());
}

// The range is there but has no wave to take a turn, so starting must leave the active groups
// empty.
TEST_F(BugArriverTest, ARangeWithoutWavesStartsNothing) {
    set(arriver_node() + "/waves_1/range_1", "waves_count", "0");
    arriver().reload();
    arriver().start_next_wave();
    EXPECT_TRUE(arriver().active_groups().empty());
}

TEST_F(BugArriverTest, PestsComeOnePerFrameAtFreePositionsThenTheDelayRunsScaledByTheWeather) {
    set(arriver_node() + "/waves_1/range_1/wave_1", "groups_count", "2");
    // Four specs, of which two bring a pest: the second is empty, and the hardcore one is refused
    // at difficulty 0. Equal minimum and maximum delays leave nothing to chance.
    group(1, 1, 1, 1, "ant;;hardcore-beetle; beetle!", "2", "2");
    group(1, 1, 1, 2, "ant", "1", "1");
    arrive_positions({"600; 300", "700; 400"});
    arriver().reload();
    // With the first position blocked, each pest has to arrive at 700; 400. The returned handle is
    // kept to free the position later.
    const auto blocked = farm().grid_map().add_round_blocker({600, 300}, 0);
    set("root/common/whether/normal", "bug_arrive", "3");
    farm().set_weather(0);
    arriver().on_new_day();

    // One update for each of the four specs, the two that come to nothing included.
    for (int frame = 0; frame < 4; ++frame) arriver().on_update(0.1f);
    ASSERT_EQ(farm().bugs().size(), 2u) << "the empty spec and the hardcore one at difficulty 0 come to nothing";
    for (const auto& bug : farm().bugs()) EXPECT_EQ(bug->position(), sun_vale::Bug::PointF(700.0f, 400.0f));
    const auto beetle = std::find_if(farm().bugs().begin(), farm().bugs().end(),
                                     [](const auto& bug) { return bug->name() == "beetle"; });
    ASSERT_NE(beetle, farm().bugs().end());
    EXPECT_TRUE((*beetle)->bang_mark());
    EXPECT_FLOAT_EQ(arriver().active_groups().front().delay, 6.0f) << "2 seconds times the weather";
    EXPECT_EQ(arriver().current_wait(), 6);

    // 5.9 of the 6 seconds do not finish the group. Resetting the delay drops the rest of the
    // wait, so the next update finishes it even with no time passed.
    arriver().on_update(5.9f);
    EXPECT_EQ(arriver().finished_groups(), 0);
    arriver().reset_current_delay();
    arriver().on_update(0.0f);
    EXPECT_EQ(arriver().finished_groups(), 1);

    // The finishing update brought no pest of the second group, so there are still two. With both
    // positions taken, the ant stays listed in what is now the front group until one is free.
    const auto other = farm().grid_map().add_round_blocker({700, 400}, 0);
    arriver().on_update(0.1f);
    EXPECT_EQ(farm().bugs().size(), 2u) << "both positions taken: the group waits";
    EXPECT_EQ(first_group_bugs(), "ant;");
    farm().grid_map().remove_round_blocker(blocked);
    farm().grid_map().remove_round_blocker(other);
    arriver().on_update(0.1f);
    EXPECT_EQ(farm().bugs().size(), 3u);
}

TEST_F(BugArriverTest, SpecsNameTheirKindAndPassTheDifficulty) {
    EXPECT_EQ(sun_vale::BugArriver::bug_type_of_spec("2*ant"), "ant");
    EXPECT_EQ(sun_vale::BugArriver::bug_type_of_spec("beetle"), "beetle");
    EXPECT_EQ(sun_vale::BugArriver::strip_bug_spec("hardcore-ant@2*1.5!"), "ant");
    EXPECT_EQ(sun_vale::BugArriver::strip_bug_spec("ant$3"), "ant");
    struct Case {
        const char* spec;
        int difficulty;
        bool allowed;
    };
    // Only the hardcore prefix depends on the difficulty, and 1 is enough for it. A prefix with no
    // meaning, as in "my-ant", does not hold a pest back.
    for (const Case& c : {Case{"hardcore-ant", 0, false}, Case{"hardcore-ant", 1, true}, Case{"casual-ant", 0, true},
                          Case{"ant", 0, true}, Case{"my-ant", 0, true}}) {
        EXPECT_EQ(sun_vale::BugArriver::difficulty_allows(c.spec, c.difficulty), c.allowed) << c.spec;
    }
    // Four specs give three names: the prefix and the "#2" are cut off, so both ants become one
    // entry, and "*beetle" is cut from its first character on, which leaves the empty name.
    group(1, 1, 1, 1, "hardcore-ant; beetle!; ant#2; *beetle");
    arriver().reload();
    EXPECT_EQ(arriver().all_bug_names(), (std::set<std::string>{"ant", "beetle", ""}))
        << "the preload cuts from a leading mark on";
}

TEST_F(BugArriverTest, TheRunningWaveSurvivesTheRecord) {
    set(arriver_node() + "/waves_1/range_1/wave_1", "groups_count", "2");
    group(1, 1, 1, 1, "ant; beetle", "3", "3");
    group(1, 1, 1, 2, "ant", "1", "1");
    arriver().reload();
    arriver().on_new_day();
    // The key and the pest-free days change after the wave has started, so the record has to carry
    // them beside the running groups.
    arriver().set_pests_key("spring");
    arriver().set_no_bugs_days(4);

    // The inner block ends the output stream before the same buffer is read.
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        arriver().save(out);
    }
    sun_vale::Farm copy(*game_, kLocation);
    quill::io::IStream in(&buffer);
    // A read that fails or runs past the end throws here, so a record that does not match its
    // reader fails the test at load() and not as odd values later.
    in.exceptions(quill::io::bad | quill::io::fail);
    copy.bug_arriver().load(in);
    // No day was started on the copy, so its groups can only come from the record.
    const auto& groups = copy.bug_arriver().active_groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.front().bugs, (std::vector<std::string>{"ant", "beetle"}));
    EXPECT_FLOAT_EQ(groups.front().delay, 3.0f);
    EXPECT_EQ(copy.bug_arriver().pests_key(), "spring");
    EXPECT_EQ(copy.bug_arriver().no_bugs_days(), 4);
    EXPECT_EQ(copy.bug_arriver().current_wave_number(), 0);
}

}  // namespace
