// The game played on the sample content as a player plays it (the program's own start-up, a
// stepped clock, recorded clicks), looked at in its frames: rules a player sees at once, checked
// on the pixels. A button's words stand on its face, the mayor's words on his balloon, a name
// tag keeps its words on its plate. And a close request during a career keeps the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "farm/app/app.h"
#include "farm/app/game_main.h"
#include "farm/base/game_paths.h"
#include "farm/base/score_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm_fixtures.h"
#include "kestrel/config/config.h"
#include "kestrel/config/data_path.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/app/app_paths.h"
#include "kestrel/gui/app/scenario_runner.h"
#include "kestrel/gui/skin/property_mode.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_scan.h"
#include "platform/window/message_pump.h"
#include "quill/profile/stopwatch.h"
#include "support/scratch_home.h"

namespace {

using quill::kestrel::ScenarioFrame;

// A run of the whole game on a script, keeping the frames its "shot" lines name.
class PlayedRun : public sun_vale::GameRun {
public:
    explicit PlayedRun(const std::string& script) : runner_(parse(script)) {
        runner_.set_shot_handler([this](const std::string& name, const ScenarioFrame& frame) {
            frames[name] = frame;
            if (on_shot) on_shot(name);
        });
    }

    void prepare(sun_vale::App& app) override {
        app.commandLineRead = true;
        app.sound.noSoundDevice = true;
    }
    void initialise(sun_vale::App& app) override { runner_.start(app); }
    void run_loop(sun_vale::App& app) override { runner_.play(app); }
    void loop_ended(sun_vale::App&) override { ended_at = runner_.ended_at(); }

    std::map<std::string, ScenarioFrame> frames;
    std::function<void(const std::string&)> on_shot;
    int ended_at = 0;

private:
    static quill::kestrel::ScenarioScript parse(const std::string& script) {
        std::istringstream in(script);
        return quill::kestrel::parse_scenario_script(in, "played game");
    }

    quill::kestrel::ScenarioRunner runner_;
};

// The first start up to the main menu; a career's start up to the first town.
constexpr char kToTheMenu[] = R"(
150 click 512 384
420 char 65
421 char 110
422 char 110
430 key enter
)";
constexpr char kToTheTown[] = R"(
645 move 512 236
650 click 512 236
760 move 417 470
765 click 417 470
)";

struct ShotRgb {
    int r, g, b;
};
struct ShotBox {
    int left, top, right, bottom;  // right and bottom outside
};
ShotRgb shot_rgb(std::uint32_t p) { return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }
// Relative luminance as the contrast rule has it (sRGB, 0 to 1).
double shot_luminance(std::uint32_t p) {
    auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const ShotRgb c = shot_rgb(p);
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double shot_contrast(std::uint32_t a, std::uint32_t b) {
    const double la = shot_luminance(a), lb = shot_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The box around every pixel of `within` darker than `luma` (an empty box when there is none).
ShotBox dark_pixels(const ScenarioFrame& f, const ShotBox& within, double luma) {
    ShotBox found{within.right, within.bottom, within.left, within.top};
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) {
            if (shot_luminance(f.at(x, y)) >= luma) continue;
            found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                     std::max(found.bottom, y + 1)};
        }
    }
    return found;
}

class PlayedGame : public ::testing::Test {
protected:
    PlayedGame() : here(std::string(SUNVALE_TEST_DATA) + "/../../data") {
        quill::kestrel::reset_paths();
        sun_vale::reset_game_paths();
        sun_vale::utils::reset_location_names();
        quill::kestrel::app_config().load(std::string());
    }
    ~PlayedGame() override {
        sun_vale::release_score_tables();
        sun_vale::SVResourceManager::release_instance();
        sun_vale::reset_game_paths();
        quill::kestrel::reset_paths();
        quill::kestrel::set_skin_language("");
        quill::kestrel::reset_language_id();
        quill::kestrel::app_config().load(std::string());
        quill::kestrel::use_property_holders = false;
    }

    // Plays the script; every shot it names must have been taken.
    void play(PlayedRun& run, std::initializer_list<const char*> shots) {
        ASSERT_EQ(sun_vale::game_main(run), 0);
        for (const char* shot : shots) {
            ASSERT_TRUE(run.frames.count(shot)) << shot;
            ASSERT_EQ(run.frames[shot].width, 1024) << shot;
        }
    }

    sunvale_test::ScratchHome home;
    farm_test::CurrentFolder here;
};

}  // namespace

namespace {

// The most contrast any pixel of the box has against `ground`.
double best_contrast(const ScenarioFrame& f, const ShotBox& box, std::uint32_t ground) {
    double best = 1.0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) best = std::max(best, shot_contrast(f.at(x, y), ground));
    return best;
}

