// The shoot-bats mini-game: its shots, flights, takes, hint rings and record.
#include "adventure/minigames/shoot_bats/shoot_bats_mini_game_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/take_object_renderable.h"
#include "adventure/objects/tracked_renderables.h"
#include "adventure/tasks/necessary_objects_by_name_control.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/base_game.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/math/sizes.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/math/round.h"

// Turns the scene's named bats into targets and sends the take of each one shot. on_lb_down picks
// a bat, puts its current frame into a flight and notes the bat in pending_takes_ with false; the
// flight's completion sends the take and drops the note. After a load the notes are all true, and
// on_update sends those takes itself. on_update also takes the object out of the scene once bats_
// and pending_takes_ are both empty, and leaving hands the scene's input handler back. Flights and
// hint rings live in renderables_, which is made on attaching to a game and dropped on detaching.
QUILL_REGISTER_FACTORY(quill::wander_trail::ShootBatsMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

using Point = math::Point2<int>;
using Size = math::Dimensions2<int>;

// Walks the game's objects and answers the first hint object. A null scene, a scene without a game
// or a game without a hint object gives null, and the callers then do nothing.
HintGameObject* bats_hint_object(const kestrel_game::logic::BaseScene* scene) {
    kestrel_game::logic::BaseGame* game = scene ? scene->game() : nullptr;
    if (!game) return nullptr;
    for (std::int32_t i = 0; i < game->object_count(); ++i)
        if (auto* hint = dynamic_cast<HintGameObject*>(game->object_at(i).get())) return hint;
    return nullptr;
}

// Answers the first find-by-name task in the scene, or null; without one on_lb_down passes over
// every bat.
boost::shared_ptr<NecessaryObjectsByNameSceneObject> bats_task(const kestrel_game::logic::BaseScene& scene) {
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (auto task = boost::dynamic_pointer_cast<NecessaryObjectsByNameSceneObject>(scene.object_at(i))) return task;
    return nullptr;
}

// The frame's box relative to the animation's own position, as the object's position places it.
kestrel::a3d::FrameBox bats_frame_box(const Animation3dSceneObjectRenderable& animation) {
    // Only the offsets from the animation's position remain: a box from 280 to 340 across and 190
    // to 230 down, with the animation at (300, 200), becomes -20 to 40 and -10 to 30. Callers add
    // an object's position to these.
    kestrel::a3d::FrameBox box = animation.out_box();
    const auto at = animation.position_f();
    box.left -= at.x;
    box.right -= at.x;
    box.top -= at.y;
    box.bottom -= at.y;
    return box;
}

}  // namespace

ShootBatsMiniGameSceneObject::ShootBatsMiniGameSceneObject() = default;

ShootBatsMiniGameSceneObject::ShootBatsMiniGameSceneObject(const std::string& name) : name_(name) {}

// Defined here because the header only forward-declares TrackedRenderables, and its unique_ptr
// needs the full type to delete it. renderables_ is the last member declared, so it is destroyed
// first, while pending_takes_ still exists for any finish handler.
ShootBatsMiniGameSceneObject::~ShootBatsMiniGameSceneObject() = default;

io::OStream& ShootBatsMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    io::write_item(out, scene_input_handler_);
    out.write_string_set(bats_);
    // The count goes ahead of the pairs because load uses it to know how many to read.
    out.write_int(static_cast<std::int32_t>(pending_takes_.size()));
    for (const auto& [bat, at_once] : pending_takes_) {
        io::write_item(out, bat);
        out.write_bool(at_once);
    }
    return out;
}

io::IStream& ShootBatsMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name_);
    io::read_item(in, scene_input_handler_);
    bats_.clear();
    in.read_string_set(bats_);
    std::int32_t count = 0;
    in.read_int(count);
    pending_takes_.clear();
    // The stream is checked on each turn, so a record that breaks off ends the loop instead of
    // running it for the full count.
    for (std::int32_t i = 0; i < count && in.good(); ++i) {
        BatPtr bat;
        bool at_once = false;
        io::read_item(in, bat);
        // The saved flag is read only to keep the stream in step with save; its value is dropped.
        in.read_bool(at_once);
        // Flights are not saved: what was flying is taken at the first update.
        if (bat) pending_takes_[bat] = true;
    }
    return in;
}

