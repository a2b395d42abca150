// The hint: charge and recharge, the search for a pointer's place, and the pointers' bookkeeping.
#include "adventure/objects/hint_game_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_object_finders.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/game_difficult_rules.h"
#include "adventure/objects/hint_renderables.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/takeable_scene_object.h"
#include "adventure/objects/tracked_renderables.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"
#include "quill/wired_slot.h"

// Messages and the per-frame update drive one charge and the pointers it pays for. on_action
// receives clicks, hint requests, window rebuilds and custom actions; a request at full charge
// goes to the installed handler or, without one, to hint_for_object, which picks a target and
// subtracts a price. The pointers go into renderables_, while container_hints_, groups_ and
// inventory_hints_ remember what must happen when a pointer ends. on_update then refills the
// charge, plays the delayed sound and works through those three lists. renderables_ exists only
// between on_game_attached and on_game_detached, and outside that time requests to add pointers do
// nothing.
QUILL_REGISTER_FACTORY(quill::wander_trail::HintGameObject)

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;

namespace {

// The maker sits in a function-local static, so it is constructed on first use. Static objects in
// other source files can therefore call set_control_maker during start-up, whatever order they are
// initialised in.
HintGameObject::ControlMaker& hint_control_maker() {
    static HintGameObject::ControlMaker maker;
    return maker;
}

// The lambda asks for the maker each time it is called, so it reports the state at that moment and
// not the one at construction.
const WiredSlot hint_control_slot("HintGameObject::set_control_maker", "wire_adventure",
                                  [] { return static_cast<bool>(hint_control_maker()); });

// Null when the object has no owner scene or its scene is of another type; callers test the result
// before using it.
WanderTrailScene* hint_object_scene(const RenderableSceneObject& object) {
    return dynamic_cast<WanderTrailScene*>(object.owner_scene());
}

bool hint_takeable(const RenderableSceneObject& object) {
    const auto* takeable = dynamic_cast<const TakeableSceneObject*>(&object);
    return takeable && takeable->is_takeable();
}

}  // namespace

// Each updater is given the address of a member, so those floats must not go away before the
// holder. holder_ is declared last in the class, which initialises it after them and destroys it
// before them. The default charge_time of 0 makes on_update refill the charge at once.
HintGameObject::HintGameObject()
    : holder_(
          std::make_unique<kestrel::KestrelPropertyHolder>(hint_indicator_path(), kestrel::kCommonPropertyManagerId)) {
    holder_->get_float("charge_time", 0.0f, properties::make_value_updater(&charge_time_));
    holder_->get_float("direct_hint_price", 1.0f, properties::make_value_updater(&direct_hint_price_));
    holder_->get_float("indirect_hint_price", 0.33f, properties::make_value_updater(&indirect_hint_price_));
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and their deleters need the complete types.
HintGameObject::~HintGameObject() = default;

void HintGameObject::set_control_maker(ControlMaker maker) { hint_control_maker() = std::move(maker); }

io::OStream& HintGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(charge_);
    return out;
}

io::IStream& HintGameObject::load(io::IStream& in) {
    // The version selects nothing, but it must be consumed, or the charge would be read from its
    // four bytes.
    std::int32_t version = 0;
    in.read_int(version);
    in.read_amount(charge_, "hint's charge");
    return in;
}

// Clamping brings a full charge to exactly 1.0f, which is what lets the code compare with == and
// != instead of a tolerance. A step from 0.995 by 0.01 ends at 1.0f and not at 1.005.
void HintGameObject::clamp_charge() { charge_ = std::clamp(charge_, 0.0f, 1.0f); }

void HintGameObject::add_charge(float delta) {
    charge_ += delta;
    clamp_charge();
}

// Null when no maker is set; attach_new_control then dispatches nothing.
HintGameObject::ControlPtr HintGameObject::create_control() {
    return hint_control_maker() ? hint_control_maker()(*this) : nullptr;
}

HintGameObject::RenderablePtr HintGameObject::create_inventory_hint_renderable(
    const boost::shared_ptr<InventorySlotGameObject>& item) {
    return boost::make_shared<InventoryItemSceneObjectHintRenderable>(item);
}

HintGameObject::RenderablePtr HintGameObject::create_object_hint_renderable(const SceneObjectPtr& object) {
    return boost::make_shared<RenderableSceneObjectHintRenderable>(object);
}

