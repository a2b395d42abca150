// The shyup board: a full-screen control with the fader picture and a game area (its child) that
// holds the background, the items' pictures and the meter's text. Items are dragged with the
// mouse: dropped near a free target place an item snaps onto it, near the free meter onto the
// meter, inside the box it stays where dropped, anywhere else it goes back where it was picked
// up. A press outside the game area asks to leave. The items themselves live in the mini-game's
// list; the board refers to them by index, so a rebuilt list leaves nothing dangling.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game_base/render/renderable_layers.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace quill::kestrel {
class PropertyControlHolder;
class PropertySpotHolder;
class KestrelPropertyHolder;
class TextSpotProp;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class DelayLoadSimpleImageRenderable;
class ShyupItem;
class ShyupMiniGameSceneObject;

class ShyupMiniGameControl : public kestrel::Control {
public:
    // Items closer than this (centre to centre) snap onto a target place or the meter.
    static constexpr float kSnapDistance = 30.0f;

    struct ItemData {
        ItemData();
        ~ItemData();
        // The item's place in the owner's list.
        std::size_t index = 0;
        boost::shared_ptr<DelayLoadSimpleImageRenderable> image;
        std::shared_ptr<kestrel::BasicSpot> target_spot;
        std::shared_ptr<kestrel::PropertySpotHolder> target_holder;
        std::shared_ptr<kestrel::BasicSpot> item_spot;
        std::shared_ptr<kestrel::PropertySpotHolder> item_holder;
        std::shared_ptr<kestrel::KestrelPropertyHolder> value_holder;
    };
    using ItemDataPtr = std::shared_ptr<ItemData>;

    // The game area: the items' pictures drawn at its offset, and the meter's text.
    class GameControl : public kestrel::Control {
    public:
        explicit GameControl(ShyupMiniGameControl* owner);
        ~GameControl() override;

        kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
        kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
        void on_draw(Brio::Graphics& g) override;

        // The meter shows the value of the item lying on it (not the dragged one); then the
        // pictures update.
        void update(float seconds);
        kestrel_game::RenderableLayers& layers() { return layers_; }
        const kestrel::TextSpotProp& meter_text() const { return *meter_text_; }

    private:
        ShyupMiniGameControl* owner_;
        kestrel_game::RenderableLayers layers_;
        std::unique_ptr<kestrel::PropertyControlHolder> holder_;
        std::unique_ptr<kestrel::TextSpotProp> meter_text_;
        std::unique_ptr<kestrel::KestrelPropertyHolder> background_holder_;
    };

    // Laid out over the owner's node; the owner must be in a scene and outlive the board.
    explicit ShyupMiniGameControl(ShyupMiniGameSceneObject* owner);
    ~ShyupMiniGameControl() override;

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    // Builds the pictures anew for the owner's list: from the item nodes (reading each item's
    // place, size, picture and value, and whether it lies on its target), or as saved.
    void build_items(bool from_properties);
    void update_game(float seconds);
    bool exit_requested() const { return exit_requested_; }
    // As a press beside the game area asks; an item being dragged is let go.
    void request_exit();

    ShyupMiniGameSceneObject& owner() const { return *owner_; }
    const std::vector<ItemDataPtr>& items() const { return items_; }
    ItemDataPtr dragged() const { return dragged_.lock(); }
    const kestrel::BasicSpot& meter_spot() const { return meter_spot_; }
    const kestrel::BasicSpot& box_spot() const { return box_spot_; }
    const std::shared_ptr<GameControl>& game_control() const { return game_control_; }
    // The owner's item that the record shows.
    ShyupItem& item_of(const ItemData& data) const;

private:
    void press(const Point& cursor);
    void release();
    // No item but `skip` lies at the point.
    bool is_free(const Point& place, const ItemData* skip) const;
    bool target_free(const ItemData& target, const ItemData* skip) const;

    ShyupMiniGameSceneObject* owner_;
    bool exit_requested_ = false;
    std::vector<ItemDataPtr> items_;
    std::weak_ptr<ItemData> dragged_;
    Point grab_offset_;
    Point drag_start_;
    kestrel::BasicSpot meter_spot_;
    std::unique_ptr<kestrel::PropertySpotHolder> meter_holder_;
    kestrel::BasicSpot box_spot_;
    std::unique_ptr<kestrel::PropertySpotHolder> box_holder_;
    std::shared_ptr<GameControl> game_control_;
    kestrel_game::RenderableLayers layers_;
    std::unique_ptr<kestrel::PropertyControlHolder> holder_;
};

}  // namespace quill::wander_trail
