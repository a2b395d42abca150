// The farm game's screen base.
#include "farm/screens/sv_basic_screen.h"

#include "farm/dialogs/sv_dialog_manager.h"

#include <memory>

#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/rules/game.h"
#include "farm/rules/game_views.h"
#include "farm/towns/town.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_manager.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/engine_screen_system.h"

namespace sun_vale {

// Gives the farm's screens their name, hidden start and fading root, and adds helpers that ask
// about or change the screen stack and the root's children. The root is hidden before the fade is
// installed, so that first hiding does not run through it. The helpers that take a game accept
// null and then do nothing or answer false.
SVBasicScreen::SVBasicScreen(quill::kestrel::ScreenSystem& system, const std::string& skin_path,
                             const std::string& name)
    : BasicScreen(system, skin_path) {
    set_name(name);
    hide_controls();
    control().set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(&control(), kFadeSeconds));
}

SVBasicScreen::~SVBasicScreen() = default;

void SVBasicScreen::set_without_fade(bool without_fade) {
    if (without_fade) {
        // The effect goes first, so that showing the root on the next line does not fade.
        control().set_visibility_effect(nullptr);
        set_controls_visible(true);
    }
    without_fade_ = without_fade;
}

bool tutorial_dialog_in(Game* game, const quill::kestrel::Control& root) {
    if (!game) return false;
    const boost::shared_ptr<SVDialogManager> manager = game->tutorial_manager().find_dialog_manager();
    if (!manager || !manager->dialog_control()) return false;
    // Just a direct child of the root counts; a dialog control nested deeper gives false.
    return manager->dialog_control()->parent() == &root;
}

bool pop_self(quill::kestrel::BasicScreen& screen) {
    // Looks at the stack as it will be after the queued changes. With A below B and a pop of B
    // already queued, the pending stack ends in A, so a second request for B returns false and A
    // stays.
    const quill::screens::ScreenSystem::Stack pending = screen.screen_system().pending_stack();
    if (pending.empty() || pending.back() != &screen) return false;
    screen.screen_system().pop_screen();
    return true;
}

void raise_flying_texts(Game* game, quill::kestrel::Control& root) {
    if (!game) return;
    // The game holds the layer through an interface that is not a control, hence the cast; a layer
    // of another kind is skipped.
    if (auto* texts = dynamic_cast<quill::kestrel::Control*>(game->flying_text_control().get())) root.add_child(texts);
}

// Compares with the current top, not with the pending stack that pop_self reads, so the two can
// differ while changes are queued.
bool is_top_screen(const quill::kestrel::BasicScreen& screen) { return screen.screen_system().top_screen() == &screen; }

}  // namespace sun_vale
