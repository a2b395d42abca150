// The inventory: slots and stacking, flights into the panel, untakeable marks, paging, holds,
// the drop of other scenes' items, its actions and its record.
#include "adventure/objects/inventory_game_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/global_inventory_item_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/tracked_renderables.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/base_renderable.h"
#include "kestrel/gui/controls/control.h"
#include "platform/window/message_box.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/wired_slot.h"

// Keeps the carried items as a list of slots, each a stack of items sharing a slot name, with the
// last item on top. A clicked scene object is wrapped in an item and put in flying_; its arrival,
// or the next update, moves it into slots_ through take_item. Objects leaving the scene or the
// game wait in two pending lists for flush_removals, which runs at each update and when a scene
// detaches. The panel and its show controller come from the InventoryInterfaceCreator when a game
// with a session is attached and go on detaching, so either can be null.
QUILL_REGISTER_FACTORY(quill::wander_trail::InventoryGameObject)

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;
using kestrel_game::logic::Action;

// load() reads the hidden flag from version 1 on, the first visible slot from 2 and the hold count
// from 3. A field added at the end needs a higher number and a check of its own there.
constexpr std::int32_t kInventoryRecordVersion = 3;
// Seconds the panel stays open after an item has landed.
constexpr float kArrivalHoldTime = 1.0f;
// A damaged record never makes the reader loop for long.
constexpr std::int32_t kMaxInventoryEntries = 1 << 16;

// A static inside a function is set up at the first call, so other globals can use it whatever
// their order of initialisation. The creator is not owned: nothing here deletes it.
InventoryInterfaceCreator*& creator_slot() {
    static InventoryInterfaceCreator* creator = nullptr;
    return creator;
}

const WiredSlot inventory_creator_slot("InventoryInterfaceCreator::set_instance", "wire_adventure",
                                       [] { return creator_slot() != nullptr; });

std::vector<std::string> name_list(const std::string& text) {
    std::vector<std::string> names_found;
    ::sun_vale::split_semicolon_list(names_found, text.c_str());
    return names_found;
}

// The first index of the page holding the given index: with 5 places, index 7 gives 5. Places must
// be above 0, which callers check first, since it is the divisor.
std::int32_t page_start(std::int32_t index, std::int32_t places) { return places * (index / places); }

}  // namespace

InventoryInterfaceCreator* InventoryInterfaceCreator::instance() { return creator_slot(); }

void InventoryInterfaceCreator::set_instance(InventoryInterfaceCreator* creator) { creator_slot() = creator; }

// A null control and a control without slot places both give null, which callers treat as a panel
// that has no pages.
const InventorySlotPlaces* slot_places(const kestrel::Control* control) {
    return dynamic_cast<const InventorySlotPlaces*>(control);
}

// The starting value only; a record of version 1 or later replaces it.
InventoryGameObject::InventoryGameObject() : hidden_(!interface_mode_enabled("inventory")) {}

InventoryGameObject::~InventoryGameObject() = default;

// Records -------------------------------------------------------------------------------------

io::OStream& InventoryGameObject::save(io::OStream& out) const {
    // The order of the writes is the record's format, and load() reads the fields back in the same
    // order.
    out.write_int(kInventoryRecordVersion);
    io::write_item(out, slots_);
    out.write_int(static_cast<std::int32_t>(flying_.size()));
    for (const auto& flight : flying_) {
        io::write_item(out, flight.first);
        out.write_bool(flight.second);
    }
    io::write_item(out, pending_game_removals_);
    io::write_item(out, pending_scene_removals_);
    out.write_int(static_cast<std::int32_t>(untakeable_.size()));
    for (const auto& mark : untakeable_) {
        out.write_std_string(mark.first);
        out.write_int(mark.second);
    }
    out.write_bool(hidden_);
    out.write_int(first_visible_slot_);
    out.write_int(hold_count_);
    return out;
}

