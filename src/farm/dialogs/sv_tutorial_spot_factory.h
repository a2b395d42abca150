// The spot kinds of the tutorial's dialogs: the game's person and balloon, the fill rects, the
// overlay with a hole, the tutorial balloon and the complete-tutorial spot.
#pragma once

#include <string>

#include "game_base/dialogs/dialog_spot_factory.h"

namespace sun_vale {

class Game;

// Shared by every dialog manager of the tutorial manager.
class SVTutorialSpotFactory : public quill::kestrel_game::gui::DialogSpotFactory {
public:
    // `game` may be null (spots then point at nothing and complete nothing).
    explicit SVTutorialSpotFactory(Game* game) : game_(game) {}
    ~SVTutorialSpotFactory() override;

    // Empty for a kind outside spot_kinds. A tutorial spot's tutorial is its path less the last
    // two segments (the page and the spot).
    boost::shared_ptr<quill::kestrel_game::gui::DialogPageSpot> create_spot(
        const std::string& kind, const std::string& path, const std::string& manager_id, quill::kestrel::Control* owner,
        const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, bool editable) override;
    std::string spot_kinds() override;
    // The target words for the overlay with a hole and the tutorial balloon; empty otherwise.
    std::string command_kinds(const std::string& kind) override;
    // Target commands carry no parameters.
    void read_command(quill::kestrel_game::logic::Action& /*command*/,
                      quill::kestrel::KestrelPropertyHolder& /*holder*/) override {}

    // "root/tutorials/first/page_1/hole" gives "root/tutorials/first".
    static std::string tutorial_path_of(const std::string& spot_path);

private:
    Game* game_;
};

}  // namespace sun_vale
