// The object in hand: its targets and lists from the scene's document, the drop, the pick-up
// conditions and the designers' layering warning.
#include "adventure/objects/object_in_hand_scene_object.h"

#include <algorithm>
#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/condition_evaluator.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/text/conversion.h"
#include "platform/window/message_box.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Reads its pick-up conditions, refusal actions and drop targets from property holders on game
// attach, and rebuilds the target map whenever the object list is delivered. Before a pick-up, the
// conditions decide the cursor and whether the object may be taken. On a drop, use() picks one
// overlapping target, runs its actions and then the "any_click" list, and reports whether the
// object leaves the hand. Detaching drops the map and the holders that feed it.
QUILL_REGISTER_FACTORY(quill::wander_trail::ObjectInHandSceneObject)

namespace quill::wander_trail {

namespace {

void warn_object_in_hand_layering(const std::string& above, const std::string& moved) {
    // The literal is UTF-8 while the message box takes narrow text, so it goes through wide
    // characters to reach the platform's narrow encoding.
    const std::string text = platform::text::wide_to_narrow(
        platform::text::utf8_to_wide("Объект: " + above + " выше чем перемещаемый объект( " + moved + " ).\n" +
                                     "есть возможность случайно безвозвратно переместить один объект под другой."));
    platform::window::message_box(nullptr, text, "Warning",
                                  platform::window::box_style::Ok | platform::window::box_style::IconWarning);
}

}  // namespace

ObjectInHandSceneObject::ObjectInHandSceneObject() = default;

ObjectInHandSceneObject::ObjectInHandSceneObject(const std::string& name, std::int32_t deep_level)
    : MaterialSceneObject(name, deep_level) {}

ObjectInHandSceneObject::~ObjectInHandSceneObject() = default;

io::OStream& ObjectInHandSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return MaterialSceneObject::save(out);
}

io::IStream& ObjectInHandSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    return MaterialSceneObject::load(in);
}

void ObjectInHandSceneObject::on_game_attached() {
    MaterialSceneObject::on_game_attached();
    const auto& holder = property_holder();
    // Without a property holder or a scene the defaults stay: the object is placed back, has no
    // conditions and has no targets.
    if (!holder || !scene()) return;
    const std::string scene_id = scene()->name();
    const std::string path = property_path();
    holder->get_bool("place_back", true, properties::make_value_updater(&place_back_));
    can_take_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path + "/can_take", scene_id);
    can_take_holder_->get_string("conditions", "", properties::make_value_updater(&can_take_conditions_));
    use_on_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path + "/use_on_objects", holder->manager_id());
    use_on_holder_->get_string("objects", "",
                               properties::make_property_value_updater<std::string>(
                                   [this](const std::string& objects) { rebuild_use_on(objects); }));
    const std::string cant_path = path + "/cant_take_actions";
    cant_take_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(cant_path, scene_id);
    // The path and scene name are captured by value because the updater can run after this method
    // has returned.
    cant_take_holder_->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>([this, cant_path, scene_id](const std::string& text) {
            read_scene_actions(text, cant_path, scene_id, cant_take_actions_);
        }));
}

// An object list of "door;chest" gives three records: "door", "chest" and the added "any_click".
// The map orders them by name, and a name listed twice keeps only its last record.
void ObjectInHandSceneObject::rebuild_use_on(const std::string& objects) {
    use_on_.clear();
    std::vector<std::string> targets;
    ::sun_vale::split_semicolon_list(targets, objects.c_str());
    // Added in code, so the every-drop list is present even when the document names no objects.
    targets.push_back("any_click");
    const std::string manager_id = use_on_holder_->manager_id();
    for (const std::string& target : targets) {
        auto data = std::make_shared<ObjectData>();
        const std::string path = use_on_holder_->name() + "/" + target;
        data->holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
        // The record owns its holder, and the updater is registered with that holder. A strong
        // pointer in the updater could make the record keep itself alive after the map drops it.
        const std::weak_ptr<ObjectData> weak = data;
        data->holder->get_string(
            "actions", "",
            properties::make_property_value_updater<std::string>([weak, path, manager_id](const std::string& text) {
                if (const auto record = weak.lock()) read_scene_actions(text, path, manager_id, record->actions);
            }));
        data->holder->get_bool("keep_in_hand", false, properties::make_value_updater(&data->keep_in_hand));
        use_on_[target] = data;
    }
}

void ObjectInHandSceneObject::on_game_detached() {
    MaterialSceneObject::on_game_detached();
    // The records go first, then the holder whose updater would rebuild them.
    use_on_.clear();
    use_on_holder_.reset();
    can_take_holder_.reset();
    cant_take_holder_.reset();
}

