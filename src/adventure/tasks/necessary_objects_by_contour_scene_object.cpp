// The find-by-contour task: the list, its contexts and its refill, and the fading takes.
#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <utility>
#include <vector>

#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/tracked_renderables.h"
#include "adventure/tasks/takes_in_flight_io.h"
#include "adventure/tasks/task_action_params.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"
#include "quill/wired_slot.h"

// Keeps a list of items to be found by contour, takes them when pressed and reports when none is
// left in the scene. A press goes through on_action to start_take, which hides the item and fades
// its picture; on_fade_finished or on_update then calls take_now, which announces the take and
// queues the item in taken_. The next on_update removes it from list and scene, refills the list
// and refreshes the panel. Until then the item stays in items_, so in_flight_ and taken_ are what
// prevent a second take.
QUILL_REGISTER_FACTORY(quill::wander_trail::NecessaryObjectsByContourSceneObject)

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;

namespace {

// A static inside the function is built on first use, so the maker can be set or queried whatever
// the order in which other static objects are built.
NecessaryObjectsByContourSceneObject::PanelMaker& contour_panel_maker() {
    static NecessaryObjectsByContourSceneObject::PanelMaker maker;
    return maker;
}

// The test is passed as a function because the maker is set later than this object is built.
const WiredSlot contour_panel_slot("NecessaryObjectsByContourSceneObject::set_panel_maker", "wire_adventure",
                                   [] { return static_cast<bool>(contour_panel_maker()); });

}  // namespace

// This is only the starting state for a new scene; load replaces it with the saved one.
NecessaryObjectsByContourSceneObject::NecessaryObjectsByContourSceneObject()
    : panel_hidden_(!interface_mode_enabled("item_by_contour")) {}

NecessaryObjectsByContourSceneObject::~NecessaryObjectsByContourSceneObject() = default;

void NecessaryObjectsByContourSceneObject::set_panel_maker(PanelMaker maker) {
    contour_panel_maker() = std::move(maker);
}

NecessaryObjectsByContourSceneObject::PanelPtr NecessaryObjectsByContourSceneObject::create_control() {
    // Without a maker there is no panel, so code that uses panel_ has to allow for it being empty.
    return contour_panel_maker() ? contour_panel_maker()(*this) : nullptr;
}

// The order of the writes is the format, and load must mirror it. The queue stands last so that
// records of version 0 simply end before it.
io::OStream& NecessaryObjectsByContourSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    io::write_item(out, items_.items());
    out.write_string_set(enabled_groups_);
    io::write_item(out, taken_);
    write_takes_in_flight(out, in_flight_);
    out.write_int(static_cast<std::int32_t>(task_list_size_));
    out.write_bool(size_follows_default_);
    out.write_std_string(task_context_);
    write_saved_task_contexts(out, saved_contexts_);
    out.write_bool(panel_hidden_);
    // The current context's queue, lost by version 0.
    io::write_item(out, pushed_);
    return out;
}

io::IStream& NecessaryObjectsByContourSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    io::read_item(in, items_.items());
    in.read_string_set(enabled_groups_);
    io::read_item(in, taken_);
    read_takes_in_flight(in, in_flight_);
    std::int32_t size = kDefaultTaskListSize;
    in.read_int(size);
    task_list_size_ = size;
    in.read_bool(size_follows_default_);
    in.read_string(task_context_);
    saved_contexts_.clear();
    read_saved_task_contexts(in, saved_contexts_);
    in.read_bool(panel_hidden_);
    pushed_.clear();
    // A version 0 record has no queue, and reading one would consume the data that follows; the
    // queue is left empty instead.
    if (version > 0) io::read_item(in, pushed_);
    auto& entries = items_.items();
    // An entry read back as null would occupy a place on the list that no press could ever clear.
    entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    pushed_.remove(nullptr);
    taken_.remove(nullptr);
    // Running fades are not saved, so each interrupted take is marked as ready to be finished by
    // on_update.
    for (auto& entry : in_flight_) entry.second = true;
    // The first update after a load leaves these takes pending. For one item in flight, the first
    // update clears this flag, the second calls take_now and the third removes the item from list
    // and scene.
    skip_pending_once_ = true;
    return in;
}