// Replaces the present contents. A bad count marks the stream as failed and is set to 0, so its
// loop is skipped, and both loops also stop once the stream fails.
io::IStream& InventoryGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    slots_.clear();
    flying_.clear();
    untakeable_.clear();
    io::read_item(in, slots_);
    std::int32_t count = 0;
    in.read_count(count, true);
    if (count > kMaxInventoryEntries) {
        in.fail_logged("An inventory record counts too many flying items");
        count = 0;
    }
    for (std::int32_t i = 0; i < count && in; ++i) {
        ItemPtr item;
        bool arrived = false;
        io::read_item(in, item);
        in.read_bool(arrived);
        // A null item is dropped, because flying items are dereferenced when they land.
        if (item) flying_[item] = arrived;
    }
    io::read_item(in, pending_game_removals_);
    io::read_item(in, pending_scene_removals_);
    count = 0;
    if (in) in.read_count(count, false);
    if (count > kMaxInventoryEntries) {
        in.fail_logged("An inventory record counts too many untakeable marks");
        count = 0;
    }
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string name;
        std::int32_t marks = 0;
        in.read_string(name);
        in.read_int(marks);
        // A mark is stored only if both its name and its number were read.
        if (in) untakeable_[name] = marks;
    }
    // Older records end before some of these fields, and those members then keep the value they
    // had.
    if (version >= 1) in.read_bool(hidden_);
    if (version >= 2) in.read_int(first_visible_slot_);
    if (version >= 3) in.read_int(hold_count_);
    // An empty slot would leave its neighbours' indices meaningless.
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                [](Slot& slot) {
                                    // Null items go first, so a slot that held nothing else counts
                                    // as empty and goes as well. item_index() and others call
                                    // back() on a slot without checking.
                                    slot.erase(std::remove(slot.begin(), slot.end(), nullptr), slot.end());
                                    return slot.empty();
                                }),
                 slots_.end());
    // The record holds no moving pictures, so no arrival would ever be reported for these items.
    // Marked as arrived, they land at the next update.
    for (auto& flight : flying_) flight.second = true;
    return in;
}

// Queries -------------------------------------------------------------------------------------

boost::weak_ptr<InventorySlotGameObject> InventoryGameObject::item_at(std::int32_t index) const {
    // An index outside the list gives an empty pointer.
    if (index < 0 || index >= items_count()) return {};
    return slots_[static_cast<std::size_t>(index)].back();
}

std::int32_t InventoryGameObject::slot_items_count(std::int32_t index) const {
    if (index < 0 || index >= items_count()) return 0;
    return static_cast<std::int32_t>(slots_[static_cast<std::size_t>(index)].size());
}

// Looks only at the top item of each slot, so an item covered by another gives -1 although
// has_item() finds it.
std::int32_t InventoryGameObject::item_index(const std::string& name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].back()->object_name() == name) return static_cast<std::int32_t>(i);
    return -1;
}

bool InventoryGameObject::has_item(const std::string& name) const {
    for (const Slot& slot : slots_)
        for (const ItemPtr& item : slot)
            if (item->object_name() == name) return true;
    return false;
}

// Any entry blocks the item, whatever its number; run_custom_action erases an entry when its count
// falls below 1.
bool InventoryGameObject::is_item_takeable(const std::string& name) const { return untakeable_.count(name) == 0; }

// Tells where an item will go before it is added. An item with a new slot name goes behind the
// slots and everything still in flight: 4 slots and 2 flights give index 6.
std::int32_t InventoryGameObject::slot_index_for(const InventorySlotGameObject& item) const {
    const std::string slot_name = item.slot_name();
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].back()->slot_name() == slot_name) return static_cast<std::int32_t>(i);
    return items_count() + static_cast<std::int32_t>(flying_.size());
}

std::int32_t InventoryGameObject::places_count() const {
    const InventorySlotPlaces* places = slot_places(control_.get());
    return places ? places->slots_count() : 0;
}

