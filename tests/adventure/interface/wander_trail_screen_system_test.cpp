// The adventure's screen system and application: cursor names to numbers and drawers, text
// cursors with and without a pointer, forced image cursors, and the close-time save and survey.
#include "adventure/interface/wander_trail_screen_system.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_session.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/interface/wander_trail_app.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/cursor_drawer.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/survey_screen.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/logic/user.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/data_folder.h"
#include "quill/file.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

// Opaque colours whose channels are all 0 or 255, so the rounding allowed for in pixel() cannot
// turn one into another.
constexpr std::uint32_t kCaptionRed = 0xFFFF0000u;
constexpr std::uint32_t kPointerGreen = 0xFF00FF00u;

// A picture of a single colour, so the tests find its edges by reading the pixels on both sides.
// The bits are written directly, and the image has to be told that they changed.
boost::shared_ptr<Brio::MemoryImage> cursor_test_image(int width, int height, std::uint32_t argb) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    for (int i = 0; i < width * height; ++i) image->GetBits()[i] = argb;
    image->MarkBitsChanged();
    return image;
}

// Runs a real application with two cursor pictures on disk and a game whose current scene can
// cache captions, then draws the cursor into memory and checks pixels.
class AdventureScreenSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        documents.create_manager("hall", "");
        // The pictures have to be on disk before the resources are listed and loaded below. Their
        // different sizes and colours tell them apart.
        data.png("data/gui/cursors/hand.png", 32, 32, kPointerGreen);
        data.png("data/gui/cursors/key.png", 8, 8, 0xFF0000FFu);
        app = std::make_unique<wt::WanderTrailApp>();
        app->screen.width = 1024;
        app->screen.height = 768;
        app->init_screen_system();
        // The application installs documents of its own; the test's are the ones to read.
        quill::kestrel::set_property_managers(&documents);
        resources.reset(new quill::kestrel_game::GameResources("data", "data_en", "fonts", "gui", "no_sounds"));
        resources->build_lists();
        resources->load_all();
        session().set_resources(resources);
        game = boost::make_shared<wt::WanderTrailGame>();
        scene = boost::make_shared<wt::WanderTrailScene>("hall");
        scene_resources = boost::make_shared<wt::SceneResourcesObject>();
        // The tests put their captions into this object's cache, and the cursor finds them through
        // the current scene of the session's game.
        scene->add_object(scene_resources);
        game->add_object(scene);
        game->set_current_scene(scene);
        session().set_game(game, false);
    }
    void TearDown() override {
        // The session lets go of the game and the resources first, so that the resets below drop
        // the last references held for the test.
        session().detach_game();
        session().set_resources({});
        // Pictures go before the application whose host they were made under.
        app->SetCursorDrawer(12, nullptr);
        scene_resources.reset();
        scene.reset();
        game.reset();
        resources.reset();
        // The survey screen and its mode are kept outside the application and would otherwise
        // carry over into the next test.
        quill::kestrel_game::gui::release_survey_screen();
        quill::kestrel_game::gui::set_survey_mode(false);
        app.reset();
        documents.erase("hall");
    }

    wt::WanderTrailScreenSystem& system() { return static_cast<wt::WanderTrailScreenSystem&>(*app->screen_system()); }
    wt::WanderTrailGameSession& session() { return static_cast<wt::WanderTrailGameSession&>(*system().game_session()); }
    void set_cursor(const std::string& name) { session().action_dispatcher().dispatch(logic::SetCursorAction(name)); }
    // The custom cursor drawn with the mouse at (x, y) on a clear screen.
    boost::shared_ptr<Brio::MemoryImage> drawn_at(int x, int y) {
        // The same size as the application's screen, so the edge that stops a caption is also the
        // edge of the picture. It starts at 0, which makes any other value something the cursor
        // drew.
        auto screen = cursor_test_image(1024, 768, 0u);
        const auto drawer = app->GetCursorDrawer(12);
        // A fatal assertion cannot be used in a function that returns a value, so a missing drawer
        // is reported here and the clear screen is returned.
        EXPECT_TRUE(drawer);
        if (drawer) {
            Brio::Graphics g(screen.get());
            drawer->Draw(&g, x, y);
        }
        return screen;
    }
    // The blitter may round a channel by one; a clear pixel stays 0.
    static std::uint32_t pixel(Brio::MemoryImage& image, int x, int y) {
        // The row length is fixed at 1024, so this reads just the pictures made by drawn_at.
        const std::uint32_t value = image.GetBits()[y * 1024 + x];
        std::uint32_t snapped = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            std::uint32_t channel = (value >> shift) & 255u;
            // Works on one channel at a time: 0xFEFE0000 becomes 0xFFFF0000, while 0 and other
            // values stay as they are, so a wrong colour still fails.
            if (channel == 254u) channel = 255u;
            snapped |= channel << shift;
        }
        return snapped;
    }

    sunvale_test::PropertyDocuments documents;
    kestrel_test::DataFolder data;
    std::unique_ptr<wt::WanderTrailApp> app;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources;
    boost::shared_ptr<wt::WanderTrailGame> game;
    boost::shared_ptr<wt::WanderTrailScene> scene;
    boost::shared_ptr<wt::SceneResourcesObject> scene_resources;
};

