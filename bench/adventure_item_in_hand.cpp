// The cursor moving with an inventory item in hand over a scene of 200 clickable objects, 30 of
// which the item can be used on: each move runs the input handler's target search (cached name
// lookups, cheap tests first, pixel tests in depth order) and its hover feedback.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_item_game_object.h"
#include "adventure/objects/inventory_item_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/wiring.h"
#include "adventure_bench_documents.h"
#include "framework/graphics/memory_image.h"
#include "framework/imagelib/image_lib.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

// Lays out a grid of clickable objects, puts a cup in the hand and times the input handler's
// mouse_move over a fixed path of cursor positions. Pictures come from two places: the scene's
// objects use ones made in memory by HandSceneLoader, while the cup's is a real PNG under the data
// folder given to the game resources. That data folder is a relative path, so the current folder
// is switched for the run and put back at the end. The list of targets is written to the document
// before the cup is made and taken in hand.
constexpr int kHandObjects = 200;
constexpr int kHandTargets = 30;
constexpr int kHandPictures = 20;

// Opaque 40 x 40 pictures made in memory for the names of empty files.
class HandSceneLoader : public quill::kestrel_game::ResourcesLoader {
protected:
    void load_image(ResourceData& record) override {
        auto image = boost::make_shared<Brio::MemoryImage>();
        image->Create(40, 40);
        std::uint32_t* bits = image->GetBits();
        // Alpha is 255 in every pixel, so a pixel test anywhere inside a picture meets an opaque
        // one.
        for (int i = 0; i < 40 * 40; ++i) bits[i] = 0xFF808080u;
        image->MarkBitsChanged();
        record.image = image;
    }
};

void put_hand_property(const std::string& node, const std::string& name, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder(node, "bench_hall");
    // The property must be on the node before own_property(name) is dereferenced below; set_value
    // then overwrites whatever value it had.
    holder.get_string(name, value);
    holder.node()->own_property(name)->set_value(value);
}

void bm_item_in_hand_move(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    quill::kestrel::PropertyManagers documents;
    bench_adventure::open_empty_documents(documents, "bench_hall");

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sunvale_bench_item_in_hand";
    std::filesystem::create_directories(folder / "pictures");
    std::filesystem::create_directories(folder / "data" / "gui" / "inventory");
    for (int i = 0; i < kHandPictures; ++i)
        std::ofstream(folder / "pictures" / ("picture_" + std::to_string(i) + ".png"));
    {
        // This file needs real contents, unlike the scene's pictures: it belongs to the game
        // resources, which are not given HandSceneLoader.
        ImageLib::Image cup;
        cup.Allocate(32, 32);
        for (int i = 0; i < 32 * 32; ++i) cup.mBits[i] = 0xFF2040A0u;
        ImageLib::WritePngImage((folder / "data" / "gui" / "inventory" / "cup.png").string(), &cup);
    }
    // The old folder is kept so that it can be restored after the run, as the current folder
    // belongs to the whole process.
    const std::string previous = platform::os::current_folder();
    platform::os::set_current_folder(folder.string());

    auto loader = boost::make_shared<HandSceneLoader>();
    quill::kestrel_game::ResourcesWalker walker((folder / "pictures").string());
    walker.walk("", "", "*");
    loader->load_list(walker);
    auto resources = boost::make_shared<wt::SceneResourcesObject>();
    resources->set_loader(loader);
    resources->load_all();

    std::string targets;
    // The separator goes before every name but the first, giving "object_0; object_6; ...
    // object_174". The last index, 29 * 6 = 174, is below kHandObjects, so every target names an
    // object that exists; raising either constant has to keep that true.
    for (int i = 0; i < kHandTargets; ++i) targets += (i ? "; object_" : "object_") + std::to_string(i * 6);
    put_hand_property("root/scenes/bench_hall/objects/cup/inventory_actions", "objects", targets);
    {
        logic::BaseGameSession session;
        auto game_resources =
            boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
        // The lists are built before load_all, and both are done before the session receives the
        // resources and the game.
        game_resources->build_lists();
        game_resources->load_all();
        session.set_resources(game_resources);
        auto game = boost::make_shared<wt::WanderTrailGame>();
        session.set_game(game, true);
        auto scene = boost::make_shared<wt::WanderTrailScene>("bench_hall");
        scene->add_object(resources);
        for (int i = 0; i < kHandObjects; ++i) {
            const std::string name = "object_" + std::to_string(i);
            // Objects stand in 20 columns and 10 rows: object_47 is in column 7 of row 2, at "350;
            // 140". With steps of 50 and 70 and pictures of 40 x 40, neighbours do not overlap and
            // the cursor also crosses empty gaps.
            put_hand_property("root/scenes/bench_hall/objects/" + name, "position",
                              std::to_string((i % 20) * 50) + "; " + std::to_string((i / 20) * 70));
            auto object = boost::make_shared<wt::MaterialSceneObject>(name, i % 37);
            // The 200 objects share 20 pictures, ten objects to each.
            object->set_resource_name("picture_" + std::to_string(i % kHandPictures));
            scene->add_object(object);
        }
        game->add_object(scene);
        game->set_current_scene(scene);
        scene->update(0.0f);
        auto inventory = boost::make_shared<wt::InventoryGameObject>();
        game->add_object(inventory);
        // The name has to be "cup", as in the path objects/cup/inventory_actions where the targets
        // were written.
        auto cup_object = boost::make_shared<wt::InventoryItemSceneObject>("cup", 1);
        auto cup = boost::make_shared<wt::InventoryItemGameObject>(cup_object, "bench_hall");
        inventory->take_item(cup);
        // A plain pointer borrowed from the scene, which has to keep this input handler until the
        // loop is over.
        auto* handler = dynamic_cast<wt::WanderTrailSceneInputHandler*>(scene->input_handler().get());
        handler->take_item_in_hand(cup);

        int step = 0;
        for (auto _ : state) {
            // Across the rows of objects and back, over targets and between them.
            const int x = (step * 37) % 1000;
            // 37 shares no factor with 1000 and 53 none with 700, so x passes through every column
            // and y through every row before repeating, and the pair repeats after 7000 moves.
            // Step 30 gives (110, 190).
            const int y = (step * 53) % 700;
            handler->mouse_move(quill::math::Point2<int>(x, y), false);
            ++step;
        }
        state.counters["objects"] = kHandObjects;
        state.counters["targets"] = kHandTargets;
        session.detach_game();
        session.set_resources({});
    }
    // This comes before remove_all, because some systems refuse to delete a folder that is still
    // the current one.
    platform::os::set_current_folder(previous);
    quill::kestrel::set_property_managers(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(bm_item_in_hand_move)->Unit(benchmark::kMicrosecond);

}  // namespace