// Null when the game is of another type or shows no scene. The pointer is not owned, so it should
// not be kept beyond the call.
WanderTrailScene* InventoryGameObject::current_scene() const {
    const auto* adventure = dynamic_cast<const WanderTrailGame*>(game());
    return adventure ? adventure->current_scene().get() : nullptr;
}

// Items ---------------------------------------------------------------------------------------

InventoryGameObject::ItemPtr InventoryGameObject::make_item(const SceneObjectPtr& object) {
    if (!object) return nullptr;
    // Tested first, because a global item would also be accepted as an ordinary one below and
    // would then be dropped at the next change of scene.
    if (const auto global = boost::dynamic_pointer_cast<GlobalInventoryItemSceneObject>(object))
        return boost::make_shared<GlobalInventoryItemGameObject>(global);
    return boost::make_shared<InventoryItemGameObject>(object);
}

// Stacks the item on the slot with its slot name or opens a new slot at the end. For a new slot
// the index equals the old slot count, which is the new slot's own index.
void InventoryGameObject::add_item(const ItemPtr& item) {
    if (!item) return;
    const std::string slot_name = item->slot_name();
    std::size_t index = 0;
    while (index < slots_.size() && slots_[index].front()->slot_name() != slot_name) ++index;
    if (index < slots_.size()) slots_[index].push_back(item);
    else slots_.push_back(Slot{item});
    if (game()) game()->add_object(item);
    // Turns to the item's page, except for an item in flying_, whose click has already chosen the
    // page.
    const std::int32_t places = places_count();
    if (places > 0 && flying_.count(item) == 0)
        first_visible_slot_ = page_start(static_cast<std::int32_t>(index), places);
}

// The item is added before its take actions run, so they already find it in the inventory. Without
// a scene it is added silently.
void InventoryGameObject::take_item(const ItemPtr& item) {
    if (!item) return;
    add_item(item);
    WanderTrailScene* scene = current_scene();
    if (!scene) return;
    dispatch_custom_actions(item->take_actions(), *scene);
    if (game() && game()->session())
        scene->action_dispatcher().dispatch(kestrel_game::logic::ObjectAction(names::take_inventory_item, item));
}

void InventoryGameObject::remove_item_by_name(const std::string& name) {
    const std::int32_t before = items_count();
    bool removed = false;
    for (auto slot = slots_.begin(); slot != slots_.end() && !removed; ++slot) {
        const auto found = std::find_if(slot->begin(), slot->end(),
                                        [&name](const ItemPtr& item) { return item->object_name() == name; });
        if (found == slot->end()) continue;
        // The pending list keeps the item alive, and it leaves the game only at the next flush.
        pending_game_removals_.push_back(*found);
        slot->erase(found);
        if (slot->empty()) slots_.erase(slot);
        removed = true;
    }
    const std::int32_t places = places_count();
    if (!removed || places <= 0) return;
    // Steps back a page when the last page has lost its only slot. With 5 places and 6 slots
    // before, last is 5 and left is 0, so a panel showing slot 5 returns to 0. With 5 slots
    // before, both are 0 and nothing changes.
    const std::int32_t last = page_start(std::max(before - 1, 0), places);
    const std::int32_t left = page_start(std::max(before - 2, 0), places);
    if (left < last && left < first_visible_slot_) first_visible_slot_ = left;
}

// The target index counts in the list after the slot was taken out: moving 0 to 2 in A, B, C, D
// gives B, C, A, D.
void InventoryGameObject::move_slot(std::int32_t from, std::int32_t to) {
    if (from < 0 || from >= items_count()) return;
    Slot moved = std::move(slots_[static_cast<std::size_t>(from)]);
    slots_.erase(slots_.begin() + from);
    // A place past the end (or -1) leaves the slot last.
    const std::int32_t at = to < 0 || to > items_count() ? items_count() : to;
    slots_.insert(slots_.begin() + at, std::move(moved));
}