std::string ShootBatsMiniGameSceneObject::property_path() const {
    return scene() ? scene_mini_games_path(scene()->name()) + "/" + name_ : std::string();
}

void ShootBatsMiniGameSceneObject::on_added_to_scene() {
    BaseInputHandler::on_added_to_scene();
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (!owner) return;
    for (std::int32_t i = 0; i < owner->object_count(); ++i) {
        const auto handler = boost::dynamic_pointer_cast<WanderTrailSceneInputHandler>(owner->BaseScene::object_at(i));
        if (!handler) continue;
        scene_input_handler_ = handler;
        // The local shared pointer and scene_input_handler_ keep the handler alive once the scene
        // lets go of it. Removal shifts the scene's list, so the loop must end here.
        owner->remove_object(handler.get());
        break;
    }
    holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(property_path(), owner->name());
    // With "bat_1;bat_2;ghost" and no object called ghost in the scene, bats_ becomes {bat_1,
    // bat_2}. A name listed twice is kept once, as bats_ is a set.
    std::vector<std::string> names;
    ::sun_vale::split_semicolon_list(names, holder_->get_string("bats", "").c_str());
    bats_.clear();
    // A name of no object could never be shot, and the scene would keep no input handler.
    for (const std::string& bat : names)
        if (!bat.empty() && owner->find_object(bat)) bats_.insert(bat);
    // This walk uses the scene's weak references with objects_count(), while the search above uses
    // BaseScene::object_at with object_count(); each index must stay with its own count. Showing
    // the bats matters because on_lb_down ignores an invisible one.
    for (std::int32_t i = owner->objects_count() - 1; i >= 0; --i)
        if (const auto object = owner->object_at(i).lock())
            if (bats_.count(object->name())) object->set_visible(true);
}

void ShootBatsMiniGameSceneObject::on_removed_from_scene() {
    // Needs scene() to answer, so it stands ahead of the base call. Outside a scene the handler is
    // simply released.
    if (scene_input_handler_ && scene()) scene()->add_object(scene_input_handler_);
    scene_input_handler_.reset();
    holder_.reset();
    BaseInputHandler::on_removed_from_scene();
}

void ShootBatsMiniGameSceneObject::on_game_attached() {
    BaseInputHandler::on_game_attached();
    // Without a dispatcher renderables_ stays null: shots are then taken at once with no flight,
    // and no hint ring is shown.
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        renderables_ = std::make_unique<TrackedRenderables>(dispatcher);
    install_hint_handler(true);
}

void ShootBatsMiniGameSceneObject::on_game_detached() {
    BaseInputHandler::on_game_detached();
    // The installed hint handler captures this as a bare pointer, so it has to be cleared before
    // the object can go away.
    install_hint_handler(false);
    holder_.reset();
    // Removing the flights runs their finish handlers, which send the takes.
    renderables_.reset();
}

void ShootBatsMiniGameSceneObject::install_hint_handler(bool install) {
    HintGameObject* hint = bats_hint_object(scene());
    if (!hint) return;
    if (install)
        hint->set_hint_handler([this](const boost::shared_ptr<kestrel_game::logic::BaseObject>& target) {
            return hint_requested(target);
        });
    else hint->set_hint_handler(HintGameObject::HintHandler());
}

