// The lists the designer's property window offers for properties that name something of the
// adventure: condition kinds, scenes, mini-games, the current scene's objects, task contexts,
// inventory items and cursors. Lists read from the running game refresh when the window asks.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quill/properties/property_value_selecter.h"

namespace quill::wander_trail {

class WanderTrailScene;

// Where the scene-based lists find the scene: by default the running adventure's current one.
using CurrentSceneSource = std::function<boost::shared_ptr<WanderTrailScene>()>;

// A list refilled by `refresh`; `item` reads the list as last refilled.
class RefreshedStringsSelecter : public properties::StringListPropertyValueSelecter {
public:
    RefreshedStringsSelecter(bool first, CurrentSceneSource scene);

    bool first_option() const override { return first_; }
    // Refreshes, then answers the number of values.
    int count() const override;
    const char* item(int index) const override;

    const std::vector<std::string>& values() const { return values_; }

protected:
    // Refills `out` (emptied first) from the scene, which may be empty.
    virtual void refresh(const boost::shared_ptr<WanderTrailScene>& scene, std::vector<std::string>& out) const = 0;
    boost::shared_ptr<WanderTrailScene> scene() const;
    mutable std::vector<std::string> values_;

private:
    bool first_;
    CurrentSceneSource source_;
};

// The 25 condition kinds, "have_marks" first and "false" last.
class ConditionsPropertyValueSelecter : public properties::StringsContainerPropertyValueSelecter {
public:
    ConditionsPropertyValueSelecter();
};

// The ten mini-game kinds.
class MiniGamePropertyValueSelecter : public properties::StringsContainerPropertyValueSelecter {
public:
    MiniGamePropertyValueSelecter();
};

// The level files of "xml/levels" without their extension, "common_scene" left out; searched
// while the list is empty.
class ScenesPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    int count() const override;
    const char* item(int index) const override;

private:
    mutable std::vector<std::string> values_;
};

// The distinct task contexts of the current scene's takeable objects, in ascending order.
class TaskContextsPropertyValueSelecter : public RefreshedStringsSelecter {
public:
    explicit TaskContextsPropertyValueSelecter(CurrentSceneSource scene = CurrentSceneSource());

protected:
    void refresh(const boost::shared_ptr<WanderTrailScene>& scene, std::vector<std::string>& out) const override;
};

// The base of the lists of the current scene's objects of one kind; the first option is the
// switch that lets several objects be picked.
class SceneObjectsPropertyValueSelecter : public RefreshedStringsSelecter {
public:
    SceneObjectsPropertyValueSelecter(bool multiple, CurrentSceneSource scene);

protected:
    void refresh(const boost::shared_ptr<WanderTrailScene>& scene, std::vector<std::string>& out) const override;
    // Appends the names of the scene's objects of its kind, in the scene's order.
    virtual void collect(const WanderTrailScene& scene, std::vector<std::string>& out) const = 0;
};

class RenderableSceneObjectsPropertyValueSelecter : public SceneObjectsPropertyValueSelecter {
public:
    using SceneObjectsPropertyValueSelecter::SceneObjectsPropertyValueSelecter;

protected:
    void collect(const WanderTrailScene& scene, std::vector<std::string>& out) const override;
};

class MaterialSceneObjectsPropertyValueSelecter : public SceneObjectsPropertyValueSelecter {
public:
    using SceneObjectsPropertyValueSelecter::SceneObjectsPropertyValueSelecter;

protected:
    void collect(const WanderTrailScene& scene, std::vector<std::string>& out) const override;
};

class TakeableSceneObjectsPropertyValueSelecter : public SceneObjectsPropertyValueSelecter {
public:
    using SceneObjectsPropertyValueSelecter::SceneObjectsPropertyValueSelecter;

protected:
    void collect(const WanderTrailScene& scene, std::vector<std::string>& out) const override;
};

