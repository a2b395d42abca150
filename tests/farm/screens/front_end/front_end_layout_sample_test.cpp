// Where the sample content puts the front end's texts and pictures: every window title (the farm's
// modal windows' too) and the how-to-play pages' texts have a font, a colour and a width to wrap
// in; the pictures drawn from a control's corner lie below and right of it (a quad rises from its
// y); each difficulty's sentence stands under its button; and every championship of the
// catalogue has its caption, its document and the lock its button wears while closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "../../app/sample_data_test.h"
#include "farm/base/game_paths.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/xml/document.h"
#include "platform/text/conversion.h"
#include "support/scratch_folder.h"

namespace {

using quill::kestrel::KestrelPropertyHolder;

class FrontEndLayoutSample : public farm_test::SampleSkinTest {
protected:
    // The box the animation covers at its start, in the pixels of the control that draws it.
    static quill::kestrel::a3d::FrameBox box_of(const std::string& path) {
        const boost::shared_ptr<quill::kestrel::a3d::Animation> animation =
            quill::kestrel::a3d::load_animation(path, 0);
        EXPECT_TRUE(animation) << path;
        return animation ? animation->dimensions(0) : quill::kestrel::a3d::FrameBox{};
    }
};

TEST_F(FrontEndLayoutSample, WindowTitlesAreCentredInTheirStripsInAFontAndColour) {
    struct Title {
        const char* node;
        const char* manager;
    };
    const char* lang = quill::kestrel::kLangPropertyManagerId;
    for (const Title& title : {
             Title{"root/new_user/title_text", lang},
             Title{"root/select_user/title_text", lang},
             Title{"root/options/title_text", lang},
             Title{"root/highscores/title_text", lang},
             Title{"root/screens/how_to_play_screen/title_text", lang},
             Title{"root/screens/select_difficult_screen/title_text", lang},
             Title{"root/load_game/title_image/title_text", lang},
             Title{"root/save_game/title_image/title_text", lang},
             Title{"root/game_menu/title_text", lang},
             Title{"root/screens/champing_screen/title_text", lang},
             // The farm's modal windows stand their titles on the same strip.
             Title{"root/vegetaion_buy_screen/header_text", lang},
             Title{"root/controls/buy_water/header_text", lang},
             Title{"root/screens/global_shop_screen/title_text", lang},
             Title{"root/screens/global_shop_buy_item_screen/title_text", lang},
             Title{"root/sell_vegetation_screen/title_text", lang},
             Title{"root/quest_screen/title_text", lang},
             Title{"root/perks_screen/title_text", lang},
             Title{"root/skill_up_screen/title_text", lang},
             Title{"root/level_up/title_text", lang},
             Title{"root/trophy_screen/title_text", lang},
             Title{"root/screens/result_screen/title_text", lang},
         }) {
        KestrelPropertyHolder holder(title.node, title.manager);
        EXPECT_EQ(holder.get_string("font", ""), "main_font") << title.node;
        const Brio::Color unset(1, 2, 3, 4);
        EXPECT_FALSE(holder.get_color("color", unset) == unset) << title.node;
        // As wide as the 300-pixel title strip, so the text is centred on it.
        EXPECT_EQ(holder.get_dimensions("dimensions", {50, 50}).width, 300) << title.node;
        EXPECT_EQ(holder.get_string("rect_alignment_hor", "left"), "center") << title.node;
    }
}

// A table's title stands on the windows' parchment (the frame's light middle): its colour must
// read there, as the contrast rule for text asks (4.5 to 1).
TEST_F(FrontEndLayoutSample, TheTablesTitleReadsOnParchment) {
    KestrelPropertyHolder style("root/common/text_styles/title", quill::kestrel::kLangPropertyManagerId);
    const Brio::Color colour = style.get_color("color", Brio::Color(255, 255, 255, 255));
    auto luminance = [](int r, int g, int b) {
        auto lin = [](int c) {
            const double v = c / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    const double text = luminance(colour.mRed, colour.mGreen, colour.mBlue);
    const double parchment = luminance(0xF2, 0xE3, 0xC6);
    EXPECT_GE((std::max(text, parchment) + 0.05) / (std::min(text, parchment) + 0.05), 4.5);
}

TEST_F(FrontEndLayoutSample, HowToPlayTextsWrapInTheWidthOfTheirSpots) {
    KestrelPropertyHolder control("root/screens/how_to_play_screen/how_to_play_control", "how_to_play");
    const int pages = control.get_int("pages_count", 0);
    ASSERT_GT(pages, 0);
    int texts = 0;
    for (int page = 1; page <= pages; ++page) {
        const std::string page_path = control.name() + "/pages/page_" + std::to_string(page);
        KestrelPropertyHolder page_holder(page_path, "how_to_play");
        std::string spots = page_holder.get_string("spots", "");
        for (std::size_t start = 0; start < spots.size();) {
            std::size_t end = spots.find(';', start);
            if (end == std::string::npos) end = spots.size();
            std::string name = spots.substr(start, end - start);
            name.erase(0, name.find_first_not_of(' '));
            start = end + 1;
            if (name.rfind("text", 0) != 0) continue;
            ++texts;
            KestrelPropertyHolder spot(page_path + "/" + name, "how_to_play");
            const int width = spot.get_dimensions("dimensions", {50, 50}).width;
            // Without a width of its own a mark-up text wraps at 50 pixels, a word or two a line.
            EXPECT_EQ(spot.get_int("max_width", 0), width) << spot.name();
            EXPECT_GE(width, 400) << spot.name();
            EXPECT_EQ(spot.get_string("font", ""), "main_font") << spot.name();
            EXPECT_FALSE(quill::kestrel::skin()->string_value(spot.get_string("text_key", "")).empty()) << spot.name();
        }
    }
    // Two on each page, and the pests page a third on the king ant.
    EXPECT_EQ(texts, 17);
    KestrelPropertyHolder label("root/screens/how_to_play_screen/pages_desc", quill::kestrel::kLangPropertyManagerId);
    EXPECT_EQ(label.get_string("h_align", "left"), "center");
}

TEST_F(FrontEndLayoutSample, PicturesDrawnFromAControlsCornerLieBelowIt) {
    // The main menu's meadow runs along the foot of the screen under its sun.
    const quill::kestrel::a3d::FrameBox menu = box_of("data/main_menu/a3d_mainmenu/main_menu.a3d");
    EXPECT_GE(menu.top, -1.0f);
    EXPECT_GE(menu.bottom, 767.0f);
    EXPECT_LE(menu.bottom, 769.0f);
    EXPECT_LE(menu.left, 0.0f);
    EXPECT_GE(menu.right, 1023.0f);
    // The first town's square fills the screen, its hedge runs along the foot of it.
    const quill::kestrel::a3d::FrameBox town = box_of("data/game/towns/a3d/location_1/location_1.a3d");
    EXPECT_LE(town.left, 0.0f);
    EXPECT_GE(town.right, 1023.0f);
    EXPECT_LE(town.top, 1.0f);
    EXPECT_GE(town.bottom, 767.0f);
    const quill::kestrel::a3d::FrameBox hedge = box_of("data/game/towns/a3d/location_1/location_1_foreground.a3d");
    EXPECT_GE(hedge.top, 600.0f);
    EXPECT_LE(hedge.bottom, 769.0f);
    // The fly-catcher's ridge, progress bar and flower hang below their places.
    for (const char* path :
         {"data/mini_games/flycatcherminigame/ridge.a3d", "data/mini_games/flycatcherminigame/progress.a3d",
          "data/mini_games/flycatcherminigame/flower.a3d"}) {
        const quill::kestrel::a3d::FrameBox box = box_of(path);
        EXPECT_GE(box.top, -1.0f) << path;
        EXPECT_GT(box.bottom, 1.0f) << path;
    }
}

// Under each difficulty's button a sentence says what it means: inside the window, below its
// button and across its middle, beside the other one.
TEST_F(FrontEndLayoutSample, EachDifficultyIsExplainedUnderItsButton) {
    const std::string screen = "root/screens/select_difficult_screen";
    const auto box = [](const std::string& node, const char* manager) {
        KestrelPropertyHolder holder(node, manager);
        const auto at = holder.get_point("position", {-1000, -1000});
        const auto size = holder.get_dimensions("dimensions", {0, 0});
        return std::array<int, 4>{at.x, at.y, at.x + size.width, at.y + size.height};
    };
    const char* common = quill::kestrel::kCommonPropertyManagerId;
    const char* lang = quill::kestrel::kLangPropertyManagerId;
    const auto window = box(screen + "/sv_screen_tooltip_control", common);
    std::array<int, 4> previous{};
    for (const char* pace : {"casual", "hardcore"}) {
        const auto button = box(screen + "/" + pace, common);
        const auto text = box(screen + "/" + pace + "_text", lang);
        EXPECT_FALSE(
            quill::kestrel::skin()->string_value(std::string("root/button/difficult/@") + pace + "_desc").empty())
            << pace;
        EXPECT_EQ(KestrelPropertyHolder(screen + "/" + pace + "_text", lang).get_string("font", ""), "main_font");
        EXPECT_GE(text[0], 0) << pace;
        EXPECT_LE(text[2], window[2] - window[0]) << pace;
        EXPECT_LE(text[3], window[3] - window[1]) << pace;
        EXPECT_GE(text[1], button[3]) << pace;
        EXPECT_LT(text[0], (button[0] + button[2]) / 2) << pace;
        EXPECT_GT(text[2], (button[0] + button[2]) / 2) << pace;
        EXPECT_GE(text[0], previous[2]) << pace << " overlaps the text before it";
        previous = text;
    }
}

TEST_F(FrontEndLayoutSample, EveryChampionshipHasItsCaptionDocumentAndLock) {
    const quill::kestrel::xml::Document catalogue(sun_vale::champings_document_path());
    int count = 0;
    for (const quill::kestrel::xml::NodePtr& root : catalogue.roots) {
        if (!root || root->name != "root") continue;
        for (const quill::kestrel::xml::NodePtr& list : root->children) {
            if (!list || list->name != "champings") continue;
            for (const quill::kestrel::xml::NodePtr& entry : list->children) {
                if (!entry) continue;
                const quill::kestrel::xml::Attribute* name_attribute = entry->attribute("champing_name");
                ASSERT_TRUE(name_attribute);
                const std::string name = platform::text::wide_to_narrow(name_attribute->second);
                ++count;
                EXPECT_FALSE(quill::kestrel::skin()->string_value("root/champings/" + name + "/@name").empty()) << name;
                quill::kestrel::PropertyManagers* managers = quill::kestrel::property_managers();
                if (!managers->find_manager(name)) managers->create_manager(name, "xml/champings/" + name + ".xml");
                KestrelPropertyHolder settings("root/champings/" + name, name);
                EXPECT_FALSE(settings.get_string("auto_start_location", "").empty()) << name;
            }
        }
    }
    EXPECT_GE(count, 2);
    Brio::ImageHost host;
    std::unique_ptr<Brio::MemoryImage> lock(host.ImageFromFile("data/interface/lock.png", true));
    EXPECT_TRUE(lock && lock->GetWidth() > 0);
}

}  // namespace