NecessaryObjectsByContourSceneObject::ItemPtr NecessaryObjectsByContourSceneObject::task_entry(
    std::size_t index) const {
    return boost::dynamic_pointer_cast<ItemByContourSceneObject>(items_.at(index));
}

NecessaryObjectsByContourSceneObject::ItemPtr NecessaryObjectsByContourSceneObject::find_entry(
    const kestrel_game::logic::BaseSceneObject* object) const {
    // Entries are matched by address, not by name, so two items with the same name stay distinct;
    // a null object gives an empty result.
    for (const TaskItemList::ItemPtr& entry : items_.items())
        if (entry.get() == object) return boost::dynamic_pointer_cast<ItemByContourSceneObject>(entry);
    return nullptr;
}

bool NecessaryObjectsByContourSceneObject::asks_for(const kestrel_game::logic::BaseSceneObject& object) const {
    const auto* item = dynamic_cast<const TakeableSceneObject*>(&object);
    return item && items_.contains(item);
}

// The random refill applies this test, while items queued by "push_item_in_task" bypass it and can
// be listed even though their group is not enabled.
bool NecessaryObjectsByContourSceneObject::can_enter_task_list(const ItemByContourSceneObject& object) const {
    return object.task_context() == task_context_ && enabled_groups_.count(object.contour_group()) != 0;
}

void NecessaryObjectsByContourSceneObject::dispatch(const kestrel_game::logic::BaseAction& message) const {
    const WanderTrailScene* scene = wander_trail_scene();
    if (kestrel_game::logic::ActionDispatcher* dispatcher = scene ? scene->find_action_dispatcher() : nullptr)
        dispatcher->dispatch(message);
}

NecessaryObjectsByContourSceneObject::ItemPtr NecessaryObjectsByContourSceneObject::scene_item(
    const std::string& name) const {
    const auto* scene = owner_scene();
    if (!scene) return nullptr;
    // The first match in scene order wins, so later items that share the name are out of reach for
    // actions that go by name.
    for (std::int32_t i = 0; i < scene->object_count(); ++i)
        if (auto item = boost::dynamic_pointer_cast<ItemByContourSceneObject>(scene->object_at(i)))
            if (item->name() == name) return item;
    return nullptr;
}

void NecessaryObjectsByContourSceneObject::on_game_attached() {
    WTSceneObject::on_game_attached();
    const std::string manager_id = owner_scene() ? owner_scene()->name() : std::string();
    params_ = std::make_shared<kestrel::KestrelPropertyHolder>(scene_params_path(manager_id), manager_id);
    // Serves both for the value read now and as the updater for the property. A negative value
    // falls back to the built-in size, 0 is accepted and empties the list, and a size that does
    // not follow the default, as a save can restore, is left alone.
    const auto apply_default = [this](int value) {
        default_task_list_size_ = value < 0 ? kDefaultTaskListSize : value;
        if (size_follows_default_) task_list_size_ = default_task_list_size_;
    };
    apply_default(params_->get_int("contour_task_list_size", default_task_list_size_,
                                   properties::make_property_value_updater<int>(apply_default)));
    const WanderTrailScene* scene = wander_trail_scene();
    if (kestrel_game::logic::ActionDispatcher* dispatcher = scene ? scene->find_action_dispatcher() : nullptr) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_action(message); };
        for (const auto* id : {&names::click_takeable_object, &names::custom_action})
            connections_->connect(*id, handler);
        renderables_ = std::make_unique<TrackedRenderables>(dispatcher);
    }
    // Created after the list size is settled, because the maker receives this object. It is made
    // even when hidden, so that "switch_interface_mode" has something to attach later.
    panel_ = create_control();
    if (panel_ && !panel_hidden_) dispatch(kestrel_game::logic::AttachControlAction(&panel_->panel_control(), 1, 1));
}

void NecessaryObjectsByContourSceneObject::on_game_detached() {
    params_.reset();
    renderables_.reset();
    // The attach action was given a plain pointer to the control, so it has to leave its parent
    // before the panel is released.
    if (panel_) panel_->panel_control().detach_from_parent();
    panel_.reset();
    connections_.reset();
    WTSceneObject::on_game_detached();
}

