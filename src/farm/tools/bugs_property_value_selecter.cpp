// The pest editor's selecter: its screen over the game, the cursor switch and the registration
// with the pest waves.
#include "farm/tools/bugs_property_value_selecter.h"

#include "farm/field/bug_arriver.h"
#include "farm/tools/bug_select_control.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/app/app.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "platform/window/main_window.h"

namespace sun_vale {

// Runs one edit of a property as a full-window screen. begin_select() builds the control and
// pushes the screen, has_result(), result() and cancelled() report on the control, and
// end_select() pops the screen and drops the control. The ended screen moves from screen_ to
// retired_, since the screen system may still refer to it until its pending changes are done. The
// cursor switch is saved at the start and put back at the end.
BugsPropertyValueSelecter::BugsPropertyValueSelecter(const std::string& location, quill::kestrel::ScreenSystem* screens)
    : location_(location), screens_(screens) {}

BugsPropertyValueSelecter::~BugsPropertyValueSelecter() {
    // An edit is still open here, so the control leaves the screen's tree before the screen is
    // destroyed.
    if (screen_ && control_) control_->detach_from_parent();
    screen_.reset();
    drop_retired_screen(true);
    control_.reset();
}

quill::kestrel::ScreenSystem* BugsPropertyValueSelecter::screen_system() const {
    if (screens_) return screens_;
    auto* app = dynamic_cast<quill::kestrel::App*>(Brio::ImageHost::GetProcessHost());
    return app ? app->screen_system() : nullptr;
}

void BugsPropertyValueSelecter::drop_retired_screen(bool always) {
    if (!retired_) return;
    quill::kestrel::ScreenSystem* system = screen_system();
    // Freed at once when forced or without a system; otherwise it waits until the system neither
    // holds the screen nor has changes pending.
    if (always || !system || (!system->contains(retired_.get()) && system->no_pending_changes())) retired_.reset();
}

void BugsPropertyValueSelecter::begin_select(const std::string& current) {
    quill::kestrel::ScreenSystem* system = screen_system();
    if (!system) return;
    control_ = std::make_shared<BugSelectControl>(current, location_);
    // A screen of an edit never ended goes with the new one.
    if (screen_) {
        screen_.reset();
    }
    drop_retired_screen(false);
    screen_ = std::make_unique<quill::kestrel::BasicScreen>(*system, std::string());
    screen_->control().add_child(control_.get());
    system->push_screen(screen_.get());
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const quill::kestrel::Control::Dimensions window{host ? host->GetAppWidth() : 0, host ? host->GetAppHeight() : 0};
    screen_->control().set_position(quill::kestrel::Control::Point(0, 0));
    screen_->control().set_dimensions(window);
    control_->set_position(quill::kestrel::Control::Point(0, 0));
    control_->set_dimensions(window);
    if (Brio::WidgetManager* widgets = host ? host->GetWidgetManager() : nullptr) widgets->SetFocus(control_->impl());
    if (host) {
        // Read before the switch is turned off below, as end_select() restores this value.
        saved_custom_cursors_ = host->GetCustomCursorsEnabled();
        host->SetCursorId(0);
        host->SetCustomCursorsEnabled(false);
    }
}

void BugsPropertyValueSelecter::end_select() {
    quill::kestrel::ScreenSystem* system = screen_system();
    // Popping without the check would take away another screen lying above this one.
    if (screen_ && system && system->top_screen() == screen_.get()) system->pop_screen();
    if (Brio::ImageHost* host = Brio::ImageHost::GetProcessHost()) host->SetCustomCursorsEnabled(saved_custom_cursors_);
    control_.reset();
    if (screen_) {
        // There is one retired slot, so a screen still waiting from an earlier edit goes first,
        // whatever its state.
        drop_retired_screen(true);
        retired_ = std::move(screen_);
        drop_retired_screen(false);
    }
}

bool BugsPropertyValueSelecter::has_result() { return control_ && control_->accepted(); }

std::string BugsPropertyValueSelecter::result() { return control_ ? control_->value() : std::string(); }

bool BugsPropertyValueSelecter::cancelled() {
    platform::window::focus_main_window();
    return !control_ || control_->finished();
}

}  // namespace sun_vale
