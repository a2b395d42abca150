// The bee rondo: a round plate with eight places, eight rolls and eight bee buttons. A click on
// bee i moves the roll of place i out to the rim (or back in), then the plate turns by one place,
// taking the closed rolls with it. All eight rolls opened solves it. Rolls and bees may first have
// to be brought from the inventory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/controls/control.h"
#include "kestrel/mini_games/base_mini_game_control.h"

namespace Brio {
class Image;
}

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class ImagePushButton;
class PropertyControlHolder;
class StaticImage;
}  // namespace quill::kestrel

namespace quill::kestrel::mini_games {

class BeeRondoMiniGameControl : public BaseMiniGameControl {
public:
    static constexpr int kPlaces = 8;

    // One flag per place; shared with the scene object, which keeps and saves it. Empty lists are
    // filled by the circle from the level.
    struct SaveableData {
        std::vector<bool> closed;          // a roll lies on the plate and turns with it
        std::vector<bool> opened;          // a roll stands out on the rim
        std::vector<bool> items_placed;    // the roll has been brought
        std::vector<bool> buttons_placed;  // the bee has been brought

        // Version 1: the four lists as counted flags. Version 0 held the first two only; the
        // others then read as all brought.
        void write(io::OStream& out) const;
        void read(io::IStream& in);
    };

    class CircleControl : public Control {
    public:
        struct BeeButtonData {
            std::shared_ptr<ImagePushButton> button;
            std::shared_ptr<PropertyControlHolder> holder;
        };

        explicit CircleControl(BeeRondoMiniGameControl* owner);
        ~CircleControl() override;

        void on_update(float seconds) override;
        void on_draw(Brio::Graphics& g) override;

        // A roll ("<name>_item<n>") or a bee ("<name>_button<n>"), n from 1 to 8, not yet brought.
        bool place_item(const std::string& name);
        void on_bee_click(int index);
        bool all_placed() const;
        bool is_solved() const;

        float angle() const { return angle_; }
        float target_angle() const { return target_angle_; }
        int rolling() const { return rolling_; }
        const std::vector<std::shared_ptr<BeeButtonData>>& bees() const { return bees_; }

    private:
        void draw_roll(Brio::Graphics& g, int distance, float angle) const;

        BeeRondoMiniGameControl* owner_;
        Brio::Image* circle_image_ = nullptr;
        Brio::Image* roll_image_ = nullptr;
        Brio::Image* decor_image_ = nullptr;
        Point circle_pos_{0, 0};
        Point decor_pos_{0, 0};
        int closed_distance_ = 100;
        int opened_distance_ = 120;
        float roll_angle_offset_ = 0;
        float rotate_speed_ = 1;
        float roll_speed_ = 1;
        float angle_ = 0;
        float target_angle_ = 0;
        std::vector<bool>* closed_;
        std::vector<bool>* opened_;
        int rolling_ = -1;
        float roll_progress_ = 0;
        std::vector<std::shared_ptr<BeeButtonData>> bees_;
        // The updaters on the mini-game's node outlive this control: they reach it through this.
        std::shared_ptr<CircleControl*> self_;
    };

    BeeRondoMiniGameControl();
    ~BeeRondoMiniGameControl() override;

    // The callback's handling; then, when set, a click on a clear pixel of the background leaves.
    HandlingResult on_event(const events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;
    void init() override;

    void set_saveable_data(const std::shared_ptr<SaveableData>& data) { data_ = data; }
    const std::shared_ptr<SaveableData>& saveable_data() const { return data_; }
    const std::shared_ptr<CircleControl>& circle() const { return circle_; }
    // The point is not used: a roll or a bee finds its place by its name.
    bool place_item(const std::string& name, const Point& point);

private:
    Brio::Image* background_ = nullptr;
    std::shared_ptr<SaveableData> data_;
    std::shared_ptr<CircleControl> circle_;
    std::shared_ptr<StaticImage> foreground_;
    bool leave_on_transparent_pixel_click_ = false;
    std::shared_ptr<BeeRondoMiniGameControl*> self_;
};

}  // namespace quill::kestrel::mini_games
