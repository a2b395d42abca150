// The find-by-name task: the list, its random fill, takes, contexts and the record.
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <utility>

#include "adventure/core/debug_values.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/items_by_name_group_manager_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/take_object_renderable.h"
#include "adventure/objects/tracked_renderables.h"
#include "adventure/tasks/necessary_objects_by_name_control.h"
#include "adventure/tasks/takes_in_flight_io.h"
#include "adventure/tasks/task_action_params.h"
#include "framework/graphics/image.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/math/sizes.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Keeps the list of items the player must find by name and carries each take from click to
// removal. Messages reach on_message, which starts a take or runs a custom action; a take with a
// slot flies to the panel first and then lands in take_now, while one without a slot goes there
// directly. take_now merely announces the object and queues it in taken_; on_update later strikes
// it from the list and the scene, refills the list from the pushed queue and then at random, and
// marks the panel dirty. An object is thus in in_flight_ while it flies and in taken_ until the
// next update, and both are checked so that it is not counted twice. The save record holds these
// containers too, so a take interrupted by saving is completed after loading.
QUILL_REGISTER_FACTORY(quill::wander_trail::NecessaryObjectsByNameSceneObject)

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;
using logic_action = kestrel_game::logic::Action;

// The four spellings below count as set; a missing key or other text, such as "yes", reads as
// false.
bool by_name_task_flag(const logic_action& action, const char* key) {
    const auto found = action.params().find(key);
    if (found == action.params().end()) return false;
    const std::string& text = found->second;
    return text == "1" || text == "true" || text == "True" || text == "TRUE";
}

}  // namespace

// The panel starts hidden unless the "item_by_name" interface mode is on; "switch_interface_mode"
// or a loaded record can change that later.
NecessaryObjectsByNameSceneObject::NecessaryObjectsByNameSceneObject()
    : panel_hidden_(!interface_mode_enabled("item_by_name")) {}

NecessaryObjectsByNameSceneObject::~NecessaryObjectsByNameSceneObject() {
    // The flights still shown are removed with the set; with nothing in flight their
    // completions find no take to finish, so none reaches into a scene that may be gone.
    in_flight_.clear();
    renderables_.reset();
}

// The fields go out in the order load reads them, so a change here needs the same change there.
// The leading 1 is the record version, which lets load tell whether the context fields and the
// panel flag follow.
io::OStream& NecessaryObjectsByNameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    io::write_item(out, items_.items());
    io::write_item(out, pushed_);
    io::write_item(out, taken_);
    write_takes_in_flight(out, in_flight_);
    out.write_int(static_cast<std::int32_t>(task_list_size_));
    out.write_bool(size_follows_default_);
    out.write_std_string(task_context_);
    write_saved_task_contexts(out, saved_contexts_);
    out.write_bool(panel_hidden_);
    return out;
}

io::IStream& NecessaryObjectsByNameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    io::read_item(in, items_.items());
    io::read_item(in, pushed_);
    io::read_item(in, taken_);
    read_takes_in_flight(in, in_flight_);
    std::int32_t size = static_cast<std::int32_t>(kDefaultTaskListSize);
    in.read_int(size);
    task_list_size_ = static_cast<std::uint32_t>(size);
    in.read_bool(size_follows_default_);
    task_context_.clear();
    saved_contexts_.clear();
    // A version 0 record ends before these fields: the contexts stay empty, as cleared above, and
    // panel_hidden_ keeps the value it had before the load.
    if (version > 0) {
        in.read_string(task_context_);
        read_saved_task_contexts(in, saved_contexts_);
        in.read_bool(panel_hidden_);
    }
    // A damaged record must not leave empty handles behind.
    auto& entries = items_.items();
    entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    pushed_.remove(nullptr);
    taken_.remove(nullptr);
    // Takes that were flying complete after the load, once the scene has settled.
    for (auto& entry : in_flight_) entry.second = true;
    // The first update after the load leaves the restored takes alone and clears this flag; the
    // second hands them to take_now, and the third strikes them from the list and the scene.
    skip_pending_once_ = true;
    return in;
}

