// The sample adventure as the adventure layer reads it, made ready once per fuzz run in the run's
// own folder: the working folder holds a copy of the sample's documents (a target may replace a
// level document there), the player's files go below it, the engine's property documents load
// into managers that never write them, and the log goes into the run's folder. Each input then
// plays on a session of its own with the player "Ann".
#pragma once

#include <stdlib.h>
#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "adventure/core/adventure_files.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_session.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/wiring.h"
#include "fuzz_folder.h"
#include "game_base/logic/user.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"
#include "quill/file.h"
#include "quill/log/log_stream.h"

namespace fuzz_support {

inline std::string adventure_folder() { return run_folder() + "/adventure"; }

inline quill::kestrel::PropertyManagers& adventure_world() {
    static quill::kestrel::PropertyManagers* const managers = [] {
        const std::string log = run_folder() + "/fuzz.log";
        quill::default_log_stream()->buffer()->set_file(log.c_str(), quill::kModeOut | quill::kModeTrunc);
        quill::wander_trail::wire_adventure();
        // The player's files: below the run's folder, never in the user's own.
        for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            setenv(variable, (run_folder() + "/home").c_str(), 1);
        namespace fs = std::filesystem;
        const fs::path folder = adventure_folder();
        fs::create_directories(folder);
        fs::copy(SUNVALE_SOURCE_DIR "/data/xml", folder / "xml", fs::copy_options::recursive);
        fs::copy(SUNVALE_SOURCE_DIR "/data/xml_en", folder / "xml_en", fs::copy_options::recursive);
        for (const char* scene : {"manor_hall", "manor_cellar", "garden", "tower", "pantry"})
            fs::create_directories(folder / "data/objects" / scene);
        platform::os::set_current_folder(folder.string());
        auto* made = new quill::kestrel::PropertyManagers;
        made->disable_saving();
        quill::kestrel::set_property_managers(made);
        made->create_manager(quill::kestrel::kCommonPropertyManagerId, "xml/properties.xml");
        made->create_manager(quill::kestrel::kLangPropertyManagerId, "xml/properties_en.xml");
        return made;
    }();
    return *managers;
}

// A session with the player and a game of the sample scenario, for one input.
struct AdventurePlay {
    AdventurePlay() {
        adventure_world();
        session = std::make_unique<quill::wander_trail::WanderTrailGameSession>();
        player = boost::make_shared<quill::kestrel_game::logic::User>(u"Ann", "1");
        session->set_user(player);
    }
    ~AdventurePlay() {
        if (session->game()) session->detach_game();
        game.reset();
        session.reset();
        // Documents a scene registered are read afresh by the next input's scenes.
        for (const char* scene : {"hall", "cellar", "garden", "tower", "pantry"}) adventure_world().erase(scene);
        quill::wander_trail::forget_scene_folders();
        std::error_code ignored;
        std::filesystem::remove_all(quill::wander_trail::profiles_folder(), ignored);
    }
    // The game of the sample scenario on its first scene (hall), its resources loaded.
    void start_game() {
        game = boost::make_shared<quill::wander_trail::WanderTrailGame>();
        session->set_game(game, true);
        if (!game->set_scenario("root/wander_trail/scenario") || !game->start_scene(0)) return;
        step(1);
        if (const auto scene = game->current_scene())
            if (const auto resources = scene->resources()) resources->load_all();
    }
    void step(int count) {
        for (int i = 0; i < count; ++i) session->update(0.01f);
    }

    std::unique_ptr<quill::wander_trail::WanderTrailGameSession> session;
    boost::shared_ptr<quill::kestrel_game::logic::User> player;
    boost::shared_ptr<quill::wander_trail::WanderTrailGame> game;
};

}  // namespace fuzz_support
