// The farm screen system and its cursor control.
#include "farm/screens/farm_screen_system.h"

#include "farm/base/cursor_manager.h"
#include "farm/hud/gui_host.h"
#include "farm/screens/front_end/credits_screen.h"
#include "farm/screens/mini_game_screens.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/widgets/widget_manager.h"
#include "game_base/gui/game_app.h"
#include "game_base/logic/base_game_session.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/screens/change_screen_effect.h"
#include "platform/window/cursor.h"
#include "platform/window/window.h"

namespace sun_vale {

// An invisible control over the whole screen that hands every cursor position to the cursor
// manager and leaves the event to the controls under it.
class CursorCtrl : public quill::kestrel::Control {
public:
    CursorCtrl(CursorManager& cursor_manager, FarmScreenSystem& system)
        : cursor_manager_(cursor_manager), system_(system) {
        // It must not take the framework's mouse input from the widgets under it either.
        quill::kestrel::set_mouse_transparent(*this, true);
    }

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override {
        return dynamic_cast<const quill::kestrel::PositionEvent*>(&event) != nullptr;
    }
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override {
        if (const auto* moved = dynamic_cast<const quill::kestrel::PositionEvent*>(&event))
            cursor_manager_.set_position(moved->position());
        return quill::kestrel::HandlingResult();
    }

    void refresh(int width, int height) {
        set_position({0, 0});
        set_dimensions({width, height});
        detach_widget();
        if (cursor_manager_.enabled() && system_.widget_manager()) {
            system_.widget_manager()->AddWidget(impl());
            attached = true;
        }
    }
    void detach_widget() {
        Brio::WidgetManager* widgets = system_.widget_manager();
        if (widgets && widgets->HasWidget(impl())) widgets->RemoveWidget(impl());
        attached = false;
    }
    CursorManager& cursor_manager() const { return cursor_manager_; }

    bool system_cursor_shown = true;
    bool attached = false;

private:
    CursorManager& cursor_manager_;
    FarmScreenSystem& system_;
};

namespace {

// Shows or hides the system cursor once per change of the wanted state.
void set_system_cursor_shown(CursorCtrl& control, bool shown) {
    if (control.system_cursor_shown == shown) return;
    control.system_cursor_shown = shown;
    platform::window::show_system_cursor(shown);
}

// Inside the window's client area, its right and bottom edges included.
bool pointer_over_client(const platform::window::Window* window) {
    if (!window) return false;
    const platform::window::Point p =
        platform::window::screen_to_client(*window, platform::window::global_cursor_position());
    const platform::window::Size size = window->client_size();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

}  // namespace

FarmScreenSystem::FarmScreenSystem(CursorManager& cursor_manager, quill::kestrel_game::gui::App* app,
                                   std::function<SessionPtr()> make_session)
    : MosaicHunt3ScreenSystem(app),
      app_(app),
      make_session_(std::move(make_session)),
      cursor_control_(std::make_unique<CursorCtrl>(cursor_manager, *this)) {}

FarmScreenSystem::~FarmScreenSystem() {
    // The credits screen lives outside the stack and must go while its system still stands.
    destroy_credits();
    release_owned_screens();
    cursor_control_->detach_widget();
    cursor_control_.reset();
}

GuiHost* FarmScreenSystem::farm_session() { return dynamic_cast<GuiHost*>(game_session().get()); }

FarmScreenSystem::SessionPtr FarmScreenSystem::create_game_session() {
    return make_session_ ? make_session_() : MosaicHunt3ScreenSystem::create_game_session();
}

boost::shared_ptr<quill::kestrel_game::gui::BaseGameScreen> FarmScreenSystem::create_game_screen() {
    if (!MiniGameScreens::make_game_screen) return MosaicHunt3ScreenSystem::create_game_screen();
    return MiniGameScreens::make_game_screen(*this);
}

std::string FarmScreenSystem::top_screen_name() const {
    const quill::screens::Screen* top = top_screen();
    return top ? top->name() : std::string();
}

bool FarmScreenSystem::system_cursor_shown() const { return cursor_control_->system_cursor_shown; }

bool FarmScreenSystem::cursor_control_attached() const { return cursor_control_->attached; }

quill::kestrel::Control& FarmScreenSystem::cursor_control() const { return *cursor_control_; }

void FarmScreenSystem::refresh_cursor_control() {
    cursor_control_->refresh(app_ ? app_->GetAppWidth() : 1024, app_ ? app_->GetAppHeight() : 768);
}

void FarmScreenSystem::on_screen_pushed(quill::screens::Screen* screen) {
    MosaicHunt3ScreenSystem::on_screen_pushed(screen);
    if (auto* farm_screen = dynamic_cast<SVBasicScreen*>(screen)) farm_screen->set_without_fade(true);
    refresh_cursor_control();
}

void FarmScreenSystem::on_modal_screen_pushed(quill::screens::Screen* screen) {
    MosaicHunt3ScreenSystem::on_modal_screen_pushed(screen);
    refresh_cursor_control();
}

void FarmScreenSystem::on_calculate(float seconds) {
    MosaicHunt3ScreenSystem::on_calculate(seconds);
    if (const std::shared_ptr<quill::kestrel::ChangeScreenEffect>& effect = change_screen_effect()) {
        if (effect->is_enabled() != effect_enabled_ && !effect->is_running()) effect->set_enabled(effect_enabled_);
    }
    choose_system_cursor();
    switch_covered_screens();
}

void FarmScreenSystem::choose_system_cursor() {
    CursorCtrl& control = *cursor_control_;
    if (!control.cursor_manager().enabled() || !pointer_over_client(app_ ? app_->window.mainWindow.get() : nullptr)) {
        set_system_cursor_shown(control, true);
        return;
    }
    if (quill::kestrel::visual_holders_editing()) {
        // The layout editor works with the system cursor.
        set_system_cursor_shown(control, true);
        return;
    }
    set_system_cursor_shown(control, false);
    if (!control.attached) refresh_cursor_control();
}

void FarmScreenSystem::switch_covered_screens() {
    const quill::screens::Screen* top = top_screen();
    for (quill::screens::Screen* entry : stack()) {
        auto* screen = dynamic_cast<SVBasicScreen*>(entry);
        if (!screen || screen->without_fade()) continue;
        quill::kestrel::Control& root = screen->control();
        // A show or hide effect of the screen, or a fade of the root or above it, runs to its end.
        const bool settled = !screen->is_effect_running() && !root.is_blocked();
        if (screen != top) {
            // The window goes; its shade stays, so each window opened over it darkens the
            // screen further rather than less.
            if (root.is_visible() && settled) root.set_visible(false);
        } else if (screen->has_focus() && !root.is_visible() && settled) {
            screen->set_controls_visible(true);
        }
    }
}

}  // namespace sun_vale