// The count is kept apart from the controller, so holds made without a panel, or read from a
// record, can be requested again in create_controls().
void InventoryGameObject::hold_inventory() {
    ++hold_count_;
    if (show_controller_) show_controller_->request_show(static_cast<unsigned>(items_count()), 0);
}

void InventoryGameObject::release_inventory() {
    --hold_count_;
    if (show_controller_) show_controller_->release_request();
}

// Life ----------------------------------------------------------------------------------------

void InventoryGameObject::on_added_to_game() {
    // Slots filled while there was no game, by load() or add_item(), have their items registered
    // here.
    for (const Slot& slot : slots_)
        for (const ItemPtr& item : slot) game()->add_object(item);
}

void InventoryGameObject::on_removed_from_game() {
    // The game link is already gone; the items leave the game that still lists them.
    for (const Slot& slot : slots_)
        for (const ItemPtr& item : slot)
            if (kestrel_game::logic::BaseGame* owner = item->game()) owner->remove_object(item.get());
}

void InventoryGameObject::on_game_attached() {
    // Done before the session check, so foreign items go even when no panel will be made.
    if (WanderTrailScene* scene = current_scene()) drop_items_of_other_scenes(scene->name());
    if (!game() || !game()->session()) return;
    kestrel_game::logic::ActionDispatcher& dispatcher = game()->action_dispatcher();
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&dispatcher);
    // Captures this, which is why on_game_detached() must drop the connections.
    const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_action(message); };
    for (const auto* id : {&names::click_inventory_item, &names::activate_inventory, &names::deactivate_inventory,
                           &names::attach_scene, &names::detach_scene, &names::make_app_window, &names::custom_action})
        connections_->connect(*id, handler);
    renderables_ = std::make_unique<TrackedRenderables>(&dispatcher);
    create_controls();
}

// The flights go first, since their arrival callbacks point at this object, and the show
// controller goes before the control it was made for.
void InventoryGameObject::on_game_detached() {
    renderables_.reset();
    show_controller_.reset();
    control_.reset();
    connections_.reset();
}

// Runs on attaching and again when the application window is made anew. A hidden inventory still
// gets its control, only unattached, so that switch_interface_mode can show it later.
void InventoryGameObject::create_controls() {
    control_ = create_control();
    show_controller_ = control_ ? create_show_controller(*control_) : nullptr;
    if (control_ && !hidden_ && game() && game()->session()) attach_control(game()->action_dispatcher(), *control_);
    if (!show_controller_) return;
    // A new controller knows nothing of earlier holds, so each is requested again, to match the
    // release that follows it. At least one slot is asked for, even when the inventory is empty.
    for (std::int32_t hold = 0; hold < hold_count_; ++hold)
        show_controller_->request_show(static_cast<unsigned>(std::max(1, items_count())), 0);
}

InventoryGameObject::ControlPtr InventoryGameObject::create_control() {
    InventoryInterfaceCreator* creator = InventoryInterfaceCreator::instance();
    return creator ? creator->create_control(*this) : nullptr;
}

std::shared_ptr<InventoryShowController> InventoryGameObject::create_show_controller(kestrel::Control& control) {
    InventoryInterfaceCreator* creator = InventoryInterfaceCreator::instance();
    return creator ? creator->create_show_controller(control) : nullptr;
}

void InventoryGameObject::attach_control(kestrel_game::logic::ActionDispatcher& dispatcher, kestrel::Control& control) {
    dispatcher.dispatch(kestrel_game::logic::AttachControlAction(&control, 1, -1));
}

InventoryGameObject::RenderablePtr InventoryGameObject::create_fly_renderable(
    const boost::shared_ptr<Brio::Image>& /*picture*/, const math::Point2<int>& /*start*/,
    kestrel::Control& /*control*/, int /*place*/) {
    // Null means no flight of its own, and click_item() then asks the creator for one.
    return nullptr;
}

