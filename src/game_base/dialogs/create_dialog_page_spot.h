// Making a dialog page's spot from its kind name: the engine's kinds, then the game's factory.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "game_base/logic/action.h"

namespace quill::kestrel {
class Control;
}

namespace quill::kestrel_game::gui {

class DialogPageActionDispatcher;
class DialogPageSpot;
class DialogResources;
class DialogSpotFactory;

// The engine's kinds, as the designer offers them for a page's "spots".
extern const char kEngineSpotKinds[];

// `kind` is compared exactly ("Text" is not "text"); a kind that neither the engine nor the
// factory makes gives an empty pointer. `path` is the spot's node in the manager's document.
boost::shared_ptr<DialogPageSpot> create_dialog_page_spot(
    const std::string& kind, const std::string& path, const std::string& manager_id, kestrel::Control* owner,
    const boost::shared_ptr<DialogResources>& resources, const boost::shared_ptr<DialogSpotFactory>& spot_factory,
    const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher,
    const logic::ActionListReader& action_reader, bool editable);

}  // namespace quill::kestrel_game::gui