// Null when the entry is of a kind other than ItemByNameSceneObject, so callers must test the
// result.
NecessaryObjectsByNameSceneObject::ItemPtr NecessaryObjectsByNameSceneObject::task_entry(std::size_t index) const {
    return boost::dynamic_pointer_cast<ItemByNameSceneObject>(items_.at(index));
}

// Gives the list entry that stands for an object: the object itself if it is listed, otherwise the
// listed multi item that has it as a part. The direct matches are searched first, so an item
// listed in its own right wins over a multi item containing it. Null when neither pass finds it.
NecessaryObjectsByNameSceneObject::ItemPtr NecessaryObjectsByNameSceneObject::find_entry_for(
    const kestrel_game::logic::BaseSceneObject* object) const {
    if (!object) return nullptr;
    for (const TaskItemList::ItemPtr& entry : items_.items())
        if (entry.get() == object) return boost::dynamic_pointer_cast<ItemByNameSceneObject>(entry);
    for (const TaskItemList::ItemPtr& entry : items_.items())
        if (const auto multi = boost::dynamic_pointer_cast<MultiItemByNameSceneObject>(entry))
            for (std::int32_t i = 0; i < multi->parts_count(); ++i)
                if (multi->part(i).get() == object) return multi;
    return nullptr;
}

bool NecessaryObjectsByNameSceneObject::is_take_in_flight(const kestrel_game::logic::BaseSceneObject* object) const {
    return std::any_of(in_flight_.begin(), in_flight_.end(),
                       [object](const auto& entry) { return entry.first.get() == object; });
}

// True between take_now and the next update, while the object has been announced as taken but is
// still in the scene and may still be listed.
bool NecessaryObjectsByNameSceneObject::is_pending_removal(const kestrel_game::logic::BaseSceneObject* object) const {
    return std::any_of(taken_.begin(), taken_.end(),
                       [object](const ObjectPtr& taken) { return taken.get() == object; });
}

// Decides whether an item may be drawn into the task's list. It must be takeable and belong to the
// current context, and then pass the group, mark and dependency rules. A null groups or marks
// pointer skips that rule, and the dependencies are tested just when the item's scene is a
// WanderTrailScene.
bool NecessaryObjectsByNameSceneObject::can_enter_task_list(const ItemByNameSceneObject& object,
                                                            const NecessaryObjectsByNameSceneObject& task,
                                                            const KeyHolderSceneObject* marks,
                                                            const ItemsByNameGroupManagerSceneObject* groups) {
    if (!object.is_takeable() || object.task_context() != task.task_context()) return false;
    if (groups) {
        const std::string& group = object.group();
        if (!groups->is_group_enabled(group) || groups->is_group_completed(group)) return false;
        // Entries already listed use up the group's remaining need. With 5 needed and 2 collected,
        // 3 are left: a third item of the group may enter while two are listed, but a fourth is
        // refused.
        const std::int32_t left = groups->need_count(group) - groups->collected_count(group);
        if (left <= 0) return false;
        std::int32_t listed = 0;
        for (const TaskItemList::ItemPtr& entry : task.items_.items())
            if (const auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(entry))
                if (item->group() == group) ++listed;
        if (listed >= left) return false;
    }
    if (marks) {
        for (const std::string& mark : object.have_marks())
            if (!marks->has_mark(mark)) return false;
        for (const std::string& mark : object.not_have_marks())
            if (marks->has_mark(mark)) return false;
    }
    // A dependency blocks the item for as long as an object of that name can still be found in the
    // scene.
    if (const auto* scene = dynamic_cast<const WanderTrailScene*>(object.scene()))
        for (const std::string& dependency : object.dependencies())
            if (scene->find_renderable_object(dependency)) return false;
    return true;
}

// True once the slots stand at their targets. The counts are compared first because the panel
// rebuilds its slots when drawn, so after a list change it may still hold the old ones. An empty
// list is never settled.
bool NecessaryObjectsByNameSceneObject::panel_settled() const {
    if (task_count() == 0) return false;
    if (!control_ || control_->slot_count() != task_count()) return false;
    for (std::size_t i = 0; i < control_->slot_count(); ++i)
        if (!(control_->slot(i)->position() == control_->slot_motion(i).target)) return false;
    return true;
}

