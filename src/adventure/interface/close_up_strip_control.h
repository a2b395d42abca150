// The caption of an open close-up's strip: while a puzzle lies open over the scene, a band over
// the strip whose press closes it, saying so, in place of the scene's own way out beneath it.
// It takes no input: the press goes on to the puzzle.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_markup.h"

namespace Brio {
class Font;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game::logic {
class BaseGame;
}

namespace quill::wander_trail {

class CloseUpStripControl : public kestrel::Control {
public:
    // The caption's text key, font and colours: "root/gui/interface/close_up_strip" of the
    // common and the language documents.
    explicit CloseUpStripControl(kestrel_game::logic::BaseGame* game);
    ~CloseUpStripControl() override;

    // Stands over the open close-up's strip, hidden while none is open.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;
    bool hit_test(const Point& point) const override;

    // What the band says while it shows.
    const std::u16string& caption() const { return caption_; }

private:
    kestrel_game::logic::BaseGame* game_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> holder_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> lang_holder_;
    boost::shared_ptr<Brio::Font> font_;
    Brio::Color band_color_{40, 28, 20, 255};
    std::u16string caption_;
    kestrel::TextMarkup text_;
};

}  // namespace quill::wander_trail
