// The saved records of scene objects and mini-game boards, read through the object factories as
// a saved game reads them: the first byte picks the record (0 any scene object by its class
// name, the mini-games' boards among them; 1 a scene with its objects; 2 the game itself, a new
// one of the sample scenario), the rest is the object stream. What was read is written back.
//
// With SUNVALE_FUZZ_WRITE_SEEDS naming a folder, the first call writes seeds there instead: the
// record of every sample scene, started, and of every mini-game its level starts, played a little.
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
#include "adventure_world.h"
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

void write_seeds(const std::string& folder) {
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