TEST_F(AdventureScreenSystemTest, ATextCaptionIsCentredOnTheMouseAndStopsAtTheScreenEdge) {
    app->SetCustomCursorsEnabled(true);
    const auto caption = cursor_test_image(80, 20, kCaptionRed);
    // Stored under the cursor's full name, which is the key the cursor looks up, so the known 80
    // by 20 picture is used as the caption.
    scene_resources->cache_image("text(default,open)", caption);
    set_cursor("text(default,open)");
    EXPECT_EQ(app->GetCursorId(), 12);
    // Centred on x 1000 the caption would reach 1040, 16 past the edge. It moves left by 16 and
    // covers x 944 to 1023 and y 390 to 409.
    auto screen = drawn_at(1000, 400);
    EXPECT_EQ(pixel(*screen, 944, 390), kCaptionRed) << "centred at (984, 400)";
    EXPECT_EQ(pixel(*screen, 1023, 409), kCaptionRed);
    EXPECT_EQ(pixel(*screen, 943, 390), 0u);
    EXPECT_EQ(pixel(*screen, 944, 389), 0u);
    // Half of 80 to the left of 500 is 460, and no shift is needed here.
    screen = drawn_at(500, 400);
    EXPECT_EQ(pixel(*screen, 460, 390), kCaptionRed) << "inside the screen it stays on the mouse";
    EXPECT_EQ(pixel(*screen, 459, 390), 0u);

    set_cursor("text(default,open)");
    EXPECT_EQ(scene_resources->cached_image("text(default,open)"), caption) << "a repeat reuses the caption";
    // The entry is found under "text" and not under the caption's full name, because all text
    // cursors share it.
    const auto params = system().cursor_params("text");
    ASSERT_TRUE(params);
    EXPECT_TRUE(params->force_custom);
    EXPECT_FALSE(params->holder) << "text cursors share one entry without a node";
}

TEST_F(AdventureScreenSystemTest, APointerTextCursorAlignsItsCaptionOnTheOffsetPoint) {
    app->SetCustomCursorsEnabled(true);
    const std::string node = "root/gui/cursors/custom/text_hand";
    quill::kestrel::KestrelPropertyHolder holder(node, quill::kestrel::kCommonPropertyManagerId);
    // Right and bottom alignment put the caption's lower right corner, not its middle, at the
    // offset point. These settings are read from the node named after the pointer, text_hand.
    for (const auto& [key, value] :
         {std::pair<const char*, const char*>{"offset", "10; 20"}, {"h_align", "right"}, {"v_align", "bottom"}}) {
        holder.get_string(key, value);
        holder.node()->own_property(key)->set_value(value);
    }
    scene_resources->cache_image("text(default, open, hand)", cursor_test_image(80, 20, kCaptionRed));
    set_cursor("text(default, open, hand)");
    ASSERT_EQ(app->GetCursorId(), 12);
    // The pointer covers x 484 to 515 and y 384 to 415. The caption's corner is at (510, 420), so
    // it covers x 430 to 509 and y 400 to 419 and is drawn over the pointer where they meet.
    auto screen = drawn_at(500, 400);
    EXPECT_EQ(pixel(*screen, 484, 384), kPointerGreen) << "the 32 x 32 pointer centred on the mouse";
    EXPECT_EQ(pixel(*screen, 483, 384), 0u);
    EXPECT_EQ(pixel(*screen, 430, 400), kCaptionRed) << "bottom-right corner at the mouse plus (10, 20)";
    EXPECT_EQ(pixel(*screen, 509, 419), kCaptionRed);
    EXPECT_EQ(pixel(*screen, 429, 400), 0u);
    EXPECT_EQ(pixel(*screen, 510, 419), 0u);

    // Moved back inside at the left edge.
    screen = drawn_at(20, 400);
    EXPECT_EQ(pixel(*screen, 0, 400), kCaptionRed);
    EXPECT_EQ(pixel(*screen, 80, 400), 0u);
}

