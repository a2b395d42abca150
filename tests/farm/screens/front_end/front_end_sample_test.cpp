// The front end's sample content: two loading tips with their texts, two logo pictures, the
// labels the screens show, and the menu's and the change loading screen's animations; the
// options' pictures and slider sound, the high-score pictures, the credits and the survey.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../app/sample_data_test.h"
#include "farm/screens/front_end/credits_screen.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/os/file_system.h"

namespace {

using FrontEndSampleContent = farm_test::SampleSkinTest;

// Loads the real sample content, so a failure here usually means a missing or renamed asset or key
// rather than broken code. The streamed key or path tells which one.
TEST_F(FrontEndSampleContent, HasTipsLogosLabelsAndAnimations) {
    quill::kestrel::Skin& skin = *quill::kestrel::skin();
    quill::kestrel::KestrelPropertyHolder loading("root/loading", quill::kestrel::kCommonPropertyManagerId);
    // The default of 0 differs from the expected count, so a missing property fails too. The two
    // tip keys below go with this count; a further tip needs both changed.
    EXPECT_EQ(loading.get_int("tips_count", 0), 2);
    for (const char* key :
         {"root/loading/tips/tips_1/@text", "root/loading/tips/tips_2/@text", "root/button/ok/@label",
          "root/button/yes/@label", "root/button/no/@label", "root/button/cancel/@label", "root/button/new_user/@label",
          "root/button/delete/@label", "root/button/game_adventure/@label", "root/button/menu_exit/@label",
          "root/main_change_user/@text", "root/delete_confirmation/@text", "root/headers/@enter_new_user_name",
          "root/titles/@select_user"})
        EXPECT_FALSE(skin.string_value(key).empty()) << key;
    Brio::ImageHost host;
    for (const char* node : {"root/logo/publisher_large", "root/logo/developer_large"}) {
        std::string path;
        // Stops the test when the node has no path, since loading with an empty one would only
        // hide the real cause.
        ASSERT_TRUE(skin.try_value(node, "path", path)) << node;
        // The test owns the decoded image and frees it at the end of each pass.
        std::unique_ptr<Brio::MemoryImage> image(host.ImageFromFile(path, true));
        EXPECT_TRUE(image && image->GetWidth() > 0) << path;
    }
    // A null animation is the failure; the contents and length of a loaded one are not looked at.
    for (const char* animation : {"data/main_menu/a3d_mainmenu/main_menu.a3d", "data/change_loading_a3d/loading.a3d",
                                  "data/load_a3d/load_progress.a3d"})
        EXPECT_TRUE(quill::kestrel::a3d::load_animation(animation, 0)) << animation;
}

TEST_F(FrontEndSampleContent, HasTheMenuDoorsPicturesSoundsLinesAndAnimations) {
    quill::kestrel::Skin& skin = *quill::kestrel::skin();
    const std::vector<std::u16string> lines = sun_vale::CreditsScreen::read_lines();
    // Gaps in the numbering are skipped and the end mark is not counted, so this is the number of
    // lines actually shown. It must be changed together with the sample credits.
    EXPECT_EQ(lines.size(), 5u) << "the lines before \"%end%\"";
    for (const char* key :
         {"root/credits/@back", "root/options/@title", "root/highscores/@title",
          "root/screens/titles/@highscores_adventure_casual", "root/screens/titles/@highscores_adventure_hardcore",
          "root/screens/highscores/@exit", "root/how_to_play/@title", "root/button/back/@label"})
        EXPECT_FALSE(skin.string_value(key).empty()) << key;
    // The skin's path has no extension. The sound and the music share that base name, so each
    // extension is added before looking for the file.
    const std::string slider = skin.path_value("root/sounds/slider");
    EXPECT_TRUE(platform::os::file_exists(slider + ".wav")) << slider;
    EXPECT_TRUE(platform::os::file_exists(slider + ".ogg")) << "the test music";
    // The language manager matters here: the credits tests set their pest under the same node and
    // manager, while the tips count above is read from the common one.
    quill::kestrel::KestrelPropertyHolder loading("root/loading", quill::kestrel::kLangPropertyManagerId);
    const std::string pest = loading.get_string("bugs", "");
    // The folder name comes from the property, so changing the pest in the content also requires a
    // walk under that name. Without one the credits lines would move with no pest beside them.
    EXPECT_TRUE(quill::kestrel::a3d::load_animation("data/bugs/" + pest + "/move_right.a3d", 0)) << pest;
    EXPECT_TRUE(quill::kestrel::a3d::load_animation("data/survey/survey.a3d", 0));
    Brio::ImageHost host;
    // A sample of the pictures, not a full list: medals 1 and 3 are loaded, for instance, but not
    // 2.
    for (const char* image :
         {"data/options/thumb.png", "data/options/sound_progress_bar.png", "data/options/normal-normal.png",
          "data/options/checked-normal.png", "data/highscores/medal_1.png", "data/highscores/medal_3.png",
          "data/highscores/player_active.png", "data/highscores/player_passive.png",
          "data/highscores/arrow_next.png"}) {
        std::unique_ptr<Brio::MemoryImage> picture(host.ImageFromFile(image, true));
        // The pointer is tested first, so a picture that fails to load is reported by its path
        // instead of crashing the test.
        EXPECT_TRUE(picture && picture->GetWidth() > 0) << image;
    }
}

}  // namespace
