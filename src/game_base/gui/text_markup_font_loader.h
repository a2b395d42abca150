// Lets font tags inside mark-up text resolve through a game font loader.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include "kestrel/gui/text/text_markup.h"

namespace quill::kestrel_game {
class BaseFontLoader;
}

namespace quill::kestrel_game::gui {

class TextMarkup_FontLoader : public kestrel::TextMarkup::FontLoader {
public:
    explicit TextMarkup_FontLoader(boost::shared_ptr<BaseFontLoader> loader);

    // None without a game loader or when it has no such font. The game resources keep the
    // font alive, so the shared pointer the loader hands back is released at once.
    Brio::Font* load_font(const std::string& name) override;

private:
    boost::shared_ptr<BaseFontLoader> loader_;
};

}  // namespace quill::kestrel_game::gui