// Without a dispatcher the message is dropped silently.
void NecessaryObjectsByNameSceneObject::dispatch(const kestrel_game::logic::BaseAction& message) const {
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher()) dispatcher->dispatch(message);
}

NecessaryObjectsByNameSceneObject::ItemPtr NecessaryObjectsByNameSceneObject::scene_item(
    const std::string& name) const {
    return scene() ? ItemsByNameGroupManagerSceneObject::find_item_by_name(*scene(), name) : nullptr;
}

void NecessaryObjectsByNameSceneObject::on_game_attached() {
    WTSceneObject::on_game_attached();
    const std::string manager_id = scene() ? scene()->name() : std::string();
    if (is_design_mode())
        kestrel::KestrelPropertyHolder(common_params_path(), kestrel::kCommonPropertyManagerId)
            .get_int("task_list_size", 12);
    params_ = std::make_shared<kestrel::KestrelPropertyHolder>(scene_params_path(manager_id), manager_id);
    params_->set_template(common_params_path(), kestrel::kCommonPropertyManagerId);
    // Runs once with the value read now and is also handed over as the updater for later changes.
    // The default is stored in either case, but the current size follows it just while no custom
    // action has set a size: after "task_list_size" 6, a new default of 9 leaves the list at 6.
    const auto apply_default = [this](int value) {
        // A negative size in a document would read as an endless list; it keeps the default.
        default_task_list_size_ = value < 0 ? kDefaultTaskListSize : static_cast<std::uint32_t>(value);
        if (size_follows_default_) task_list_size_ = default_task_list_size_;
    };
    apply_default(params_->get_int("task_list_size", static_cast<int>(default_task_list_size_),
                                   properties::make_property_value_updater<int>(apply_default)));

    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher()) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_message(message); };
        // The five ids share one handler, and on_message sorts them by id. A new message needs an
        // entry here and a branch there.
        for (const kestrel_game::logic::ActionId* id :
             {&names::click_takeable_object, &names::cheat_start_next_scene, &names::make_app_window,
              &names::custom_action, &names::item_by_name_change_title})
            connections_->connect(*id, handler);
        // Created with the dispatcher, so without one there is no flight layer and start_take
        // takes objects at once.
        renderables_ = std::make_unique<TrackedRenderables>(dispatcher);
    }
    create_and_attach_control();
}

void NecessaryObjectsByNameSceneObject::on_game_detached() {
    params_.reset();
    renderables_.reset();
    control_.reset();
    connections_.reset();
    WTSceneObject::on_game_detached();
}

// Replaces the panel, detaching the old one before its pointer is dropped. A hidden panel is built
// but not attached, so that a later mode switch has a control to show. The attach message carries
// a raw pointer; control_ is what keeps the panel alive.
void NecessaryObjectsByNameSceneObject::create_and_attach_control() {
    if (control_) control_->detach_from_parent();
    control_ = create_control();
    if (control_ && !panel_hidden_) dispatch(kestrel_game::logic::AttachControlAction(control_.get(), 1, 1));
    on_control_attached();
}

std::shared_ptr<NecessaryObjectsByNameControl> NecessaryObjectsByNameSceneObject::create_control() {
    return std::make_shared<NecessaryObjectsByNameControl>(this);
}

// Builds the flight from the object's place to its slot. The picture comes from the object's own
// image where it has one, or is rendered from its renderable; an object without a renderable gives
// a null image and falls back on its stored dimensions.
boost::shared_ptr<TakeItemByNameRenderable> NecessaryObjectsByNameSceneObject::create_take_renderable(
    const ItemPtr& object, const Point& target, const Dimensions& slot_size) {
    boost::shared_ptr<Brio::Image> image;
    if (const auto& renderable = object->renderable()) {
        if (const auto* picture = dynamic_cast<const SceneObjectRenderable*>(renderable.get()))
            image = picture->image();
        else image = renderable_to_image(*renderable);
    }
    // The picture's own size: the object's stored dimensions are set only for some kinds.
    Dimensions size = image ? Dimensions(image->GetWidth(), image->GetHeight()) : object->dimensions();
    Point offset;
    // Fits the picture's size to the slot and yields the offset that places it there.
    kestrel::fit_size(slot_size, size, offset);
    const Point screen = kestrel::view_offset();
    // The slot's place is moved by the fitting offset and the view offset: a target of (100, 40),
    // an offset of (5, 0) and a view offset of (20, 0) end the flight at (125, 40).
    const Point end(target.x + offset.x + screen.x, target.y + offset.y + screen.y);
    return boost::make_shared<TakeObjectRenderable>(image, object->position(), end, size, 0);
}

