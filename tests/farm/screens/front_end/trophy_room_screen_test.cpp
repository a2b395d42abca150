// The trophy room: which trophies stand and with which picture and text, the tooltip that flips at
// the window's edge, opaque pixels only, and the contour made again for each trophy hovered.
#include "farm/screens/front_end/trophy_room_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../towns/progress_documents.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/towns/trophy_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "front_end_fixture.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/gui/text/tooltip.h"

namespace farm_app_test {
namespace {

using sun_vale::TrophyRoomScreen;

// The constructor lays out documents, texts and pictures, and push() then builds the screen from
// them. The helpers trophy(), hover() and draw() go through screen_, which is null until push()
// has run, so each test calls push() first.
class TrophyRoomTest : public FrontEndTest {
protected:
    TrophyRoomTest() {
        progress_test::add_progress_documents();
        // "cup" not yet earned (of 2 levels), "vase" at its last level, "hidden" switched off,
        // "bare" without a picture.
        for (const auto& [name, levels] : std::vector<std::pair<std::string, std::string>>{
                 {"cup", "2"}, {"vase", "1"}, {"hidden", "1"}, {"bare", "1"}})
            progress_test::set_in("trophy", "root/trophies/" + name, "max_level", levels);
        progress_test::set_in("trophy", "root/trophies/hidden", "enabled", "false");
        progress_test::set_in("trophy", "root/trophies", "trophys", "cup; vase; hidden; bare");
        set_text("root/trophies/cup/@this", u"Earn the cup");
        set_text("root/trophies/vase/@name", u"Vase");
        set_text("root/trophies/vase/@desc", u"of level %level%");
        set_text("root/trophies/vase/@next", u"more");
        // The vase's text is this mask filled in: "Vase", then "of level %level%" with 1, then the
        // next-level text, which is empty at the last level. That gives "Vase of level 1[]".
        set_text("root/trophies/trophy_room_pattern/@mask", u"%name% %desc%[%next%]");
        // The cup's left half is transparent.
        picture("data/trophy_room_a3d/trophys/cup_0", [](int x, int) { return x < 10 ? 0x00000000u : 0xFFC0A000u; });
        // A picture's name ends in the trophy's level. The vase is raised to level 1 below, so it
        // needs vase_1, while the cup stays at level 0 and uses cup_0.
        picture("data/trophy_room_a3d/trophys/vase_1", [](int, int) { return 0xFF2060C0u; });
        // The hidden trophy has a picture, so only its enabled flag can keep it off the screen.
        picture("data/trophy_room_a3d/trophys/hidden_0", [](int, int) { return 0xFF2060C0u; });
        set_property("root/trophy_room_screen/trophys/cup_0", "position", "100; 100");
        set_property("root/trophy_room_screen/trophys/vase_1", "position", "300; 100");
        user_ = log_in(u"Ann");
        sun_vale::Game game("adventure");
        game.set_user(user_);
        // One advance takes the vase from level 0 to 1, which is its max_level. This has to happen
        // before push(), because the tests expect the screen to show the level reached.
        for (const auto& trophy : user_->trophies().trophies())
            if (trophy->name() == "vase") trophy->advance(&game);
    }
    template <class Colour>
    void picture(const std::string& name, Colour colour) {
        auto image = std::make_shared<Brio::MemoryImage>(nullptr);
        // The fill gives the image its 20 by 20 size, so the loop below has pixels to write. They
        // are stored row by row: (x, y) is at y * 20 + x.
        kestrel_test::fill_image(*image, 20, 20, Brio::Color(0, 0, 0, 0));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) image->GetBits()[y * 20 + x] = colour(x, y);
        resources.loader->existing.insert(name);
        resources.loader->pictures[name] = image;
    }
    TrophyRoomScreen& push() {
        // The fixture owns the screen and the screen system is handed a bare pointer, so screen_
        // must stay set while the screen is on the stack.
        screen_ = std::make_unique<TrophyRoomScreen>(session());
        system().push_modal_screen(screen_.get());
        step_all();
        return *screen_;
    }
    std::shared_ptr<TrophyRoomScreen::TrophyImage> trophy(const std::string& name) {
        for (const auto& image : screen_->trophies())
            if (image->name == name) return image;
        // An unknown name, or a trophy the screen left out, gives null, so tests check the result
        // before using it.
        return nullptr;
    }
    // The cursor moved to (x, y) over the trophy's area.
    bool hover(const std::shared_ptr<TrophyRoomScreen::TrophyImage>& image, int x, int y) {
        input_.set_position({x, y});
        return static_cast<bool>(screen_->on_trophy_event(image, quill::kestrel::PositionEvent(input_, {0, 0})));
    }
    void draw() {
        Brio::MemoryImage target(nullptr);
        // The target is large enough for both trophies: the vase, at x 300, ends at 320.
        kestrel_test::fill_image(target, 400, 200, Brio::Color(0, 0, 0, 255));
        Brio::Graphics g(&target);
        screen_->draw(g);
    }

