// The game menu's choices and pauses, and the options screen: what takes effect at once, what OK
// stores, what Cancel restores and when the display mode switches.
#include "adventure/interface/options_screen.h"

#include <gtest/gtest.h>

#include "adventure/core/options_values.h"
#include "adventure/interface/game_menu_screen.h"
#include "game_base/gui/game_app.h"
#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/base_game_session.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/slidebar.h"
#include "support/property_documents.h"

namespace {

namespace wt = quill::wander_trail;
namespace gui = quill::kestrel_game::gui;

// Counts the screen-mode switches instead of remaking a window.
class ModeCountingApp : public gui::App {
public:
    // The base class is not called, so no window is touched; only the arguments of the last switch
    // are kept.
    void SwitchScreenMode(bool windowed, bool three_d, bool force) override {
        ++switches;
        last_windowed = windowed;
        last_force = force;
    }
    int switches = 0;
    bool last_windowed = false;
    bool last_force = false;
};

// The stored option values are shared by the whole process, so the set-up writes known volumes and
// the cursor choice before each test.
class AdventureMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<ModeCountingApp>();
        // 1024 x 768 is exactly 4:3; a test that needs a wide window sets another size before it
        // builds its options screen.
        windowed_at(1024, 768);
        app->init_screen_system();
        // The application installs documents of its own; the test's are the ones to read.
        quill::kestrel::set_property_managers(&documents);
        // The stored volumes are whole percents and the application's are fractions. Both start
        // equal, 75 against 0.75, so a new options screen begins with nothing changed.
        wt::sfx_volume_value.set(75);
        wt::music_volume_value.set(50);
        wt::custom_cursor_value.set(true);
        app->SetSfxVolume(0.75);
        app->SetMusicVolume(0.5);
    }
    void TearDown() override { app.reset(); }
    void windowed_at(int width, int height) {
        app->screen.width = width;
        app->screen.height = height;
        app->window.windowed = true;
    }
    gui::GameScreenSystem& system() { return *app->screen_system(); }

    // Declared before the application, so the documents outlive it.
    sunvale_test::PropertyDocuments documents;
    std::unique_ptr<ModeCountingApp> app;
};

TEST_F(AdventureMenusTest, EachMenuButtonRecordsItsChoiceAndEscapeNone) {
    const struct {
        wt::GameMenuScreen::Choice pressed;
        std::int32_t choice;
    } cases[] = {
        {wt::GameMenuScreen::kContinue, 1}, {wt::GameMenuScreen::kOptions, 2}, {wt::GameMenuScreen::kSaveAndExit, 3}};
    for (const auto& c : cases) {
        wt::GameMenuScreen menu(system());
        system().push_modal_screen(&menu);
        system().calculate(0.01f);
        // Choosing only records the choice and asks for the pop; the next calculate carries it
        // out. That must happen before the menu leaves its scope, since the system was given a
        // plain pointer to it.
        menu.choose(c.pressed);
        EXPECT_EQ(menu.choice(), c.choice);
        EXPECT_TRUE(system().has_pending_pop());
        system().calculate(0.01f);
        EXPECT_FALSE(system().contains(&menu));
    }
    wt::GameMenuScreen menu(system());
    system().push_modal_screen(&menu);
    system().calculate(0.01f);
    EXPECT_EQ(system().pause_count(), 1);
    menu.on_escape();
    system().calculate(0.01f);
    // Escape leaves 0, a value that none of the buttons gives.
    EXPECT_EQ(menu.choice(), 0);
    EXPECT_EQ(system().pause_count(), 0) << "every pause is matched by a resume";
    EXPECT_FALSE(menu.background()) << "no picture: no background";
}

TEST_F(AdventureMenusTest, InAFourThreeWindowTheDisplayOptionsAreStoredOff) {
    wt::full_screen_value.set(true);
    wt::wide_screen_value.set(true);
    // Building the screen is enough to clear both stored values in a 4:3 window; neither OK nor
    // Cancel is called.
    wt::OptionsScreen options(system());
    EXPECT_FALSE(options.full_screen_box().is_checked());
    EXPECT_FALSE(options.wide_screen_box().is_checked());
    EXPECT_FALSE(wt::full_screen_value.get());
    EXPECT_FALSE(wt::wide_screen_value.get());
    EXPECT_FALSE(options.acceleration_3d_box().is_visible()) << "3D acceleration is hidden";
    EXPECT_FALSE(options.acceleration_3d_label().text_spot()->is_visible());
}