void HintGameObject::on_game_attached() {
    // Without a session there is no dispatcher to connect to, so renderables_ stays null and the
    // object shows no pointers.
    if (!game() || !game()->session()) return;
    kestrel_game::logic::ActionDispatcher& dispatcher = game()->action_dispatcher();
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&dispatcher);
    // The handler captures this, so the connections must not outlive the object; on_game_detached
    // resets them.
    const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_action(message); };
    for (const auto* id : {&names::lb_down, &names::want_hint, &names::make_app_window, &names::custom_action})
        connections_->connect(*id, handler);
    attach_new_control();
    renderables_ = std::make_unique<TrackedRenderables>(&dispatcher);
}

void HintGameObject::on_game_detached() {
    // Released in the reverse order of on_game_attached: the pointers first, the message
    // connections last.
    renderables_.reset();
    control_.reset();
    connections_.reset();
}

// Assigning control_ first keeps the control alive while the action carries only a raw pointer to
// it.
void HintGameObject::attach_new_control() {
    control_ = create_control();
    if (control_ && game() && game()->session())
        game()->action_dispatcher().dispatch(kestrel_game::logic::AttachControlAction(control_.get(), 1, 2));
}

void HintGameObject::remove_all_at_once() {
    if (renderables_) renderables_->clear();
}

std::vector<HintGameObject::RenderablePtr> HintGameObject::hint_renderables() const {
    std::vector<RenderablePtr> out;
    if (renderables_) renderables_->list(out);
    return out;
}

// A pointer on the inventory makes a show request here, and on_update gives it back once that
// pointer is removed. The entry in inventory_hints_ is what pairs the two calls, so a request
// without an entry would never be released.
void HintGameObject::add_hint_renderable(const RenderablePtr& renderable, std::int32_t layer, bool on_inventory,
                                         bool play_sound) {
    if (!renderable || !renderables_) return;
    // Once set, the flag survives later calls with play_sound false. Several pointers added before
    // the next update therefore give one sound, which on_update plays.
    if (!sound_pending_) sound_pending_ = play_sound;
    renderables_->add(renderable, layer, 0, "");
    if (!on_inventory) return;
    const auto inventory = game() ? find_inventory_game_object(*game()) : nullptr;
    // The count is raised to at least 0 before the cast, since -1 would become a huge unsigned
    // number.
    if (const auto shows = inventory ? inventory->show_controller().lock() : nullptr)
        shows->request_show(static_cast<unsigned>(std::max(0, inventory->items_count())), 0);
    inventory_hints_.push_back(renderable);
}

void HintGameObject::add_hint_group(const std::vector<RenderablePtr>& renderables, std::int32_t layer,
                                    bool play_sound) {
    if (renderables.empty() || !renderables_) return;
    if (!sound_pending_) sound_pending_ = play_sound;
    for (const RenderablePtr& renderable : renderables) renderables_->add(renderable, layer, 0, "");
    // The group keeps its own shared pointers, so on_update can still ask a member whether it was
    // removed after renderables_ has dropped it.
    groups_.push_back(renderables);
}

void HintGameObject::fast_remove_hints() {
    ProfileScope profile("HintGameObject::fast_remove_hints()");
    // The loop runs over a copy of the list, so ending a pointer cannot disturb the iteration.
    // Hint pointers get finish() and can fade; other renderables are removed directly.
    for (const RenderablePtr& renderable : hint_renderables()) {
        if (auto* hint = dynamic_cast<BaseHintRenderable*>(renderable.get())) hint->finish();
        else renderable->remove();
    }
    // Each hint pointer has just been told to finish, so the groups have nothing left to pass on.
    // container_hints_ and inventory_hints_ keep their entries, because on_update must still see
    // those pointers go and release the inventory panel.
    groups_.clear();
}