// Each static_cast below relies on the id to tell the message's real type, so a sender must pair
// an id with the type read here.
void NecessaryObjectsByNameSceneObject::on_message(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::click_takeable_object) {
        on_click(boost::dynamic_pointer_cast<kestrel_game::logic::BaseSceneObject>(
            static_cast<const kestrel_game::logic::ObjectAction&>(message).object));
    } else if (message.id == names::cheat_start_next_scene) {
        dispatch(kestrel_game::logic::BaseAction(names::necessary_objects_by_name_taked));
    } else if (message.id == names::make_app_window) {
        // A new window may have other proportions, and the panel picks its layout when
        // constructed, so it is made anew rather than resized.
        if (control_) create_and_attach_control();
    } else if (message.id == names::custom_action) {
        run_custom_action(static_cast<const kestrel_game::logic::ActionMessage&>(message).action);
    } else if (message.id == names::item_by_name_change_title) {
        if (control_) control_->on_title_changed(static_cast<const kestrel_game::logic::NameAction&>(message).name);
    }
}

// Accepts a click on an object of this scene that is listed, itself or as a part of a listed multi
// item; other clicks are ignored.
void NecessaryObjectsByNameSceneObject::on_click(const ObjectPtr& object) {
    const auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(object);
    if (!item || item->scene() != scene()) return;
    const ItemPtr entry = find_entry_for(item.get());
    // A second click while the take runs would count the object twice.
    if (!entry || is_take_in_flight(item.get()) || is_pending_removal(item.get())) return;
    // The clicked object is a part of a multi item. It is made takeable itself, while the slot to
    // fly to is looked up by the multi item, which is what the panel lists.
    if (entry != item) item->set_takeable(true);
    start_take(item, control_ ? control_->index_of(entry.get()) : -1);
}

void NecessaryObjectsByNameSceneObject::start_take(const ItemPtr& object, int slot) {
    if (!object) return;
    // Without a slot there is nowhere to fly: the object is taken at once.
    if (!control_ || !renderables_ || slot < 0 || static_cast<std::size_t>(slot) >= control_->slot_count()) {
        take_now(object);
        return;
    }
    const Point panel = control_->absolute_position();
    // The slot's resting place is used, not its present position, so the picture lands correctly
    // even if the slot is still gliding when the take begins.
    const Point& slot_place = control_->slot_motion(static_cast<std::size_t>(slot)).target;
    const Point target(panel.x + slot_place.x, panel.y + slot_place.y);
    const boost::shared_ptr<TakeItemByNameRenderable> flight =
        create_take_renderable(object, target, control_->slot_size(static_cast<std::size_t>(slot)));
    // Entered before anything else happens to the object, because finish_take ignores objects that
    // are not in this map. The value false means that the flight finishes the take; true, set by
    // load, leaves it to on_update.
    in_flight_[object] = false;
    object->hide();
    play_random_common_sound("take_item_by_name");
    if (!flight) {
        finish_take(object);
        return;
    }
    // The completion holds a weak handle, so the flight does not keep the object alive on its own.
    const boost::weak_ptr<ItemByNameSceneObject> weak = object;
    flight->set_completion([this, weak] { on_take_flight_finished(weak); });
    renderables_->add(flight, 1, 0, "");
}

void NecessaryObjectsByNameSceneObject::on_take_flight_finished(const boost::weak_ptr<ItemByNameSceneObject>& weak) {
    const ItemPtr object = weak.lock();
    // Completed already (a load finished it) or the object is gone.
    if (!object || in_flight_.find(object) == in_flight_.end()) return;
    // The slot is looked up again, since the list and its layout may have changed during the
    // flight. If the object no longer has one, the taken effect is skipped and the take finishes
    // directly.
    const int index = control_ ? control_->index_of(object.get()) : -1;
    if (index >= 0 && static_cast<std::size_t>(index) < control_->slot_count())
        control_->slot(static_cast<std::size_t>(index))->play_taken([this, weak] {
            // A derived slot may call this after its effect has played, so the object is locked
            // once more and may be gone by then.
            if (const ItemPtr landed = weak.lock()) finish_take(landed);
        });
    else finish_take(object);
}