TEST_F(AdventureMenusTest, AVolumeTakesEffectAtOnceAndCancelRestoresIt) {
    wt::OptionsScreen options(system());
    EXPECT_EQ(options.sfx_slider().percent(), 75);
    // Setting the slider's value does not by itself change the sound, so the test calls the volume
    // handler as well, with 40 percent for 0.4.
    options.sfx_slider().set_value(0.4f);
    options.on_sfx_volume(40);
    EXPECT_DOUBLE_EQ(app->GetSfxVolume(), 0.4);
    // The OK button is enabled or disabled in calculate, by comparing the controls with the stored
    // values, so it must run before each check.
    options.calculate(0.01f);
    EXPECT_TRUE(options.ok_button().is_enabled());
    options.sfx_slider().set_value(0.75f);
    options.calculate(0.01f);
    EXPECT_FALSE(options.ok_button().is_enabled()) << "back at the stored volume";
    // The slider is moved away again so that Cancel has a change to discard. The application's
    // volume is still the 0.4 set above and must return to the stored 0.75.
    options.sfx_slider().set_value(0.4f);
    options.on_cancel();
    EXPECT_DOUBLE_EQ(app->GetSfxVolume(), 0.75);
    EXPECT_EQ(wt::sfx_volume_value.get(), 75u);

    wt::OptionsScreen again(system());
    again.on_custom_cursor_checked(false);
    EXPECT_FALSE(app->GetCustomCursorsEnabled());
    again.on_cancel();
    EXPECT_TRUE(app->GetCustomCursorsEnabled()) << "the stored choice comes back";
}

TEST_F(AdventureMenusTest, OkWithOnlyTheMusicStoresItAndKeepsTheMode) {
    wt::OptionsScreen options(system());
    // The volume handler is not called here, so OK must read the slider itself: 0.3 is stored as
    // 30.
    options.music_slider().set_value(0.3f);
    options.on_ok();
    EXPECT_EQ(wt::music_volume_value.get(), 30u);
    EXPECT_EQ(wt::sfx_volume_value.get(), 75u);
    // Neither display box has changed, so storing a volume must not remake the window.
    EXPECT_EQ(app->switches, 0);
    EXPECT_TRUE(system().has_pending_pop());

    wt::OptionsScreen unchanged(system());
    // With no change on the screen Enter does not take the path of OK.
    unchanged.on_enter();
    EXPECT_EQ(app->switches, 0) << "Enter with nothing changed is Cancel";
}

TEST_F(AdventureMenusTest, UncheckingWideScreenOnAWideWindowKeepsFourThreeAndSwitches) {
    windowed_at(1280, 720);
    wt::OptionsScreen options(system());
    // The window is 16:9, so the wide-screen box starts checked; in a 4:3 window there would be
    // nothing to uncheck.
    ASSERT_TRUE(options.wide_screen_box().is_checked());
    options.wide_screen_box().set_checked(false);
    options.on_ok();
    EXPECT_FALSE(wt::wide_screen_value.get());
    // The forced narrow flag is what keeps the picture at 4:3 while the window stays windowed. The
    // switch is forced because the windowed state itself does not change.
    EXPECT_TRUE(app->screen.forceNarrow);
    EXPECT_EQ(app->switches, 1);
    EXPECT_TRUE(app->last_windowed);
    EXPECT_TRUE(app->last_force);
    app->screen.forceNarrow = false;
}

// The value given is signed and the stored one unsigned, so the cut must come before the
// conversion: -5 becomes 0 and not a huge number, 250 becomes 100, and 40 passes unchanged.
TEST(AdventureOptionsValues, AStoredVolumeIsCutTo0To100) {
    for (const auto& [given, stored] : {std::pair<int, unsigned>{-5, 0u}, {40, 40u}, {250, 100u}}) {
        wt::store_volume(wt::music_volume_value, given);
        EXPECT_EQ(wt::music_volume_value.get(), stored) << given;
    }
    // This test has no fixture to reset the shared value, so it puts back the usual 50 itself.
    wt::music_volume_value.set(50);
}

}  // namespace
