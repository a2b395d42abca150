// The hint search of the hidden-object game: the kinds of hint tried in turn, from the objects
// the task list asks for to the exits of the scene, and the hint renderables it builds.
#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <vector>

#include "adventure/core/condition_evaluator.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/have_change_scene_action.h"
#include "adventure/core/picture_tests.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/minigames/monolith/monolith_mini_game_scene_object.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/deep_level_order.h"
#include "adventure/objects/hint_renderables.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "adventure/objects/object_in_hand_scene_object.h"
#include "adventure/objects/scene_exit_rects_holder.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/skipable_blocks_manager.h"
#include "adventure/objects/zoom_objects_manager.h"
#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "framework/host/image_host.h"
#include "game_base/logic/action.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/game_resources.h"
#include "hidden_object/mosaic_hunt3_hint_game_object.h"
#include "hidden_object/mosaic_hunt3_hint_game_object_control.h"
#include "hidden_object/mosaic_hunt3_hint_renderables.h"
#include "hidden_object/mosaic_hunt3_inventory_game_object.h"
#include "platform/random.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

namespace wt = wander_trail;
using ObjectPtr = boost::shared_ptr<wt::RenderableSceneObject>;
using Objects = std::vector<ObjectPtr>;

// Pixels from a screen edge within which direction_suffix counts a point as near that edge.
constexpr int kEdgeBand = 250;

// The objects of one class in the scene's object list, insertion order.
template <class T>
std::vector<boost::shared_ptr<T>> search_collect(const wt::WanderTrailScene& scene) {
    std::vector<boost::shared_ptr<T>> out;
    // BaseScene's object_at is named explicitly, as the scene's own, used in gather_search_data,
    // gives a weak reference. The cast also accepts objects of classes derived from T.
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (auto object = boost::dynamic_pointer_cast<T>(scene.BaseScene::object_at(i))) out.push_back(object);
    return out;
}

// What one run of the search looks at.
struct SearchData {
    // Not owned; gather_search_data sets it before any of the tests below use it.
    wt::WanderTrailScene* scene = nullptr;
    Objects all_objects;
    std::vector<boost::shared_ptr<wt::ContainerSceneObject>> containers;
    // Null when no container is open, which in_open_container takes as no restriction.
    boost::shared_ptr<wt::ContainerSceneObject> open_container;

    // With a container open, only names among its items pass, so the search stays inside it;
    // otherwise every name passes.
    bool in_open_container(const std::string& name) const { return !open_container || open_container->has_item(name); }
    bool reachable(const wt::RenderableSceneObject& object) const {
        // While a mini-game is current, only objects on render layer 2 can be hinted.
        return !scene->current_mini_game() || object.render_layer() == 2;
    }
    // The first visible, enabled container with the name among its items and not its closers.
    boost::shared_ptr<wt::ContainerSceneObject> holder(const std::string& name) const {
        // Lets a hidden object be hinted through the container that holds it. Closers are left
        // out, so a container is not offered for the sake of the object that shuts it.
        for (const auto& container : containers)
            if (container->is_visible() && container->is_enabled() && container->has_item(name) &&
                !container->has_closer(name))
                return container;
        return nullptr;
    }
    bool uncovered(const wt::RenderableSceneObject& object, const Objects& list) const {
        return wt::is_uncovered(list, object);
    }
};

// Takes one snapshot for the whole search. Objects whose weak reference has expired are dropped
// here, so the lists hold no null pointers, and the shared pointers keep the rest alive until the
// search ends.
SearchData gather_search_data(wt::WanderTrailScene& scene) {
    SearchData data;
    data.scene = &scene;
    for (std::int32_t i = 0; i < scene.objects_count(); ++i)
        if (auto object = scene.object_at(i).lock()) {
            if (auto container = boost::dynamic_pointer_cast<wt::ContainerSceneObject>(object))
                data.containers.push_back(container);
            data.all_objects.push_back(object);
        }
    // The open container is known only through the fader, which names it while it is visible. The
    // name is then matched against the containers in the scene's object list, and the first match
    // wins.
    const auto fader = wt::find_container_fader(scene);
    if (fader && fader->is_visible() && !fader->container_name().empty())
        for (const auto& container : search_collect<wt::ContainerSceneObject>(scene))
            if (container->name() == fader->container_name()) {
                data.open_container = container;
                break;
            }
    return data;
}