// Erasing the entry makes this work once per take: a second completion for the same object finds
// nothing and returns.
void NecessaryObjectsByNameSceneObject::finish_take(const ItemPtr& object) {
    const auto found = in_flight_.find(object);
    if (found == in_flight_.end()) return;
    in_flight_.erase(found);
    take_now(object);
}

// The point where flown, instant and restored takes meet. It counts the object and tells the
// others; the list, the pushed queue and the scene are left to the next update.
void NecessaryObjectsByNameSceneObject::take_now(const ObjectPtr& object) {
    if (!object || is_pending_removal(object.get())) return;
    // A flight still running for it ends without a second count.
    if (const auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(object)) in_flight_.erase(item);
    // Queued before the messages go out, so a handler that asks for the same object again is
    // stopped by the check above.
    taken_.push_back(object);
    dispatch(kestrel_game::logic::ObjectAction(names::take_object, object));
    dispatch(kestrel_game::logic::ObjectAction(names::take_object_by_name, object));
}

// Runs the action whose name matches a branch below; unknown names do nothing.
void NecessaryObjectsByNameSceneObject::run_custom_action(const kestrel_game::logic::Action& action) {
    const std::string& kind = action.name();
    if (kind == "take_object") {
        const bool instantly = by_name_task_flag(action, "instantly");
        for (const std::string& name : task_action_names(action, "name")) {
            const ItemPtr item = scene_item(name);
            if (!item) continue;
            // A listed item goes the way of a player's click, with its flight and sound. An item
            // that is not listed, or one taken with "instantly", is counted right away.
            if (!items_.contains(item.get()) || instantly) take_now(item);
            else dispatch(kestrel_game::logic::ObjectAction(names::click_takeable_object, item));
        }
    } else if (kind == "task_list_size") {
        const auto found = action.params().find("size");
        if (found == action.params().end()) return;
        // A negative size returns to the default and follows it again; "6" fixes the list at 6
        // entries. Text that is not a number reads as 0, which empties the list at the next
        // update.
        const int size = std::atoi(found->second.c_str());
        size_follows_default_ = size < 0;
        task_list_size_ = size < 0 ? default_task_list_size_ : static_cast<std::uint32_t>(size);
    } else if (kind == "push_item_in_task") {
        for (const std::string& name : task_action_names(action, "name")) {
            const ItemPtr item = scene_item(name);
            // Tested against the queue too: a name pushed twice is listed once.
            if (!item || !item->is_takeable() || items_.contains(item.get()) ||
                std::find(pushed_.begin(), pushed_.end(), item) != pushed_.end())
                continue;
            // Queued items enter in this order as places come free. They do not pass
            // can_enter_task_list, so groups, marks, context and dependencies do not hold them
            // back.
            pushed_.push_back(item);
        }
    } else if (kind == "clear_task_list") {
        // The pushed queue is kept. The next update finds the list short and fills it again, from
        // the queue first.
        items_.clear();
    } else if (kind == "switch_interface_mode") {
        if (!control_) return;
        const std::vector<std::string> modes = task_action_names(action, "mode");
        // The modes are given as a full set: a list that lacks "item_by_name" hides the panel.
        // Asking for the state it already has changes nothing, so it is not attached twice.
        const bool shown = std::find(modes.begin(), modes.end(), "item_by_name") != modes.end();
        if (!shown && !panel_hidden_) {
            control_->detach_from_parent();
            panel_hidden_ = true;
        } else if (shown && panel_hidden_) {
            control_->mark_dirty();
            dispatch(kestrel_game::logic::AttachControlAction(control_.get(), 1, 1));
            panel_hidden_ = false;
        }
    } else if (kind == "set_task_context") {
        const auto found = action.params().find("name");
        if (found != action.params().end()) set_task_context(found->second);
    }
}

