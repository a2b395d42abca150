// The hidden items of a town, as the town keeps and saves them: which items, where, found or
// not. The list comes from the town's layer table ("layer_positions.xml" in its hidden items
// folder), narrowed by the property "object_names". The control that draws them and takes the
// player's presses is made through the town's views and owned here; the items' spots lie in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/render/layer_positions.h"
#include "quill/math/point2.h"
#include "quill/shared_ref.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace sun_vale {

class Game;
class HiddenItem;

class HiddenItems {
public:
    using Items = std::vector<quill::SharedRef<HiddenItem>>;
    using Point = quill::math::Point2<int>;
    // More saved items than any town holds means a damaged record.
    static constexpr std::int32_t kMostSavedItems = 4096;

    // With a town: its holder ("root/locations/<town>/town/hidden_items" in "hidden_items_<town>")
    // and its items. The control comes first, from the registered town views (none without them).
    HiddenItems(const std::string& town, const quill::kestrel_game::logic::ActionListReader& read_actions, Game& game);
    ~HiddenItems();
    HiddenItems(const HiddenItems&) = delete;
    HiddenItems& operator=(const HiddenItems&) = delete;

    const std::string& town() const { return town_; }
    const Items& items() const { return items_; }
    // The document's node of the items, and its manager.
    std::string node_name() const;
    std::string manager_id() const;
    // The full-screen control showing the items, or null.
    quill::kestrel::Control* control() const { return control_.get(); }

    // Version 0, the town, then the items as counted pointers.
    void write(quill::io::OStream& out) const;
    // Rebuilds the items of the saved town, then the saved items take their place. A town or
    // item name that is not a plain name, an unknown version or an impossible count fail the
    // stream; a saved item the town no longer lists is dropped.
    void read(quill::io::IStream& in);

    // The items try the point in list order; the first taken ends it (true).
    bool take_at(const Point& point);

private:
    void bind_object_names();
    void on_object_names_changed(const std::string& text);

    // First, so that it goes last: the items' spots lie in it.
    std::unique_ptr<quill::kestrel::Control> control_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    std::string town_;
    Items items_;
    quill::kestrel_game::logic::ActionListReader read_actions_;
    quill::kestrel_game::LayerPositions layers_;
    Game* game_;
};

}  // namespace sun_vale