void InventoryGameObject::on_update(float seconds) {
    flush_removals();
    // Collected first, because take_item() dispatches actions, and a click among them would add to
    // flying_ during the loop.
    std::vector<ItemPtr> arrived;
    for (const auto& flight : flying_)
        if (flight.second) arrived.push_back(flight.first);
    for (const ItemPtr& item : arrived) {
        // Taken while still listed in flying_, so add_item() leaves the shown page alone; erasing
        // first would turn the page.
        take_item(item);
        flying_.erase(item);
    }
    // Each timer stands for one show request and releases it once when it runs out.
    for (auto timer = hold_timers_.begin(); timer != hold_timers_.end();) {
        *timer -= seconds;
        if (*timer > 0) {
            ++timer;
            continue;
        }
        timer = hold_timers_.erase(timer);
        if (show_controller_) show_controller_->release_request();
    }
    // Comes after the timers, so a request released in this update already counts.
    if (show_controller_) show_controller_->update(seconds);
    if (renderables_) renderables_->purge();
}

void InventoryGameObject::flush_removals() {
    // Moved into a local list, so anything queued while the objects are being removed waits for
    // the next flush instead of changing the list under the loop. The clear() afterwards is needed
    // because a moved-from list has no guaranteed content.
    const std::list<SceneObjectPtr> objects = std::move(pending_scene_removals_);
    pending_scene_removals_.clear();
    for (const SceneObjectPtr& object : objects)
        if (kestrel_game::logic::BaseScene* scene = object->owner_scene()) scene->remove_object(object.get());
    const std::list<ItemPtr> items = std::move(pending_game_removals_);
    pending_game_removals_.clear();
    for (const ItemPtr& item : items)
        if (kestrel_game::logic::BaseGame* owner = item->game()) owner->remove_object(item.get());
}

// Global items stay in any scene; other items stay only if their scene has the given name. Dropped
// items leave the game at once, not through the pending list.
void InventoryGameObject::drop_items_of_other_scenes(const std::string& scene_name) {
    // Only the foreign items go: the rest of their slot stays in the inventory.
    for (Slot& slot : slots_) {
        for (auto item = slot.begin(); item != slot.end();) {
            const bool global = boost::dynamic_pointer_cast<GlobalInventoryItemGameObject>(*item) != nullptr;
            if (global || (*item)->scene_name() == scene_name) {
                ++item;
                continue;
            }
            if (is_design_mode())
                platform::window::message_box(
                    nullptr, "Have non global item (" + (*item)->object_name() + ") in inventory from other scene.",
                    "Warning", platform::window::box_style::Ok | platform::window::box_style::IconInformation);
            // Holds the item past the erase, since the slot's pointer may be the last one to it.
            const ItemPtr dropped = *item;
            item = slot.erase(item);
            if (kestrel_game::logic::BaseGame* owner = dropped->game()) owner->remove_object(dropped.get());
        }
    }
    // Slots emptied above must go, as other methods read the top item unchecked.
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.empty(); }),
                 slots_.end());
}

// Messages ------------------------------------------------------------------------------------

void InventoryGameObject::on_action(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::click_inventory_item) {
        // The cast is unchecked and relies on the id: a message with this id must be an
        // ObjectAction.
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        click_item(boost::dynamic_pointer_cast<InventoryItemSceneObject>(object));
    } else if (message.id == names::activate_inventory) {
        if (show_controller_) show_controller_->show_all();
    } else if (message.id == names::deactivate_inventory) {
        if (show_controller_) show_controller_->hide();
    } else if (message.id == names::attach_scene) {
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        if (const auto* scene = dynamic_cast<const kestrel_game::logic::BaseScene*>(object.get()))
            drop_items_of_other_scenes(scene->name());
    } else if (message.id == names::detach_scene) {
        // The last chance to take collected objects out of the scene before it goes.
        flush_removals();
    } else if (message.id == names::make_app_window) {
        if (!control_) return;
        create_controls();
        // The new panel starts on its first page.
        first_visible_slot_ = 0;
    } else if (message.id == names::custom_action) {
        run_custom_action(static_cast<const kestrel_game::logic::ActionMessage&>(message).action);
    }
}