// No image, and a renderable of exactly one pixel: a stand-in without a picture.
bool is_dummy(const wt::RenderableSceneObject& object) {
    const auto& renderable = object.renderable();
    if (!renderable) return false;
    const auto* plain = dynamic_cast<const wt::SceneObjectRenderable*>(renderable.get());
    if (plain && plain->image()) return false;
    const auto size = renderable->dimensions();
    return size.width == 1 && size.height == 1;
}

// Null for anything but a material object. The pointer leads into the object's current state, so
// use it before that state can change.
const wt::MaterialSceneObject::Actions* click_actions(const wt::RenderableSceneObject& object) {
    const auto* material = dynamic_cast<const wt::MaterialSceneObject*>(&object);
    if (!material) return nullptr;
    return &const_cast<wt::MaterialSceneObject*>(material)->current_state_data().actions;
}

// True if at least one click action of the object's current state leads to a change of scene.
bool has_change_scene_click(const wt::RenderableSceneObject& object, wt::WanderTrailScene& scene) {
    const auto* actions = click_actions(object);
    if (!actions) return false;
    return std::any_of(actions->begin(), actions->end(),
                       [&scene](const logic::Action& action) { return wt::have_change_scene_action(action, scene); });
}

// Picks among the candidates at random, each at most once, until one qualifies.
template <class T, class Test>
boost::shared_ptr<T> pick_at_random(std::vector<boost::shared_ptr<T>> candidates, const Test& qualifies) {
    // The list is a copy, so erasing rejected candidates leaves the caller's objects alone, and
    // the loop ends after at most one test per candidate. The test may have effects of its own, as
    // the objects-in-hand search relies on.
    while (!candidates.empty()) {
        const std::size_t i = static_cast<std::size_t>(platform::rand()) % candidates.size();
        if (qualifies(candidates[i])) return candidates[i];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return nullptr;
}

// Leaves the drawing of the hint to the scene's "hint_object" action, which gets only the name.
// Payment is separate, in the search's hint_named.
void run_hint_object(const std::string& name, wt::WanderTrailScene& scene) {
    logic::Action action("hint_object");
    action.set_param("name", name);
    action.set_param("infinite", false);
    wt::dispatch_custom_actions(logic::ActionList{action}, scene);
}

// The scene's hint balloon with the text of the key, in place of a hint balloon shown; free, as
// it points at nothing.
void say_hint(const std::string& text_key, wt::WanderTrailScene& scene) {
    logic::Action action("set_hint");
    action.set_param("name", text_key);
    action.set_param("other_dialog_policy", std::string("skip_current_if_same"));
    wt::dispatch_custom_actions(logic::ActionList{action}, scene);
}

math::Dimensions2<int> search_screen_size() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    // Without a process host the screen counts as 640 by 480.
    return host ? math::Dimensions2<int>(host->GetAppWidth(), host->GetAppHeight()) : math::Dimensions2<int>(640, 480);
}

}  // namespace

// The tests run in order, so the bottom band wins over both sides, and the top corners come before
// the plain edges that would also match them. On a 1024 by 768 screen (100, 600) gives "bottom",
// as 600 is over 518, (100, 100) gives "left_top" and (100, 400) gives "left". A point near no
// edge gives "top".
std::string MosaicHunt3HintGameObjectControl::direction_suffix(const math::Point2<int>& point) {
    const math::Dimensions2<int> screen = search_screen_size();
    if (point.y > screen.height - kEdgeBand) return "bottom";
    if (point.y < kEdgeBand && point.x < kEdgeBand) return "left_top";
    if (point.y < kEdgeBand && point.x > screen.width - kEdgeBand) return "right_top";
    if (point.y < kEdgeBand) return "top";
    if (point.x < kEdgeBand) return "left";
    if (point.x > screen.width - kEdgeBand) return "right";
    return "top";
}

