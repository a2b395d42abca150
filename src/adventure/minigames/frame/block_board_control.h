// What the boards of the block puzzles share: they take cursor events only, are placed by the
// mini-game's "<node>/board" settings, show a cursor while a block can be worked and check for
// the solution once a move has settled.
#pragma once

#include <memory>

#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class PropertyControlHolder;
}

namespace quill::kestrel::mini_games {

class BaseMiniGameCallback;

class BlockBoardControl : public Control {
public:
    BlockBoardControl();
    ~BlockBoardControl() override;

    VotingResult consumes_event(const events::Event& event) override;

protected:
    // A fresh placement holder on the mini-game's node; the old one stays without a node.
    void hold_board_placement(BaseMiniGameCallback* callback);
    // The named cursor while one is given (the event is then taken); back to "normal" once after.
    void show_cursor(BaseMiniGameCallback* callback, const char* cursor, HandlingResult& result);
    // Asks for a check of the solution at the next settled update.
    void request_check() { check_pending_ = true; }
    // True once for each check asked for, at the first update in which the board has settled.
    bool check_due(bool settled);

    std::shared_ptr<PropertyControlHolder> holder_;

private:
    bool cursor_set_ = false;
    bool check_pending_ = true;
};

}  // namespace quill::kestrel::mini_games