// Starts the taking of a scene object: wraps it, picks its page and place, asks the panel to open
// and sends a picture flying. The item enters slots_ only later, through on_item_arrived() or
// on_update().
void InventoryGameObject::click_item(const SceneObjectPtr& object) {
    if (!object) return;
    const ItemPtr item = make_item(object);
    boost::shared_ptr<Brio::Image> picture;
    math::Point2<int> start = object->position();
    if (const auto& renderable = object->renderable()) {
        if (const auto* plain = dynamic_cast<const SceneObjectRenderable*>(renderable.get())) {
            picture = plain->image();
        } else {
            // Drawn into a picture of its box, which starts where the box does.
            picture = renderable_to_image(*renderable);
            start = renderable->position();
        }
    }
    const std::int32_t index = slot_index_for(*item);
    const std::int32_t places = places_count();
    // A panel without places shows no page; the item aims at its first place.
    std::int32_t place = 0;
    if (places > 0) {
        // With 5 places, index 7 shows the page starting at slot 5 and aims at place 2.
        first_visible_slot_ = page_start(index, places);
        place = index % places;
    }
    // Asks for enough slots to uncover the place the item flies to, so place 2 asks for 3.
    if (show_controller_) show_controller_->request_show(static_cast<unsigned>(place + 1), 0);
    // The arrival callback holds the item weakly, so a flight does not keep alive an item that has
    // gone.
    const boost::weak_ptr<InventorySlotGameObject> weak = item;
    InventoryInterfaceCreator* creator = InventoryInterfaceCreator::instance();
    bool flies = false;
    if (control_ && picture && renderables_) {
        RenderablePtr flight = create_fly_renderable(picture, start, *control_, place);
        if (!flight && creator) flight = creator->create_fly_to_slot_renderable(picture, start, *control_, place);
        // A flight whose arrival cannot be bound is not used, since its item would never land.
        if (flight && creator && creator->bind_arrival(flight, [this, weak]() { on_item_arrived(weak); })) {
            renderables_->add(flight, 1, 0, "");
            flies = true;
        }
    }
    // Without a flight the item lands at the next update.
    flying_[item] = !flies;
    // Queued, so the object stays in its scene while the click is being handled and leaves at the
    // next flush.
    pending_scene_removals_.push_back(object);
    load_sound_by_name("take_inventory_item");
}

// An item that is gone, or has already landed, is no longer found in flying_, so a repeated
// arrival adds nothing.
void InventoryGameObject::on_item_arrived(const boost::weak_ptr<InventorySlotGameObject>& item) {
    const ItemPtr landed = item.lock();
    const auto found = landed ? flying_.find(landed) : flying_.end();
    if (found == flying_.end()) return;
    take_item(landed);
    flying_.erase(landed);
    // Keeps the panel open a moment longer, then releases the request made by click_item().
    hold_timers_.push_back(kArrivalHoldTime);
}

