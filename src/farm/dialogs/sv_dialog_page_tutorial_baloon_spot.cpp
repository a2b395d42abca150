// The tutorial balloon.
#include "farm/dialogs/sv_dialog_page_tutorial_baloon_spot.h"

#include <memory>

#include "farm/dialogs/tutorial_target.h"
#include "kestrel/text/placeholders.h"

namespace sun_vale {

// Aims the engine's balloon at a farm object: a command's name is looked up under the tutorial
// path, and the target found gives the point and, for a named object, the text's placeholder.
SVDialogPageTutorialBaloonSpot::SVDialogPageTutorialBaloonSpot(
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, quill::kestrel::Control* owner,
    const std::string& path, const std::string& manager_id, bool editable, Game* game, const std::string& tutorial_path)
    : DialogPageBaloonSpot(resources, owner, path, manager_id, editable), game_(game), tutorial_path_(tutorial_path) {}

SVDialogPageTutorialBaloonSpot::~SVDialogPageTutorialBaloonSpot() = default;

void SVDialogPageTutorialBaloonSpot::on_command(const quill::kestrel_game::logic::Action& command) {
    TutorialTarget target;
    if (!game_ || !find_tutorial_target(*game_, tutorial_path_, command.name(), true, target)) return;
    point_at(target.point);
    // A target without a placeholder still moves the balloon; the placeholders are then left as
    // they were.
    if (target.placeholder.empty()) return;
    auto placeholders = std::make_shared<quill::kestrel::PlaceholderMap>();
    (*placeholders)[target.placeholder] = target.name;
    set_placeholders(placeholders);
}

}  // namespace sun_vale
