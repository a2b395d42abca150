// The tutorial's spots: the fill rect, the overlay with its hole (cut, hit tests, drawing place,
// older keys), the targets of the hole and the tutorial balloon (pests, the tutor's point, prizes,
// dropped items, the helper and the dying plant), and the complete-tutorial spot.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "farm/dialogs/sv_compleate_tutorial_spot.h"
#include "farm/dialogs/sv_dialog_fill_rect_spot.h"
#include "farm/dialogs/sv_dialog_fill_rect_spot_whits_hole.h"
#include "farm/dialogs/sv_dialog_page_tutorial_baloon_spot.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/dialogs/sv_tutorial_spot_factory.h"
#include "farm/field/farm_fixtures.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

using Point = quill::math::Point2<int>;
using quill::kestrel_game::logic::Action;

constexpr char kTutorialSpotsManager[] = "common_property_manager_id";
// The part up to "root/tutorials/first" is also the tutorial path handed to the spots, which ties
// this node to that tutorial.
constexpr char kHoleNode[] = "root/tutorials/first/page_1/sv_fill_rect_whiths_hole";

// Pixels lie row by row with alpha in the top eight bits: (2, 2) in an image 3 wide is element 2 *
// 3 + 2 = 8. The coordinates are not checked, so they must lie inside the image.
std::uint32_t tutorial_alpha_at(Brio::MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x] >> 24;
}

// The balloon is measured by its anchor's centre because that is the point a target command moves.
// Halves are cut to whole pixels, so anchors of even size compare exactly.
Point anchor_centre(const sun_vale::SVDialogPageTutorialBaloonSpot& balloon) {
    const auto& anchor = balloon.anchor();
    return Point(anchor.left() + anchor.dimensions().width / 2, anchor.top() + anchor.dimensions().height / 2);
}