// The panel is marked for a new layout just when the switch returns true.
void NecessaryObjectsByNameSceneObject::set_task_context(const std::string& name) {
    if (switch_task_context(name, task_context_, items_, pushed_, saved_contexts_) && control_) control_->mark_dirty();
}

// Offers the scene's by-name items to the random fill, which is given the wanted size and the
// entry rules. A scene that is not a WanderTrailScene leaves the list as it is.
void NecessaryObjectsByNameSceneObject::fill_task_list() {
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (!owner) return;
    std::vector<ItemPtr> candidates;
    for (std::int32_t i = 0; i < owner->object_count(); ++i)
        if (auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(owner->BaseScene::object_at(i)))
            candidates.push_back(std::move(item));
    // Locked for the whole fill, so the mark holder cannot vanish between two tests.
    const boost::shared_ptr<KeyHolderSceneObject> marks = owner->marks().lock();
    const ItemsByNameGroupManagerSceneObject* groups = owner->group_manager().get();
    items_.fill_at_random(candidates, task_list_size_, [&](const ItemByNameSceneObject& item) {
        return can_enter_task_list(item, *this, marks.get(), groups);
    });
}

// The order matters: taken objects leave first, so their places are free for the queue, and the
// random fill gets what the queue leaves over. The panel is marked before its own update, and
// restored takes come last, to be struck out at the next update.
void NecessaryObjectsByNameSceneObject::on_update(float seconds) {
    WTSceneObject::on_update(seconds);
    bool changed = false;
    if (!taken_.empty()) {
        std::list<ObjectPtr> taken;
        // The messages and hooks below may lead to new takes. Those land in the emptied taken_ and
        // wait for the next update instead of changing the list being walked.
        taken.swap(taken_);
        for (const ObjectPtr& object : taken) {
            const auto* item = dynamic_cast<const TakeableSceneObject*>(object.get());
            if (item && items_.contains(item)) {
                for (const TaskItemList::ItemPtr& entry : items_.items())
                    if (entry.get() == item) {
                        // The hook sees the entry while it is still listed. The erase waits until
                        // the loop has been left, since it would disturb the walk.
                        on_entry_removed(entry);
                        break;
                    }
                items_.erase(item);
                changed = true;
            }
            // A taken object must leave the queue too, or it could be listed again after it is
            // gone.
            pushed_.remove_if([&object](const TaskItemList::ItemPtr& queued) { return queued == object; });
            // The local list still holds the object, so it outlives its removal from the scene
            // until this block ends.
            if (kestrel_game::logic::BaseScene* owner = object->scene()) owner->remove_object(object.get());
        }
        // Asked after the removals, so the objects just taken no longer count, and just in an
        // update that handled a take.
        if (scene() && !ItemsByNameGroupManagerSceneObject::scene_has_items_to_find(*scene()))
            dispatch(kestrel_game::logic::BaseAction(names::necessary_objects_by_name_taked));
    }
    // With a size of 6, 4 entries listed and 3 new items queued, two enter and the third waits. A
    // queued item that is already listed is dropped without using a place.
    while (items_.count() < task_list_size_ && !pushed_.empty()) {
        if (!items_.contains(pushed_.front().get())) items_.add(pushed_.front());
        pushed_.pop_front();
        changed = true;
    }
    if (items_.count() < task_list_size_) {
        fill_task_list();
        changed = true;
    } else if (items_.count() > task_list_size_) {
        // Reached when the size was lowered: 8 entries under a new size of 6 lose two.
        items_.truncate(task_list_size_);
        changed = true;
    }
    if (changed && control_) control_->mark_dirty();
    if (control_) control_->update(seconds);
    if (!skip_pending_once_) {
        // The due takes are copied out first, because finishing one erases it from in_flight_ and
        // would break the loop over the map.
        std::vector<ItemPtr> due;
        for (const auto& [object, finish_now] : in_flight_)
            if (finish_now) due.push_back(object);
        for (const ItemPtr& object : due) {
            in_flight_.erase(object);
            take_now(object);
        }
    }
    skip_pending_once_ = false;
    if (renderables_) renderables_->purge();
}

}  // namespace quill::wander_trail