boost::shared_ptr<wt::BaseHintRenderable> MosaicHunt3HintGameObjectControl::make_exit_hint(
    const math::Point2<int>& point, const std::string& cursor) const {
    const logic::BaseGame* game = hint_game_object_ ? hint_game_object_->game() : nullptr;
    const auto resources = game ? game->resources() : nullptr;
    std::string style, key, suffix;
    // A cursor name that does not parse is used whole as the suffix. An empty suffix, or one with
    // no animation, falls back to the direction of the point.
    if (!wt::parse_text_cursor_name(cursor, style, key, suffix)) suffix = cursor;
    boost::shared_ptr<kestrel::a3d::Animation> animation;
    if (resources) {
        if (!suffix.empty()) animation = resources->animation("game/exit_hint_" + suffix);
        if (!animation) animation = resources->animation("game/exit_hint_" + direction_suffix(point));
    }
    boost::shared_ptr<wt::BaseHintRenderable> hint;
    if (animation) {
        hint = boost::make_shared<wt::Animation3DHintRenderable>(animation);
    } else {
        // The adventure's plain hint: its sparkle ring.
        auto ring = boost::make_shared<wt::HintRenderable>();
        if (resources) ring->set_image(resources->image("game/hint"));
        hint = ring;
    }
    hint->set_position(point);
    return hint;
}

// The start and the position are set before init, because init places the marker on the start
// point.
boost::shared_ptr<MosaicHunt3DoubleHintRenderable> MosaicHunt3HintGameObjectControl::make_object_pair_hint(
    const wt::RenderableSceneObject& object, const wt::RenderableSceneObject& target) const {
    const logic::BaseGame* game = hint_game_object_ ? hint_game_object_->game() : nullptr;
    auto hint = boost::make_shared<MosaicHunt3DoubleHintRenderable>();
    const math::Point2<int> start = MosaicHunt3HintGameObject::hint_point(object);
    hint->set_start_point(math::Point2<float>(static_cast<float>(start.x), static_cast<float>(start.y)));
    hint->set_position(MosaicHunt3HintGameObject::hint_point(target));
    hint->init(game ? game->resources() : nullptr);
    return hint;
}

boost::shared_ptr<MosaicHunt3DoubleHintRenderable> MosaicHunt3HintGameObjectControl::make_slot_pair_hint(
    const boost::shared_ptr<wt::InventoryGameObject>& inventory, const std::string& item_name,
    const wt::RenderableSceneObject& target) const {
    const logic::BaseGame* game = hint_game_object_ ? hint_game_object_->game() : nullptr;
    auto hint = boost::make_shared<MosaicHunt3DoubleHintRenderable>();
    hint->set_position(MosaicHunt3HintGameObject::hint_point(target));
    // The follower sets the hint's start from the item's slot. It runs once before init, so that
    // the marker is built on the slot and not on the default start point.
    auto follower = boost::make_shared<InventorySlotUpdatePositionController>(hint, inventory, item_name);
    hint->add_controller(follower);
    // The start is on the slot before the first frame.
    follower->update(0);
    hint->init(game ? game->resources() : nullptr);
    return hint;
}

