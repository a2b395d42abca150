// The sample content's fly-catcher: data/xml/mini_games.xml with its ways, bug kinds, levels and
// animations builds a whole game from the files on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../app/sample_data_test.h"
#include "farm/app/installed_thread_resources.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/minigames/fly_catcher/fly_cathcer_mini_game_control.h"
#include "farm/minigames/fly_catcher/fly_cathcer_parts.h"
#include "farm/minigames/mini_game_callback.h"
#include "framework/graphics/font.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace farm_minigames_test {
namespace {

using FlyCathcerSample = farm_test::SampleDataTest;

TEST_F(FlyCathcerSample, BuildsTheWholeGameFromTheSampleFiles) {
    const farm_test::SynchronousRequests synchronous;
    for (const char* kind : {"gnat", "moth", "ladybird"}) {
        for (const char* suffix : sun_vale::FlyCathcerMiniGameControl::Bug::kSuffixes)
            EXPECT_TRUE(quill::kestrel::a3d::load_animation(std::string("data/bugs/") + kind + suffix + ".a3d", 0))
                << kind << suffix;
    }
    quill::kestrel::KestrelPropertyHolder holder("root/mini_games/flycathcer", "mini_games");
    EXPECT_FLOAT_EQ(holder.get_float("skip_time", 300), 30.0f);
    sun_vale::FlyCathcerMiniGameControl game("flycathcer");
    game.set_callback(sun_vale::make_mini_game_callback(nullptr, "flycathcer", &holder));
    EXPECT_EQ(game.ways().size(), 2u);
    EXPECT_EQ(game.bug_pool().size(), 8u);
    EXPECT_EQ(game.decorations().size(), 1u);
    EXPECT_EQ(game.want_control()->levels().size(), 2u);
    EXPECT_EQ(game.want_control()->total_names(), 5);
    ASSERT_TRUE(game.background());
    // The meadow covers the view (a quad rises from its y); so does the host's root, which
    // holds the skip button and clips what its children draw.
    const quill::kestrel::a3d::FrameBox meadow = game.background()->animation()->dimensions(0);
    EXPECT_LE(meadow.left, 0.0f);
    EXPECT_LE(meadow.top, 0.0f);
    EXPECT_GE(meadow.right, 1023.0f);
    EXPECT_GE(meadow.bottom, 767.0f);
    quill::kestrel::KestrelPropertyHolder root("root/mini_games/flycathcer", quill::kestrel::kLangPropertyManagerId);
    EXPECT_EQ(root.get_point("position", {-1, -1}), (quill::math::Point2<int>(0, 0)));
    EXPECT_EQ(root.get_dimensions("dimensions", {0, 0}), (quill::math::Dimensions2<int>(1024, 768)));
    ASSERT_TRUE(game.ridge()->ridge_render());
    EXPECT_TRUE(game.ridge()->plant());
    EXPECT_TRUE(game.ridge()->catch_render());
    EXPECT_GT(game.ridge()->dimensions().width, 0) << "the ridge takes its animation's size";
    EXPECT_TRUE(game.progress()->render());
    EXPECT_FALSE(game.want_control()->entries().empty()) << "the first wanted bug shows";
    EXPECT_EQ(game.eat_position(), (quill::math::Point2<int>(512, 479)));
    // A caught bug hangs in the jaws where it flew to: the catch animation's "node_01", placed as
    // the plant stands on the ridge's pivot, lies at the eat position.
    auto& ridge_animation = *game.ridge()->ridge_render()->animation();
    auto& plant_animation = *game.ridge()->plant()->animation();
    auto& catch_animation = *game.ridge()->catch_render()->animation();
    const auto ridge_pivot = ridge_animation.object_position("pivot_point", 0);
    const auto plant_pivot = plant_animation.object_position("pivot_point", 0);
    const auto node = catch_animation.object_position("node_01", 0);
    const float node_x = float(game.ridge()->position().x) + ridge_pivot.x - plant_pivot.x + node.x;
    const float node_y = float(game.ridge()->position().y) + ridge_pivot.y - plant_pivot.y + node.y;
    EXPECT_NEAR(node_x, float(game.eat_position().x), 12.0f);
    EXPECT_NEAR(node_y, float(game.eat_position().y), 12.0f);
    // The progress shows its empty trough before the first right bug, so the player sees there is
    // something to fill.
    const quill::kestrel::a3d::FrameBox progress = game.progress()->render()->animation()->dimensions(0);
    EXPECT_GE(progress.right - progress.left, 150.0f);
    for (int i = 0; i < 100; ++i) game.on_update(0.01f);
    EXPECT_FALSE(game.bugs().empty());
}

// What the player reads and watches lies on the screen: the hint's every line inside its card,
// the wanted bugs' row clear of the card and inside the screen, and the skip button's wait bar
// inside the screen's right edge.
TEST_F(FlyCathcerSample, ShowsItsHintWantedRowAndSkipWaitWhole) {
    const farm_test::SynchronousRequests synchronous;
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    Brio::ImageHost host;
    quill::kestrel::create_skin(nullptr);
    quill::kestrel::KestrelPropertyHolder holder("root/mini_games/flycathcer", "mini_games");
    sun_vale::FlyCathcerMiniGameControl game("flycathcer");
    game.set_callback(sun_vale::make_mini_game_callback(nullptr, "flycathcer", &holder));
    ASSERT_TRUE(game.info_image() && game.info_text());
    const auto card = game.info_image()->dimensions();
    const auto box = game.info_text()->dimensions();
    EXPECT_LE(game.info_text()->position().y + box.height, card.height);
    EXPECT_LE(game.info_text()->position().x + box.width, card.width);
    // The hint's words laid out in lines of its width and its font, as the text control does.
    quill::kestrel::KestrelPropertyHolder look("root/mini_games/flycathcer/info_text",
                                               quill::kestrel::kLangPropertyManagerId);
    const sun_vale::FontHandle font = sun_vale::SVResourceManager::instance().get_font(look.get_string("font", ""));
    ASSERT_TRUE(font);
    const std::u16string& hint = game.info_text()->text();
    ASSERT_FALSE(hint.empty());
    const int max_width = look.get_int("max_width", -1);
    int lines = 1;
    std::u16string line;
    for (std::size_t at = 0; at <= hint.size();) {
        const std::size_t space = std::min(hint.find(u' ', at), hint.size());
        const std::u16string word = hint.substr(at, space - at);
        const std::u16string longer = line.empty() ? word : line + u" " + word;
        if (!line.empty() && font->StringWidth(longer) > max_width) {
            ++lines;
            line = word;
        } else {
            line = longer;
        }
        at = space + 1;
    }
    EXPECT_LE(lines * font->GetHeight(), box.height) << lines << " lines: the last is cut";

    const sun_vale::FlyCathcerMiniGameControl::WantControl& want = *game.want_control();
    ASSERT_FALSE(want.entries().empty());
    auto& row = *want.entries().front().want->animation();
    const int card_bottom = game.info_image()->position().y + card.height;
    for (float t = 0.0f; t <= row.play_time(); t += 0.25f) {
        const quill::kestrel::a3d::FrameBox at = row.dimensions(t);
        EXPECT_GE(want.position().x + at.left, 0.0f) << t;
        EXPECT_LE(want.position().x + at.right, 1024.0f) << t;
        if (want.position().x + at.left < game.info_image()->position().x + card.width) {
            EXPECT_GE(want.position().y + at.top, float(card_bottom)) << t << ": over the hint";
        }
    }

    quill::kestrel::KestrelPropertyHolder skip("root/mini_games/flycathcer/skip_button", "mini_games");
    quill::kestrel::KestrelPropertyHolder wait("root/mini_games/flycathcer/skip_button/spots/progress", "mini_games");
    const auto bar = quill::kestrel::a3d::load_animation(wait.get_string("normal_image", ""), 0);
    ASSERT_TRUE(bar);
    const quill::kestrel::a3d::FrameBox full = bar->dimensions(bar->play_time());
    const int left = skip.get_point("position", {}).x + wait.get_point("normal_position", {}).x;
    EXPECT_LE(float(left) + full.right, 1024.0f) << "the wait bar runs off the screen";
    quill::kestrel::destroy_skin();
    quill::kestrel::set_skin_strings_file("");
}

}  // namespace
}  // namespace farm_minigames_test