bool ObjectInHandSceneObject::scene_object_conditions_hold() const {
    WanderTrailScene* owner = wander_trail_scene();
    // With no scene there is nothing to evaluate against, so the object counts as free to take.
    if (!owner || can_take_conditions_.empty()) return true;
    // The evaluator works on an action, so the text is wrapped in one, with the "/can_take" path
    // as property base and the scene's name as property manager.
    kestrel_game::logic::Action block("condition");
    block.set_param("conditions", can_take_conditions_);
    block.set_param("conditions_prop_base", can_take_holder_ ? can_take_holder_->name() : std::string());
    block.set_param("property_manager_id", owner->name());
    return conditions_hold(block, *owner);
}

bool ObjectInHandSceneObject::run_cant_take_actions() {
    WanderTrailScene* owner = wander_trail_scene();
    return owner && dispatch_custom_actions(cant_take_actions_, *owner);
}

std::string ObjectInHandSceneObject::cursor() const {
    return scene_object_conditions_hold() ? MaterialSceneObject::cursor() : std::string("normal");
}

void ObjectInHandSceneObject::target_names(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& entry : use_on_) out.push_back(entry.first);
}

// Gathers visible targets, sorts them, and runs the actions of the first one that overlaps. If
// that target's keep_in_hand is set the result is false and the object stays in hand; a drop that
// hits no target returns true. The "any_click" list runs in both cases and doesn't affect the
// result.
bool ObjectInHandSceneObject::use() {
    WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return true;
    bool release = true;
    std::vector<boost::shared_ptr<RenderableSceneObject>> candidates;
    for (const auto& entry : use_on_) {
        boost::shared_ptr<RenderableSceneObject> target;
        // The cache spares a search by name on later drops, and its weak references don't keep a
        // target alive.
        const auto cached = target_cache_.find(entry.first);
        if (cached != target_cache_.end()) {
            target = cached->second.lock();
        } else {
            target = owner->find_renderable_object(entry.first);
            target_cache_[entry.first] = target;
        }
        if (target && target->is_visible()) candidates.push_back(target);
    }
    const auto order_of = [](const RenderableSceneObject& object) -> std::int64_t {
        const auto* scene = object.wander_trail_scene();
        return scene ? scene->order() : 0;
    };
    // Scene order outranks deep level: a target in scene order 0 at level 9 comes before one in
    // scene order 1 at level 5. Full ties keep the name order of the map, because the sort is
    // stable.
    std::stable_sort(candidates.begin(), candidates.end(), [&order_of](const auto& a, const auto& b) {
        const std::int64_t first = order_of(*a), second = order_of(*b);
        if (first != second) return first < second;
        return a->deep_level() < b->deep_level();
    });
    for (const auto& candidate : candidates) {
        if (!objects_overlap(*this, *candidate)) continue;
        // A copy: the actions may change the document and rebuild the map.
        const auto found = use_on_.find(candidate->name());
        if (found == use_on_.end()) continue;
        // The shared pointer keeps the record alive if an action rebuilds the map, and the copied
        // list in the dispatch keeps the loop steady if an action rewrites the record's actions.
        const std::shared_ptr<ObjectData> data = found->second;
        dispatch_custom_actions(Actions(data->actions), *owner);
        release = !data->keep_in_hand;
        // One drop serves one target, even when several overlap.
        break;
    }
    // Looked up only now, since the target's actions may have replaced the map's records.
    const auto any = use_on_.find("any_click");
    if (any != use_on_.end()) {
        const std::shared_ptr<ObjectData> data = any->second;
        dispatch_custom_actions(Actions(data->actions), *owner);
    }
    return release;
}

void ObjectInHandSceneObject::on_update(float seconds) {
    MaterialSceneObject::on_update(seconds);
    if (!check_layering_) return;
    // Cleared before the other tests, so the check is spent on the first update whatever they
    // decide.
    check_layering_ = false;
    if (place_back_ || !is_design_mode()) return;
    WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return;
    std::vector<boost::shared_ptr<RenderableSceneObject>> objects;
    owner->collect_renderables(objects);
    for (const auto& object : objects) {
        // Equal levels count as a risk too: with this object at level 5, one at 4 is skipped while
        // those at 5 and 7 are considered.
        if (object.get() == this || object->deep_level() < deep_level()) continue;
        const auto* in_hand = dynamic_cast<const ObjectInHandSceneObject*>(object.get());
        // Another carried object that isn't placed back either is exempt from the warning.
        if (in_hand && !in_hand->place_back()) continue;
        warn_object_in_hand_layering(object->name(), name());
        // One message is enough, so the search stops at the first object found.
        return;
    }
}

}  // namespace quill::wander_trail
