// The balloon's editor font loader.
#include "game_base/dialogs/dialog_page_baloon_spot_font_loader.h"

#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/dialogs/dialog_resources.h"

namespace quill::kestrel_game::gui {

// Drops the balloon's cached image before the font is looked up, so the balloon renders again even
// when the lookup gives no font.
Brio::Font* DialogPageBaloonSpotFontLoader::load_font(const std::string& name) {
    if (balloon_) balloon_->drop_image();
    if (!resources_) return nullptr;
    return resources_->get_font(name, true).get();
}

}  // namespace quill::kestrel_game::gui
