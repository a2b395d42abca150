// The spot kinds a game adds to the engine's dialog pages.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "game_base/logic/action.h"

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {

class DialogPageSpot;
class DialogResources;

class DialogSpotFactory {
public:
    virtual ~DialogSpotFactory() = default;
    // A spot of the kind read from the node at `path`, or empty for a kind the game does not make.
    virtual boost::shared_ptr<DialogPageSpot> create_spot(const std::string& kind, const std::string& path,
                                                          const std::string& manager_id, kestrel::Control* owner,
                                                          const boost::shared_ptr<DialogResources>& resources,
                                                          bool editable) = 0;
    // The game's kind names, separated by "; " (the designer offers them).
    virtual std::string spot_kinds() { return std::string(); }
    // The commands a spot of the kind understands, separated by "; "; may be empty.
    virtual std::string command_kinds(const std::string& /*kind*/) { return std::string(); }
    // Fills the parameters of a command the engine does not know from its node.
    virtual void read_command(logic::Action& /*command*/, kestrel::KestrelPropertyHolder& /*holder*/) {}
};

}  // namespace quill::kestrel_game::gui