void ShootBatsMiniGameSceneObject::on_update(float seconds) {
    BaseInputHandler::on_update(seconds);
    if (renderables_) renderables_->purge();
    if (bats_.empty() && pending_takes_.empty()) {
        // The scene may hold the last reference to this object, so nothing after the removal may
        // touch a member; hence the return straight after it.
        if (scene()) scene()->remove_object(this);
        return;
    }
    for (auto entry = pending_takes_.begin(); entry != pending_takes_.end();) {
        if (!entry->second) {
            ++entry;
            continue;
        }
        // Copies the shared pointer first, because erasing the entry drops the map's reference and
        // send_take still needs the bat. Entries with false belong to running flights and are left
        // to on_flight_finished.
        const BatPtr bat = entry->first;
        entry = pending_takes_.erase(entry);
        send_take(*bat);
    }
}

void ShootBatsMiniGameSceneObject::on_lb_down(bool handled) {
    if (handled) return;
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (!owner) return;
    const auto task = bats_task(*owner);
    BatPtr bat;
    boost::shared_ptr<Animation3dSceneObjectRenderable> animation;
    boost::shared_ptr<ItemByNameSceneObject> entry;
    boost::shared_ptr<Brio::Image> picture;
    // Goes from the last object to the first and stops at the first bat that passes every test. A
    // bat that fails one, such as having no task entry or no frame, does not block the bats
    // beneath it.
    for (std::int32_t i = owner->objects_count() - 1; i >= 0 && !bat; --i) {
        const auto object = owner->object_at(i).lock();
        if (!object || !object->is_visible() || !bats_.count(object->name())) continue;
        const auto drawn = boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(object->renderable());
        if (!drawn || !drawn->hit_test(position())) continue;
        const auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(object);
        if (!item || !task) continue;
        const auto listed = task->find_entry_for(item.get());
        if (!listed) continue;
        const auto frame = drawn->snapshot();
        if (!frame) continue;
        bat = item;
        animation = drawn;
        entry = listed;
        picture = frame;
    }
    if (!bat) return;

    const auto& panel = task->control();
    // The slot is -1 when there is no panel; the range check below turns that, and an index past
    // the panel's slots, into a take without a flight.
    const int slot = panel ? panel->index_of(entry.get()) : -1;
    // Without a slot in the panel there is nowhere to fly: the bat is taken at once.
    const bool flies = renderables_ && slot >= 0 && static_cast<std::size_t>(slot) < panel->slot_count();
    if (flies) {
        const kestrel::a3d::FrameBox box = bats_frame_box(*animation);
        const Point at = entry->position();
        // With the entry at (400, 300) and a relative box from -20 to 40 and -10 to 30, the flight
        // starts at (380, 290) with a size of 60 by 40.
        const Point start(at.x + static_cast<int>(box.left), at.y + static_cast<int>(box.top));
        const Point panel_at = panel->absolute_position();
        // Aims at the place the slot is moving to, not where it is now, so a panel in motion does
        // not spoil the landing.
        const Point& rest = panel->slot_motion(static_cast<std::size_t>(slot)).target;
        Size size(static_cast<int>(std::round(box.right - box.left)),
                  static_cast<int>(std::round(box.bottom - box.top)));
        Point offset;
        kestrel::fit_size(panel->slot_size(static_cast<std::size_t>(slot)), size, offset);
        const Point screen = kestrel::view_offset();
        // Sums the panel's place, the slot's place in it, the fitting offset and the view offset:
        // (100, 700), (50, 10), (5, 0) and (0, 0) give (155, 710).
        const Point target(panel_at.x + rest.x + offset.x + screen.x, panel_at.y + rest.y + offset.y + screen.y);
        auto flight = boost::make_shared<TakeObjectRenderable>(picture, start, target, size, 0);
        // The completion holds the bat weakly; the entry in pending_takes_ is what keeps it alive
        // during the flight.
        const boost::weak_ptr<ItemByNameSceneObject> weak = bat;
        flight->set_completion([this, weak] { on_flight_finished(weak); });
        // Noted before the bat leaves bats_. Without this entry on_update would find both
        // collections empty after the last shot and remove the mini-game while the picture is
        // still flying.
        pending_takes_[bat] = false;
        renderables_->add(flight, 1, 0, "");
    }
    // The list is copied, so the dispatch works on its own actions even if they change the bat's
    // state.
    const MaterialSceneObject::Actions actions = bat->current_state_data().actions;
    dispatch_custom_actions(actions, *owner);
    bat->hide();
    load_sound_by_name("take_item_by_name");
    // Once the name is gone the bat can be neither shot again nor offered by the hint button.
    bats_.erase(bat->name());
    if (!flies) send_take(*bat);
}

