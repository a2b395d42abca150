// The block puzzles' board base.
#include "adventure/minigames/frame/block_board_control.h"

#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/mini_games/base_mini_game_callback.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace quill::kestrel::mini_games {

// Gives block puzzle boards their shared handling of cursor events, placement, cursor shape and
// delayed checks.
BlockBoardControl::BlockBoardControl() = default;

BlockBoardControl::~BlockBoardControl() = default;

// Claims cursor events wherever they fall; other kinds are left alone.
VotingResult BlockBoardControl::consumes_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

// Without a callback or its properties, holder_ is left as it was.
void BlockBoardControl::hold_board_placement(BaseMiniGameCallback* callback) {
    KestrelPropertyHolder* node = callback ? callback->properties() : nullptr;
    if (node) holder_ = std::make_shared<PropertyControlHolder>(this, node->name() + "/board", node->manager_id());
}

// A null cursor restores "normal" only if this board had set one, and then just once; result stays
// untouched.
void BlockBoardControl::show_cursor(BaseMiniGameCallback* callback, const char* cursor, HandlingResult& result) {
    if (cursor) {
        if (callback) callback->set_cursor(cursor);
        cursor_set_ = true;
        result = true;
    } else if (cursor_set_) {
        cursor_set_ = false;
        if (callback) callback->set_cursor("normal");
    }
}

// A pending check waits until the board settles, then is reported once.
bool BlockBoardControl::check_due(bool settled) {
    if (!check_pending_ || !settled) return false;
    check_pending_ = false;
    return true;
}

}  // namespace quill::kestrel::mini_games
