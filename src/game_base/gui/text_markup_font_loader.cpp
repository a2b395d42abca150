// The mark-up font loader over a game font loader.
#include "game_base/gui/text_markup_font_loader.h"

#include <utility>

#include "game_base/resources/base_loaders.h"

namespace quill::kestrel_game::gui {

TextMarkup_FontLoader::TextMarkup_FontLoader(boost::shared_ptr<BaseFontLoader> loader) : loader_(std::move(loader)) {}

Brio::Font* TextMarkup_FontLoader::load_font(const std::string& name) {
    if (!loader_) return nullptr;
    return loader_->load_font(name).get();
}

}  // namespace quill::kestrel_game::gui
