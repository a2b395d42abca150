// The adventure's menu played as a player would: Escape on the game screen opens the menu, its
// options button opens the options, a drag of the music slider and OK store the volume, and the
// stack comes back to the game screen. The state after each step is dumped and compared whole.
#include <gtest/gtest.h>

#include <sstream>

#include "adventure/core/options_values.h"
#include "adventure/interface/game_menu_screen.h"
#include "adventure/interface/options_screen.h"
#include "adventure/interface/wander_trail_game_screen.h"
#include "game_base/gui/game_app_fixture.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/data_folder.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/slidebar.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace {

namespace wt = quill::wander_trail;

class AdventureMenuSession : public game_gui_test::GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        app->window.windowed = true;
        quill::kestrel::set_property_managers(&documents);
        data.png("data/gui/options/slider.png", 20, 20, 0xFFE0B040u);
        resources.reset(new quill::kestrel_game::GameResources("data", "data_en", "fonts", "gui", "no_sounds"));
        resources->build_lists();
        resources->load_all();
        session().set_resources(resources);
        quill::kestrel::KestrelPropertyHolder slider("root/gui/options/music_volume",
                                                     quill::kestrel::kCommonPropertyManagerId);
        for (const auto& [key, value] :
             {std::pair<const char*, const char*>{"position", "100; 100"}, {"dimensions", "220; 20"}}) {
            slider.get_string(key, value);
            slider.node()->own_property(key)->set_value(value);
        }
        wt::music_volume_value.set(50);
        wt::sfx_volume_value.set(75);
        // The game stays attached without the system's own screen: this test's screen plays it.
        attach_game(false);
        screen = std::make_unique<wt::WanderTrailGameScreen>(system());
        system().push_screen(screen.get());
        system().calculate(0.01f);
    }
    void TearDown() override {
        screen.reset();
        session().set_resources({});
        resources.reset();
        app.reset();
        wt::music_volume_value.set(50);
    }
    // The stack bottom first, the pause count and the stored music volume.
    std::string dump() {
        std::ostringstream out;
        for (const quill::screens::Screen* entry : system().stack()) {
            if (entry == screen.get()) out << "game screen";
            else if (dynamic_cast<const wt::GameMenuScreen*>(entry)) out << "game menu";
            else if (dynamic_cast<const wt::OptionsScreen*>(entry)) out << "options";
            else out << "other";
            out << (entry->is_modal() ? " (modal)" : "") << (entry->has_focus() ? " focus" : "") << "\n";
        }
        out << "paused " << system().pause_count() << ", music " << wt::music_volume_value.get() << "\n";
        return out.str();
    }

    sunvale_test::PropertyDocuments documents;
    kestrel_test::DataFolder data;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources;
    std::unique_ptr<wt::WanderTrailGameScreen> screen;
};

TEST_F(AdventureMenuSession, EscapeOptionsDragTheMusicSliderOk) {
    quill::kestrel::Input input;
    screen->on_key(quill::kestrel::KeyPressEvent(input, 27, 0));
    system().calculate(0.01f);
    EXPECT_EQ(dump(), "game screen\ngame menu (modal) focus\npaused 1, music 50\n");

    screen->game_menu()->options_button().set_selected(true);
    system().calculate(0.01f);
    system().calculate(0.01f);
    ASSERT_TRUE(screen->options_screen());
    EXPECT_EQ(dump(), "game screen\noptions (modal) focus\npaused 0, music 50\n");

    // The thumb (20 wide) of 0.5 lies at 100 of the 200 it may travel; taken at its 10th pixel and
    // dragged 40 to the left it lies at 60, which is 0.3.
    quill::kestrel::Slidebar& music = screen->options_screen()->music_slider();
    music.MouseDown(110, 10, 1);
    music.MouseDrag(70, 10);
    music.MouseUp(70, 10);
    EXPECT_DOUBLE_EQ(app->GetMusicVolume(), 0.3) << "heard at once";
    EXPECT_EQ(dump(), "game screen\noptions (modal) focus\npaused 0, music 50\n") << "stored only on OK";

    screen->options_screen()->calculate(0.01f);
    screen->options_screen()->ok_button().set_selected(true);
    system().calculate(0.01f);
    system().calculate(0.01f);
    EXPECT_EQ(dump(), "game screen focus\npaused 0, music 30\n");
    EXPECT_FALSE(screen->options_screen());
}

}  // namespace