// Tries the kinds of hint in a fixed order and stops at the first that gives something, so moving
// a section changes which hint the player gets. Hints that point at a thing cost the direct hint
// price once; spoken hints and exits are free. A search that finds nothing costs nothing.
void MosaicHunt3HintGameObjectControl::hint_quest_scene() {
    ProfileScope profile("MosaicHunt3HintGameObjectControl::hint_quest_scene()");
    if (!hint_game_object_) return;
    // Hints still on screen go first, so a new search never adds to the old ones, even when it
    // ends early below.
    hint_game_object_->fast_remove_hints();
    wt::WanderTrailScene* scene_pointer = current_scene();
    if (!scene_pointer) return;
    wt::WanderTrailScene& scene = *scene_pointer;
    // A close-up that forbids hints lies over the scene: a hint beneath it would be paid for and
    // never seen, so the player is told to close it first, for free.
    if (!scene.zoom_objects().all_allow_hint()) {
        say_hint("root/hints/@close_the_view", scene);
        return;
    }
    MosaicHunt3HintGameObject& hint = *hint_game_object_;
    // A puzzle open over the scene that answers the hint itself does so: what lies beneath is out
    // of reach. A hint it cannot give is said so, for free, in words that fit the gauge over the
    // hint button: while the puzzle's skipable block runs, that gauge is the skip's, not the
    // charge's.
    if (hint.has_hint_handler()) {
        // The handler states its own price, which is charged instead of the direct hint price.
        // Zero or less means that it gave no hint.
        const float price = hint.run_hint_handler();
        if (price > 0.0f) hint.add_charge(-price);
        else if (scene.skipable_blocks().current_block().empty()) say_hint("root/hints/@close_up_no_hint", scene);
        else say_hint("root/hints/@close_up_no_hint_skip", scene);
        return;
    }
    const SearchData data = gather_search_data(scene);
    // The payment is a negative charge. Recharging then starts from what is left, and
    // on_hint_clicked sees from the lowered charge that it should play the drain.
    const auto pay = [&hint] { hint.add_charge(-hint.direct_hint_price()); };
    const auto hint_named = [&](const std::string& name) {
        run_hint_object(name, scene);
        pay();
    };

    // A memory game of plates: its answer is the order they light in, so the hint asks to watch
    // while they light and points at the plate to click next once they have.
    if (!scene.current_mini_game()) {
        for (const auto& stones : search_collect<wt::MonolithMiniGameSceneObject>(scene)) {
            // A game without phases is passed over. One that is demonstrating but has no watch
            // text is passed over too, so the search goes on to other kinds.
            if (stones->phases().empty()) continue;
            if (stones->demonstrating()) {
                if (stones->watch_hint().empty()) continue;
                return say_hint(stones->watch_hint(), scene);
            }
            const std::string plate = stones->next_plate();
            // With no next plate, or a plate that is missing or hidden, nothing is paid and the
            // loop moves on.
            const auto object = plate.empty() ? ObjectPtr() : scene.find_object(plate);
            if (object && object->is_visible()) return hint_named(plate);
        }
    }

    // The objects of the find-by-name task.
    if (const auto task = search_collect<wt::NecessaryObjectsByNameSceneObject>(scene); !task.empty()) {
        const auto found = pick_at_random(
            search_collect<wt::ItemByNameSceneObject>(scene),
            [&](const boost::shared_ptr<wt::ItemByNameSceneObject>& item) {
                // Items of the multi-item class are left out, and the first task object alone
                // decides whether an item is still asked for. A hidden item qualifies if a
                // visible, enabled container holds it; the hint is still run under the item's own
                // name.
                return !boost::dynamic_pointer_cast<wt::MultiItemByNameSceneObject>(item) &&
                       data.in_open_container(item->name()) && data.reachable(*item) &&
                       task.front()->find_entry_for(item.get()) && data.uncovered(*item, data.all_objects) &&
                       (item->is_visible() || data.holder(item->name()));
            });
        // If no item qualifies, the search falls through to the next kind instead of ending, and
        // so it does in the sections that follow.
        if (found) return hint_named(found->name());
    }

    // The objects of the find-by-contour task.
    if (const auto task = search_collect<wt::NecessaryObjectsByContourSceneObject>(scene); !task.empty()) {
        const auto found = pick_at_random(search_collect<wt::ItemByContourSceneObject>(scene),
                                          [&](const boost::shared_ptr<wt::ItemByContourSceneObject>& item) {
                                              // Here the task entry, the open container, the reach
                                              // and the cover decide; visibility is not among the
                                              // tests.
                                              return data.in_open_container(item->name()) && data.reachable(*item) &&
                                                     task.front()->find_entry_for(item.get()) &&
                                                     data.uncovered(*item, data.all_objects);
                                          });
        if (found) return hint_named(found->name());
    }

    // Inventory items lying in the scene.
    {
        const auto found = pick_at_random(search_collect<wt::InventoryItemSceneObject>(scene),
                                          [&](const boost::shared_ptr<wt::InventoryItemSceneObject>& item) {
                                              return item->can_take() &&
                                                     (item->is_visible() || data.holder(item->name())) &&
                                                     !is_dummy(*item) && data.in_open_container(item->name()) &&
                                                     data.reachable(*item) && data.uncovered(*item, data.all_objects);
                                          });
        if (found) return hint_named(found->name());
    }

    // Inventory items to use on objects of the scene.
    const logic::BaseGame* game = hint.game();
    // Without a game or an inventory the pointer is null and the loop below does not run.
    const auto inventory = game ? wt::find_inventory_game_object(*game) : nullptr;
    for (std::int32_t slot = 0; inventory && slot < inventory->items_count(); ++slot) {
        const auto item = inventory->item_at(slot).lock();
        if (!item) continue;
        // The item's own targets, ordered by depth, form the list for the cover test below. A
        // target is therefore checked against the item's other targets and not against all objects
        // of the scene.
        Objects targets;
        for (const auto& [name, actions] : item->use_actions())
            if (auto target = scene.find_object(name)) targets.push_back(target);
        std::sort(targets.begin(), targets.end(), wt::DeepLevelOrder(true));
        for (const auto& [name, actions] : item->use_actions()) {
            if (!data.in_open_container(name)) continue;
            ObjectPtr target = scene.find_object(name);
            // The use must also have an action that is worth a hint in the scene's present state;
            // a target that merely exists is not enough.
            if (!target || !data.reachable(*target) || !wt::has_hintable_action(actions, scene)) continue;
            if (auto lying = boost::dynamic_pointer_cast<wt::InventoryItemSceneObject>(target)) {
                // can_take() is asked as if this item were in the player's hand. The override is
                // replaced before the answer is acted on, so the continue below cannot leave this
                // item's name in force for later calls.
                wt::set_item_in_hand_override(item->object_name());
                const bool takes = lying->can_take();
                wt::set_item_in_hand_override("");
                if (!takes) continue;
            }
            // For a hidden target the hint points at the container that holds it, and the cover
            // test then applies to that container.
            if (!target->is_visible()) {
                target = data.holder(name);
                if (!target) continue;
            }
            if (!data.uncovered(*target, targets)) continue;
            const auto pair = make_slot_pair_hint(inventory, item->object_name(), *target);
            if (!pair) continue;
            const auto control = inventory->inventory_control().lock();
            const wt::InventorySlotPlaces* places = wt::slot_places(control.get());
            const int shown = places ? places->slots_count() : 0;
            // Turns the inventory to the page with the item's slot, so that the start of the hint
            // can be seen. With 5 slots shown, slot 7 gives 7 / 5 * 5 = 5, the first slot of the
            // second page. With no slots shown the first slot is used, which also avoids a
            // division by zero.
            inventory->set_first_visible_slot(shown > 0 ? slot / shown * shown : 0);
            hint.add_hint_renderable(pair, 1, true, true);
            // One use is enough: the search ends with the first item and target that pass.
            return pay();
        }
    }

    // Objects in hand and the objects they can be used on.
    {
        bool shown = false;
        // The test does the work here and the picked object is ignored. The first candidate with a
        // visible target gets a pair hint to each of its visible targets, and returning true stops
        // the picking, so pairs from different candidates never mix.
        pick_at_random(search_collect<wt::ObjectInHandSceneObject>(scene),
                       [&](const boost::shared_ptr<wt::ObjectInHandSceneObject>& candidate) {
                           if (!candidate->is_visible() || !candidate->scene_object_conditions_hold()) return false;
                           std::vector<std::string> names;
                           candidate->target_names(names);
                           for (const std::string& name : names) {
                               const auto target = scene.find_object(name);
                               if (!target || !target->is_visible()) continue;
                               if (const auto pair = make_object_pair_hint(*candidate, *target)) {
                                   hint.add_hint_renderable(pair, 1, false, true);
                                   shown = true;
                               }
                           }
                           return shown;
                       });
        // One price covers all the pairs shown.
        if (shown) return pay();
    }

    // Passages to other hidden-object scenes.
    for (const ObjectPtr& object : data.all_objects) {
        const auto* material = dynamic_cast<const wt::MaterialSceneObject*>(object.get());
        const auto* blink = material ? material->blink_data() : nullptr;
        // Such a passage needs both the "hos" blink type and a click that changes the scene. Other
        // ways out wait for the exits section, after the remaining paid hints.
        if (blink && blink->blink_type == "hos" && object->is_visible() && data.in_open_container(object->name()) &&
            data.reachable(*object) && data.uncovered(*object, data.all_objects) &&
            has_change_scene_click(*object, scene))
            return hint_named(object->name());
    }

    // The scene's own on-hint actions.
    if (!scene.current_mini_game() && wt::has_hintable_action(scene.on_hint_actions(), scene)) {
        // The actions are themselves the hint, so they are dispatched directly and the usual price
        // is paid.
        wt::dispatch_custom_actions(scene.on_hint_actions(), scene);
        return pay();
    }

    // Objects with an action marked for the hint.
    for (const ObjectPtr& object : data.all_objects) {
        // Containers are not candidates in their own right here, but one can still be hinted below
        // in place of a hidden object it holds.
        if (boost::dynamic_pointer_cast<wt::ContainerSceneObject>(object) || !data.in_open_container(object->name()) ||
            !data.reachable(*object))
            continue;
        const auto* actions = click_actions(*object);
        if (!actions || !wt::has_hintable_action(*actions, scene)) continue;
        ObjectPtr shown = object;
        if (!object->is_visible()) {
            shown = data.holder(object->name());
            if (!shown) continue;
        }
        // The cover test and the hint both use what is actually on screen: the object itself, or
        // its container when the object is hidden.
        if (data.uncovered(*shown, data.all_objects)) return hint_named(shown->name());
    }

    // The exits of the scene.
    std::vector<boost::shared_ptr<wt::BaseHintRenderable>> exits;
    // Unlike the sections above, this one does not stop at the first match: all the exits found
    // are shown together. Objects that change the scene when clicked come first, each marked at
    // its hint point.
    for (const ObjectPtr& object : data.all_objects) {
        const auto* material = dynamic_cast<const wt::MaterialSceneObject*>(object.get());
        if (material && object->is_visible() && has_change_scene_click(*object, scene) &&
            data.in_open_container(object->name()) && data.reachable(*object) &&
            data.uncovered(*object, data.all_objects))
            exits.push_back(make_exit_hint(MosaicHunt3HintGameObject::hint_point(*object), material->cursor()));
    }
    // Exit rectangles belong to the scene itself, so they are left out while a container or a
    // mini-game is open over it.
    if (!data.open_container && !scene.current_mini_game()) {
        wt::SceneExitRectsHolder& rects = scene.exit_rects();
        std::vector<std::string> names;
        rects.exit_names(names);
        for (const std::string& name : names) {
            if (!rects.exit_conditions_hold(name)) continue;
            const math::Box2<int> box = rects.rect(name);
            const math::Vector2<int> offset = rects.hint_offset(name);
            // The mark stands at the centre of the rectangle, moved by the exit's offset. With x
            // from 100 to 301 and an offset of 10, the integer division gives 200 and the mark
            // stands at 210.
            exits.push_back(make_exit_hint(
                math::Point2<int>((box.min_x + box.max_x) / 2 + offset.x, (box.min_y + box.max_y) / 2 + offset.y),
                rects.cursor(name)));
        }
    }
    if (!exits.empty()) {
        // Showing the exits is free: nothing is paid before the return, so a full charge stays
        // full and the button does not drain.
        for (const auto& exit : exits) hint.add_hint_renderable(exit, 1, false, false);
        wt::load_sound_by_name("hint_exits");
        return;
    }

    // The open container shuts first; the search runs again once it has.
    if (data.open_container) {
        logic::Action close("close_container");
        close.set_param("name", data.open_container->name());
        wt::dispatch_custom_actions(logic::ActionList{close}, scene);
        rehint_after_close_ = true;
    }
}

}  // namespace quill::kestrel_game::mosaic_hunt_3
