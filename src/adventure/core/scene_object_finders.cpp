// The scene object finders.
#include "adventure/core/scene_object_finders.h"

#include <algorithm>
#include <vector>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/container_fader_scene_object.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "platform/random.h"

namespace quill::wander_trail {

namespace {

using TypedItems = std::vector<boost::shared_ptr<ItemByTypeSceneObject>>;

// Takes one entry at rand() % the number left out of the list.
boost::shared_ptr<ItemByTypeSceneObject> take_random_item(TypedItems& items) {
    // Callers must pass a list that is not empty, since the remainder by a size of zero is
    // undefined. With 3 items left and a random number of 7 the index is 1. Each draw shortens the
    // list by one, so the draining loops below end and meet every item once.
    const std::size_t index = static_cast<std::size_t>(platform::rand()) % items.size();
    auto item = items[index];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
}

}  // namespace

boost::shared_ptr<ContainerSceneObject> find_container_holding(const std::string& item_name,
                                                               const WanderTrailScene& scene) {
    // The call is qualified with BaseScene because the scene's own object_at hides it and returns
    // a handle that must be locked first, as find_object_at does.
    for (std::int32_t index = 0; index < scene.object_count(); ++index)
        if (auto container = boost::dynamic_pointer_cast<ContainerSceneObject>(scene.BaseScene::object_at(index)))
            if (container->has_item(item_name)) return container;
    return nullptr;
}

boost::shared_ptr<ItemByTypeSceneObject> find_item_by_type(const WanderTrailScene& scene,
                                                           const std::string& type_name) {
    // The fader is looked up once, before any draw, so every item is judged against the same
    // state.
    const auto fader = find_container_fader(scene);
    const bool fader_shown = fader && fader->is_visible();
    TypedItems left;
    for (std::int32_t index = 0; index < scene.object_count(); ++index)
        if (auto item = boost::dynamic_pointer_cast<ItemByTypeSceneObject>(scene.BaseScene::object_at(index)))
            if (item->type_name() == type_name) left.push_back(item);

    TypedItems candidates;
    while (!left.empty()) {
        auto item = take_random_item(left);
        // An item must sort strictly beyond the shown fader: with the fader at level 5, an item at
        // 6 passes, while one at 5 is put aside.
        if (item->is_visible() && item->is_takeable() && (!fader_shown || fader->deep_level() < item->deep_level()))
            return item;
        candidates.push_back(item);
    }
    // The two weaker passes run only without a shown fader, so while one is up an item hidden in a
    // container is never returned.
    if (fader_shown) return nullptr;
    TypedItems rest;
    // Nothing was returned above, so candidates holds all items of the type, and drawing from it
    // again keeps the choice random.
    while (!candidates.empty()) {
        auto item = take_random_item(candidates);
        if (item->is_takeable() && find_container_holding(item->name(), scene)) return item;
        rest.push_back(item);
    }
    // Items that cannot be taken ended up in this list too, hence the repeated test.
    while (!rest.empty()) {
        auto item = take_random_item(rest);
        if (item->is_takeable()) return item;
    }
    return nullptr;
}

bool find_missing_dependency(const WanderTrailScene& scene, std::string& owner, std::string& missing) {
    std::vector<boost::shared_ptr<ItemByNameSceneObject>> items;
    for (std::int32_t index = 0; index < scene.object_count(); ++index)
        if (auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(scene.BaseScene::object_at(index)))
            items.push_back(item);
    // Sorting makes the answer independent of the scene's order, except that items of equal name
    // keep it.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
    for (const auto& item : items) {
        std::vector<std::string> dependencies = item->dependencies();
        std::sort(dependencies.begin(), dependencies.end());
        for (const std::string& dependency : dependencies)
            if (!scene.find_takeable(dependency)) {
                // Both outputs are written only here; when the answer is false the caller's
                // strings keep their old values.
                owner = item->name();
                missing = dependency;
                return true;
            }
    }
    return false;
}

boost::shared_ptr<MaterialSceneObject> find_object_at(const WanderTrailScene& scene, const math::Point2<int>& point,
                                                      const MaterialSceneObject* excluded, bool above_interface_only) {
    for (std::int32_t index = scene.objects_count() - 1; index >= 0; --index) {
        // An entry whose object is already gone locks to null and is skipped.
        const auto object = scene.object_at(index).lock();
        if (!object || object.get() == excluded || !object->is_visible()) continue;
        if (above_interface_only && object->render_layer() == 0) continue;
        if (object->hit_test(point)) return object;
    }
    return nullptr;
}

}  // namespace quill::wander_trail
