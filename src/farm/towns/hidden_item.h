// A picture placed in a town's scene that the player finds by clicking it: found, it shows its
// big picture with a count on the reward screen and runs its actions in the game. Laid out from
// its property node (the designer moves and tunes it) and saved with the town.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "game_base/logic/action.h"
#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class BasicSpot;
class Control;
class KestrelPropertyHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace sun_vale {

class Game;

class HiddenItem : public quill::io::Object {
public:
    using Point = quill::math::Point2<int>;

    // For the object factory.
    HiddenItem();
    HiddenItem(const std::string& parent_path, const std::string& name, const std::string& town,
               const std::string& manager_id, const quill::kestrel_game::logic::ActionListReader& read_actions,
               Game* game, quill::kestrel::Control* container);
    // With the layer table's values, which the item's own properties then override.
    HiddenItem(const std::string& parent_path, const std::string& name, const std::string& town,
               const std::string& manager_id, std::int32_t deep_level, float alpha, int width, int height, int x, int y,
               bool visible, const quill::kestrel_game::logic::ActionListReader& read_actions, Game* game,
               quill::kestrel::Control* container);
    ~HiddenItem() override;
    HiddenItem(const HiddenItem&) = delete;
    HiddenItem& operator=(const HiddenItem&) = delete;

    // Version 0, name, parent path, manager id, town, found, deep level, alpha, dimensions,
    // position, visible; actions and pictures are not saved.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    // Refuses another version.
    quill::io::IStream& load(quill::io::IStream& in) override;

    // Binds the node "<parent path>/<name>" of the manager: rectangle, look and actions.
    void bind_properties();
    void set_game(Game* game) { game_ = game; }
    // The control the item's spot lies in (the designer places it there).
    void set_container(quill::kestrel::Control* container) { container_ = container; }
    void set_read_actions(const quill::kestrel_game::logic::ActionListReader& read_actions) {
        read_actions_ = read_actions;
    }
    // Read items belong to the control that reads them, whatever node they were saved with.
    void set_parent_path(const std::string& path, const std::string& manager_id) {
        parent_path_ = path;
        manager_id_ = manager_id;
    }

    // hit, then take.
    bool try_take(const Point& point);
    // A visible item not found yet: by the picture's alpha, or within the radius of the top-left
    // corner (the distance truncated).
    bool hit(const Point& point);
    // Marks it found, opens the reward screen with the last "count" of its actions and runs the
    // actions whose conditions hold.
    void take();
    void draw(Brio::Graphics& g);

    bool found() const { return found_; }
    bool visible() const { return visible_; }
    const std::string& name() const { return name_; }
    const std::string& town() const { return town_; }
    const std::string& parent_path() const { return parent_path_; }
    const std::string& manager_id() const { return manager_id_; }
    bool by_mask() const { return by_mask_; }
    float click_radius() const { return click_radius_; }
    float alpha() const { return alpha_; }
    std::int32_t deep_level() const { return deep_level_; }
    const Point& position() const { return position_; }
    const quill::math::Dimensions2<int>& dimensions() const { return dimensions_; }
    const quill::kestrel_game::logic::ActionList& actions() const { return actions_; }
    // The folder of the big pictures: "data/game/towns/hidden_items/<town>/big_items".
    std::string big_pictures_folder() const;
    // The last "count" parameter of the actions, 0 without one.
    std::int32_t actions_count() const;

private:
    void on_actions_changed(const std::string& text);
    boost::shared_ptr<Brio::Image> load_picture();

    std::unique_ptr<quill::kestrel::BasicSpot> spot_;
    quill::kestrel::Control* container_ = nullptr;
    bool by_mask_ = true;
    float click_radius_ = 0.0f;
    bool blinking_ = true;
    std::int32_t deep_level_ = 0;
    float alpha_ = 1.0f;
    quill::math::Dimensions2<int> dimensions_{0, 0};
    Point position_{0, 0};
    bool visible_ = true;
    std::string name_;
    std::string parent_path_;
    std::string manager_id_;
    bool found_ = false;
    boost::shared_ptr<Brio::Image> picture_;
    quill::kestrel_game::logic::ActionList actions_;
    Game* game_ = nullptr;
    quill::kestrel_game::logic::ActionListReader read_actions_;
    std::string town_;
    // Last, so that their updaters go before the fields they write.
    std::unique_ptr<quill::kestrel::PropertySpotHolder> spot_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> look_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> actions_holder_;
};

// A saved name that can stand in a file path: not empty, at most 128 bytes, no separator, no
// "..", no control byte.
bool is_plain_saved_name(const std::string& name);

}  // namespace sun_vale
QUILL_TYPE_NAME(sun_vale::HiddenItem, "class quill::sun_vale::HiddenItem")
