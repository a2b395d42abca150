// The adventure's value lists for the property window.
#include "adventure/tools/adventure_value_selecters.h"

#include <boost/smart_ptr/weak_ptr.hpp>

#include <set>

#include "adventure/core/design_tools.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/object_names_listing.h"
#include "adventure/core/scene_menu_commands.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/circles_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/takeable_scene_object.h"
#include "adventure/tools/select_material_object_selecter.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/game_resources.h"

namespace quill::wander_trail {

namespace {

// Supplies the choices a property window offers for adventure properties, and ties them to the
// keys of action records. Scene-based lists hold no scene: they ask their source again at each
// refresh, copy the names into their own vector and hand out C strings from it by index. For these
// lists count() does the refill, so it has to come before item(), and a string from item() lasts
// only until the next refill. The cursor list refills in first_option() instead, and the scene
// list fills once and is kept. Every item() that reads such a vector comes through this lookup,
// which answers null for an index out of range.
const char* selecter_value_at(const std::vector<std::string>& values, int index) {
    if (index < 0 || index >= static_cast<int>(values.size())) return nullptr;
    return values[static_cast<std::size_t>(index)].c_str();
}

// An empty source means the running adventure's current scene, looked up at the moment of the
// call. The result may be null, and the callers have to cope with that.
boost::shared_ptr<WanderTrailScene> selecter_scene_from(const CurrentSceneSource& source) {
    return source ? source() : current_adventure_scene();
}

}  // namespace

RefreshedStringsSelecter::RefreshedStringsSelecter(bool first, CurrentSceneSource scene)
    : first_(first), source_(std::move(scene)) {}

boost::shared_ptr<WanderTrailScene> RefreshedStringsSelecter::scene() const { return selecter_scene_from(source_); }

int RefreshedStringsSelecter::count() const {
    // Cleared here because a refresh may return early, for example without a scene, and the list
    // must then be empty instead of showing the previous scene's names. The vector is mutable
    // since the window's question is const.
    values_.clear();
    refresh(scene(), values_);
    return static_cast<int>(values_.size());
}

const char* RefreshedStringsSelecter::item(int index) const { return selecter_value_at(values_, index); }

// A fixed list that depends on no scene, which is why one instance can serve every property. The
// strings are the offered values themselves, so correcting a spelling here would offer a different
// value.
ConditionsPropertyValueSelecter::ConditionsPropertyValueSelecter()
    : StringsContainerPropertyValueSelecter({"have_marks",
                                             "have_not_marks",
                                             "have_global_marks",
                                             "have_not_global_marks",
                                             "circle_taked",
                                             "circle_base_taked",
                                             "item_in_task",
                                             "task_active",
                                             "task_complete",
                                             "item_in_inventory",
                                             "item_in_hand",
                                             "group_collected",
                                             "object_visible",
                                             "object_state",
                                             "objects_crossing",
                                             "items_by_name_collected",
                                             "blink_enabled",
                                             "skipable_block_entered",
                                             "lua_function",
                                             "random",
                                             "hint_battery_full",
                                             "current_scene",
                                             "survey_mode",
                                             "true",
                                             "false"},
                                            true, false, false) {}

MiniGamePropertyValueSelecter::MiniGamePropertyValueSelecter()
    : StringsContainerPropertyValueSelecter({"find_differencies", "pipes", "monolith_plate", "star_sky", "shoot_bats",
                                             "shyup", "bee_rondo", "swap_blocks", "move_blocks", "inventory_item_lock"},
                                            false, false, true) {}

int ScenesPropertyValueSelecter::count() const {
    // Filled by the first count that finds level files, then kept; scenes_selecter() shares one
    // object, so a level file added later in the run does not appear. While nothing has been
    // found, each count searches again.
    if (values_.empty()) {
        for (const std::string& file : level_file_names()) {
            // Only the last extension is cut: "cave.old.xml" becomes "cave.old", and a name
            // without a dot stays whole. The comparison with the common scene's name comes after
            // the cut, so it has to be made without an extension.
            const auto dot = file.rfind('.');
            std::string name = dot == std::string::npos ? file : file.substr(0, dot);
            if (name != common_scene_name()) values_.push_back(std::move(name));
        }
    }
    return static_cast<int>(values_.size());
}

const char* ScenesPropertyValueSelecter::item(int index) const { return selecter_value_at(values_, index); }

TaskContextsPropertyValueSelecter::TaskContextsPropertyValueSelecter(CurrentSceneSource scene)
    : RefreshedStringsSelecter(false, std::move(scene)) {}

void TaskContextsPropertyValueSelecter::refresh(const boost::shared_ptr<WanderTrailScene>& scene,
                                                std::vector<std::string>& out) const {
    if (!scene) return;
    // The set both drops repeats and sorts: objects with the contexts "b", "a", "b" give the list
    // "a", "b".
    std::set<std::string> contexts;
    // The BaseScene qualification is needed: plain object_at on this scene indexes the material
    // objects and yields weak pointers. object_count() belongs with this list, objects_count()
    // with the material one; mixing the pairs would run the index over the wrong list.
    for (std::int32_t i = 0; i < scene->object_count(); ++i)
        if (const auto* takeable = dynamic_cast<const TakeableSceneObject*>(scene->BaseScene::object_at(i).get()))
            contexts.insert(takeable->task_context());
    out.assign(contexts.begin(), contexts.end());
}

SceneObjectsPropertyValueSelecter::SceneObjectsPropertyValueSelecter(bool multiple, CurrentSceneSource scene)
    : RefreshedStringsSelecter(multiple, std::move(scene)) {}

// Handles the missing scene once for all derived lists, so collect() can take a reference. Without
// a scene the list stays empty, as count() has already cleared it.
void SceneObjectsPropertyValueSelecter::refresh(const boost::shared_ptr<WanderTrailScene>& scene,
                                                std::vector<std::string>& out) const {
    if (scene) collect(*scene, out);
}

namespace {

// The names of the scene's list objects of class T, in list order.
template <class T>
void collect_scene_list_objects(const WanderTrailScene& scene, std::vector<std::string>& out) {
    // Objects that are not a T fail the cast and are skipped. Names are neither sorted nor made
    // unique, so two objects of one name give two entries.
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (const auto* found = dynamic_cast<const T*>(scene.BaseScene::object_at(i).get()))
            out.push_back(found->name());
}

// The names of the scene's material objects of class T that still exist, in material order.
template <class T>
void collect_material_objects(const WanderTrailScene& scene, std::vector<std::string>& out) {
    for (std::int32_t i = 0; i < scene.objects_count(); ++i) {
        // The scene hands out weak pointers here; locking keeps the object alive while its name is
        // read. An expired entry locks to null, the cast of null is null, and the entry is passed
        // over by the same test as an object of another class.
        const boost::shared_ptr<MaterialSceneObject> object = scene.object_at(i).lock();
        if (const auto* found = dynamic_cast<const T*>(object.get())) out.push_back(found->name());
    }
}

}  // namespace

void RenderableSceneObjectsPropertyValueSelecter::collect(const WanderTrailScene& scene,
                                                          std::vector<std::string>& out) const {
    collect_scene_list_objects<RenderableSceneObject>(scene, out);
}

void MaterialSceneObjectsPropertyValueSelecter::collect(const WanderTrailScene& scene,
                                                        std::vector<std::string>& out) const {
    // T is the class the list already holds, so the cast leaves out nothing but expired entries.
    collect_material_objects<MaterialSceneObject>(scene, out);
}

void TakeableSceneObjectsPropertyValueSelecter::collect(const WanderTrailScene& scene,
                                                        std::vector<std::string>& out) const {
    collect_scene_list_objects<TakeableSceneObject>(scene, out);
}

void CirclesSceneObjectsPropertyValueSelecter::collect(const WanderTrailScene& scene,
                                                       std::vector<std::string>& out) const {
    collect_scene_list_objects<CirclesSceneObject>(scene, out);
}

void ContainersSceneObjectsPropertyValueSelecter::collect(const WanderTrailScene& scene,
                                                          std::vector<std::string>& out) const {
    // Containers are looked for among the material objects, unlike circles and takeable objects,
    // which come from the scene's general list.
    collect_material_objects<ContainerSceneObject>(scene, out);
}

// Walks all resource entries of the session and keeps the order in which they are given. A null
// scene, or one without resources, gives an empty result. The prefix is compared as plain text, so
// it should end in '/': "inventory" alone would also match "inventory_old/key".
std::vector<std::string> session_resource_ids(const WanderTrailScene* scene, const std::string& prefix,
                                              bool plain_only) {
    std::vector<std::string> ids;
    const boost::shared_ptr<kestrel_game::GameResources> resources = scene ? scene->game_resources() : nullptr;
    if (!resources) return ids;
    std::vector<kestrel_game::ResourcesWalker::Resource> entries;
    resources->resource_entries(entries);
    for (const auto& entry : entries) {
        // A name shorter than the prefix is compared as it is, does not match and is skipped, so
        // the substr below never starts past the end of the name.
        if (entry.name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rest = entry.name.substr(prefix.size());
        // With the prefix "inventory/", "inventory/key" gives "key"; "inventory/parts/gear" leaves
        // "parts/gear", which is dropped when plain_only is set and kept otherwise.
        if (plain_only && rest.find('/') != std::string::npos) continue;
        ids.push_back(std::move(rest));
    }
    return ids;
}

GlobalInventoryItemsPropertyValueSelecter::GlobalInventoryItemsPropertyValueSelecter(CurrentSceneSource scene)
    : RefreshedStringsSelecter(false, std::move(scene)) {}

void GlobalInventoryItemsPropertyValueSelecter::refresh(const boost::shared_ptr<WanderTrailScene>& scene,
                                                        std::vector<std::string>& out) const {
    // Plain ids only, so resources in folders below "inventory/" are not offered as items. The
    // scene serves just as the way to the session's resources; its own objects play no part.
    out = session_resource_ids(scene.get(), "inventory/", true);
}

ItemsInInventoryPropertyValueSelecter::ItemsInInventoryPropertyValueSelecter(CurrentSceneSource scene)
    : RefreshedStringsSelecter(false, std::move(scene)) {}

void ItemsInInventoryPropertyValueSelecter::refresh(const boost::shared_ptr<WanderTrailScene>& scene,
                                                    std::vector<std::string>& out) const {
    // The inventory is reached from the scene through its game. If the scene, the game or the
    // inventory is missing, the function leaves the list empty.
    WanderTrailGame* game = scene ? scene->owner_wander_trail_game() : nullptr;
    if (!game) return;
    const boost::shared_ptr<InventoryGameObject> inventory = find_inventory_game_object(*game);
    if (!inventory) return;
    // A slot whose weak pointer no longer locks is skipped, so a position in the list is not a
    // slot number: with items in slots 0 and 2 only, the second entry comes from slot 2. The same
    // name in two slots is listed twice.
    for (std::int32_t slot = 0; slot < inventory->items_count(); ++slot)
        if (const auto item = inventory->item_at(slot).lock()) out.push_back(item->object_name());
}

CursorsPropertyValueSelecter::CursorsPropertyValueSelecter(CurrentSceneSource scene) : source_(std::move(scene)) {}

// The refill happens here and not in count(), so this must be asked before the count; until then
// the list is empty and item() answers null. Without a scene the assignment empties the list. Ids
// in deeper folders are kept, so "cursors/hand/open" is offered as "hand/open".
bool CursorsPropertyValueSelecter::first_option() const {
    values_ = session_resource_ids(selecter_scene_from(source_).get(), "cursors/", false);
    return false;
}

const char* CursorsPropertyValueSelecter::item(int index) const { return selecter_value_at(values_, index); }

// One object serves both condition nodes of every action record. That works because its values are
// the same for all of them.
std::shared_ptr<ConditionsPropertyValueSelecter> scene_conditions_selecter() {
    static const auto shared = std::make_shared<ConditionsPropertyValueSelecter>();
    return shared;
}

// Sharing the object is what makes the level search happen once for all properties that name a
// scene, instead of once for each.
std::shared_ptr<ScenesPropertyValueSelecter> scenes_selecter() {
    static const auto shared = std::make_shared<ScenesPropertyValueSelecter>();
    return shared;
}

std::shared_ptr<MiniGamePropertyValueSelecter> mini_game_selecter() {
    static const auto shared = std::make_shared<MiniGamePropertyValueSelecter>();
    return shared;
}

// Scene-based lists are made anew for each caller because each keeps the strings of its own last
// refresh; with a shared one, a refill for one property would invalidate the strings another had
// received. The default source is empty, so the list follows the current scene even after the
// scene changes.
std::shared_ptr<TaskContextsPropertyValueSelecter> task_contexts_selecter() {
    return std::make_shared<TaskContextsPropertyValueSelecter>();
}

std::shared_ptr<properties::StringsContainerPropertyValueSelecter> interface_modes_selecter() {
    // The choices are given as one text with semicolons between them, not as a vector like the two
    // fixed lists above.
    return properties::make_strings_selecter("inventory; item_by_name; item_by_contour; tasks; inventory_item_task",
                                             true, false, false);
}

std::shared_ptr<properties::StringsContainerPropertyValueSelecter> transition_kind_selecter() {
    return properties::make_strings_selecter("default; fade; zoom; none", false, false, false);
}

std::shared_ptr<GlobalInventoryItemsPropertyValueSelecter> global_inventory_items_selecter() {
    return std::make_shared<GlobalInventoryItemsPropertyValueSelecter>();
}

std::shared_ptr<ItemsInInventoryPropertyValueSelecter> items_in_inventory_selecter() {
    return std::make_shared<ItemsInInventoryPropertyValueSelecter>();
}

std::shared_ptr<CursorsPropertyValueSelecter> cursors_selecter() {
    return std::make_shared<CursorsPropertyValueSelecter>();
}

// The empty source is passed explicitly because the inherited constructor has no default for it;
// it selects the running adventure's current scene. The other four object lists below do the same.
std::shared_ptr<RenderableSceneObjectsPropertyValueSelecter> renderable_objects_selecter(bool multiple) {
    return std::make_shared<RenderableSceneObjectsPropertyValueSelecter>(multiple, CurrentSceneSource());
}

std::shared_ptr<MaterialSceneObjectsPropertyValueSelecter> material_objects_selecter(bool multiple) {
    return std::make_shared<MaterialSceneObjectsPropertyValueSelecter>(multiple, CurrentSceneSource());
}

std::shared_ptr<TakeableSceneObjectsPropertyValueSelecter> takeable_objects_selecter(bool multiple) {
    return std::make_shared<TakeableSceneObjectsPropertyValueSelecter>(multiple, CurrentSceneSource());
}

std::shared_ptr<CirclesSceneObjectsPropertyValueSelecter> circles_objects_selecter(bool multiple) {
    return std::make_shared<CirclesSceneObjectsPropertyValueSelecter>(multiple, CurrentSceneSource());
}

std::shared_ptr<ContainersSceneObjectsPropertyValueSelecter> containers_objects_selecter(bool multiple) {
    return std::make_shared<ContainersSceneObjectsPropertyValueSelecter>(multiple, CurrentSceneSource());
}

}  // namespace quill::wander_trail

namespace quill::wander_trail {

// Every kind gets the condition lists on its two condition nodes and the scene list on
// "scene_name"; a matching table row then adds the list for the property particular to that kind.
// For "change_scene" the node at path ends up with choosers for both "scene_name" and "name". A
// kind that is not in the table gets the common three only.
void register_action_value_selecters(const std::string& kind, const std::string& path,
                                     const std::string& conditions_path, const std::string& marked_path) {
    // Checked first, so that without the registry no list is built at all.
    if (!properties::property_selecters()) return;
    properties::set_selecter(conditions_path, "conditions", scene_conditions_selecter());
    properties::set_selecter(marked_path, "conditions", scene_conditions_selecter());
    properties::set_selecter(path, "scene_name", scenes_selecter());
    // A row holds a function instead of a finished list, so the static table costs nothing until a
    // kind matches, and each registration that matches calls it again. The lambdas capture
    // nothing, which is what lets them convert to the plain function pointer.
    struct Entry {
        const char* kind;
        const char* key;
        properties::PropertyValueSelecterPtr (*make)();
    };
    // The key is not always "name": "start_mini_game" uses "type", "zoom_object" uses "object" and
    // "set_object_state" uses "object_name". The boolean passed to the object lists and choosers
    // is chosen per action: containers, for instance, get true for enabling but false for opening
    // and closing. A new action kind needs a row here to get a list of its own.
    static const Entry entries[] = {
        {"change_scene", "name", [] { return properties::PropertyValueSelecterPtr(scenes_selecter()); }},
        {"start_mini_game", "type", [] { return properties::PropertyValueSelecterPtr(mini_game_selecter()); }},
        {"set_task_context", "name", [] { return properties::PropertyValueSelecterPtr(task_contexts_selecter()); }},
        {"enable_circles", "name", [] { return properties::PropertyValueSelecterPtr(circles_objects_selecter(true)); }},
        {"open_circles", "name", [] { return properties::PropertyValueSelecterPtr(circles_objects_selecter(true)); }},
        {"close_circles", "name", [] { return properties::PropertyValueSelecterPtr(circles_objects_selecter(true)); }},
        {"enable_container", "name",
         [] { return properties::PropertyValueSelecterPtr(containers_objects_selecter(true)); }},
        {"open_container", "name",
         [] { return properties::PropertyValueSelecterPtr(containers_objects_selecter(false)); }},
        {"close_container", "name",
         [] { return properties::PropertyValueSelecterPtr(containers_objects_selecter(false)); }},
        {"add_global_inventory_item", "name",
         [] { return properties::PropertyValueSelecterPtr(global_inventory_items_selecter()); }},
        {"remove_from_inventory", "name",
         [] { return properties::PropertyValueSelecterPtr(items_in_inventory_selecter()); }},
        {"take_from_inventory", "name",
         [] { return properties::PropertyValueSelecterPtr(items_in_inventory_selecter()); }},
        {"show_object", "name",
         [] { return properties::PropertyValueSelecterPtr(make_select_material_object_selecter(true)); }},
        {"hide_object", "name",
         [] { return properties::PropertyValueSelecterPtr(make_select_material_object_selecter(true)); }},
        {"remove_object", "name",
         [] { return properties::PropertyValueSelecterPtr(make_select_material_object_selecter(true)); }},
        {"take_object", "name",
         [] { return properties::PropertyValueSelecterPtr(make_select_material_object_selecter(false)); }},
        {"hint_object", "name",
         [] { return properties::PropertyValueSelecterPtr(make_select_material_object_selecter(false)); }},
        {"zoom_object", "object",
         [] { return properties::PropertyValueSelecterPtr(make_select_material_object_selecter(false)); }},
        {"set_object_state", "object_name",
         [] { return properties::PropertyValueSelecterPtr(make_select_material_object_selecter(true)); }},
    };
    // The comparison is on the text of the kind, since the string stands on the left. The loop
    // does not stop at the first match, so a kind with two properties to choose could simply have
    // two rows; at present each kind has one.
    for (const Entry& entry : entries)
        if (kind == entry.kind) properties::set_selecter(path, entry.key, entry.make());
}

}  // namespace quill::wander_trail