// The game's stopwatches (the helper's choices, the hints, the products' pulse) measure the
// run's steps, not the machine's time: a slow and a quick run of one script play alike.
TEST_F(PlayedGame, TheGamesStopwatchesFollowTheSteppedClock) {
    PlayedRun run("updates 120\n40 shot start\n110 shot end\n");
    std::unique_ptr<sun_vale::Stopwatch> watch;
    std::uint32_t started = 0;
    std::uint32_t stepped = 0;
    std::int64_t measured = -1;
    run.on_shot = [&](const std::string& name) {
        if (name == "start") {
            watch = std::make_unique<sun_vale::Stopwatch>();
            started = platform::window::tick_count();
        } else {
            measured = watch->elapsed_ms();
            stepped = platform::window::tick_count() - started;
        }
    };
    play(run, {"start", "end"});
    EXPECT_GT(stepped, 0u);
    EXPECT_EQ(measured, std::int64_t(stepped));
}

// The first minutes of a career, in one run (a whole game is slow to play under the checkers):
// the letter's button keeps light words on its face, the mayor's welcome stands on his balloon,
// a person's name tag keeps its words on its plate; then the window's close box while the
// career runs ends the program at once, as the game does without the survey, and the session's
// end writes the running game as the autosave: it is there again after the program ended, though
// it was taken away just before the close.
TEST_F(PlayedGame, TheCareersWordsStandOnTheirPlatesAndClosingTheWindowKeepsTheGame) {
    PlayedRun run(std::string("updates 1300\n") + kToTheMenu + kToTheTown + R"(
895 shot letter
900 move 512 488
905 click 512 488
990 shot welcome
995 click 512 300
1040 move 425 392
1045 click 425 392
1160 move 592 488
1230 shot name_tag
1231 close
)");
    std::string autosave;
    run.on_shot = [&](const std::string& name) {
        if (name != "name_tag") return;
        // The career's own autosave, written when the difficulty was chosen, goes now.
        const std::string profiles = sun_vale::profiles_folder();
        std::vector<platform::os::FolderEntry> users;
        platform::os::scan_folder(profiles + "/*", users);
        for (const platform::os::FolderEntry& user : users) {
            const std::string candidate = profiles + "/" + user.name + "/saved_games/adventure/autosave.game";
            if (platform::os::file_exists(candidate)) autosave = candidate;
        }
        ASSERT_FALSE(autosave.empty()) << "the career wrote its autosave when it started";
        ASSERT_TRUE(platform::os::delete_file(autosave));
    };
    play(run, {"letter", "welcome", "name_tag"});

    // The button's face inside its rim (120 x 32 at (452, 470)): its words against the face.
    const ScenarioFrame& letter = run.frames["letter"];
    const ShotBox face{462, 476, 562, 496};
    EXPECT_GE(best_contrast(letter, face, letter.at(face.left, face.top)), 3.0) << "\"Read it\" reads on its face";

    // The welcome's words, dark, and the balloon around them light: a band just outside the
    // words is the balloon's fill, not the dimmed town (looked at left of the house behind it).
    const ScenarioFrame& welcome = run.frames["welcome"];
    const ShotBox words = dark_pixels(welcome, {268, 358, 410, 400}, 0.03);
    ASSERT_LT(words.left, words.right) << "the mayor's words";
    int light = 0, around = 0;
    for (int x = words.left; x < words.right; ++x) {
        for (int y : {words.top - 3, words.bottom + 2}) {
            ++around;
            light += shot_luminance(welcome.at(x, y)) > 0.6;
        }
    }
    EXPECT_GT(light, around * 9 / 10) << "the balloon behind the words";

    // The baker's tag over the town: on the row through its words, the light plate reaches past
    // the words on both sides.
    const ScenarioFrame& tag = run.frames["name_tag"];
    const ShotBox area{470, 452, 720, 500};
    const ShotBox text = dark_pixels(tag, area, 0.03);
    ASSERT_LT(text.left, text.right) << "the tag's words";
    const int row = (text.top + text.bottom) / 2;
    int plate_left = area.right, plate_right = area.left;
    for (int x = area.left; x < area.right; ++x) {
        if (shot_luminance(tag.at(x, row)) <= 0.6) continue;
        plate_left = std::min(plate_left, x);
        plate_right = std::max(plate_right, x + 1);
    }
    EXPECT_LE(plate_left, text.left) << "the words start on the plate";
    EXPECT_GE(plate_right, text.right) << "the words end on the plate";

    EXPECT_EQ(run.ended_at, 1231) << "the close request ended the program at once";
    EXPECT_TRUE(platform::os::file_exists(autosave)) << "the running game was saved as it ended";
}

}  // namespace
