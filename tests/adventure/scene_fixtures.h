// An adventure scene in a running game for the scene and scene-object tests: the property
// documents with the scene "hall", a session running a WanderTrailGame, the scene, and a
// resources object whose loader makes its pictures and animations in memory from the names of
// files in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/memory_image.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/controller.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "platform/os/file_system.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"
#include "support/scratch_folder.h"

namespace scene_test {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;
using quill::kestrel_game::ResourcesLoader;

// A picture of one colour.
inline boost::shared_ptr<Brio::MemoryImage> scene_test_image(int width, int height, std::uint32_t argb = 0xFF808080u) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    image->MarkBitsChanged();
    return image;
}

// A controller that only gives an animation its play time; looping or not.
class TimelineController : public quill::g::Controller {
public:
    TimelineController(float end, bool loop) {
        set_begin(0);
        set_end(end);
        set_mode(loop ? quill::g::Controller::loop : quill::g::Controller::clamp);
    }
    void update(float) override {}
};

inline boost::shared_ptr<quill::kestrel::a3d::Animation> scene_test_animation(float play_time, bool loop) {
    auto animation = boost::make_shared<quill::kestrel::a3d::Animation>();
    auto object = boost::make_shared<quill::kestrel::a3d::Object>();
    object->transformation().set_range_from_tracks();
    object->transformation().set_mode(quill::g::Controller::clamp);
    object->add_controller(quill::g::ControllerRef(new TimelineController(play_time, loop)));
    animation->objects().push_back(object);
    return animation;
}

// Pictures come from the table by resource name, else are 10 x 8 and grey; animations come from
// their table by resource name.
class MemoryResourcesLoader : public ResourcesLoader {
public:
    std::map<std::string, boost::shared_ptr<quill::kestrel::a3d::Animation>> animations;
    std::map<std::string, boost::shared_ptr<Brio::MemoryImage>> images;

protected:
    void load_image(ResourceData& record) override {
        const auto found = images.find(record.name);
        record.image = found == images.end() ? scene_test_image(10, 8) : found->second;
    }
    void load_animation(ResourceData& record) override {
        const auto found = animations.find(record.name);
        record.animation = found == animations.end() ? scene_test_animation(1, false) : found->second;
    }
};

// The object's record written and read back into a fresh object of its class.
template <class T>
boost::shared_ptr<T> record_round_trip(const T& object) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        object.save(out);
        EXPECT_TRUE(out.good());
    }
    quill::io::IStream in(&buffer);
    auto back = boost::make_shared<T>();
    back->load(in);
    EXPECT_TRUE(in.good());
    return back;
}

// Every message of the ids it listens to, by name, in order.
class MessageLog {
public:
    explicit MessageLog(logic::ActionDispatcher& dispatcher) : connections_(&dispatcher) {
        namespace names = logic::action_names;
        connections_.connect(names::add_renderable, [this](const logic::BaseAction& m) {
            const auto& add = static_cast<const logic::AddRenderableAction&>(m);
            added.push_back(add);
            lines.push_back("add_renderable");
        });
        connections_.connect(names::custom_action, [this](const logic::BaseAction& m) {
            const auto& custom = static_cast<const logic::ActionMessage&>(m);
            actions.push_back(custom.action);
            lines.push_back("custom_action " + custom.action.name());
        });
        connections_.connect(names::skipable_block_skipped, [this](const logic::BaseAction& m) {
            lines.push_back("skipable_block_skipped " + static_cast<const logic::NameAction&>(m).name);
        });
        for (const logic::ActionId* id : {&names::game_button_open, &names::item_by_name_change_title})
            connections_.connect(*id, [this](const logic::BaseAction& m) {
                lines.push_back(m.id.name() + " " + static_cast<const logic::NameAction&>(m).name);
            });
        for (const logic::ActionId* id : {&names::click_material_object, &names::click_takeable_object})
            connections_.connect(*id, [this](const logic::BaseAction& m) {
                objects.push_back(static_cast<const logic::ObjectAction&>(m).object);
                lines.push_back(m.id.name());
            });
    }

    std::vector<logic::AddRenderableAction> added;
    std::vector<logic::Action> actions;
    std::vector<std::string> lines;
    // The payloads of the object messages, in order.
    std::vector<boost::shared_ptr<logic::BaseObject>> objects;

private:
    logic::ActionConnections connections_;
};