// The static casts trust the id: a want_hint message must be an ObjectAction and a custom_action
// message an ActionMessage, as no type check follows.
void HintGameObject::on_action(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::lb_down) {
        fast_remove_hints();
    } else if (message.id == names::want_hint) {
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        // Null when the request names no object or one that is not a RenderableSceneObject. The
        // default search is then skipped, while a handler still receives the original object.
        const auto target = boost::dynamic_pointer_cast<RenderableSceneObject>(object);
        if (charge_ != 1.0f) {
            // A hint needs a full charge.
            WanderTrailScene* scene = target ? hint_object_scene(*target) : nullptr;
            // The refusal is dispatched in the target's own scene if it has one, otherwise in the
            // current scene; with neither, the request is dropped.
            if (!scene) scene = current_game_scene();
            if (!scene) return;
            kestrel_game::logic::Action low("set_hint");
            low.set_param("name", "root/hints/@cant_hint_low_battery");
            dispatch_custom_actions(kestrel_game::logic::ActionList{low}, *scene);
        } else if (handler_) {
            // The handler's answer is subtracted as it is: 0.4 leaves 0.6 of a full charge, and 0
            // costs nothing, so the next request can follow at once.
            charge_ -= handler_(object);
            clamp_charge();
        } else if (target) {
            hint_for_object(target);
        }
    } else if (message.id == names::make_app_window) {
        // No control means none was attached, so there is nothing to rebuild for the new window.
        if (!control_) return;
        remove_all_at_once();
        groups_.clear();
        inventory_hints_.clear();
        attach_new_control();
    } else if (message.id == names::custom_action) {
        run_custom_action(static_cast<const kestrel_game::logic::ActionMessage&>(message).action);
    }
}

// The pointer does not own the scene. It is null when there is no game, the game is of another
// type or no scene is current.
WanderTrailScene* HintGameObject::current_game_scene() const {
    const auto* adventure = dynamic_cast<const WanderTrailGame*>(game());
    return adventure ? adventure->current_scene().get() : nullptr;
}

void HintGameObject::run_custom_action(const kestrel_game::logic::Action& action) {
    if (action.name() == "hint_object") {
        std::string object_names;
        if (!action.get_string_param("name", object_names)) return;
        bool infinite = false;
        action.get_bool_param("infinite", infinite);
        hint_objects(object_names, infinite);
    } else if (action.name() == "charge_hint") {
        float percent = 0;
        // Despite its name, the value is a fraction of the full charge: 0.25 adds a quarter, and
        // 25 would simply fill it.
        if (!action.get_float_parameter("percent", percent)) return;
        // The state before the addition is kept so that the sound marks only the step from below
        // full to full. From 0.8, adding 0.25 plays it; adding to a full charge does not.
        const bool was_low = charge_ < 1.0f;
        add_charge(percent);
        if (was_low && charge_ == 1.0f) load_sound_by_name("recharged");
    } else if (action.name() == "fast_remove_hints") {
        fast_remove_hints();
    } else if (action.name() == "change_scene") {
        // The pointers belong to the scene being left, so they go at once instead of fading.
        remove_all_at_once();
        groups_.clear();
    }
}

