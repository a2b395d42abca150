// The sample dialog in data/: three pages built from the documents, their spots drawing the
// sample texts, picture and balloon frame, and the dimming spot carried to the last page.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/dialogs/dialog_page.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/dialogs/dialog_page_image_spot.h"
#include "game_base/dialogs/dialog_page_question_spot.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "game_base/dialogs/dialog_page_text_spot.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/sample_data_scope.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"

namespace quill::kestrel_game::gui {
namespace {

// The dialog's pictures and fonts from the sample resource set.
class SampleDialogResources : public DialogResources {
public:
    // Both loaders are built from the same set, and the getters below only forward a name to one
    // of them, ignoring their bool argument.
    explicit SampleDialogResources(const boost::shared_ptr<GameResources>& set)
        : images_(make_image_loader(set)), fonts_(make_font_loader(set)) {}
    boost::shared_ptr<Brio::Image> get_image(const std::string& name, bool) override {
        return images_->load_image(name);
    }
    // Hands back an empty pointer for every name, so a caller gets no animation here rather than
    // an error.
    boost::shared_ptr<kestrel::a3d::Animation> get_animation(const std::string&, bool) override { return {}; }
    boost::shared_ptr<Brio::Font> get_font(const std::string& name, bool) override { return fonts_->load_font(name); }
    void release_resource(const std::string&, bool) override {}

private:
    boost::shared_ptr<BaseImageLoader> images_;
    boost::shared_ptr<BaseFontLoader> fonts_;
};

// Looks at the top byte of each pixel, the alpha, and stops at the first that isn't zero. Opaque
// black therefore counts as drawn, while a coloured pixel with alpha 0 doesn't, and an image
// without pixels gives false.
bool drew_anything(Brio::MemoryImage& image) {
    const std::uint32_t* bits = image.GetBits();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        if (bits[i] >> 24) return true;
    return false;
}

TEST(SampleDialog, ThreePagesShowTheirSpotsAndCarryTheDimmingToTheEnd) {
    kestrel::SampleDataScope sample;
    ASSERT_TRUE(sample.entered());
    kestrel::property_managers()->create_manager(kestrel::kCommonPropertyManagerId, "xml/properties.xml");
    kestrel::property_managers()->create_manager(kestrel::kLangPropertyManagerId, "xml/properties_en.xml");
    Brio::ImageHost host;
    kestrel::ResourceManager resource_manager(&host);
    kestrel::create_skin(&resource_manager);
    {
        // This inner block makes the pages, the owner and the resources go away before
        // destroy_skin() is called at the end of the test.
        boost::shared_ptr<GameResources> set(new GameResources("data", "data_en", "fonts", "gui", "no_sounds"));
        set->build_lists();
        set->load_all();
        auto resources = boost::make_shared<SampleDialogResources>(set);
        // The pages receive this control's address, so it is declared before them and outlives
        // them.
        kestrel::Control owner;
        std::vector<std::string> played;
        // The player writes into the vector above by reference, which is why that vector is also
        // declared before the pages.
        const DialogPage::SoundPlayer player = [&played](const std::string& res_id, bool) {
            played.push_back(res_id);
            return 0;
        };
        // The pages are held by pointer, so erasing one from the vector moves only pointers. The
        // references to the second and third page stay valid after their neighbours are gone.
        std::vector<std::unique_ptr<DialogPage>> pages;
        for (int number = 1; number <= 3; ++number) {
            pages.push_back(std::make_unique<DialogPage>(
                &owner, resources, nullptr, nullptr, "root/dialogs/sample_dialog/page_" + std::to_string(number),
                kestrel::kCommonPropertyManagerId, logic::ActionListReader(), player, false));
        }

        DialogPage& first = *pages[0];
        ASSERT_EQ(first.spots().size(), 4u);
        // A hundred steps of 0.01 add up to about one second, enough to bring each spot to full
        // opacity. The page's sound must be played once over all these steps, not once per step.
        for (int step = 0; step < 100; ++step) first.update(0.01f);
        EXPECT_EQ(played, std::vector<std::string>{"data/sounds/dialog_page"});
        for (const auto& spot : first.spots()) EXPECT_EQ(spot.second->alpha(), 1.0f) << spot.first;
        auto* title = dynamic_cast<DialogPageTextSpot*>(first.spots().at("text").get());
        auto* badge = dynamic_cast<DialogPageImageSpot*>(first.spots().at("image").get());
        auto* baloon = dynamic_cast<DialogPageBaloonSpot*>(first.spots().at("baloon").get());
        // A cast gives null when a spot exists under the name but has another type, so this stops
        // the test before the pointers are used.
        ASSERT_TRUE(title && badge && baloon);
        Brio::MemoryImage screen;
        screen.Create(1024, 768);
        screen.Clear();
        Brio::Graphics g(&screen);
        first.draw(g);
        ASSERT_TRUE(title->image());
        EXPECT_TRUE(drew_anything(static_cast<Brio::MemoryImage&>(*title->image())));
        ASSERT_TRUE(badge->loaded_image());
        EXPECT_EQ(badge->draw_position(), DialogPageSpot::Point(500, 338));
        ASSERT_TRUE(baloon->rendered_image());
        EXPECT_EQ(baloon->position(), DialogPageSpot::Point(524, 362)) << "hanging from the badge's corner";
        EXPECT_GE(baloon->balloon_size().width, 160 + 22);
        // The point is 12 pixels right of and below the badge's draw position and 12 short of the
        // balloon's (524, 362), so the badge must be the spot found.
        EXPECT_EQ(first.spot_at(DialogPageSpot::Point(512, 350)), first.spots().at("image"));
        EXPECT_FALSE(first.is_finished());

        DialogPage& second = *pages[1];
        // The next page adopts from the old one first, then the old one ends its spots, and only
        // then is it erased, because both calls need it alive. The second page ends up with two
        // spots: its own question and the one carried over under a name prefixed with the old
        // page's number.
        second.adopt_spots(first, 1);
        first.end_spots(&second);
        pages.erase(pages.begin());
        ASSERT_EQ(second.spots().size(), 2u);
        // Keeps the pointer itself, so that the third page can later be shown to hold the very
        // same spot and not a rebuilt one.
        const auto dimming = second.spots().at("page_1_color");
        auto* question = dynamic_cast<DialogPageQuestionSpot*>(second.spots().at("question").get());
        ASSERT_TRUE(question);
        ASSERT_EQ(question->answers().size(), 2u);
        EXPECT_EQ(question->answers()[0]->text, u"Yes, gladly!");
        second.update(0.5f);
        second.draw(g);
        EXPECT_TRUE(question->rendered_image());
        EXPECT_GT(question->answer_rect(1).min_y, question->answer_rect(0).min_y);

        // The first page has left the vector, so index 1 now means page three.
        DialogPage& third = *pages[1];
        third.adopt_spots(second, 2);
        second.end_spots(&third);
        pages.erase(pages.begin());
        EXPECT_EQ(third.spots().at("page_1_color"), dimming);
        // Five steps of 0.5 reach 2.5 seconds, with the page unfinished and the carried spot still
        // fading. The sixth step reaches 3.0, where the page is finished and the opacity is
        // exactly 0.
        for (int step = 0; step < 5; ++step) third.update(0.5f);
        EXPECT_FALSE(third.is_finished());
        EXPECT_TRUE(dimming->is_fading()) << "its page-3 command ran";
        third.update(0.5f);
        EXPECT_TRUE(third.is_finished());
        EXPECT_EQ(dimming->alpha(), 0.0f);
    }
    kestrel::destroy_skin();
}

}  // namespace
}  // namespace quill::kestrel_game::gui
