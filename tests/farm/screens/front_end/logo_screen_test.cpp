// The logo screen: the pictures the skin names, skipping only once the menu's groups are loaded,
// and the hand-over to the main menu (under a loading screen while they still load).
#include "farm/screens/front_end/logo_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "farm/screens/front_end/loading_screen.h"
#include "framework/imagelib/image_lib.h"
#include "front_end_fixture.h"

namespace farm_app_test {
namespace {

using sun_vale::LogoScreen;

class UnpausedLogoScreen : public LogoScreen {
public:
    using LogoScreen::LogoScreen;

protected:
    void give_worker_time() override {}
};

class LogoScreenTest : public FrontEndTest {
protected:
    LogoScreenTest() {
        logo_picture("logos/one.png");
        logo_picture("logos/two.png");
        set_property("root/logo/publisher_large", "path", "logos/one.png", quill::kestrel::kLangPropertyManagerId);
        set_property("root/logo/developer_large", "path", "logos/two.png", quill::kestrel::kLangPropertyManagerId);
        // The menu's groups wait for the worker until the test runs it.
        write_group("main_menu", {"data/main_menu/title"});
        write_group("common_interface", {"data/interface/top_panel"});
        resources.loader->existing = {"data/main_menu/title", "data/interface/top_panel"};
        // The menu finds a player and stays on top.
        log_in(u"Ann");
    }
    static void logo_picture(const std::string& path) {
        std::filesystem::create_directories("logos");
        ImageLib::Image picture;
        ASSERT_TRUE(picture.Allocate(4, 4));
        for (int i = 0; i < 16; ++i) picture.GetBits()[i] = 0xff20a040u;
        ASSERT_TRUE(ImageLib::WritePngImage(path, &picture));
    }
    UnpausedLogoScreen* push_logos() {
        auto screen = std::make_unique<UnpausedLogoScreen>(session());
        UnpausedLogoScreen* logos = screen.get();
        system().push_owned_screen(std::move(screen));
        step();
        return logos;
    }
};

TEST_F(LogoScreenTest, TheSkinsPicturesPlayAndAMissingNodeIsLeftOut) {
    UnpausedLogoScreen* logos = push_logos();
    EXPECT_EQ(logos->name(), "logo_screen");
    EXPECT_EQ(logos->logo_count(), 2u) << "no second publisher";
    EXPECT_EQ(stack_names(), "logo_screen");
}

TEST_F(LogoScreenTest, AClickSkipsOnlyOnceTheMenusGroupsAreLoaded) {
    UnpausedLogoScreen* logos = push_logos();
    logos->cancel();
    step();
    EXPECT_EQ(stack_names(), "logo_screen") << "still loading: the click does nothing";
    resources.run_worker();
    step();
    logos->cancel();
    step();
    EXPECT_EQ(stack_names(), "main_menu_screen") << "loaded: no loading screen over the menu";
}

TEST_F(LogoScreenTest, EndingEarlyPutsALoadingScreenOverTheMenu) {
    push_logos();
    sun_vale::logo_screen_finished(session());
    step();
    EXPECT_EQ(stack_names(), "main_menu_screen screen_loading_screen");
    const auto* loading = dynamic_cast<const sun_vale::LoadingScreen*>(system().top_screen());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->groups(), "main_menu; common_interface");
}

// A finished sequence reports its end at every step until the pop has run: one menu only.
TEST_F(LogoScreenTest, TheHandOverHappensOnce) {
    UnpausedLogoScreen* logos = push_logos();
    resources.run_worker();
    step();
    logos->cancel();
    logos->calculate(app->step_seconds());
    step(3);
    EXPECT_EQ(stack_names(), "main_menu_screen");
}

}  // namespace
}  // namespace farm_app_test
