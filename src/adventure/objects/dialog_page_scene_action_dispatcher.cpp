// Page actions of adventure dialogs.
#include "adventure/objects/dialog_page_scene_action_dispatcher.h"

#include <cstdint>

#include "adventure/core/condition_evaluator.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Runs the actions and conditions of a dialog's pages against the scene held by weak reference, so
// a dialog that outlives its scene does nothing. The inventory variant runs the same page actions
// first, then looks at how many pages the scene's dialog has left to decide whether to hand its
// item over. Both are registered with the factory and save their state.
QUILL_REGISTER_FACTORY(quill::wander_trail::DialogPageSceneActionDispatcher)
QUILL_REGISTER_FACTORY(quill::wander_trail::DialogPageInventoryItemActionDispatcher)

namespace quill::wander_trail {

io::OStream& DialogPageSceneActionDispatcher::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    io::write_item(out, scene_);
    return out;
}

io::IStream& DialogPageSceneActionDispatcher::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    io::read_item(in, scene_);
    return in;
}

void DialogPageSceneActionDispatcher::dispatch(const kestrel_game::logic::ActionList& actions) {
    if (const auto scene = scene_.lock()) dispatch_custom_actions(actions, *scene);
}

bool DialogPageSceneActionDispatcher::try_condition(const std::string& path) {
    const auto scene = scene_.lock();
    if (!scene) return false;
    // The scene's name selects the property manager in which the path is looked up; the same name
    // and path go into the action, so the evaluator gets the text together with where it came
    // from.
    kestrel::KestrelPropertyHolder holder(path, scene->name());
    kestrel_game::logic::Action check;
    check.set_param("conditions", holder.get_string("conditions", ""));
    check.set_param("conditions_prop_base", path);
    check.set_param("property_manager_id", scene->name());
    return conditions_hold(check, *scene);
}

io::OStream& DialogPageInventoryItemActionDispatcher::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    // The base record, with its own version number, is nested after this one's version; load must
    // read in the same order.
    DialogPageSceneActionDispatcher::save(out);
    out.write_std_string(item_name_);
    out.write_bool(handed_over_);
    return out;
}

io::IStream& DialogPageInventoryItemActionDispatcher::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    DialogPageSceneActionDispatcher::load(in);
    in.read_string(item_name_);
    in.read_bool(handed_over_);
    return in;
}

void DialogPageInventoryItemActionDispatcher::dispatch(const kestrel_game::logic::ActionList& actions) {
    DialogPageSceneActionDispatcher::dispatch(actions);
    // Locked only after the page's actions have run, so a scene released by them ends the work
    // here.
    const auto owner = scene().lock();
    if (handed_over_ || !owner) return;
    // The dialog reaches its last pages: the one whose actions run now and the closing one.
    const auto& dialog = owner->dialog_manager().dialog_control();
    // With three pages left nothing happens yet; with two the item goes.
    if (!dialog || dialog->pages().size() != 2) return;
    if (kestrel_game::logic::ActionDispatcher* dispatcher = owner->find_action_dispatcher()) {
        // Set before the dispatch, so a nested call made by the action returns early. Without a
        // dispatcher the flag stays false and a later call can try again. It is saved, so a loaded
        // dialog does not hand the item over twice.
        handed_over_ = true;
        dispatcher->dispatch(kestrel_game::logic::NameAction(
            kestrel_game::logic::action_names::take_inventory_item_from_dialog, item_name_));
    }
}

}  // namespace quill::wander_trail
