// What the sample content shows around the farm day: every string button wears a picture of its
// own size, the town's button to the farm has a face, the day timer a track under its strip and the
// bouquet shop's purse its own plate.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "../app/sample_data_test.h"
#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/font.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/xml/document.h"
#include "platform/text/conversion.h"

namespace {

using quill::kestrel::KestrelPropertyHolder;
namespace xml = quill::kestrel::xml;

class FarmDayLayoutSample : public farm_test::SampleDataTest {
protected:
    // The picture's width, 0 when it does not load.
    int picture_width(const std::string& name) { return picture_size(name).first; }

    // The picture's width and height, 0 by 0 when it does not load.
    std::pair<int, int> picture_size(const std::string& name) {
        std::unique_ptr<Brio::MemoryImage> image(host_.ImageFromFile(name + ".png", true));
        return image ? std::make_pair(int(image->GetWidth()), int(image->GetHeight())) : std::make_pair(0, 0);
    }

    Brio::ImageHost host_;
};

std::string attribute_string(const xml::Node& node, const char* name) {
    const xml::Attribute* attribute = node.attribute(name);
    return attribute ? platform::text::wide_to_narrow(xml::attribute_text(*attribute)) : std::string();
}

// A string button's node: its size, and a "back" child naming the pictures of its states. A
// picture of another size is stretched or cut, and the centred caption no longer sits on its face.
TEST_F(FarmDayLayoutSample, StringButtonsWearPicturesOfTheirOwnSize) {
    int buttons = 0;
    std::set<std::pair<int, int>> sizes;
    std::function<void(const xml::NodePtr&, const std::string&)> walk = [&](const xml::NodePtr& node,
                                                                            const std::string& path) {
        if (!node) return;
        const std::string here = path + "/" + node->name;
        int width = 0, height = 0;
        if (std::sscanf(attribute_string(*node, "dimensions").c_str(), "%d; %d", &width, &height) == 2) {
            for (const xml::NodePtr& child : node->children) {
                // The farm's faces; the adventure's own buttons draw theirs from their resource group.
                if (!child || child->name != "back" ||
                    attribute_string(*child, "normal_image").rfind("data/interface/buttons/", 0) != 0)
                    continue;
                ++buttons;
                sizes.insert({width, height});
                for (const char* state : {"normal_image", "active_image", "selected_image", "disabled_image"}) {
                    const std::string picture = attribute_string(*child, state);
                    EXPECT_EQ(picture_size(picture), std::make_pair(width, height))
                        << here << " " << state << " " << picture;
                }
            }
        }
        for (const xml::NodePtr& child : node->children) walk(child, here);
    };
    for (const char* document : {"xml/properties.xml", "xml/properties_en.xml"}) {
        const xml::Document layout(document);
        ASSERT_FALSE(layout.roots.empty()) << document;
        for (const xml::NodePtr& root : layout.roots) walk(root, document);
    }
    EXPECT_GE(buttons, 60);
    // The message boxes, the difficulty, the profiles, the saved games, the game menu, the farm
    // shop's ridge buttons and the main menu's version line, beside the common 120 and 140 by 32.
    const std::pair<int, int> expected[] = {{160, 32}, {150, 32}, {130, 32}, {110, 32}, {160, 36},
                                            {100, 28}, {120, 24}, {120, 32}, {140, 32}};
    for (const std::pair<int, int>& size : expected)
        EXPECT_EQ(sizes.count(size), 1u) << size.first << " by " << size.second;
}

TEST_F(FarmDayLayoutSample, TheTownsButtonToTheFarmHasAFaceAsWideAsItself) {
    const std::string path = "root/town_screen/shop_screen_farm";
    KestrelPropertyHolder button(path, quill::kestrel::kCommonPropertyManagerId);
    ASSERT_EQ(button.get_string("spots", ""), "image");
    KestrelPropertyHolder face(path + "/spots/image", quill::kestrel::kCommonPropertyManagerId);
    const int width = button.get_dimensions("dimensions", {}).width;
    for (const char* state : {"normal_image", "active_image", "selected_image", "disabled_image"})
        EXPECT_EQ(picture_width(face.get_string(state, "")), width) << state;
    // Drawn under the caption.
    KestrelPropertyHolder caption(path + "/text", quill::kestrel::kLangPropertyManagerId);
    EXPECT_GT(caption.get_int("deep_level", 0), face.get_int("deep_level", 0));
}

// The quest panels of the field and the town read their place from the common document: without
// it their cards came up in the screen's top-left corner, under the head-up display.
TEST_F(FarmDayLayoutSample, TheQuestPanelsStandAtTheRightEdge) {
    for (const char* path : {"root/game_screen/game_quest_panel_control", "root/town_screen/quest_panel_control"}) {
        KestrelPropertyHolder panel(path, quill::kestrel::kCommonPropertyManagerId);
        const auto place = panel.get_point("position", {});
        const auto size = panel.get_dimensions("dimensions", {});
        EXPECT_GE(place.x, 512) << path;
        EXPECT_GT(place.y, 0) << path;
        EXPECT_LE(place.x + size.width, 1024) << path;
        EXPECT_GT(size.width, 0) << path;
    }
}

TEST_F(FarmDayLayoutSample, TheDayTimerShowsItsTrackWhenTheDayStarts) {
    const boost::shared_ptr<quill::kestrel::a3d::Animation> timer =
        quill::kestrel::a3d::load_animation("data/game/whether_time_ctrl/a3dtimer/timer.a3d", 0);
    ASSERT_TRUE(timer);
    // At the first frame the strip is empty: what shows is the track over the control's place.
    const quill::kestrel::a3d::FrameBox box = timer->dimensions(0);
    const auto place =
        KestrelPropertyHolder("root/game_screen/item_stat/time_control", quill::kestrel::kLangPropertyManagerId)
            .get_dimensions("dimensions", {});
    EXPECT_NEAR(box.left, 0.0f, 0.5f);
    EXPECT_NEAR(box.top, 0.0f, 0.5f);
    EXPECT_NEAR(box.right - box.left, float(place.width), 0.5f);
    EXPECT_NEAR(box.bottom - box.top, float(place.height), 0.5f);
}

TEST_F(FarmDayLayoutSample, TheBouquetShopsPurseHasItsOwnPlate) {
    KestrelPropertyHolder purse("root/bouquets_screen/money_holder", quill::kestrel::kLangPropertyManagerId);
    std::unique_ptr<Brio::MemoryImage> plate(
        host_.ImageFromFile("data/interface/bouquet_screen/money_holder.png", true));
    ASSERT_TRUE(plate);
    const auto size = purse.get_dimensions("dimensions", {});
    EXPECT_EQ(plate->GetWidth(), size.width);
    EXPECT_EQ(plate->GetHeight(), size.height);
}

// A quest card keeps its title on one line and widens to it; the panel cuts off what passes its
// place, so every task title of the sample, in its card's font and between its card's margins,
// fits the place of each panel that shows it (the town's and the bouquet shop's; none stands over
// the field).
TEST_F(FarmDayLayoutSample, EveryTaskTitleFitsTheQuestPanels) {
    std::vector<std::string> titles;
    std::function<void(const xml::NodePtr&)> walk = [&](const xml::NodePtr& node) {
        if (!node) return;
        if (node->name == "tasks" && node->attribute("title")) titles.push_back(attribute_string(*node, "title"));
        for (const xml::NodePtr& child : node->children) walk(child);
    };
    const xml::Document strings("xml/en/en.xml");
    for (const xml::NodePtr& root : strings.roots) walk(root);
    ASSERT_GE(titles.size(), 3u);
    struct Panel {
        const char* place;  // the panel's place, in the common document
        const char* card;   // its card's look, in the language document
    };
    for (const Panel& panel :
         {Panel{"root/town_screen/quest_panel_control", "root/town_screen/quest_panel_control/quest_control"},
          Panel{"root/bouquets_screen/quest_panel_control_holder",
                "root/bouquets_screen/quest_panel_control_holder/quest_panel_control/"
                "quest_control"}}) {
        const std::string document = std::string(panel.place).rfind("root/bouquets_screen", 0) == 0
                                         ? quill::kestrel::kLangPropertyManagerId
                                         : quill::kestrel::kCommonPropertyManagerId;
        const int width = KestrelPropertyHolder(panel.place, document).get_dimensions("dimensions", {}).width;
        KestrelPropertyHolder card(panel.card, quill::kestrel::kLangPropertyManagerId);
        const int margin = card.get_point("position", {}).x;
        const sun_vale::FontHandle font =
            sun_vale::SVResourceManager::instance().get_font(card.get_string("title_font", ""));
        ASSERT_TRUE(font) << panel.card;
        for (const std::string& title : titles) {
            const std::u16string text(title.begin(), title.end());
            EXPECT_LE(font->StringWidth(text) + 2 * margin, width) << panel.place << ": \"" << title << "\"";
        }
    }
}

}  // namespace
