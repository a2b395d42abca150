// The game's flying texts: each text appears at its point, fades in, rises, fades out and goes
// after a second and a half. A new text that would cover a shown one is moved under it, a few
// pixels apart, so texts stack instead of covering each other. One per game, drawn over the game's stat panel.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "farm/rules/game_views.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Font;
}

namespace sun_vale {

class Game;

class FlyingTextControl : public quill::kestrel::Control, public FlyingTextSink {
public:
    struct FlyingText {
        boost::shared_ptr<quill::kestrel::StringSpot> spot;
        // Keeps the spot's font alive as long as the text, where the caller owns it.
        boost::shared_ptr<Brio::Font> font;
        float life = 1.0f;
        float rise = 0.0f;
        float fade_in_end = 0.0f;
        float alpha = 0.0f;
        float fade_out = 0.0f;
        float life_total = 0.0f;
        // Age order among the shown texts, set by add_text.
        std::uint64_t order = 0;
    };

    static constexpr float kLifeSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.375f;
    static constexpr float kRiseSpeed = 50.0f;  // pixels per second
    // Pixels between a text and the one stacked under it: touching lines of the same colour read
    // as one text written over another.
    static constexpr int kStackGap = 4;

    // Sized to the application's screen; without a game the texts run whatever the tutorial does
    // and whichever screen is on top.
    explicit FlyingTextControl(Game* game = nullptr);

    // Places the text's spot clear of the shown texts and starts its life; the spot is shared
    // with the caller.
    void add_text(const boost::shared_ptr<quill::kestrel::StringSpot>& text) override;
    void add_text(const FlyingText& text);
    // Moves the new text centred under the first shown text it overlaps, kStackGap below it,
    // until it overlaps none, then keeps it inside the control horizontally. The shown texts are taken where they stood
    // after the last step.
    void correct_flying_text(FlyingText& text);

    std::size_t text_count() const { return texts_.size(); }
    const std::list<FlyingText>& texts() const { return texts_; }

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    // The shown texts by the grid cells their rectangles cover, so that placing a text looks only
    // at its neighbours. Built at the first placement after the texts moved.
    struct Placed {
        int x, y, width, height;
        std::uint64_t order;
    };
    using Cells = std::unordered_map<std::int64_t, std::vector<Placed>>;
    void index_text(const FlyingText& text);

    std::list<FlyingText> texts_;
    Game* game_;
    std::uint64_t next_order_ = 0;
    Cells cells_;
    bool cells_built_ = false;
};

}  // namespace sun_vale
