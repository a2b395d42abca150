// A small adventure on the disk for the game, scenario and session tests: a scratch folder that
// is the working folder, its scenario and level documents, the property documents, and a
// session with a player running a WanderTrailGame.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "adventure/core/adventure_files.h"
#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/core/wander_trail_game_session.h"
#include "adventure/core/wander_trail_scene.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/logic/user.h"
#include "platform/os/file_system.h"
#include "support/property_documents.h"
#include "support/scratch_folder.h"

namespace adventure_test {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

// A level document: on the first start the scene sets the global mark "<scene>_started", on
// every visit "<scene>_visited"; `extra` goes inside the scene's node.
inline std::string level_document(const std::string& scene, bool visit_once, const std::string& extra = "") {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><scenes><" + scene + ">\n<params visit_once=\"" +
           (visit_once ? "true" : "false") +
           "\"/>\n<stored_actions>\n"
           "<on_start actions=\"set_global_mark\"><set_global_mark name=\"" +
           scene +
           "_started\"/></on_start>\n"
           "<on_visit actions=\"set_global_mark\"><set_global_mark name=\"" +
           scene + "_visited\"/></on_visit>\n</stored_actions>\n" + extra + "</" + scene + "></scenes></root>\n";
}

class AdventureGameWorld : public sunvale_test::ScratchFolder {
public:
    // Scenes by name with their level documents' extra content, in scenario order.
    explicit AdventureGameWorld(const std::vector<std::pair<std::string, std::string>>& scenes = {{"hall", ""},
                                                                                                  {"cellar", ""}})
        : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(root());
        wt::forget_scene_folders();
        std::string scenario =
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><wander_trail><scenario><scenes>\n";
        for (const auto& [name, extra] : scenes) {
            scenario += "<" + name + " type=\"hidden_objects\"/>\n";
            put("xml/levels/" + name + ".xml", level_document(name, false, extra));
            platform::os::create_folders(at("data/objects/" + name));
        }
        scenario += "</scenes></scenario></wander_trail></root>\n";
        put("xml/scenario.xml", scenario);
        // The player's folder is shared by the tests of the process: each world starts it empty.
        std::filesystem::remove_all(wt::profiles_folder() + "/1");
        session = std::make_unique<wt::WanderTrailGameSession>();
        player = boost::make_shared<logic::User>(u"Ann", "1");
        session->set_user(player);
        game = boost::make_shared<wt::WanderTrailGame>();
        session->set_game(game, true);
        connections = std::make_unique<logic::ActionConnections>(&session->action_dispatcher());
        namespace names = logic::action_names;
        connections->connect(names::custom_action, [this](const logic::BaseAction& m) {
            const auto& action = static_cast<const logic::ActionMessage&>(m).action;
            const auto name = action.params().find("name");
            custom.push_back(action.name() + (name == action.params().end() ? "" : " " + name->second));
        });
        for (const logic::ActionId* id : {&names::attach_scene, &names::detach_scene})
            connections->connect(*id, [this](const logic::BaseAction& m) {
                const auto& scene = static_cast<const logic::ObjectAction&>(m).object;
                lines.push_back(m.id.name() + " " + static_cast<wt::WanderTrailScene&>(*scene).name());
            });
        for (const logic::ActionId* id : {&names::show_control_layer, &names::freeze_control_layer})
            connections->connect(*id, [this](const logic::BaseAction& m) {
                const auto& layer = static_cast<const logic::ControlLayerAction&>(m);
                lines.push_back(m.id.name() + " " + std::to_string(layer.layer) + " " + std::to_string(layer.on));
            });
    }
    ~AdventureGameWorld() {
        connections.reset();
        session->detach_game();
        session.reset();
        game.reset();
        std::filesystem::remove_all(wt::profiles_folder() + "/1");
        wt::forget_scene_folders();
        // The game's objects read the interface modes of this world's documents.
        wt::forget_interface_modes();
        platform::os::set_current_folder(previous_);
    }

    // Runs the game's updates (the scenes wait for their resources, which load at once here).
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) session->update(0.01f);
    }

    // How often a custom action line was sent.
    int sent(const std::string& line) const { return static_cast<int>(std::count(custom.begin(), custom.end(), line)); }

    std::string game_file(int number) const { return wt::WanderTrailGameSession::saved_game_path(*player, number); }

    sunvale_test::PropertyDocuments documents;
    std::unique_ptr<wt::WanderTrailGameSession> session;
    boost::shared_ptr<logic::User> player;
    boost::shared_ptr<wt::WanderTrailGame> game;
    std::unique_ptr<logic::ActionConnections> connections;
    std::vector<std::string> custom;
    std::vector<std::string> lines;

private:
    std::string previous_;
};

}  // namespace adventure_test