// The scene "hall" of a running adventure game, with the pictures named in `files` (paths below
// the scene's data folder, such as "lamp.png" or "sub_scenes/cupboard/jar.png").
class SceneWorld : public sunvale_test::ScratchFolder {
public:
    using Animations = std::map<std::string, boost::shared_ptr<quill::kestrel::a3d::Animation>>;

    using Images = std::map<std::string, boost::shared_ptr<Brio::MemoryImage>>;

    explicit SceneWorld(const std::vector<std::string>& files = {}, bool load = true) : SceneWorld(files, {}, load) {}
    SceneWorld(const std::vector<std::string>& files, const Animations& animations, bool load = true,
               const Images& images = {}) {
        documents.create_manager("hall", "");
        game = boost::make_shared<wt::WanderTrailGame>();
        session.set_game(game, true);
        log = std::make_unique<MessageLog>(session.action_dispatcher());
        scene = boost::make_shared<wt::WanderTrailScene>("hall");
        for (const std::string& file : files) put("hall/" + file, "");
        loader = boost::make_shared<MemoryResourcesLoader>();
        loader->animations = animations;
        loader->images = images;
        quill::kestrel_game::ResourcesWalker walker(at("hall"));
        walker.walk("", "", "*");
        loader->load_list(walker);
        resources = boost::make_shared<wt::SceneResourcesObject>();
        resources->set_loader(loader);
        if (load) resources->load_all();
        scene->add_object(resources);
        game->add_object(scene);
        game->set_current_scene(scene);
    }
    ~SceneWorld() {
        session.detach_game();
        game.reset();
        scene.reset();
        log.reset();
        documents.erase("hall");
    }

    // Gives a property of the scene's document its text, as the designer would.
    static void put_property(const std::string& node, const std::string& name, const std::string& value,
                             const std::string& manager = "hall") {
        quill::kestrel::KestrelPropertyHolder holder(node, manager);
        holder.get_string(name, value);
        holder.node()->own_property(name)->set_value(value);
    }
    static std::string object_path(const std::string& name) { return "root/scenes/hall/objects/" + name; }

    sunvale_test::PropertyDocuments documents;
    logic::BaseGameSession session;
    boost::shared_ptr<wt::WanderTrailGame> game;
    boost::shared_ptr<wt::WanderTrailScene> scene;
    boost::shared_ptr<MemoryResourcesLoader> loader;
    boost::shared_ptr<wt::SceneResourcesObject> resources;
    std::unique_ptr<MessageLog> log;
};

// Runs in the sample content's folder (the program's data folder) while it lives, so a game
// resource set rooted at "data" finds the sample's pictures, fonts and animations.
class SampleDataFolder {
public:
    SampleDataFolder() : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(std::string(SUNVALE_TEST_DATA) + "/../../data");
    }
    ~SampleDataFolder() { platform::os::set_current_folder(previous_); }
    SampleDataFolder(const SampleDataFolder&) = delete;
    SampleDataFolder& operator=(const SampleDataFolder&) = delete;

private:
    std::string previous_;
};

// The scene written whole to an object stream and read back; empty when the reading failed.
inline boost::shared_ptr<wt::WanderTrailScene> scene_round_trip(const boost::shared_ptr<wt::WanderTrailScene>& scene) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, scene);
    }
    boost::shared_ptr<wt::WanderTrailScene> read;
    quill::io::IStream in(&buffer);
    quill::io::read_item(in, read);
    return in.good() ? read : nullptr;
}

// The scene's first object of class T, in list order; empty when none.
template <class T>
boost::shared_ptr<T> first_scene_object(const wt::WanderTrailScene& scene) {
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (auto found = boost::dynamic_pointer_cast<T>(scene.BaseScene::object_at(i))) return found;
    return nullptr;
}

// An inventory item of the scene over a scene object that no scene holds; the slot name is the
// item's own unless given.
inline boost::shared_ptr<wt::InventoryItemGameObject> inventory_item(const std::string& scene, const std::string& name,
                                                                     const std::string& slot_name = "") {
    auto object = boost::make_shared<wt::InventoryItemSceneObject>(name, 1);
    if (!slot_name.empty()) object->set_slot_name(slot_name);
    return boost::make_shared<wt::InventoryItemGameObject>(object, scene);
}

}  // namespace scene_test
