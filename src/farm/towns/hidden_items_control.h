// The hidden items of a town, found by clicking over its scene. The least the town asks: made
// with the town's name, the game's action-list reader and the game, saved and read with the
// town. The items themselves come with their own work.
#pragma once

#include <string>

#include "game_base/logic/action.h"
#include "kestrel/gui/controls/control.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class Game;

class HiddenItemsControl : public quill::kestrel::Control {
public:
    HiddenItemsControl(const std::string& town, const quill::kestrel_game::logic::ActionListReader& read_actions,
                       Game& game);

    const std::string& town() const { return town_; }

    // Version 0, the town, then the items (a count; none yet).
    void write(quill::io::OStream& out) const;
    // A record with items fails the stream: no item kind can be read yet.
    void read(quill::io::IStream& in);

private:
    std::string town_;
    quill::kestrel_game::logic::ActionListReader read_actions_;
    Game* game_;
};

}  // namespace sun_vale
