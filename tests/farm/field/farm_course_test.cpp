// A farm day's course owes nothing to what is drawn or heard: the same stretch of a day, played
// once plainly and once beside a busy particle emitter and a reseeded effects' run, brings the
// same pests, bites, thirst, hits and prizes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "../pests/pests_fixtures.h"
#include "farm/field/farm.h"
#include "farm/pests/bug.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/weapon.h"
#include "farm/rules/game_events.h"
#include "kestrel/gui/particles/particle_system.h"
#include "platform/random.h"

namespace {

class FarmCourseTest : public pests_test::PestsTest {
protected:
    FarmCourseTest() {
        items_document("<weapons><course_stick attack=\"2\"/></weapons>");
        auto stick = boost::make_shared<sun_vale::Weapon>();
        stick->read("course_stick");
        user_->set_weapon(stick);

        kind("ant", "life", "6");
        kind("ant", "click_radius", "20");
        kind("beetle", "life", "9");
        kind("beetle", "click_radius", "20");
        set("root/vegetations/rose", "hunger_min", "3");
        set("root/vegetations/rose", "hunger_max", "9");
        const std::string prizes = std::string("root/locations/") + kLocation + "/farm/prizes_set";
        set(prizes + "/prize.1", "prizes", "course_gold; course_silver");
        set(prizes + "/prize.1", "prize_k", "1");
        set(prizes + "/prize.2", "prize_k", "1");
        set(prizes, "prizes_count", "2");

        const std::string waves = std::string("root/locations/") + kLocation + "/bug_arriver";
        set(waves + "/waves_1/range_1/wave_1", "groups_count", "2");
        set(waves + "/waves_1/range_1/wave_1/group_1", "bugs", "ant;beetle;ant;ant");
        set(waves + "/waves_1/range_1/wave_1/group_1", "delay_min", "1");
        set(waves + "/waves_1/range_1/wave_1/group_1", "delay_max", "4");
        set(waves + "/waves_1/range_1/wave_1/group_2", "bugs", "beetle;ant;beetle");
        set(waves + "/waves_1/range_1/wave_1/group_2", "delay_min", "1");
        set(waves + "/waves_1/range_1/wave_1/group_2", "delay_max", "4");
        const char* arrivals[] = {"620; 120", "900; 300", "700; 650"};
        for (int p = 0; p < 3; ++p)
            set(waves + "/arrive_positions/arrive_position_" + std::to_string(p + 1), "position", arrivals[p]);
        set(waves, "arrive_position_count", "3");
    }

    // A new game whose farm has a rose on every ridge.
    void new_game() {
        game_ = make_game();
        game_->events().set_sound_player([](const std::string&) {});
        farm().set_time_left(1000.0f);
        for (const auto& ridge : farm().ridges()) {
            auto rose = boost::make_shared<sun_vale::Vegetation>("rose", kLocation);
            rose->create_functions();
            ridge->set_vegetation(rose);
            rose->set_ridge(ridge.get());
        }
    }

    // Ten seconds of the day in steps of a tenth: the thirsty roses are watered at once, and
    // every second the player clicks the first pest. With `effects` an emitter beside the field
    // spawns its particles every step, and the effects' run starts afresh halfway.
    std::string play(bool effects) {
        platform::srand(5);
        platform::effects_srand(5);
        new_game();
        quill::kestrel::ParticleSystemInfo sparks;
        sparks.emission = 400;
        sparks.lifetime = -1;
        sparks.particle_life_min = 0.1f;
        sparks.particle_life_max = 2.0f;
        sparks.speed_max = 50.0f;
        quill::kestrel::hgeParticleSystem emitter(sparks);
        if (effects) emitter.fire_at(500.0f, 400.0f);
        farm().bug_arriver().on_new_day();
        for (int step = 1; step <= 100; ++step) {
            if (effects) emitter.update(0.1f);
            if (effects && step == 50) platform::effects_srand(99);
            farm().update(0.1f);
            for (const auto& ridge : farm().ridges()) {
                const auto plant = ridge->vegetation();
                if (plant && plant->wants_water()) plant->pour(true, false, false);
            }
            if (step % 10 == 0 && !farm().bugs().empty()) {
                const sun_vale::Bug::PointF at = farm().bugs().front()->position();
                farm().click({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))});
            }
        }
        return course();
    }

    // The pests with their places and lives, the plants' water and health, and the prizes.
    std::string course() {
        std::ostringstream out;
        for (const auto& bug : farm().bugs())
            out << bug->name() << " at " << std::lround(bug->position().x) << "," << std::lround(bug->position().y)
                << " life " << bug->life() << "; ";
        out << "| ";
        for (const auto& ridge : farm().ridges()) {
            const auto plant = ridge->vegetation();
            if (!plant) {
                out << "empty; ";
                continue;
            }
            out << plant->name() << " water " << std::lround(plant->thirst_left() * 100.0f) << " life " << plant->life()
                << "; ";
        }
        out << "| ";
        for (const auto& [cell, prize] : farm().prizes()) out << prize->name() << "@" << cell << " ";
        return out.str();
    }
};

TEST_F(FarmCourseTest, AStretchOfTheDayPlaysAlikeWhateverTheEffectsDraw) {
    const std::string plain = play(false);
    ASSERT_FALSE(farm().bugs().empty()) << plain;
    ASSERT_FALSE(farm().prizes().empty()) << "the clicks killed pests: " << plain;
    EXPECT_EQ(play(true), plain);
}

}  // namespace
