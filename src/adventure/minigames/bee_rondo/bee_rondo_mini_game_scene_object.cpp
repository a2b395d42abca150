// The bee rondo's record, its plate and the pieces brought from the inventory.
#include "adventure/minigames/bee_rondo/bee_rondo_mini_game_scene_object.h"

#include <cstdint>

#include "adventure/minigames/frame/mini_game_callback.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Connects the bee puzzle to a scene. The object owns the record for its whole life and shares it
// with the control, which load_properties() makes and on_game_detached() drops, so moves on the
// plate are already in what save() writes. Inventory items go through use_item() to the control,
// which decides by name whether they fit.
QUILL_REGISTER_FACTORY(quill::wander_trail::BeeRondoMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

constexpr std::int32_t kRondoControlLayer = 1;
constexpr std::int32_t kRondoControlOrder = -1;

}  // namespace

BeeRondoMiniGameSceneObject::BeeRondoMiniGameSceneObject() : data_(std::make_shared<Control::SaveableData>()) {}

BeeRondoMiniGameSceneObject::BeeRondoMiniGameSceneObject(const std::string& name)
    : BaseMiniGameSceneObject(name), data_(std::make_shared<Control::SaveableData>()) {}

BeeRondoMiniGameSceneObject::~BeeRondoMiniGameSceneObject() = default;

io::OStream& BeeRondoMiniGameSceneObject::save(io::OStream& out) const {
    // This version covers the object's own layout; the puzzle's record writes a second one of its
    // own after the base class's part.
    out.write_int(std::int32_t{1});
    BaseMiniGameSceneObject::save(out);
    data_->write(out);
    return out;
}

io::IStream& BeeRondoMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BaseMiniGameSceneObject::load(in);
    // Both branches change the record in place and keep the pointer, so a control that shares it
    // still sees the same object.
    if (version >= 1) data_->read(in);
    else *data_ = Control::SaveableData();
    return in;
}

void BeeRondoMiniGameSceneObject::on_game_detached() {
    BaseMiniGameSceneObject::on_game_detached();
    control_.reset();
}

void BeeRondoMiniGameSceneObject::load_properties() {
    control_ = std::make_shared<Control>();
    // Given before the control is shown: init() makes a private record when it has none, and
    // save() would then miss the moves.
    control_->set_saveable_data(data_);
    control_->set_callback(make_mini_game_callback(*this));
    const bool effect = property_holder() && property_holder()->get_bool("need_attach_effect", false);
    if (effect) {
        attach_control(control_);
    } else if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher()) {
        // The action gets a bare pointer; control_ is what keeps the control alive until
        // detaching.
        dispatcher->dispatch(
            kestrel_game::logic::AttachControlAction(control_.get(), kRondoControlLayer, kRondoControlOrder));
    }
}

bool BeeRondoMiniGameSceneObject::use_item(const ItemPtr& item, const math::Point2<int>& cursor) {
    if (!control_ || !item) return true;
    const std::string name = item->object_name();
    // A refused item skips take_placed_item(), so it is not used up.
    if (!control_->place_item(name, cursor)) return true;
    take_placed_item("on_place_item", name);
    return true;
}

}  // namespace quill::wander_trail
