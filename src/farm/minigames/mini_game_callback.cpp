// The farm's mini-game callback.
#include "farm/minigames/mini_game_callback.h"

#include "farm/base/cursor_manager.h"
#include "farm/minigames/mini_game_resources.h"
#include "farm/rules/game.h"
#include "kestrel/gui/controls/events.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

// Sits between a mini-game's control and the game, holding the outcome flags and passing cursor
// requests on. The last cursor name is remembered so that a repeated request stops early, and
// on_event clears it when the cursor may have been changed elsewhere.
MiniGameCallback::MiniGameCallback(Game* game, const std::string& name,
                                   quill::kestrel::KestrelPropertyHolder* properties)
    : game_(game), name_(name), resources_(std::make_shared<MiniGameResources>(name)), properties_(properties) {}

MiniGameCallback::~MiniGameCallback() = default;

void MiniGameCallback::set_cursor(const std::string& name) {
    if (name == cursor_name_) return;
    const int kind = name == "enciting" ? cursor_kind_of_name("enciting") : kCursorNormal;
    // Without a game or a cursor manager no cursor changes, but the name is still remembered
    // below.
    if (CursorManager* cursors = game_ ? game_->cursor_manager() : nullptr) cursors->set_cursor(kind);
    cursor_name_ = name;
}

int MiniGameCallback::sound(const std::string& /*name*/) { return 0; }

bool MiniGameCallback::is_design_mode() const { return quill::properties::property_selecters() != nullptr; }

quill::kestrel::HandlingResult MiniGameCallback::on_event(const quill::kestrel::events::Event& event) {
    const quill::kestrel::HandlingResult handled(true);
    // Checked before the cursor is touched, so a finished mini-game no longer resets it.
    if (event.handler() || is_left() || is_completed()) {
        // The next set_cursor switches whatever name it brings: the other control may have
        // changed the cursor meanwhile.
        cursor_name_.clear();
        return handled;
    }
    // "enciting" therefore lasts only until the next move or press that no other control has
    // taken.
    if (dynamic_cast<const quill::kestrel::PositionEvent*>(&event) ||
        dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event))
        set_cursor("normal");
    return handled;
}

std::shared_ptr<MiniGameCallback> make_mini_game_callback(Game* game, const std::string& name,
                                                          quill::kestrel::KestrelPropertyHolder* properties) {
    return std::make_shared<MiniGameCallback>(game, name, properties);
}

}  // namespace sun_vale
