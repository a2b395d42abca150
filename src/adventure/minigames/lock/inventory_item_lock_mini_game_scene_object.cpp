// The lock's scene object: its record, its control and the items used on it.
#include "adventure/minigames/lock/inventory_item_lock_mini_game_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/minigames/frame/mini_game_callback.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "game_base/render/base_renderable.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Ties a short-lived control to a scene object that outlasts it. The placed and needed names sit
// in one shared record made in the constructors; load_properties hands it to each new control and
// save writes it, so progress survives the control being dropped on detachment. use_item lets the
// control decide whether the item fits, and takes it from the player only after that. Once the
// mini-game is completed, the leave renderable runs the control's animation to its end.
QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryItemLockMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

// Plays the lock open with the items on their tracks, then removes itself.
class CompleteRenderable : public kestrel_game::BaseRenderable {
public:
    explicit CompleteRenderable(const std::weak_ptr<InventoryItemLockMiniGameSceneObject::Control>& control)
        : control_(control) {}

protected:
    void on_update(float seconds) override {
        // The control is held weakly and asked for again each frame; if it has gone, or has no
        // animation, the renderable removes itself instead of waiting for an end that cannot come.
        const auto control = control_.lock();
        if (!control || !control->render()) {
            remove();
            return;
        }
        kestrel::a3d::AnimationRender& render = *control->render();
        render.update(seconds);
        if (render.play_time() <= render.time()) remove();
    }
    void on_draw(Brio::Graphics& g) override {
        if (const auto control = control_.lock())
            if (control->render()) control->draw(g);
    }

private:
    std::weak_ptr<InventoryItemLockMiniGameSceneObject::Control> control_;
};

}  // namespace

InventoryItemLockMiniGameSceneObject::InventoryItemLockMiniGameSceneObject()
    : data_(std::make_shared<Control::SaveableData>()) {}

InventoryItemLockMiniGameSceneObject::InventoryItemLockMiniGameSceneObject(const std::string& name)
    : BaseMiniGameSceneObject(name), data_(std::make_shared<Control::SaveableData>()) {}

InventoryItemLockMiniGameSceneObject::~InventoryItemLockMiniGameSceneObject() = default;

io::OStream& InventoryItemLockMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    BaseMiniGameSceneObject::save(out);
    // A second version number, belonging to the two name sets; load has to read both numbers and
    // both sets in this same order.
    out.write_int(std::int32_t{0});
    out.write_string_set(data_->placed);
    out.write_string_set(data_->needed);
    return out;
}

io::IStream& InventoryItemLockMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BaseMiniGameSceneObject::load(in);
    std::int32_t data_version = 0;
    in.read_int(data_version);
    // Read into the existing record, not a new one, so a control already sharing the pointer keeps
    // looking at the same data.
    in.read_string_set(data_->placed);
    in.read_string_set(data_->needed);
    return in;
}

void InventoryItemLockMiniGameSceneObject::on_game_detached() {
    BaseMiniGameSceneObject::on_game_detached();
    // Only the control goes; data_ stays for the next load_properties.
    control_.reset();
}

void InventoryItemLockMiniGameSceneObject::load_properties() {
    control_ = std::make_shared<Control>();
    // Data and callback are set before attach_control, so the control already has both when it is
    // attached.
    control_->set_saveable_data(data_);
    control_->set_callback(make_mini_game_callback(*this));
    attach_control(control_);
}

bool InventoryItemLockMiniGameSceneObject::use_item(const ItemPtr& item, const math::Point2<int>& cursor) {
    if (!control_ || !item) return true;
    const std::string name = item->object_name();
    if (!control_->place_item(name, cursor)) return true;
    take_placed_item("on_place_item", name);
    return true;
}

BaseMiniGameSceneObject::RenderablePtr InventoryItemLockMiniGameSceneObject::create_leave_renderable(
    kestrel::Control& control) {
    if (is_completed() && control_) return boost::make_shared<CompleteRenderable>(control_);
    return BaseMiniGameSceneObject::create_leave_renderable(control);
}

}  // namespace quill::wander_trail