// The order matters: the charge is refilled before any price is taken, and pointers barred by a
// zoom object are dropped before the container loop could move them and charge for it.
void HintGameObject::on_update(float seconds) {
    if (sound_pending_) {
        sound_pending_ = false;
        load_sound_by_name("hint");
    }
    if (charge_ < 1.0f) {
        // This branch also keeps a charge time of 0 out of the division below.
        if (charge_time_ <= 0 || is_unlimit_hint()) {
            charge_ = 1.0f;
        } else {
            // A refill from empty takes charge_time_ times the difficulty factor in seconds. With
            // a charge time of 30 and a factor of 2, an update of 0.5 seconds adds 0.5 / 60, about
            // 0.0083.
            charge_ += seconds / (game_difficulty_time_factor(game()) * charge_time_);
            clamp_charge();
        }
        if (charge_ == 1.0f && !silent_recharge_) load_sound_by_name("recharged");
    }
    if (WanderTrailScene* scene = current_game_scene())
        if (!scene->zoom_objects().all_allow_hint()) {
            // Forgetting the entries first means an item that becomes visible later costs nothing
            // more for a pointer that is no longer shown.
            container_hints_.clear();
            remove_all_at_once();
        }
    if (renderables_) renderables_->purge();
    for (auto entry = container_hints_.begin(); entry != container_hints_.end();) {
        // These are references into the map's entry, so erase must come after their last use in
        // each branch.
        const auto& [renderable, item] = *entry;
        if (renderable->is_removed()) {
            entry = container_hints_.erase(entry);
        } else if (item->is_visible()) {
            // The pointer travels from the container to the item, which costs the rest of the
            // direct price.
            if (auto hint = boost::dynamic_pointer_cast<BaseHintRenderable>(renderable)) {
                hint->add_controller(boost::make_shared<MoveHintRenderableToObject>(hint, item));
                if (auto ring = boost::dynamic_pointer_cast<RenderableSceneObjectHintRenderable>(hint))
                    ring->set_object(item);
            }
            entry = container_hints_.erase(entry);
            // With the default prices, the container pointer cost 0.33 and this takes the
            // remaining 0.67, which together make the direct price of 1. Charge regained in
            // between is kept only as far as it exceeds what is taken.
            charge_ -= direct_hint_price_ - indirect_hint_price_;
            clamp_charge();
        } else {
            ++entry;
        }
    }
    for (auto group = groups_.begin(); group != groups_.end();) {
        // One member that is fading or gone is enough to end the group. The others are finished
        // once and the group is erased, so the next update does not finish them again.
        const bool ending = std::any_of(group->begin(), group->end(), [](const RenderablePtr& renderable) {
            const auto* hint = dynamic_cast<const BaseHintRenderable*>(renderable.get());
            return renderable->is_removed() || (hint && hint->is_finishing());
        });
        if (!ending) {
            ++group;
            continue;
        }
        for (const RenderablePtr& renderable : *group)
            if (auto* hint = dynamic_cast<BaseHintRenderable*>(renderable.get())) hint->finish();
        group = groups_.erase(group);
    }
    for (auto hint = inventory_hints_.begin(); hint != inventory_hints_.end();) {
        if (!(*hint)->is_removed()) {
            ++hint;
            continue;
        }
        // The inventory is looked up again for each ended pointer; if it or its show controller is
        // gone, the entry is still erased.
        const auto inventory = game() ? find_inventory_game_object(*game()) : nullptr;
        if (const auto shows = inventory ? inventory->show_controller().lock() : nullptr) shows->release_request();
        hint = inventory_hints_.erase(hint);
    }
}

// A true result means the message was already sent, so the caller must stop without showing a
// pointer or taking a price. With a fader at deep level 10, an object at 9 is covered, while one
// at 10 or 11 is not.
bool HintGameObject::under_fader(WanderTrailScene& scene, std::int32_t deep_level, bool level_test) {
    const auto fader = find_container_fader(scene);
    if (!fader || !fader->is_visible() || (level_test && deep_level >= fader->deep_level())) return false;
    send_item_in_other_scene_hint(scene);
    return true;
}

// The object must not be null. A visible takeable target is pointed at directly; a hidden one
// leads to its container, or to the scene's hint actions when no container holds it or the
// container reports it hidden. A target that is not takeable shows nothing and costs nothing.
void HintGameObject::hint_for_object(const SceneObjectPtr& object) {
    WanderTrailScene* scene = hint_object_scene(*object);
    if (!scene) return;
    if (!scene->zoom_objects().all_allow_hint()) {
        send_item_in_other_scene_hint(*scene);
        return;
    }
    // An item found by the object's name takes its place as the target, so visibility and
    // takeability are judged on that item.
    SceneObjectPtr target = find_item_by_type(*scene, object->name());
    if (!target) target = object;
    const bool takeable = hint_takeable(*target);
    if (target->is_visible() && takeable) {
        hint_on_object(target);
    } else if (!target->is_visible() && takeable) {
        WanderTrailScene* item_scene = hint_object_scene(*target);
        const auto container = item_scene ? find_container_holding(target->name(), *item_scene) : nullptr;
        if (container && !container->is_hidden(target->name())) hint_on_container(target, container);
        else run_inventory_hint_actions(target);
    }
    // The helpers subtract their price without clamping, so a price above the remaining charge is
    // brought back to 0 here.
    clamp_charge();
}

void HintGameObject::hint_on_object(const SceneObjectPtr& target) {
    WanderTrailScene* scene = hint_object_scene(*target);
    if (!scene || under_fader(*scene, target->deep_level(), true)) return;
    add_hint_renderable(boost::make_shared<RenderableSceneObjectHintRenderable>(target), 1, false, true);
    charge_ -= direct_hint_price_;
}

