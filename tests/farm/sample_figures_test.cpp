// The sample content's figures read as what they are: the people, the pests, the cursor's leaf,
// the drawn pointers, the pictures that turn on the loading screens and the golden can are drawn
// shapes with their surroundings clear and several colours inside a dark rim, not flat blocks or
// checkered bars; and the main menu's scene carries the game's name.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"

namespace {

class SampleFigures : public ::testing::Test {
protected:
    // Relative to the data folder the game runs in.
    static std::string data(const std::string& path) { return std::string(SUNVALE_TEST_DATA) + "/../../data/" + path; }

    struct Look {
        bool corners_clear = false;  // the figure stands free: nothing in the four corners
        int colours = 0;             // opaque colours inside, told apart at 4 bits a channel
        bool dark_rim = false;       // some opaque pixel next to the clear ground is dark
    };

    Look look_of(const std::string& path, bool tip_at_corner = false) {
        std::unique_ptr<Brio::MemoryImage> image(host_.ImageFromFile(data(path), true));
        Look look;
        if (!image || image->GetWidth() < 4) {
            ADD_FAILURE() << path << " cannot be read";
            return look;
        }
        const int w = image->GetWidth(), h = image->GetHeight();
        const std::uint32_t* bits = image->GetBits();
        auto alpha = [&](int x, int y) { return bits[y * w + x] >> 24; };
        // The leaf's tip is the cursor's point, in the top-left corner: the other three count.
        look.corners_clear = (tip_at_corner || alpha(0, 0) == 0) && alpha(w - 1, 0) == 0 && alpha(0, h - 1) == 0 &&
                             alpha(w - 1, h - 1) == 0;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = bits[y * w + x];
                if ((p >> 24) >= 250) colours.insert(p & 0x00F0F0F0u);
                if ((p >> 24) < 128) continue;
                // The soft edge: a mostly opaque pixel beside a mostly clear one.
                auto clear = [&](int cx, int cy) {
                    return cx >= 0 && cy >= 0 && cx < w && cy < h && alpha(cx, cy) < 64;
                };
                const bool by_ground = clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1);
                const int luma = int(((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
                if (by_ground && luma < 100) look.dark_rim = true;
            }
        }
        look.colours = int(colours.size());
        return look;
    }

    void expect_figure(const std::string& path, int least_colours = 4, bool outlined = true,
                       bool tip_at_corner = false) {
        const Look look = look_of(path, tip_at_corner);
        EXPECT_TRUE(look.corners_clear) << path << ": a block fills its picture";
        EXPECT_GE(look.colours, least_colours) << path << ": flat";
        if (outlined) {
            EXPECT_TRUE(look.dark_rim) << path << ": no outline against the ground";
        }
    }

    Brio::ImageHost host_;
};

TEST_F(SampleFigures, PeopleArePeople) {
    const std::string quests = "data/game/towns/quests/";
    for (const char* who : {"main_farmer", "baker", "apothecary"}) {
        expect_figure(quests + "small_talkers/location_1/" + who + ".png");
        expect_figure(quests + "miniimages/" + who + ".png");
        expect_figure(quests + "quest_a3d_talker/" + who + "_body.png");
    }
    for (const char* face : {"mayor_face", "mayor_face_talk", "mayor_face_happy"})
        expect_figure(quests + "quest_a3d_talker/" + face + ".png");
}

TEST_F(SampleFigures, PestsAreBugsTheCursorALeafAndTheGoldenCanACan) {
    for (const char* pest : {"bugs/ant/ant_body.png", "bugs/beetle/move_right.png", "bugs/beetle/hit_up.png",
                             "bugs/king/king_body.png", "bugs/gnat/gnat_move_right.png", "bugs/moth/moth_move_up.png",
                             "bugs/ladybird/ladybird_move_down.png", "bugs/helper/helper_move.png"})
        expect_figure(std::string("data/") + pest);
    expect_figure("data/cursors_a3d/cursor_leaf.png", 4, true, true);
    expect_figure("data/global_shop_items/golden_can.png");
    expect_figure("data/global_shop_items/swift_wings.png", 3);
}

// The watering can over a thirsty plant or helper, the leaf's badges, the manor's hands, arrows
// and tools, and what turns while a screen loads (their points may touch the top-left corner).
TEST_F(SampleFigures, ThePointersAndTheLoadingScreensTurningPicturesAreDrawnFigures) {
    for (const char* pointer : {"pour", "helper_pour", "upgrade", "skip_dialog_page", "buy", "talk", "enciting", "take",
                                "use", "kirka", "cursor_water_from_well", "exit", "exit_right_top"})
        expect_figure(std::string("data/cursors/") + pointer + ".png", 4, true, true);
    for (const char* turning : {"data/load_a3d/leaf_0.png", "data/load_a3d/dot.png", "data/change_loading_a3d/can.png",
                                "data/mini_games_a3d/hidden_object_1/glass.png"})
        expect_figure(turning, 4, true, true);
}

TEST_F(SampleFigures, TheMainMenuShowsTheGamesName) {
    const boost::shared_ptr<quill::kestrel::a3d::Animation> menu =
        quill::kestrel::a3d::load_animation(data("data/main_menu/a3d_mainmenu/main_menu.a3d"), 0);
    ASSERT_TRUE(menu);
    // The name is the menu's logotype picture, over the scene; the scene draws no second one.
    for (const auto& object : menu->objects()) EXPECT_NE(object->name(), "title");
    const Look title = look_of("data/main_menu/title.png");
    EXPECT_TRUE(title.corners_clear);
    EXPECT_TRUE(title.dark_rim) << "painted letters with a rim";
    // The sun is round and the cloud a cloud, not a square and a box (both without a dark rim).
    expect_figure("data/main_menu/a3d_mainmenu/sun.png", 4, false);
    expect_figure("data/main_menu/a3d_mainmenu/cloud.png", 2, false);
}

}  // namespace
