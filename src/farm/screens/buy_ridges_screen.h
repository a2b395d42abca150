// The modal screen in which the player buys one of the farm's ridges for sale: the ridges for
// sale are drawn over the field, the one under the cursor highlighted, and a click on one pays
// for it, installs it and closes the screen. A note at the top says so and names the price, and
// its Cancel button (as Escape) goes back to the shop without buying.
#pragma once

#include <memory>
#include <string>

#include "kestrel/gui/screens/basic_screen.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class ScreenSystem;
}

namespace sun_vale {

class RidgesShopItem;
class ScreenBackGroundControl;
class StaticTextSpotPropFarm;
class SVStringButton;

class BuyRidgesScreen : public quill::kestrel::BasicScreen {
public:
    using Point = quill::math::Point2<int>;
    static constexpr char kPath[] = "root/buy_ridges_screen";

    // The root spans the application's logical screen.
    BuyRidgesScreen(quill::kestrel::ScreenSystem& system, const std::string& skin_path, RidgesShopItem& entry);
    ~BuyRidgesScreen() override;

    // A new screen for the entry pushed as a modal screen of the application's screen system;
    // empty without one. The caller keeps it.
    static std::shared_ptr<BuyRidgesScreen> push(RidgesShopItem& entry);

    // Closes without buying.
    void on_escape() override;
    // Buys the first ridge for sale under the cursor when the money covers it (the no-money
    // event otherwise), then closes once. A click on no ridge for sale does nothing.
    void on_click() override;
    void draw(Brio::Graphics& g) override;
    // Highlights the ridges for sale under the point.
    void on_cursor_move(int x, int y) override;

    const Point& cursor_point() const { return cursor_; }
    const RidgesShopItem& entry() const { return *entry_; }
    // The note's words: the price in the farm's money and the way back.
    std::u16string hint_text() const;
    SVStringButton& cancel_button() const { return *cancel_; }

private:
    RidgesShopItem* entry_;
    Point cursor_;
    std::unique_ptr<quill::kestrel::Control> hint_;
    std::unique_ptr<ScreenBackGroundControl> hint_back_;
    std::unique_ptr<StaticTextSpotPropFarm> hint_words_;
    std::shared_ptr<SVStringButton> cancel_;
    // A purchase has closed the screen: later clicks of the same step buy nothing.
    bool closing_ = false;
};

}  // namespace sun_vale