void HintGameObject::hint_on_container(const SceneObjectPtr& item,
                                       const boost::shared_ptr<ContainerSceneObject>& container) {
    WanderTrailScene* scene = hint_object_scene(*container);
    if (!scene || under_fader(*scene, container->deep_level(), true)) return;
    const RenderablePtr hint = create_object_hint_renderable(container);
    add_hint_renderable(hint, 1, false, true);
    charge_ -= indirect_hint_price_;
    // Remembering the item lets on_update move the pointer once the item appears. A null pointer
    // must stay out of the map, because on_update dereferences each key.
    if (hint) container_hints_[hint] = item;
    if (game() && game()->session())
        game()->action_dispatcher().dispatch(
            kestrel_game::logic::ObjectPointerAction(names::container_hint, container.get()));
}

void HintGameObject::run_inventory_hint_actions(const SceneObjectPtr& item) {
    WanderTrailScene* scene = hint_object_scene(*item);
    // There is no object on screen whose level could be compared, so a visible fader at any level
    // stops these actions.
    if (!scene || under_fader(*scene, 0, false)) return;
    const std::string& scene_name = scene->name();
    // The item's name is the last part of the node, so an item called "key" reads its actions from
    // the "key" node under the scene's inventory hint path.
    const std::string node = scene_inventory_hint_path(scene_name) + "/" + item->name();
    kestrel::KestrelPropertyHolder holder(node, scene_name);
    std::vector<kestrel_game::logic::Action> actions;
    read_scene_actions(holder.get_string("actions", ""), node, scene_name, actions);
    dispatch_custom_actions(actions, *scene);
    charge_ -= indirect_hint_price_;
}

// Each name is tried as a visible scene object, then as a hidden one inside a container, then as
// an inventory item; a name that matches none is skipped. Pointers are collected first and added
// at the end, one group per layer.
void HintGameObject::hint_objects(const std::string& object_names, bool infinite) {
    WanderTrailScene* scene = current_game_scene();
    if (!scene) return;
    std::vector<std::string> pieces;
    sun_vale::split_semicolon_list(pieces, object_names.c_str());
    std::map<std::int32_t, std::vector<RenderablePtr>> by_layer;
    const auto inventory = game() ? find_inventory_game_object(*game()) : nullptr;
    for (const std::string& name : pieces) {
        const SceneObjectPtr object = scene->find_renderable_object(name);
        if (object && object->is_visible()) {
            const RenderablePtr hint = create_object_hint_renderable(object);
            if (!hint) continue;
            if (auto* ring = dynamic_cast<HintRenderable*>(hint.get())) ring->set_looping(infinite);
            std::int32_t layer = 1;
            // Objects outside render layer 0 get their pointers on layer 2, and so in a separate
            // group.
            if (object->render_layer() != 0) {
                layer = 2;
                hint->set_level(2147483647);
            }
            by_layer[layer].push_back(hint);
            continue;
        }
        // The object exists but is not visible, so only its container can be shown. That pointer
        // is added at once, joins no group and does not receive the infinite setting.
        if (object) {
            WanderTrailScene* item_scene = hint_object_scene(*object);
            if (const auto container = item_scene ? find_container_holding(name, *item_scene) : nullptr)
                hint_on_container(object, container);
            continue;
        }
        // Without an inventory the slot hint is skipped.
        const std::int32_t slot = inventory ? inventory->item_index(name) : -1;
        // A missing inventory also gives -1, so past this line inventory is known to be non-null.
        if (slot < 0) continue;
        const auto item = inventory->item_at(slot).lock();
        if (!item) continue;
        if (const auto shows = inventory->show_controller().lock())
            shows->request_show(static_cast<unsigned>(std::max(0, inventory->items_count())), 0);
        const RenderablePtr hint = create_inventory_hint_renderable(item);
        if (!hint) continue;
        if (auto* ring = dynamic_cast<HintRenderable*>(hint.get())) ring->set_looping(infinite);
        // The pointer is recorded here because add_hint_group, unlike add_hint_renderable, knows
        // nothing of the inventory; on_update needs the entry to release the show request.
        inventory_hints_.push_back(hint);
        by_layer[1].push_back(hint);
    }
    // If a and b are on layer 1 and c on layer 2, two groups result: when a's pointer ends b's
    // follows, while c's stays.
    for (const auto& [layer, hints] : by_layer) add_hint_group(hints, layer, true);
}

}  // namespace quill::wander_trail