// An image of the size whose pixels are black with the alphas given row by row.
std::shared_ptr<Brio::MemoryImage> alpha_picture(int width, int height, std::initializer_list<std::uint32_t> alphas) {
    std::vector<std::uint32_t> pixels;
    // Shifting by 24 leaves the three colour channels at 0. The list must hold width * height
    // alphas, since SetBits gets a bare pointer and no length.
    for (std::uint32_t alpha : alphas) pixels.push_back(alpha << 24);
    auto image = std::make_shared<Brio::MemoryImage>();
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

class TutorialSpotsTest : public farm_field_test::FarmTest {
protected:
    // The skin is global, and the tests write bug and item names into it. Making it anew for each
    // test and destroying it afterwards keeps those names from reaching the next one.
    TutorialSpotsTest() {
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
    }
    ~TutorialSpotsTest() override { quill::kestrel::destroy_skin(); }

    // The hole image "hole" of the group "tutorial": 2 x 2, opaque but for its lower right pixel.
    void give_hole() {
        // The loader is told both that the image exists and what it holds. Call this before
        // make_hole(), as the spot has its overlay cut as soon as it is built.
        threaded_.loader->existing.insert("hole");
        threaded_.loader->pictures["hole"] = alpha_picture(2, 2, {255, 255, 255, 0});
    }
    std::unique_ptr<sun_vale::SVDialogFillRectSpotWhitsHole> make_hole() {
        // The spot reads its document while it is constructed, so the node's properties and the
        // hole image must be set beforehand.
        return std::make_unique<sun_vale::SVDialogFillRectSpotWhitsHole>(&owner_, kHoleNode, kTutorialSpotsManager,
                                                                         game_.get(), "root/tutorials/first");
    }
    void hole_document(const std::string& position, const std::string& dimensions) {
        set(kHoleNode, "position", position);
        set(kHoleNode, "dimensions", dimensions);
        set(kHoleNode, "color", "0; 0; 0; 100");
        set(std::string(kHoleNode) + "/fader_image", "img_name", "hole");
        set(std::string(kHoleNode) + "/fader_image", "position", "2; 2");
    }

    // Spots get the address of this control. They are locals of the test bodies and so are gone
    // before the fixture's members are destroyed.
    quill::kestrel::Control owner_;
};

TEST_F(TutorialSpotsTest, AHoleLowersTheOverlaysAlphaOnlyWhereItLiesOnIt) {
    Brio::MemoryImage overlay;
    overlay.Create(3, 3);
    // The fraction is turned into an alpha of 0 to 255, so 100 / 255 comes out as 100.
    sun_vale::fill_overlay(overlay, 100.0f / 255.0f);
    EXPECT_EQ(tutorial_alpha_at(overlay, 2, 2), 100u);
    // Partly off the overlay: only its lower right pixel (alpha 128) lands, on (0, 0).
    const auto off = alpha_picture(2, 2, {255, 255, 255, 128});
    // The hole's pixel (1, 1) lands on (0, 0) and the other three fall outside, where they must
    // not be written. What is left there is 100 * (255 - 128) / 255 = 49.8, rounded to 50.
    sun_vale::cut_hole(overlay, Point(-1, -1), *off);
    // Inside: an opaque pixel clears the overlay.
    const auto inside = alpha_picture(1, 1, {255});
    sun_vale::cut_hole(overlay, Point(1, 1), *inside);
    // Next to the two cut pixels, the neighbours (1, 0) and (0, 1) must keep their 100; a wrong
    // offset or row width would show there.
    const struct {
        int x, y;
        std::uint32_t alpha;
    } cases[] = {{0, 0, 50}, {1, 0, 100}, {0, 1, 100}, {1, 1, 0}, {2, 2, 100}};
    for (const auto& c : cases) EXPECT_EQ(tutorial_alpha_at(overlay, c.x, c.y), c.alpha) << c.x << ", " << c.y;

    // Filling replaces what was there, cuts included: (0, 0) held 50 and now holds 255.
    sun_vale::fill_overlay(overlay, 2.0f);
    EXPECT_EQ(tutorial_alpha_at(overlay, 0, 0), 255u) << "the fraction is clamped";
}

TEST_F(TutorialSpotsTest, AFillRectScalesItsColoursAlphaByTheSpots) {
    const std::string node = "root/tutorials/first/page_1/sv_fill_rect";
    set(node, "position", "2; 3");
    set(node, "dimensions", "4; 5");
    set(node, "color", "0; 0; 0; 128");
    sun_vale::SVDialogFillRectSpot spot(&owner_, node, kTutorialSpotsManager);
    // The two alphas multiply: 128 * 0.5 = 64 on the canvas.
    spot.set_alpha(0.5f);
    Brio::MemoryImage canvas;
    canvas.Create(10, 10);
    Brio::Graphics g(&canvas);
    spot.draw(g);
    EXPECT_EQ(tutorial_alpha_at(canvas, 2, 3), 64u);
    // The rect starts at x = 2 and is 4 wide, so it covers 2 to 5, and 6 is the first column
    // outside. The hit tests below use the same edge, with (5, 7) as the last pixel inside.
    EXPECT_EQ(tutorial_alpha_at(canvas, 6, 3), 0u);
    EXPECT_TRUE(spot.contains(Point(5, 7)));
    EXPECT_FALSE(spot.contains(Point(6, 7)));
}

TEST_F(TutorialSpotsTest, TheOverlayIsDrawnAndHitWhereTheSpotIs) {
    give_hole();
    hole_document("10; 10", "8; 8");
    // The hole's position is relative to the spot: (10, 10) plus (2, 2) gives (12, 12) on the
    // page.
    const auto spot = make_hole();
    ASSERT_EQ(spot->overlay().GetWidth(), 8);
    // The hole lies at (12, 12) on the page: three opaque pixels and a transparent one.
    const struct {
        // A point in the hole and a point off the spot both give false for contains(), and
        // in_hole() tells them apart. (13, 13) falls on the picture's transparent pixel and so
        // still belongs to the overlay. The spot ends before x = 10 + 8 = 18.
        Point at;
        bool contains;
        bool in_hole;
    } cases[] = {
        {{11, 11}, true, false}, {{12, 12}, false, true},  {{13, 12}, false, true}, {{13, 13}, true, false},
        {{17, 17}, true, false}, {{18, 17}, false, false}, {{5, 5}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spot->contains(c.at), c.contains) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(spot->in_hole(c.at), c.in_hole) << c.at.x << ", " << c.at.y;
    }

    // On an opaque white canvas: the dimmed part darkens by the overlay's alpha, the hole not.
    const std::vector<std::uint32_t> white(20 * 20, 0xFFFFFFFFu);
    Brio::MemoryImage canvas;
    canvas.SetBits(white.data(), 20, 20, true);
    Brio::Graphics g(&canvas);
    spot->draw(g);
    // Red lies in bits 16 to 23. On white paint under a black overlay it shows directly how much
    // the draw has darkened a pixel.
    const auto red_at = [&canvas](int x, int y) { return (canvas.GetBits()[y * 20 + x] >> 16) & 0xFFu; };
    // An 8 x 8 overlay drawn at the origin by mistake would cover (5, 5), so this pixel tells the
    // two places apart.
    EXPECT_EQ(red_at(5, 5), 255u) << "nothing at the page origin";
    // Black at alpha 100 over white leaves 255 - 100 = 155; the tolerance of 1 allows for rounding
    // in the blend.
    EXPECT_NEAR(static_cast<int>(red_at(11, 11)), 155, 1);
    EXPECT_EQ(red_at(12, 12), 255u) << "the hole";
}

TEST_F(TutorialSpotsTest, TheOlderKeysOfTheSpotNodePlaceTheHoleAndAreNoLongerSaved) {
    give_hole();
    set(kHoleNode, "dimensions", "8; 8");
    set(kHoleNode, "img_name", "hole");
    set(kHoleNode, "position_img", "3; 4");
    // The document has no "/fader_image" node here. The spot takes the name and position from its
    // own node's keys and writes them to that child itself.
    const auto spot = make_hole();
    EXPECT_EQ(spot->image_name(), "hole");
    EXPECT_EQ(spot->image_position(), Point(3, 4));
    const auto* node = quill::kestrel::manager(kTutorialSpotsManager)->find_node(kHoleNode);
    ASSERT_NE(node, nullptr);
    // The flag marks the two older keys as left out of saving. They stay on the node, and the
    // values live on under "/fader_image".
    EXPECT_TRUE(node->own_property("img_name")->flag());
    EXPECT_TRUE(node->own_property("position_img")->flag());
    const auto* fader =
        quill::kestrel::manager(kTutorialSpotsManager)->find_node(std::string(kHoleNode) + "/fader_image");
    ASSERT_NE(fader, nullptr);
    // The position has moved over in the same text form it had under "position_img".
    EXPECT_EQ(fader->own_property("position")->value(), "3; 4");
}

TEST_F(TutorialSpotsTest, TargetsMoveTheHoleAndTheBalloonOnlyOntoObjectsThatExist) {
    give_hole();
    // With the overlay at the page origin, page and overlay coordinates are the same, so a hole's
    // position can be compared with a target point directly.
    hole_document("0; 0", "400; 300");
    quill::kestrel::skin()->set_string_value("root/bug_names/@ant", u"Ant");
    const auto hole = make_hole();
    const std::string balloon_node = "root/tutorials/first/page_1/sv_tutorial_baloon";
    set(balloon_node, "dimensions", "10; 10");
    sun_vale::SVDialogPageTutorialBaloonSpot balloon(nullptr, &owner_, balloon_node, kTutorialSpotsManager, false,
                                                     game_.get(), "root/tutorials/first");
    // Taken before the first command, so that a balloon which should stay put can be compared with
    // its own start and not with a fixed number.
    const Point balloon_start = anchor_centre(balloon);

    // With no bug on the farm the command finds no target: the hole keeps the (2, 2) of its
    // document and the balloon gets no placeholders.
    hole->on_command(Action("to_first_bug"));
    balloon.on_command(Action("to_first_bug"));
    EXPECT_EQ(hole->image_position(), Point(2, 2)) << "no pests: the hole stays";
    EXPECT_EQ(anchor_centre(balloon), balloon_start);
    EXPECT_FALSE(balloon.placeholders());

    // The bug's position is in fractions and is rounded, not cut: (100.4, 50.6) becomes (100, 51).
    // Cutting would give 50 for y and put both expectations off by one.
    farm().mutable_bugs().push_back(
        boost::make_shared<sun_vale::Bug>("ant", sun_vale::Bug::PointF(100.4f, 50.6f), &farm()));
    hole->on_command(Action("to_first_bug"));
    balloon.on_command(Action("to_first_bug"));
    // Half the hole's size is taken off the target: (100 - 1, 51 - 1) = (99, 50).
    EXPECT_EQ(hole->image_position(), Point(99, 50)) << "the 2 x 2 hole centred on (100, 51)";
    // The overlay has to be built again after a move; checking the position alone would not notice
    // a hole still cut at its old place. The cast only serves the helper's parameter, and nothing
    // is written.
    EXPECT_EQ(tutorial_alpha_at(const_cast<Brio::MemoryImage&>(hole->overlay()), 99, 50), 0u) << "cut again there";
    EXPECT_EQ(anchor_centre(balloon), Point(100, 51));
    ASSERT_TRUE(balloon.placeholders());
    // The name is looked up in the skin by the bug's kind, "ant", and stored under the placeholder
    // with its percent signs.
    EXPECT_EQ(balloon.placeholders()->at(u"%bug_name%"), u"Ant");

    // The point is stored under the same tutorial path the hole was made with; that path is how
    // the command finds it. (30, 40) less half the hole is (29, 39).
    game_->tutorial_manager().set_tutorial_position("root/tutorials/first", Point(30, 40));
    hole->on_command(Action("to_tutor_pos"));
    EXPECT_EQ(hole->image_position(), Point(29, 39));
    // Two targets with nothing to point at and one name that is no target: each must leave the
    // hole where the tutor's point put it.
    for (const char* nothing : {"to_global_shop", "to_first_dieing_vegetation", "wave"}) {
        hole->on_command(Action(nothing));
        EXPECT_EQ(hole->image_position(), Point(29, 39)) << nothing;
    }
}

TEST_F(TutorialSpotsTest, ThePrizeTheDroppedItemTheHelperAndTheDyingPlantAreFoundWhereTheyAre) {
    give_hole();
    hole_document("0; 0", "400; 300");
    quill::kestrel::skin()->set_string_value("root/item_names/@rose", u"Rose");
    const auto hole = make_hole();
    const std::string balloon_node = "root/tutorials/first/page_1/sv_tutorial_baloon";
    set(balloon_node, "dimensions", "10; 10");
    sun_vale::SVDialogPageTutorialBaloonSpot balloon(nullptr, &owner_, balloon_node, kTutorialSpotsManager, false,
                                                     game_.get(), "root/tutorials/first");
    const char* targets[] = {"to_first_prize", "to_first_dropped_bug_item", "to_helper", "to_first_dieing_vegetation"};
    // All four targets are tried on an empty farm first, so the later moves can come only from the
    // objects added in between.
    for (const char* target : targets) {
        hole->on_command(Action(target));
        balloon.on_command(Action(target));
    }
    EXPECT_EQ(hole->image_position(), Point(2, 2)) << "none of them is there yet";

    auto prize = boost::make_shared<sun_vale::DroppedItem>();
    prize->set_field_position({300, 200});
    // The map holds a single prize, so the "first" one is clear whatever its key; the same goes
    // for the dropped item below.
    farm().mutable_prizes()[5] = prize;
    auto drop = boost::make_shared<sun_vale::DroppedBugItem>();
    drop->set_field_position({320, 220});
    farm().mutable_dropped_items()[6] = drop;
    auto helper = boost::make_shared<sun_vale::Helper>();
    // Fractions again, rounded to (340, 241) in the table below.
    helper->position() = {340.4f, 240.6f};
    game_->set_helper(helper);
    const auto plant = boost::make_shared<sun_vale::Vegetation>("rose", kLocation);
    const boost::shared_ptr<sun_vale::Ridge>& ridge = farm().ridges().front();
    // The plant has to stand on a ridge, because the target is the ridge's centre and not a
    // position of the plant.
    ridge->set_vegetation(plant);
    plant->restart_thirst();
    // Makes sure that the update below passes more than one second; a shorter thirst would make
    // the dying check mean little.
    ASSERT_GT(plant->thirst_total(), 2.0f);
    // Leaves one second of the thirst: with a total of 10, say, 9 pass. The plant is then dying
    // but not yet dead, which is the state the command looks for.
    plant->update(plant->thirst_total() - 1.0f);
    ASSERT_TRUE(plant->is_dying());

    // The plant comes last on purpose of the check after the loop: the placeholders read there are
    // those left by the last command.
    const struct {
        const char* target;
        Point at;
    } cases[] = {{"to_first_prize", {300, 200}},
                 {"to_first_dropped_bug_item", {320, 220}},
                 {"to_helper", {340, 241}},
                 {"to_first_dieing_vegetation", ridge->center_position()}};
    for (const auto& c : cases) {
        hole->on_command(Action(c.target));
        balloon.on_command(Action(c.target));
        // The hole is placed by its top left corner, one pixel up and left of the target for a 2 x
        // 2 picture, while the balloon's anchor is centred on the target itself.
        EXPECT_EQ(hole->image_position(), Point(c.at.x - 1, c.at.y - 1)) << c.target;
        EXPECT_EQ(anchor_centre(balloon), c.at) << c.target;
    }
    ASSERT_TRUE(balloon.placeholders());
    // The kind "rose" is looked up among the item names of the skin, in the way the bug's kind was
    // among the bug names.
    EXPECT_EQ(balloon.placeholders()->at(u"%veg_name%"), u"Rose") << "the dying plant is named";
}

TEST_F(TutorialSpotsTest, ACompleteSpotWithoutDimensionsCoversTheViewAndNeverHoldsInput) {
    const std::string node = "root/tutorials/first/page_1/sv_compleate_tutorial";
    sun_vale::SVCompleateTutorialSpot spot(&owner_, node, kTutorialSpotsManager, game_.get(), "root/tutorials/first");
    // The node sets no dimensions, so the size falls back to the whole view of 1024 x 768.
    EXPECT_EQ(spot.editing_spot().dimensions().width, 1024);
    EXPECT_EQ(spot.editing_spot().dimensions().height, 768);
    // The point lies inside that area and is still not contained, so the spot covers the view
    // without claiming it.
    EXPECT_FALSE(spot.contains(Point(5, 5)));
    // False means the press was not taken. Returning true here would block the very action the
    // tutorial waits for.
    EXPECT_FALSE(spot.on_select_press(Point(1000, 700))) << "the press goes on to the game";
}

TEST_F(TutorialSpotsTest, TheFactoryMakesTheTutorialKindsAndFindsTheirTutorial) {
    sun_vale::SVTutorialSpotFactory factory(game_.get());
    // The path is cut after the tutorial's name, so a spot on any page finds the tutorial it
    // belongs to from its own node path.
    EXPECT_EQ(sun_vale::SVTutorialSpotFactory::tutorial_path_of("root/tutorials/first/page_1/hole"),
              "root/tutorials/first");
    // The commands of a kind come as one string, so the test searches it; a kind this factory does
    // not know gives an empty one.
    EXPECT_NE(factory.command_kinds("sv_tutorial_baloon").find("to_first_bug"), std::string::npos);
    EXPECT_EQ(factory.command_kinds("person"), "");
    for (const char* kind : {"sv_fill_rect", "sv_fill_rect_whiths_hole", "sv_compleate_tutorial"})
        EXPECT_TRUE(factory.create_spot(kind, std::string("root/tutorials/first/page_1/") + kind, kTutorialSpotsManager,
                                        &owner_, nullptr, false))
            << kind;
    // A kind that is not the factory's own gives null instead of some default spot, so a caller
    // must check the result.
    EXPECT_FALSE(factory.create_spot("string_button", "root/tutorials/first/page_1/b", kTutorialSpotsManager, &owner_,
                                     nullptr, false));
}

}  // namespace
