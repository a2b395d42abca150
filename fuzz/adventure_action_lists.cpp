// Action lists and conditions through the reader, the evaluator and the scene's interpreter: the
// input is a property document whose node "root/actions" lists action names in its "actions"
// (each a child node with its parameters and condition blocks) and names conditions in its
// "conditions". In the sample's first scene, started, every record read is asked its conditions
// and hint conditions and then run, as are the conditions; a few updates follow for the delayed
// ones.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "adventure/core/action_reader.h"
#include "adventure/core/condition_evaluator.h"
#include "adventure_world.h"
#include "game_base/logic/action_dispatcher.h"
#include "kestrel/properties/kestrel_property_holder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace wt = quill::wander_trail;
    const char* const kDocument = "fuzz_actions";
    const std::string path = fuzz_support::run_folder() + "/actions.xml";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return 0;
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    quill::kestrel::PropertyManagers& managers = fuzz_support::adventure_world();
    fuzz_support::AdventurePlay play;
    play.start_game();
    const boost::shared_ptr<wt::WanderTrailScene> scene = play.game ? play.game->current_scene() : nullptr;
    try {
        managers.create_manager(kDocument, path);
    } catch (const std::exception&) {
        // A document that does not read is refused whole: nothing to run.
        return 0;
    }
    if (scene) {
        quill::kestrel::KestrelPropertyHolder root("root/actions", kDocument);
        std::vector<quill::kestrel_game::logic::Action> actions;
        wt::read_scene_actions(root.get_string("actions", ""), "root/actions", kDocument, actions);
        wt::has_hintable_action(actions, *scene);
        wt::evaluate_conditions(*scene, root.get_string("conditions", ""), "root/actions", kDocument);
        for (const auto& action : actions) {
            wt::conditions_hold(action, *scene);
            wt::hint_conditions_hold(action, *scene);
            play.session->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
        }
        play.step(30);
    }
    managers.erase(kDocument);
    return 0;
}