void NecessaryObjectsByContourSceneObject::on_action(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::click_takeable_object) {
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        // Items that are not listed are ignored, and so is a further press on an item whose take
        // is already under way.
        if (const ItemPtr entry = find_entry(dynamic_cast<const kestrel_game::logic::BaseSceneObject*>(object.get()));
            entry && in_flight_.find(entry) == in_flight_.end())
            start_take(entry);
    } else if (message.id == names::custom_action) {
        run_custom_action(static_cast<const kestrel_game::logic::ActionMessage&>(message).action);
    }
}

void NecessaryObjectsByContourSceneObject::run_custom_action(const kestrel_game::logic::Action& action) {
    const std::string& kind = action.name();
    if (kind == "enable_items_by_contour") {
        std::string group;
        if (action.get_string_param("group", group)) enabled_groups_.insert(group);
    } else if (kind == "take_object") {
        bool instantly = false;
        // Both parameters are needed: without a name, or when "instantly" cannot be read, nothing
        // is taken.
        if (action.params().count("name") == 0 || !action.get_bool_param("instantly", instantly)) return;
        for (const std::string& name : task_action_names(action, "name")) {
            const ItemPtr item = scene_item(name);
            if (!item) continue;
            // An unlisted item is taken directly even without "instantly", since on_action would
            // ignore a press on it. A listed one goes through the press action and gets its fade
            // and sound.
            if (!items_.contains(item.get()) || instantly) take_now(item);
            else dispatch(kestrel_game::logic::ObjectAction(names::click_takeable_object, item));
        }
    } else if (kind == "push_item_in_task") {
        for (const std::string& name : task_action_names(action, "name")) {
            const ItemPtr item = scene_item(name);
            const bool queued = std::find(pushed_.begin(), pushed_.end(), item) != pushed_.end();
            // Listed or queued once: a second push must not list it twice.
            if (item && item->is_takeable() && !items_.contains(item.get()) && !queued) pushed_.push_back(item);
        }
    } else if (kind == "switch_interface_mode") {
        if (!panel_) return;
        const std::vector<std::string> modes = task_action_names(action, "mode");
        const bool shown = std::find(modes.begin(), modes.end(), "item_by_contour") != modes.end();
        // Attaching and detaching happen only on a real change, so repeating the same mode does
        // not attach the control twice.
        if (!shown && !panel_hidden_) {
            panel_->panel_control().detach_from_parent();
            panel_hidden_ = true;
        } else if (shown && panel_hidden_) {
            panel_->invalidate();
            dispatch(kestrel_game::logic::AttachControlAction(&panel_->panel_control(), 1, 1));
            panel_hidden_ = false;
        }
    } else if (kind == "set_task_context") {
        std::string name;
        if (action.get_string_param("name", name)) set_task_context(name);
    }
}

void NecessaryObjectsByContourSceneObject::set_task_context(const std::string& name) {
    // List, queue, current context name and saved contexts are handed over by reference and change
    // together; the panel is refreshed only when the call reports a switch.
    if (switch_task_context(name, task_context_, items_, pushed_, saved_contexts_) && panel_) panel_->invalidate();
}

void NecessaryObjectsByContourSceneObject::start_take(const ItemPtr& object) {
    boost::shared_ptr<Brio::Image> picture;
    float alpha = 1.0f;
    if (const auto& renderable = object->renderable()) {
        // The fade starts at the item's present opacity, so an item shown at 0.4 fades from 0.4 to
        // 0 without first flashing up to full.
        alpha = renderable->alpha();
        if (const auto* plain = dynamic_cast<const SceneObjectRenderable*>(renderable.get())) picture = plain->image();
        else picture = renderable_to_image(*renderable);
    }
    // False means that a fade is running, true that on_update may finish the take. The entry has
    // to exist before the fade is added, because on_fade_finished ignores an object without one.
    in_flight_[object] = false;
    if (picture && renderables_) {
        auto fade =
            boost::make_shared<AlphaFaderImageRenderable>(picture, object->deep_level(), alpha, 0.0f, 0.5f, true);
        fade->set_position(object->position());
        // The fade holds the item weakly, so it does not keep alive an item that is released in
        // the meantime.
        const boost::weak_ptr<ItemByContourSceneObject> weak = object;
        fade->set_on_finished([this, weak] { on_fade_finished(weak); });
        renderables_->add(fade, 1, 0, "");
    } else {
        // Nothing to fade: the take completes at the next update.
        in_flight_[object] = true;
    }
    // Hidden only after opacity and picture have been read from its renderable; from here on the
    // fade, if there is one, stands in for it.
    object->hide();
    load_sound_by_name("take_item_by_contour");
}

