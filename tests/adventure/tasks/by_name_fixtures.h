// A hall with items by name and its find-by-name task, for the task and panel tests.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "../scene_fixtures.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/take_item_by_name_renderable.h"
#include "adventure/tasks/necessary_objects_by_name_control.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "kestrel/gui/fixed_font.h"
#include "platform/random.h"

namespace by_name_test {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using scene_test::SceneWorld;

// Sets up a scene of named items, a mark holder and a find-by-name task for test classes to derive
// from. The items are in the scene from the constructor on, but the task stays out until start, so
// a test can prepare properties or marks before the list is first filled. Tests then act by
// dispatching actions through the session and read the outcome from the task's entries, the items'
// scene pointers and the world's log.
class ByNameHall : public ::testing::Test {
protected:
    using ItemPtr = boost::shared_ptr<wt::ItemByNameSceneObject>;

    // Items named by `names`, each with a 30 x 30 picture.
    explicit ByNameHall(const std::vector<std::string>& names = {"a", "b", "c", "d", "e", "f"})
        : world(files_of(names), {}, true, images_of(names)) {
        // A fixed seed makes the task's random choices the same from run to run.
        platform::srand(1);
        world.scene->add_object(marks);
        for (const std::string& name : names) {
            items.push_back(boost::make_shared<wt::ItemByNameSceneObject>(name, 0));
            world.scene->add_object(items.back());
        }
    }

    // Adds the task and steps once, so the list is filled.
    void start() {
        world.scene->add_object(task);
        step();
    }
    void step(float seconds = 0.01f) { world.scene->update(seconds); }
    void run(const logic::Action& action) { world.session.action_dispatcher().dispatch(logic::ActionMessage(action)); }
    // The value is used just when a key is given; without one the action carries its kind alone.
    static logic::Action action(const char* kind, const char* key = nullptr, const std::string& value = "") {
        logic::Action made(kind);
        if (key) made.set_param(key, value);
        return made;
    }
    // The click message is sent straight to the dispatcher, so neither the cursor's place nor the
    // item's position matters.
    void click(const ItemPtr& item) {
        world.session.action_dispatcher().dispatch(
            logic::ObjectAction(logic::action_names::click_takeable_object, item));
    }
    // Matches whole log lines, so a line with extra text before or after is not counted.
    int count(const std::string& line) const {
        return static_cast<int>(std::count(world.log->lines.begin(), world.log->lines.end(), line));
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < task->task_count(); ++i) out.push_back(task->task_entry(i)->name());
        return out;
    }
    bool is_listed(const std::string& name) const {
        const auto names = listed();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    bool in_scene(const ItemPtr& item) const { return item->scene() == world.scene.get(); }
    // Gives null for a name that was not passed to the constructor. reattach uses the result
    // unchecked, so it needs a known name.
    ItemPtr item(const std::string& name) const {
        for (const ItemPtr& made : items)
            if (made->name() == name) return made;
        return nullptr;
    }
    // Attached again, so it reads its "task" lists anew.
    void reattach(const std::string& name) {
        const ItemPtr made = item(name);
        world.scene->remove_object(made.get());
        world.scene->add_object(made);
    }
    // The take renderables sent to the screen, in order.
    std::vector<boost::shared_ptr<quill::kestrel_game::BaseRenderable>> flights() const {
        std::vector<boost::shared_ptr<quill::kestrel_game::BaseRenderable>> out;
        // The log holds other renderables too. The cast picks out the takes, while the list keeps
        // base pointers in the order they were added.
        for (const auto& added : world.log->added)
            if (boost::dynamic_pointer_cast<wt::TakeItemByNameRenderable>(added.renderable))
                out.push_back(added.renderable);
        return out;
    }
    // The panel with a 10 x 12 font laid out now.
    void give_font() {
        // Size and font are set before rebuild, because the layout it makes depends on both.
        task->control()->set_dimensions(quill::math::Dimensions2<int>(400, 40));
        task->control()->set_font(boost::make_shared<kestrel_test::FixedFont>(10, 12, 10));
        task->control()->rebuild();
    }

    static std::vector<std::string> files_of(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const std::string& name : names) out.push_back(name + ".png");
        return out;
    }
    // Images are keyed by the bare name while files_of adds the extension: item "a" has the file
    // "a.png" and the image "a".
    static SceneWorld::Images images_of(const std::vector<std::string>& names) {
        SceneWorld::Images out;
        for (const std::string& name : names) out[name] = scene_test::scene_test_image(30, 30);
        return out;
    }

    // Declared first, so the world is built before the items and the task and destroyed after the
    // fixture's own pointers to them.
    SceneWorld world;
    std::vector<ItemPtr> items;
    boost::shared_ptr<wt::KeyHolderSceneObject> marks = boost::make_shared<wt::KeyHolderSceneObject>();
    boost::shared_ptr<wt::NecessaryObjectsByNameSceneObject> task =
        boost::make_shared<wt::NecessaryObjectsByNameSceneObject>();
};

}  // namespace by_name_test