    boost::shared_ptr<sun_vale::User> user_;
    std::unique_ptr<TrophyRoomScreen> screen_;
    quill::kestrel::Input input_;
};

TEST_F(TrophyRoomTest, EnabledTrophiesWithAPictureStandWithTheTextOfTheirLevel) {
    TrophyRoomScreen& screen = push();
    ASSERT_EQ(screen.trophies().size(), 2u) << "the disabled one and the one without a picture are left out";
    ASSERT_NE(trophy("cup"), nullptr);
    EXPECT_EQ(trophy("cup")->level, 0);
    EXPECT_EQ(trophy("cup")->position, TrophyRoomScreen::Point(100, 100));
    EXPECT_EQ(trophy("cup")->text->text(), u"Earn the cup") << "level 0 shows its own text, not the pattern";
    ASSERT_NE(trophy("vase"), nullptr);
    EXPECT_EQ(trophy("vase")->text->text(), u"Vase of level 1[]") << "at the last level nothing comes next";
}

// The cup's document has no condition to count (as when "xml/trophy.xml" did not load): its text
// names no count rather than showing the key.
TEST_F(TrophyRoomTest, ACountThatCannotBeMadeLeavesNoKeyInTheText) {
    // The text is replaced before push(), which is where the screen is built. In the expected line
    // the key goes together with one of the spaces around it.
    set_text("root/trophies/cup/@this", u"Cup: beat %count% pests to earn it.");
    push();
    ASSERT_NE(trophy("cup"), nullptr);
    EXPECT_EQ(trophy("cup")->text->text(), u"Cup: beat pests to earn it.");
}

TEST_F(TrophyRoomTest, OnlyOpaquePixelsOpenTheTooltipAndEachHoveredTrophyGetsItsContour) {
    push();
    const auto cup = trophy("cup");
    const auto vase = trophy("vase");
    // The cup stands at (100, 100), so this is its pixel (5, 5), in the transparent left half. At
    // x 115 the pixel is (15, 5), which is opaque.
    EXPECT_FALSE(hover(cup, 105, 105)) << "a transparent pixel";
    EXPECT_FALSE(cup->hovered);
    EXPECT_FALSE(cup->tooltip->is_visible());
    draw();
    EXPECT_EQ(screen_->contours_made(), 0);

    EXPECT_TRUE(hover(cup, 115, 105));
    EXPECT_TRUE(cup->tooltip->is_visible());
    draw();
    EXPECT_EQ(screen_->contours_made(), 1);
    draw();
    EXPECT_EQ(screen_->contours_made(), 1) << "kept for the same picture";
    // The point (0, 0) lies outside the picture, which closes the tooltip.
    hover(cup, 0, 0);
    EXPECT_FALSE(cup->tooltip->is_visible());
    hover(vase, 305, 105);
    draw();
    hover(vase, 0, 0);
    // The contours made are cup, vase and cup again, so three. A cache that kept both pictures
    // would stop at two.
    hover(cup, 115, 105);
    draw();
    EXPECT_EQ(screen_->contours_made(), 3) << "the cache holds one picture";
}

TEST_F(TrophyRoomTest, NearTheLeftEdgeTheTooltipFlipsAndStaysFlipped) {
    push();
    const auto vase = trophy("vase");
    // A fixed size makes the expected positions plain arithmetic: unflipped at x 500, the tooltip
    // lands at (328, 310).
    vase->tooltip->set_dimensions({200, 80});
    screen_->place_tooltip(*vase, 500, 400);
    EXPECT_FALSE(vase->tooltip->is_flipped_horizontally());
    EXPECT_EQ(vase->tooltip->position(), TrophyRoomScreen::Point(500 + 38 - 200 - 10, 400 - 80 - 10));
    // Unflipped, x would be 20 + 38 - 200 - 10 = -152, beyond the left edge, so the tooltip flips
    // sideways. The height is unchanged at 310.
    screen_->place_tooltip(*vase, 20, 400);
    EXPECT_TRUE(vase->tooltip->is_flipped_horizontally());
    EXPECT_FALSE(vase->tooltip->is_flipped_vertically());
    EXPECT_EQ(vase->tooltip->position(), TrophyRoomScreen::Point(20 - 10 - 38, 400 - 10 - 80));
    // There is room on the left again here, yet the flag remains set from the call before, so the
    // order of these calls matters.
    screen_->place_tooltip(*vase, 500, 400);
    EXPECT_TRUE(vase->tooltip->is_flipped_horizontally()) << "the flip stays";
}

}  // namespace
}  // namespace farm_app_test
