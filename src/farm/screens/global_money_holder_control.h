// The running game's one money display: the money held in each location, each followed by the
// location's currency mark-up. The game makes it; the screens that show it take it as their
// child, and every such move rebuilds the text.
#pragma once

#include <memory>
#include <string>

#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/sv_static_text_markup.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/text/placeholders.h"

namespace sun_vale {

class Game;

class GlobalMoneyHolderControl : public quill::kestrel::Control {
public:
    static constexpr char kPath[] = "root/game/global_money_holder";

    // Laid out from the language document's node at the path, with its framed background and
    // the text at path + "/money_text"; the keys "%location_1%" to "%location_5%" stand for the
    // skin's "root/location_<n>/money/@text".
    GlobalMoneyHolderControl(const std::string& path, Game& game);
    ~GlobalMoneyHolderControl() override;

    // Each of location_1 to location_5 holding money: the amount grouped by thousands, then its
    // location's mark-up; locations without money are left out.
    std::u16string money_text() const;
    SVStaticTextMarkup& text() { return text_; }

    void on_attached() override;

private:
    Game* game_;
    ScreenBackGroundControl background_;
    SVStaticTextMarkup text_;
    quill::kestrel::PlaceholderMap placeholders_;
};

}  // namespace sun_vale