void NecessaryObjectsByContourSceneObject::on_fade_finished(const boost::weak_ptr<ItemByContourSceneObject>& weak) {
    const ItemPtr object = weak.lock();
    // The take may have been completed in another way meanwhile, for example by "take_object" with
    // "instantly", which erases the entry; the late fade must not take the item again.
    if (!object || in_flight_.find(object) == in_flight_.end()) return;
    in_flight_.erase(object);
    take_now(object);
}

void NecessaryObjectsByContourSceneObject::take_now(const ItemPtr& object) {
    if (!object) return;
    in_flight_.erase(object);
    // Items stay in taken_ until the next update, so this stops a second call in between from
    // announcing the same take twice.
    if (std::find(taken_.begin(), taken_.end(), object) != taken_.end()) return;
    // Recorded before the actions go out, so a handler that asks for the same item again meets the
    // check above.
    taken_.push_back(object);
    dispatch(kestrel_game::logic::ObjectAction(names::take_object, object));
    dispatch(kestrel_game::logic::ObjectAction(names::take_object_by_contour, object));
}

void NecessaryObjectsByContourSceneObject::on_update(float seconds) {
    WTSceneObject::on_update(seconds);
    auto* scene = owner_scene();
    bool changed = false;
    if (!taken_.empty() && scene) {
        std::list<ObjectPtr> taken;
        // Swapped out first, so that a take triggered while this loop runs lands in the emptied
        // member and waits for the next update instead of altering the list being walked.
        taken.swap(taken_);
        for (const ObjectPtr& object : taken) {
            if (const auto* item = dynamic_cast<const TakeableSceneObject*>(object.get()); item && items_.erase(item))
                changed = true;
            scene->remove_object(object.get());
        }
        // The scan covers the scene and not the list, so items of another context or of a group
        // not yet enabled still hold back completion. It has to follow the removals, or the last
        // taken item would count as left.
        bool left = false;
        for (std::int32_t i = 0; i < scene->object_count() && !left; ++i)
            left = boost::dynamic_pointer_cast<ItemByContourSceneObject>(scene->object_at(i)) != nullptr;
        if (!left) dispatch(kestrel_game::logic::BaseAction{names::necessary_objects_by_contour_taked});
    }
    // Negative sizes are raised to 0 before the cast, as -1 would otherwise become a huge unsigned
    // number.
    const std::size_t size = static_cast<std::size_t>(std::max(0, task_list_size_));
    // Queued items come before random ones: with size 3, one entry listed and one queued, the
    // queue fills the second place and the random choice is left with the third.
    while (items_.count() < size && !pushed_.empty()) {
        items_.add(pushed_.front());
        pushed_.pop_front();
        changed = true;
    }
    if (items_.count() < size && scene) {
        std::vector<ItemPtr> candidates;
        for (std::int32_t i = 0; i < scene->object_count(); ++i)
            if (auto item = boost::dynamic_pointer_cast<ItemByContourSceneObject>(scene->object_at(i)))
                candidates.push_back(std::move(item));
        items_.fill_at_random(candidates, size,
                              [this](const ItemByContourSceneObject& item) { return can_enter_task_list(item); });
        changed = true;
    } else if (items_.count() > size) {
        // Reached when the wanted size has shrunk below the number of entries, for example after
        // the property changed.
        items_.truncate(size);
        changed = true;
    }
    if (changed && panel_) panel_->invalidate();
    if (panel_) panel_->update_cells(seconds);
    // This runs after taken_ was handled above, so an item finished here leaves the list and the
    // scene at the next update.
    if (!skip_pending_once_)
        for (auto take = in_flight_.begin(); take != in_flight_.end();) {
            if (!take->second) {
                ++take;
                continue;
            }
            // Copied and erased before take_now, which erases by key itself and would otherwise
            // invalidate the iterator this loop stands on.
            const ItemPtr object = take->first;
            take = in_flight_.erase(take);
            take_now(object);
        }
    skip_pending_once_ = false;
    if (renderables_) renderables_->purge();
}

}  // namespace quill::wander_trail