TEST_F(AdventureScreenSystemTest, ANameStartingWithTextButWithoutItemsIsADefaultTextCursor) {
    app->SetCustomCursorsEnabled(true);
    // The name has no list in brackets, yet it starts with "text", so the whole name serves as the
    // key of the caption.
    scene_resources->cache_image("text_x", cursor_test_image(10, 10, kCaptionRed));
    set_cursor("text_x");
    EXPECT_EQ(app->GetCursorId(), 12);
    EXPECT_FALSE(system().cursor_params("text_x")) << "the text entry serves it";
    EXPECT_TRUE(system().cursor_params("text"));
    // The 10 by 10 picture is centred on the mouse, so the mouse's own pixel must be coloured.
    EXPECT_EQ(pixel(*drawn_at(500, 400), 500, 400), kCaptionRed);
    EXPECT_FALSE(system().cursor_params("text_x_key")) << "no pointer";
}

TEST_F(AdventureScreenSystemTest, WithImageCursorsOffOnlyAForcingCursorShowsAsAnImage) {
    quill::kestrel::KestrelPropertyHolder holder("root/gui/cursors/custom/key",
                                                 quill::kestrel::kCommonPropertyManagerId);
    // Only the key cursor is given the forcing flag. The hand has a picture too but must not show
    // it while image cursors are off.
    holder.get_string("force_custom", "true");
    holder.node()->own_property("force_custom")->set_value("true");
    app->SetCustomCursorsEnabled(false);

    // The rows run in order on the same system, so each also checks the change from the one
    // before. Key turns images on, normal turns them off again, and the second key shows that
    // forcing can start anew and leaves it on for the checks after the loop.
    const struct {
        const char* name;
        int cursor;
        bool images_on;
    } cases[] = {
        {"key", 12, true}, {"normal", 0, false}, {"hand", 1, false}, {"none", 11, false}, {"key", 12, true},
    };
    for (const auto& c : cases) {
        set_cursor(c.name);
        EXPECT_EQ(app->GetCursorId(), c.cursor) << c.name;
        EXPECT_EQ(app->GetCustomCursorsEnabled(), c.images_on) << c.name;
    }
    EXPECT_TRUE(system().custom_cursors_forced());
    // Another number set by other means ends the forcing at the next frame.
    app->SetCursorId(0);
    system().calculate(0.01f);
    EXPECT_FALSE(system().custom_cursors_forced());
    EXPECT_FALSE(app->GetCustomCursorsEnabled());

    // Here image cursors are on by choice and not by force, so the hand, which has number 1 in the
    // table above, is drawn from its picture as cursor 12.
    app->SetCustomCursorsEnabled(true);
    set_cursor("hand");
    EXPECT_EQ(app->GetCursorId(), 12) << "with image cursors on, any picture shows";
}

TEST_F(AdventureScreenSystemTest, ClosingSavesTheRunningGameAndTheSurveyHoldsItBackOnce) {
    const auto player = boost::make_shared<logic::User>(u"Ann", "1");
    session().set_user(player);
    const std::string saved = wt::WanderTrailGameSession::saved_game_path(*player, 0);
    // A file left from an earlier run would let the check below pass without a save, so it is
    // deleted first.
    quill::delete_file(saved.c_str());
    EXPECT_TRUE(app->can_close());
    EXPECT_TRUE(quill::file_exists(saved.c_str())) << "the close saved the game";

    data.png("survey.png", 20, 10, 0xFF0000FFu);
    quill::kestrel_game::gui::set_survey_mode(true);
    // This call puts up the survey and refuses the close. The next one is allowed although survey
    // mode is still on, since the survey has already been shown.
    EXPECT_FALSE(app->can_close()) << "the survey shows first";
    EXPECT_TRUE(quill::kestrel_game::gui::has_survey_screen());
    EXPECT_TRUE(app->can_close());
    // Removes the save written by the closes above, so that none is left for other tests.
    quill::delete_file(saved.c_str());
}

}  // namespace
