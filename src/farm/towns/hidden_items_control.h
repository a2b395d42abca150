// The hidden items of a town: a full-screen control over the town's scene that draws them and
// finds them under the player's presses. The list comes from the town's layer table
// ("layer_positions.xml" in its hidden items folder), narrowed by the property "object_names".
// It lives in the town (not the head-up display) because the town's saved record holds it and
// must read without the GUI.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/render/layer_positions.h"
#include "kestrel/gui/controls/control.h"
#include "quill/shared_ref.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Game;
class HiddenItem;

class HiddenItemsControl : public quill::kestrel::Control {
public:
    using Items = std::vector<quill::SharedRef<HiddenItem>>;
    // More saved items than any town holds means a damaged record.
    static constexpr std::int32_t kMostSavedItems = 4096;

    // With a town: its holder ("root/locations/<town>/town/hidden_items" in "hidden_items_<town>")
    // and its items.
    HiddenItemsControl(const std::string& town, const quill::kestrel_game::logic::ActionListReader& read_actions,
                       Game& game);
    ~HiddenItemsControl() override;

    const std::string& town() const { return town_; }
    const Items& items() const { return items_; }
    // The document's node of the items, and its manager.
    std::string node_name() const;
    std::string manager_id() const;

    // Version 0, the town, then the items as counted pointers.
    void write(quill::io::OStream& out) const;
    // Rebuilds the items of the saved town, then the saved items take their place. A town or
    // item name that is not a plain name, an unknown version or an impossible count fail the
    // stream; a saved item the town no longer lists is dropped.
    void read(quill::io::IStream& in);

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    // A select press goes to the items in list order; the first taken ends it (handled).
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void bind_object_names();
    void on_object_names_changed(const std::string& text);

    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    std::string town_;
    Items items_;
    quill::kestrel_game::logic::ActionListReader read_actions_;
    quill::kestrel_game::LayerPositions layers_;
    Game* game_;
};

}  // namespace sun_vale
