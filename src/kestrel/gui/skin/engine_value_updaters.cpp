// Skin fonts for font updaters.
#include "kestrel/gui/skin/engine_value_updaters.h"

#include "kestrel/gui/skin/skin.h"

namespace quill::kestrel {

Brio::Font* skin_font_of(const std::string& id) {
    Skin* main = skin();
    return main ? main->find_font(id) : nullptr;
}

}  // namespace quill::kestrel
