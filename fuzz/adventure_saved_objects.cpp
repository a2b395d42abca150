// The saved records of scene objects and mini-game boards, read through the object factories as
// a saved game reads them: the first byte picks the record (0 any scene object by its class
// name, the mini-games' boards among them; 1 a scene with its objects; 2 the game itself, a new
// one of the sample scenario), the rest is the object stream. What was read is written back.
//
// With SUNVALE_FUZZ_WRITE_SEEDS naming a folder, the first call writes seeds there instead: the
// record of every sample scene, started, and of every mini-game its level starts, played a little;
// records of scene objects that hold themselves; and a scene whose phantom owners share one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "adventure/minigames/frame/create_mini_game.h"
#include "adventure/objects/base_mini_game_scene_object.h"
#include "adventure/objects/dynamic_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "adventure/objects/phantom_owner_scene_object.h"
#include "adventure_world.h"
#include "bat_hunt_record.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel_game::logic::BaseSceneObject;

template <class Write>
void write_seed(const std::string& path, char kind, Write write) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        out.write_header();
        write(out);
    }
    std::ofstream(path, std::ios::binary) << kind << buffer.str();
}

// A copy of a pointer that owns nothing: the object made to hold it is no cycle in memory, while
// its record refers back to itself.
template <class T, class U>
boost::shared_ptr<T> unowned(const boost::shared_ptr<U>& object) {
    return boost::shared_ptr<T>(object.get(), [](T*) {});
}

// Records that hold themselves, as damage makes them: a stage object that is its own stage, a
// bat hunt that is its own input handler (whose body then fails, too), an object of parts that
// is its own part.
void write_self_references(const std::string& folder) {
    const auto write_object = [&](const std::string& name, const boost::shared_ptr<quill::io::Object>& object) {
        write_seed(folder + "/" + name, '\0', [&](quill::io::OStream& out) { quill::io::write_item(out, object); });
    };
    const auto vase = boost::make_shared<wt::DynamicSceneObject>();
    vase->add_stage(unowned<BaseSceneObject>(vase));
    write_object("self-stage", vase);
    write_object("self-input-handler", fuzz_support::bat_hunt_holding_itself(false));
    write_object("self-input-handler-body-too-long", fuzz_support::bat_hunt_holding_itself(true));
    const auto box = boost::make_shared<wt::MultiItemByNameSceneObject>("box");
    box->add_part(unowned<wt::ItemByNameSceneObject>(box));
    write_object("self-part", box);
}

// Two phantom owners over one hub owner that lists its lamp three times.
void write_shared_phantom_owner(const std::string& folder) {
    const auto scene = boost::make_shared<wt::WanderTrailScene>("hall");
    const auto lamp = boost::make_shared<wt::MaterialSceneObject>("lamp", 2);
    const auto hub = boost::make_shared<wt::PhantomOwnerSceneObject>("hub", 3);
    for (int i = 0; i < 3; ++i) hub->add_phantom(lamp);
    scene->add_object(lamp);
    scene->add_object(hub);
    for (const char* name : {"candles", "lanterns"}) {
        const auto owner = boost::make_shared<wt::PhantomOwnerSceneObject>(name, 3);
        owner->add_phantom(hub);
        scene->add_object(owner);
    }
    write_seed(folder + "/phantom-owners-sharing-a-hub", '\1',
               [&](quill::io::OStream& out) { quill::io::write_item(out, scene); });
}

void write_seeds(const std::string& folder) {
    write_self_references(folder);
    write_shared_phantom_owner(folder);
    fuzz_support::AdventurePlay play;
    play.start_game();
    for (std::int32_t index = 0; play.game; ++index) {
        if (index > 0) {
            if (!play.game->start_scene(index)) break;
            play.step(3);
        }
        const auto scene = play.game->current_scene();
        if (!scene) break;
        if (const auto resources = scene->resources()) resources->load_all();
        play.step(3);
        write_seed(folder + "/scene-" + scene->name(), '\1',
                   [&](quill::io::OStream& out) { quill::io::write_item(out, scene); });
        std::ifstream level("xml/levels/" + scene->name() + ".xml");
        const std::string text((std::istreambuf_iterator<char>(level)), std::istreambuf_iterator<char>());
        const std::regex start("<start_mini_game type=\"([a-z_]+)\" name=\"([a-z_0-9]+)\"");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), start); it != std::sregex_iterator(); ++it) {
            const std::string type = (*it)[1], name = (*it)[2];
            const boost::shared_ptr<BaseSceneObject> made = wt::create_mini_game(type, name);
            if (!made) continue;
            scene->start_mini_game(made, name);
            play.step(5);
            write_seed(folder + "/mini-game-" + type, '\0',
                       [&](quill::io::OStream& out) { quill::io::write_item(out, made); });
            if (const auto mini_game = boost::dynamic_pointer_cast<wt::BaseMiniGameSceneObject>(made))
                mini_game->set_leave(true);
            play.step(5);
        }
    }
    if (play.game) write_seed(folder + "/game", '\2', [&](quill::io::OStream& out) { play.game->save(out); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool seeds_written = [] {
        const char* folder = std::getenv("SUNVALE_FUZZ_WRITE_SEEDS");
        if (folder) write_seeds(folder);
        return folder != nullptr;
    }();
    if (seeds_written || size == 0) return 0;
    fuzz_support::adventure_world();
    std::stringbuf input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::stringbuf output;
    quill::io::IStream in(&input);
    quill::io::OStream out(&output);
    in.read_header();
    out.write_header();
    switch (data[0] % 3) {
    case 0: {
        boost::shared_ptr<BaseSceneObject> object;
        quill::io::read_item(in, object);
        quill::io::write_item(out, object);
        break;
    }
    case 1: {
        boost::shared_ptr<wt::WanderTrailScene> scene;
        quill::io::read_item(in, scene);
        quill::io::write_item(out, scene);
        break;
    }
    default: {
        fuzz_support::AdventurePlay play;
        const auto game = boost::make_shared<wt::WanderTrailGame>();
        game->load(in);
        game->save(out);
        break;
    }
    }
    return 0;
}