// Runs one scripted action, chosen by its name. An unknown name, or a required parameter that
// cannot be read, leaves everything as it is.
void InventoryGameObject::run_custom_action(const Action& action) {
    const std::string& kind = action.name();
    std::string name;
    const bool has_name = action.get_string_param("name", name);
    if (kind == "take_object") {
        bool instantly = false;
        if (!has_name || !action.get_bool_param("instantly", instantly)) return;
        WanderTrailScene* scene = current_scene();
        if (!scene) return;
        for (const std::string& each : name_list(name)) {
            SceneObjectPtr object;
            for (std::int32_t index = 0; index < scene->object_count(); ++index) {
                object = boost::dynamic_pointer_cast<InventoryItemSceneObject>(scene->object_at(index).lock());
                if (object && object->name() == each) break;
                // Cleared after each miss, so a search without a match ends with null and not with
                // the last object looked at.
                object.reset();
            }
            if (!object || !object->can_take()) continue;
            if (!object->is_visible()) object->set_visible(true);
            // An instant take skips the flight and the opening of the panel. Otherwise the click
            // message is sent, which comes back through on_action() to click_item().
            if (instantly) {
                take_item(make_item(object));
                pending_scene_removals_.push_back(object);
            } else if (game() && game()->session()) {
                game()->action_dispatcher().dispatch(
                    kestrel_game::logic::ObjectAction(names::click_inventory_item, object));
            }
        }
    } else if (kind == "remove_from_inventory") {
        if (has_name) remove_item_by_name(name);
    } else if (kind == "take_from_inventory") {
        if (!has_name || !game() || !game()->session()) return;
        for (const Slot& slot : slots_) {
            const auto top = boost::dynamic_pointer_cast<InventoryItemGameObject>(slot.back());
            if (!top || top->object_name() != name) continue;
            game()->action_dispatcher().dispatch(
                kestrel_game::logic::ObjectAction(names::take_item_from_inventory, top));
            // Leaves the loop at once, since handlers of the message may have changed slots_ and
            // made its iterators invalid.
            return;
        }
    } else if (kind == "add_global_inventory_item") {
        WanderTrailScene* scene = current_scene();
        if (!has_name || name.empty() || !scene) return;
        // Added for a moment so that the item learns its scene, as a taken one does.
        const auto object = boost::make_shared<GlobalInventoryItemSceneObject>(name, 0);
        scene->add_object(object);
        const ItemPtr item = make_item(object);
        scene->remove_object(object.get());
        take_item(item);
    } else if (kind == "inventory_item_takeable") {
        bool takeable = false;
        if (!has_name || !action.get_bool_param("takeable", takeable)) return;
        for (const std::string& each : name_list(name)) {
            if (!takeable) {
                // Marks are counted, so two blocks need two releases: the count goes 1, 2, then 1,
                // and the second release erases the entry.
                ++untakeable_[each];
                continue;
            }
            const auto mark = untakeable_.find(each);
            if (mark != untakeable_.end() && --mark->second < 1) untakeable_.erase(mark);
        }
    } else if (kind == "inventory_item_set_state") {
        std::string state;
        if (!has_name || !action.get_string_param("state", state)) return;
        // Reaches only an item on top of its slot; a covered one gives -1 and keeps its state.
        const std::int32_t index = item_index(name);
        if (index >= 0) slots_[static_cast<std::size_t>(index)].back()->set_state(state);
    } else if (kind == "show_inventory") {
        float seconds = 0;
        if (!action.get_float_parameter("time", seconds)) return;
        if (show_controller_)
            show_controller_->request_show(static_cast<unsigned>(items_count()) + static_cast<unsigned>(flying_.size()),
                                           0);
        // When the time is up, on_update() releases the request made above.
        hold_timers_.push_back(seconds);
    } else if (kind == "switch_interface_mode") {
        std::string modes;
        // Without a control there is nothing to attach or detach, so the hidden flag stays too.
        if (!control_ || !action.get_string_param("mode", modes)) return;
        const std::vector<std::string> listed = name_list(modes);
        const bool shown = std::find(listed.begin(), listed.end(), "inventory") != listed.end();
        // The control is only detached, not destroyed, so the same one can be attached again.
        if (!shown && !hidden_) {
            control_->detach_from_parent();
            hidden_ = true;
        } else if (shown && hidden_ && game() && game()->session()) {
            attach_control(game()->action_dispatcher(), *control_);
            // Cleared only after attaching. Without a session the inventory stays marked as
            // hidden, and a later switch can still show it.
            hidden_ = false;
        }
    }
}

}  // namespace quill::wander_trail
