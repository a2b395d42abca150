// Where the farm's dialogs find their pictures, animations and fonts: the game's resource
// manager, under the current location.
#pragma once

#include "game_base/dialogs/dialog_resources.h"
#include "quill/type_name.h"

namespace sun_vale {

class Game;

// Saved with the dialogs waiting to be shown (version 0); it comes back without its game, and
// then looks its pictures up under "location_1".
class SVDialogResources : public quill::kestrel_game::gui::DialogResources {
public:
    SVDialogResources() = default;

    void set_game(Game* game) { game_ = game; }
    Game* game() const { return game_; }
    // The game's current location, or "location_1" without a game.
    std::string location() const;

    // The common flag is not used.
    boost::shared_ptr<Brio::Image> get_image(const std::string& name, bool common) override;
    boost::shared_ptr<quill::kestrel::a3d::Animation> get_animation(const std::string& name, bool common) override;
    boost::shared_ptr<Brio::Font> get_font(const std::string& name, bool common) override;
    void release_resource(const std::string& /*name*/, bool /*common*/) override {}

private:
    Game* game_ = nullptr;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::SVDialogResources, "class quill::sun_vale::SVDialogResources")