class CirclesSceneObjectsPropertyValueSelecter : public SceneObjectsPropertyValueSelecter {
public:
    using SceneObjectsPropertyValueSelecter::SceneObjectsPropertyValueSelecter;

protected:
    void collect(const WanderTrailScene& scene, std::vector<std::string>& out) const override;
};

class ContainersSceneObjectsPropertyValueSelecter : public SceneObjectsPropertyValueSelecter {
public:
    using SceneObjectsPropertyValueSelecter::SceneObjectsPropertyValueSelecter;

protected:
    void collect(const WanderTrailScene& scene, std::vector<std::string>& out) const override;
};

// The session's resource ids under "inventory/" with no further folder, the prefix removed.
class GlobalInventoryItemsPropertyValueSelecter : public RefreshedStringsSelecter {
public:
    explicit GlobalInventoryItemsPropertyValueSelecter(CurrentSceneSource scene = CurrentSceneSource());

protected:
    void refresh(const boost::shared_ptr<WanderTrailScene>& scene, std::vector<std::string>& out) const override;
};

// The name of each inventory slot's top item, in slot order.
class ItemsInInventoryPropertyValueSelecter : public RefreshedStringsSelecter {
public:
    explicit ItemsInInventoryPropertyValueSelecter(CurrentSceneSource scene = CurrentSceneSource());

protected:
    void refresh(const boost::shared_ptr<WanderTrailScene>& scene, std::vector<std::string>& out) const override;
};

// The session's resource ids under "cursors/", the prefix removed. The window's first-option
// question refreshes the list (and answers false); the count and the items read it as it is.
class CursorsPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    explicit CursorsPropertyValueSelecter(CurrentSceneSource scene = CurrentSceneSource());
    bool first_option() const override;
    int count() const override { return static_cast<int>(values_.size()); }
    const char* item(int index) const override;

private:
    mutable std::vector<std::string> values_;
    CurrentSceneSource source_;
};

// The resource ids of the scene's session with the prefix, the prefix removed; with
// `plain_only`, ids with a further '/' are left out.
std::vector<std::string> session_resource_ids(const WanderTrailScene* scene, const std::string& prefix,
                                              bool plain_only);

// The four shared lists, made on the first call and kept for the run.
std::shared_ptr<ConditionsPropertyValueSelecter> scene_conditions_selecter();
std::shared_ptr<ScenesPropertyValueSelecter> scenes_selecter();
std::shared_ptr<MiniGamePropertyValueSelecter> mini_game_selecter();

// A new list per call.
std::shared_ptr<TaskContextsPropertyValueSelecter> task_contexts_selecter();
std::shared_ptr<properties::StringsContainerPropertyValueSelecter> interface_modes_selecter();
std::shared_ptr<properties::StringsContainerPropertyValueSelecter> transition_kind_selecter();
std::shared_ptr<GlobalInventoryItemsPropertyValueSelecter> global_inventory_items_selecter();
std::shared_ptr<ItemsInInventoryPropertyValueSelecter> items_in_inventory_selecter();
std::shared_ptr<CursorsPropertyValueSelecter> cursors_selecter();
std::shared_ptr<RenderableSceneObjectsPropertyValueSelecter> renderable_objects_selecter(bool multiple);
std::shared_ptr<MaterialSceneObjectsPropertyValueSelecter> material_objects_selecter(bool multiple);
std::shared_ptr<TakeableSceneObjectsPropertyValueSelecter> takeable_objects_selecter(bool multiple);
std::shared_ptr<CirclesSceneObjectsPropertyValueSelecter> circles_objects_selecter(bool multiple);
std::shared_ptr<ContainersSceneObjectsPropertyValueSelecter> containers_objects_selecter(bool multiple);

}  // namespace quill::wander_trail

namespace quill::wander_trail {

// Registers the lists and choosers for an action record of that kind at `path` (and its two
// condition nodes); nothing without the designer's registry.
void register_action_value_selecters(const std::string& kind, const std::string& path,
                                     const std::string& conditions_path, const std::string& marked_path);

}  // namespace quill::wander_trail