void ShootBatsMiniGameSceneObject::on_flight_finished(const boost::weak_ptr<ItemByNameSceneObject>& weak) {
    const BatPtr bat = weak.lock();
    if (!bat) return;
    const auto found = pending_takes_.find(bat);
    send_take(*bat);
    if (found != pending_takes_.end()) pending_takes_.erase(found);
}

void ShootBatsMiniGameSceneObject::send_take(const ItemByNameSceneObject& bat) {
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (!owner) return;
    // The take is sent as an ordinary scene action carrying the bat's name, so the scene's own
    // action handling does the rest. Outside a WanderTrailScene nothing is sent.
    kestrel_game::logic::Action take("take_object");
    take.set_param("name", bat.name());
    take.set_param("instantly", true);
    dispatch_custom_actions(kestrel_game::logic::ActionList{take}, *owner);
}

float ShootBatsMiniGameSceneObject::hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>& target) {
    HintGameObject* hint = bats_hint_object(scene());
    if (!hint) return 0;
    // A target that is null or not takeable leaves bat empty, which starts the search below. Every
    // path that finds no bat answers 0, so no hint is charged.
    auto bat = boost::dynamic_pointer_cast<TakeableSceneObject>(target);
    // The hint button names no bat: the first one still flying.
    const auto* owner = dynamic_cast<const WanderTrailScene*>(scene());
    // The set is sorted as text, so the first visible bat is the first by spelling: bat_10 comes
    // before bat_2.
    for (const std::string& name : bats_) {
        if (bat || !owner) break;
        const auto object = owner->find_object(name);
        if (object && object->is_visible()) bat = boost::dynamic_pointer_cast<TakeableSceneObject>(object);
    }
    if (!bat) return 0;
    auto ring = boost::make_shared<BatsHintRenderable>(bat);
    if (renderables_) renderables_->add(ring, 1, 0, "");
    return hint->direct_hint_price();
}

// ---- BatsHintRenderable

BatsHintRenderable::BatsHintRenderable(const boost::weak_ptr<TakeableSceneObject>& object)
    : RenderableSceneObjectHintRenderable(boost::weak_ptr<RenderableSceneObject>(object.lock())) {
    // A bat that is already gone, or is drawn by something other than a 3D animation, leaves the
    // pointer empty. Otherwise follow() runs at once, so the ring is in place before its first
    // update.
    if (const auto bat = object.lock())
        animation_renderable_ = boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(bat->renderable());
    if (!animation_renderable_) remove();
    else follow();
}

BatsHintRenderable::~BatsHintRenderable() = default;

void BatsHintRenderable::on_update(float seconds) {
    RenderableSceneObjectHintRenderable::on_update(seconds);
    follow();
}

void BatsHintRenderable::follow() {
    const auto bat = object().lock();
    // A finishing ring stays where it last was instead of chasing the bat.
    if (!bat || !animation_renderable_ || is_finishing()) return;
    const kestrel::a3d::FrameBox box = bats_frame_box(*animation_renderable_);
    const Point at = bat->position();
    // Half the box size is added to its near corner: a bat at (400, 300) with a box from -20 to 40
    // and -10 to 30 has its centre at (410, 310).
    const math::Point2<float> centre(static_cast<float>(at.x) + box.left + (box.right - box.left) / 2,
                                     static_cast<float>(at.y) + box.top + (box.bottom - box.top) / 2);
    set_position(math::round_point(centre));
}

}  // namespace quill::wander_trail
