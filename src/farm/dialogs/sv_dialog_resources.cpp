// The farm's dialog resources.
#include "farm/dialogs/sv_dialog_resources.h"

#include "farm/base/sv_resource_manager.h"
#include "farm/rules/game.h"
#include "quill/abstract_factory.h"

// Serves dialog pictures and animations from the single resource manager under the location
// current at the time of the call, so the same name can lead to another picture once the game's
// location changes.
QUILL_REGISTER_FACTORY(sun_vale::SVDialogResources)

namespace sun_vale {

std::string SVDialogResources::location() const { return game_ ? game_->current_location() : "location_1"; }

boost::shared_ptr<Brio::Image> SVDialogResources::get_image(const std::string& name, bool /*common*/) {
    return SVResourceManager::instance().get_image(location(), name);
}

boost::shared_ptr<quill::kestrel::a3d::Animation> SVDialogResources::get_animation(const std::string& name,
                                                                                   bool /*common*/) {
    return SVResourceManager::instance().get_animation(location(), name);
}

// Fonts are looked up by name alone, so they do not depend on the location.
boost::shared_ptr<Brio::Font> SVDialogResources::get_font(const std::string& name, bool /*common*/) {
    return SVResourceManager::instance().get_font(name);
}

}  // namespace sun_vale
