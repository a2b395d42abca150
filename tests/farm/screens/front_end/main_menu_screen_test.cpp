// The main menu: the player check at the first start, the version line, the menu music, and the
// loads left pending for it.
#include "farm/screens/front_end/main_menu_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "farm/hud/sv_string_button.h"
#include "front_end_fixture.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/sound/music_player.h"

namespace farm_app_test {
namespace {

using sun_vale::MainMenuScreen;

// Pushes the main menu over different session states and looks at what it shows, plays or loads.
// Whether a player is logged in beforehand decides if the menu stays alone on the stack or asks
// for a name. The helper pushes the menu and steps once, so checks right after it see the state
// after the first frame. Ownership passes to the stack, and the returned reference lasts only as
// long as the menu stays there.
class MainMenuTest : public FrontEndTest {
protected:
    MainMenuScreen& push_menu() {
        auto screen = std::make_unique<MainMenuScreen>(session());
        MainMenuScreen& menu = *screen;
        system().push_owned_screen(std::move(screen));
        step();
        return menu;
    }
};

TEST_F(MainMenuTest, WithoutAPlayerTheMenuAsksForOneAndHidesTheChangeUserButton) {
    MainMenuScreen& menu = push_menu();
    // One step beyond the helper's own, after which both player screens stand above the menu; the
    // names are listed from the bottom up.
    step();
    EXPECT_EQ(stack_names(), "main_menu_screen select_user_screen new_user_screen");
    EXPECT_FALSE(menu.button(MainMenuScreen::change_user)->is_visible());
}

TEST_F(MainMenuTest, APlayersMenuShowsTheChangeUserCaption) {
    set_text("root/main_change_user/@text", u"Player: %name%");
    log_in(u"Ann");
    MainMenuScreen& menu = push_menu();
    EXPECT_EQ(stack_names(), "main_menu_screen");
    EXPECT_TRUE(menu.button(MainMenuScreen::change_user)->is_visible());
    EXPECT_EQ(menu.button(MainMenuScreen::change_user)->caption()->markup(sun_vale::SVTextButtonSpot::State(0)).text(),
              u"Player: Ann");
}

TEST_F(MainMenuTest, ANameTooWideForThePlayersPlateIsCut) {
    // Captions in a font of 8 pixels a letter on a plate of 120: 13 letters and the margins.
    kestrel_test::FixedFont font;
    std::filesystem::create_directories("data/fonts");
    sunvale_test::write_bytes("data/fonts/default.txt", "");
    resources.loader->existing.insert("data/fonts/default.txt");
    // The font is a local variable, so the shared pointer gets a deleter that does nothing; the
    // default one would delete an object on the stack.
    resources.loader->fonts["data/fonts/default.txt"] = std::shared_ptr<Brio::Font>(&font, [](Brio::Font*) {});
    sun_vale::SVResourceManager::instance().font_list();
    set_text("root/main_change_user/@text", u"Player: %name%");
    log_in(u"Ann");
    MainMenuScreen& menu = push_menu();
    sun_vale::SVStringButton& plate = *menu.button(MainMenuScreen::change_user);
    plate.set_dimensions({120, 32});
    const auto normal = sun_vale::SVTextButtonSpot::State(0);
    menu.show_player(u"AnnAnnAnnAnnAnnAnn");
    // The plate leaves 120 - 2 * 6 = 108 pixels, or 13 letters of 8. "Player: " takes 8 of them
    // and the dots 3, which leaves 2 for the name.
    EXPECT_EQ(plate.caption()->markup(normal).text(), u"Player: An...") << "as much of the name as fits";
    EXPECT_LE(plate.caption()->dimensions(normal).width, 120 - 2 * 6);
    menu.show_player(u"Bo");
    EXPECT_EQ(plate.caption()->markup(normal).text(), u"Player: Bo") << "a name that fits stays whole";
}

TEST(MainMenuVersion, TheVersionLine) {
    EXPECT_EQ(MainMenuScreen::version_text(false, "2.026", "3881", "18312"), u"2.026");
    EXPECT_EQ(MainMenuScreen::version_text(true, "2.026", "3881", "18312"), u"2.026(3881) Revision:18312");
    // An empty revision drops its label too, not just the number.
    EXPECT_EQ(MainMenuScreen::version_text(true, "2.026", "3881", ""), u"2.026(3881)");
}

TEST_F(MainMenuTest, TheMenuMusicStartsUnlessItsPlaylistIsLoaded) {
    std::filesystem::create_directories("data/music");
    sunvale_test::write_bytes(MainMenuScreen::kMenuPlaylist, "data/music/menu_1.ogg\n");
    log_in(u"Ann");
    quill::kestrel::MusicPlayer& music = app->music_player();
    // Set to 0 first, so that a 1 afterwards can only come from the menu starting its playlist.
    music.set_order_mode(0);
    push_menu();
    EXPECT_EQ(music.playlist_name(), MainMenuScreen::kMenuPlaylist);
    EXPECT_EQ(music.order_mode(), 1) << "random order";
    // Serves as a marker: if the second menu started the playlist again, the mode would return to
    // 1.
    music.set_order_mode(0);
    system().pop_all_screens();
    push_menu();
    EXPECT_EQ(music.order_mode(), 0) << "a loaded menu playlist is left alone";
}

TEST_F(MainMenuTest, PendingLoadsRunOnceTheMenuIsOnTop) {
    log_in(u"Ann");
    session().set_pending_adventure_slot(0);
    session().set_pending_championship_slot(1);
    push_menu();
    // A slot of -1 means that no load is pending.
    EXPECT_EQ(session().pending_adventure_slot(), -1) << "carried out on the first frame";
    EXPECT_EQ(session().pending_championship_slot(), 1) << "a championship without its name waits";
    // A championship load needs both its slot and its name. Once the name is there and the
    // adventure's load is finished, the next step takes the championship up and clears both
    // values.
    session().set_pending_championship("spring");
    finish_load();
    step();
    EXPECT_EQ(session().pending_championship_slot(), -1);
    EXPECT_EQ(session().pending_championship(), "");
}

}  // namespace
}  // namespace farm_app_test
