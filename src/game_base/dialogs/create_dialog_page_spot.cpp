// The engine's spot kinds by name, and the game's factory for the others.
#include "game_base/dialogs/create_dialog_page_spot.h"

#include "game_base/dialogs/dialog_page_animation3d_spot.h"
#include "game_base/dialogs/dialog_page_animation_spot.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/dialogs/dialog_page_color_spot.h"
#include "game_base/dialogs/dialog_page_image_spot.h"
#include "game_base/dialogs/dialog_page_question_spot.h"
#include "game_base/dialogs/dialog_page_text_spot.h"
#include "game_base/dialogs/dialog_spot_factory.h"

namespace quill::kestrel_game::gui {

const char kEngineSpotKinds[] = "text; color; image; baloon; animation; animation_3d; question";

boost::shared_ptr<DialogPageSpot> create_dialog_page_spot(
    const std::string& kind, const std::string& path, const std::string& manager_id, kestrel::Control* owner,
    const boost::shared_ptr<DialogResources>& resources, const boost::shared_ptr<DialogSpotFactory>& spot_factory,
    const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher,
    const logic::ActionListReader& action_reader, bool editable) {
    using SpotPtr = boost::shared_ptr<DialogPageSpot>;
    if (kind == "text") return SpotPtr(new DialogPageTextSpot(resources, owner, path, manager_id, editable));
    if (kind == "color") return SpotPtr(new DialogPageColorSpot(resources, owner, path, manager_id));
    if (kind == "image") return SpotPtr(new DialogPageImageSpot(resources, owner, path, manager_id, editable));
    if (kind == "baloon") return SpotPtr(new DialogPageBaloonSpot(resources, owner, path, manager_id, editable));
    if (kind == "animation") return SpotPtr(new DialogPageAnimationSpot(resources, owner, path, manager_id, editable));
    if (kind == "animation_3d")
        return SpotPtr(new DialogPageAnimation3dSpot(resources, owner, path, manager_id, editable));
    if (kind == "question") {
        return SpotPtr(
            new DialogPageQuestionSpot(resources, action_dispatcher, action_reader, owner, path, manager_id, editable));
    }
    if (spot_factory) return spot_factory->create_spot(kind, path, manager_id, owner, resources, editable);
    return SpotPtr();
}

}  // namespace quill::kestrel_game::gui
