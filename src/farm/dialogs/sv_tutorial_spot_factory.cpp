// The tutorial's spot factory.
#include "farm/dialogs/sv_tutorial_spot_factory.h"

#include "farm/dialogs/sv_baloon_property_spot_holder.h"
#include "farm/dialogs/sv_compleate_tutorial_spot.h"
#include "farm/dialogs/sv_dialog_fill_rect_spot.h"
#include "farm/dialogs/sv_dialog_fill_rect_spot_whits_hole.h"
#include "farm/dialogs/sv_dialog_page_tutorial_baloon_spot.h"
#include "farm/dialogs/sv_dialog_spot_factory.h"
#include "farm/dialogs/tutorial_target.h"
#include "game_base/dialogs/dialog_control.h"

namespace sun_vale {

// Builds the spots that make up a tutorial page, choosing the class by the kind word. create_spot
// first offers the kind to the maker it shares with the game's dialogs, then tries the tutorial's
// own kinds. Spots that depend on a tutorial are also given the game and the tutorial's path,
// which tutorial_path_of cuts from their own path.
SVTutorialSpotFactory::~SVTutorialSpotFactory() = default;

std::string SVTutorialSpotFactory::tutorial_path_of(const std::string& spot_path) {
    std::string path = spot_path;
    for (int segment = 0; segment < 2; ++segment) {
        const std::size_t slash = path.rfind('/');
        // Without a slash the whole rest goes, so "page_1/hole" becomes "page_1" and then an empty
        // string.
        path.erase(slash == std::string::npos ? 0 : slash);
    }
    return path;
}

boost::shared_ptr<quill::kestrel_game::gui::DialogPageSpot> SVTutorialSpotFactory::create_spot(
    const std::string& kind, const std::string& path, const std::string& manager_id, quill::kestrel::Control* owner,
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, bool editable) {
    using SpotPtr = boost::shared_ptr<quill::kestrel_game::gui::DialogPageSpot>;
    // The person and the say-balloon as the game's dialogs make them.
    if (SpotPtr spot = make_person_or_balloon_spot(kind, path, manager_id, owner, resources, editable, game_))
        return spot;
    // A plain fill rect gets neither the game nor a tutorial path, unlike the three kinds below.
    if (kind == "sv_fill_rect") return SpotPtr(new SVDialogFillRectSpot(owner, path, manager_id));
    if (kind == "sv_fill_rect_whiths_hole")
        return SpotPtr(new SVDialogFillRectSpotWhitsHole(owner, path, manager_id, game_, tutorial_path_of(path)));
    if (kind == "sv_tutorial_baloon")
        return SpotPtr(new SVDialogPageTutorialBaloonSpot(resources, owner, path, manager_id, editable, game_,
                                                          tutorial_path_of(path)));
    if (kind == "sv_compleate_tutorial")
        return SpotPtr(new SVCompleateTutorialSpot(owner, path, manager_id, game_, tutorial_path_of(path)));
    return SpotPtr();
}

std::string SVTutorialSpotFactory::spot_kinds() {
    // Kinds are compared letter for letter, so these spellings must stay the same as those in
    // create_spot.
    return "person; sv_baloon; sv_fill_rect; sv_fill_rect_whiths_hole; sv_tutorial_baloon; sv_compleate_tutorial";
}

std::string SVTutorialSpotFactory::command_kinds(const std::string& kind) {
    // These words are the ones find_tutorial_target understands.
    if (kind == "sv_fill_rect_whiths_hole" || kind == "sv_tutorial_baloon") return tutorial_target_words();
    return std::string();
}

}  // namespace sun_vale
