// The engine application's window: the procedure in front of the framework's, hover tracking,
// the designer keys, the fit into the work area and the position kept in the registry.
#include <cstdio>

#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/gui/app/app.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "platform/registry/store.h"
#include "platform/window/message_pump.h"
#include "platform/window/messages.h"
#include "platform/window/virtual_keys.h"

namespace quill::kestrel {

namespace {

namespace pw = platform::window;

// Handles the main window's messages ahead of the framework and manages the window's size and
// place. CreateMainWindow installs engine_procedure, which finds the App behind the window and
// forwards to engine_window_proc. That runs the previous procedure first, then reacts itself and
// appends input to queue_, which the next update step drains. Hovers skip the queue: mouse moves
// arm a timer, and its firing goes straight to the screen system.
constexpr char kWindowPositionKey[] = "Software\\Quillon77\\CommonParam\\AppPos";
// The hover time the system uses when the configuration asks for its default.
constexpr int kDefaultHoverMs = 400;
// The timer that stands in for the system's hover tracking.
constexpr std::uint32_t kHoverTimerId = 0x4856;
constexpr pw::WParam kKeyF9 = pw::key::F9;
constexpr pw::WParam kKeyH = 'H';

// Gives null when the window carries no application or one that is not an App; engine_procedure
// then uses the default handling.
App* app_of(pw::Window& window) { return dynamic_cast<App*>(static_cast<Brio::BrioAppBase*>(window.user_data())); }

// A plain function, so that CreateMainWindow can recognise it by address inside the stored
// procedure object.
pw::LResult engine_procedure(pw::Window& window, std::uint32_t message, pw::WParam wparam, pw::LParam lparam) {
    if (App* app = app_of(window)) return app->engine_window_proc(window, message, wparam, lparam);
    return pw::default_window_proc(window, message, wparam, lparam);
}

bool queued_kind(std::uint32_t message) {
    return (message >= pw::WM_MOUSEFIRST && message <= pw::WM_MOUSELAST) ||
           (message >= pw::WM_KEYFIRST && message <= pw::WM_KEYLAST) || message == pw::WM_NCMOUSEMOVE ||
           message >= pw::WM_APP;
}

}  // namespace

Brio::Rect fit_into_work_area(const Brio::Rect& window, int client_width, int client_height, const Brio::Rect& work) {
    const int frame_height = window.mHeight - client_height;
    int width = window.mWidth;
    int height = window.mHeight;
    // The client loses as much width as the window and its height follows in proportion. A
    // 1016x638 window with a 1000x600 client in an 816x900 area gets width 816 and height 800 *
    // 600 / 1000 + 38 = 518.
    if (work.mWidth < window.mWidth && client_width > 0) {
        width = work.mWidth;
        height = (work.mWidth + client_width - window.mWidth) * client_height / client_width + frame_height;
    }
    // Tests the height left by the width step, but works from the original sizes again. The same
    // window in a 1200x338 area gets height 338 and width 1016 + 1000 * 300 / 600 - 1000 = 516.
    if (work.mHeight < height && client_height > 0) {
        height = work.mHeight;
        width = window.mWidth + client_width * (work.mHeight + client_height - window.mHeight) / client_height -
                client_width;
    }
    return Brio::Rect(work.mX + (work.mWidth - width) / 2, work.mY + (work.mHeight - height) / 2, width, height);
}

void App::CreateMainWindow() {
    BrioAppBase::CreateMainWindow();
    if (!window.mainWindow) return;
    if (screen_system_) screen_system_->recenter_screens();
    const pw::WindowProcedure& current = window.mainWindow->procedure();
    const auto* target = current.target<pw::LResult (*)(pw::Window&, std::uint32_t, pw::WParam, pw::LParam)>();
    // Without this test a second call on the same window would save the engine's procedure as its
    // own predecessor, and engine_window_proc would call itself without end.
    if (!target || *target != &engine_procedure) {
        previous_procedure_ = current;
        window.mainWindow->set_procedure(&engine_procedure);
    }
    arm_hover(*window.mainWindow);
    if (IsWindowed()) fit_window_to_work_area();
}

void App::arm_hover(Window& window) {
    const int configured = mouse_hover_time_value().value();
    // Any negative setting means the default, so -1 gives 400 ms, while 0 is raised to 1 ms.
    const int ms = configured < 0 ? kDefaultHoverMs : configured;
    window.set_timer(kHoverTimerId, static_cast<std::uint32_t>(ms > 0 ? ms : 1));
}

pw::LResult App::engine_window_proc(Window& window, uint32_t message, WParam wparam, LParam lparam) {
    // Only a close with a zero wparam can be refused; any other value goes through without asking
    // can_close.
    if (message == pw::WM_CLOSE && wparam == 0 && !can_close()) return 0;
    // The hover timer fires once per rest of the cursor: it becomes the hover message.
    if (message == pw::WM_TIMER && wparam == kHoverTimerId) {
        // Stopped here so that one rest gives one hover; the next mouse move or leave arms it
        // again.
        window.kill_timer(kHoverTimerId);
        message = pw::WM_MOUSEHOVER;
        wparam = 0;
        // A timer message carries no cursor position, so the one from the last mouse move is used.
        lparam = last_mouse_;
    }
    const pw::LResult answer = message == pw::WM_MOUSEHOVER ? 0
                               : previous_procedure_        ? previous_procedure_(window, message, wparam, lparam)
                                                            : pw::default_window_proc(window, message, wparam, lparam);
    // Read before the designer keys are handled, so the key press that switches editing is judged
    // by the state before the switch.
    const bool editing = visual_holders_editing();
    if (message == pw::WM_MOUSEMOVE || message == pw::WM_MOUSELEAVE) {
        if (message == pw::WM_MOUSEMOVE) last_mouse_ = lparam;
        arm_hover(window);
    }
    if (message == pw::WM_MOUSEHOVER && screen_system_ && !editing) {
        screen_system_->process_message(message, static_cast<std::uint32_t>(wparam),
                                        static_cast<std::uint32_t>(lparam));
    }
    if (message == pw::WM_KEYDOWN && wparam == kKeyF9) {
        PropertyWnd& properties = PropertyWnd::instance();
        if (properties.is_shown()) {
            properties.hide();
            if (save_window_position()) {
                // Stored before the fit below moves the window, so the registry keeps the place
                // the user chose.
                store_window_position();
                fit_window_to_work_area();
            }
            for (const char* id : {kCommonPropertyManagerId, kLangPropertyManagerId}) {
                if (KestrelPropertyManager* document = manager(id)) document->save_if_modified();
            }
        } else {
            // The property window is shown only over a windowed application, so full screen is
            // left first.
            if (!IsWindowed()) SwitchScreenMode(true, true, false);
            if (save_window_position()) restore_window_position();
            properties.show();
        }
    }
    // layout_editor_ exists only when Init found visual property holders in use; otherwise the key
    // has no designer effect.
    if (message == pw::WM_KEYDOWN && wparam == kKeyH && input.ctrlDown && layout_editor_) {
        if (layout_editor_->editing()) layout_editor_->end_editing();
        else layout_editor_->begin_editing();
    }
    // Input arriving while the layout is edited is not queued, so the screens never see it later
    // either.
    if (screen_system_ && !editing && queued_kind(message)) {
        queue_.emplace_back(static_cast<std::int32_t>(message), static_cast<std::int32_t>(wparam),
                            static_cast<std::int32_t>(lparam));
    }
    return answer;
}

// The client size is passed for both sizes, which makes the frame height 0 in the calculation. The
// current corner does not affect the result, since the fit centres the window.
void App::fit_window_to_work_area() {
    if (!window.mainWindow) return;
    const pw::Point at = window.mainWindow->position();
    const pw::Size client = window.mainWindow->client_size();
    const Brio::Rect fitted = fit_into_work_area(Brio::Rect(at.x, at.y, client.width, client.height), client.width,
                                                 client.height, GetWorkArea());
    window.mainWindow->resize(fitted.mWidth, fitted.mHeight);
    window.mainWindow->move(fitted.mX, fitted.mY);
}

void App::store_window_position() {
    if (!window.mainWindow) return;
    const pw::Point at = window.mainWindow->position();
    // A corner at 120, 45 is written as "120; 45". When the key cannot be created, nothing is
    // stored.
    if (std::optional<platform::registry::Key> key = platform::registry::current_user().create_key(kWindowPositionKey))
        key->set_string("", std::to_string(at.x) + "; " + std::to_string(at.y));
}

// Leaves the window where it is when the key is missing or its text does not parse. In "120; 45"
// the %c takes the semicolon and the second %d skips the space.
void App::restore_window_position() {
    if (!window.mainWindow) return;
    std::optional<platform::registry::Key> key = platform::registry::current_user().open_key(kWindowPositionKey);
    if (!key) return;
    std::string text = key->get_string("");
    if (text.size() > 254) text.resize(254);
    int x = 0, y = 0;
    char separator = 0;
    // A number, one separator character, a number; anything else leaves the window alone.
    if (std::sscanf(text.c_str(), "%d%c%d", &x, &separator, &y) != 3) return;
    window.mainWindow->move(x, y);
}

}  // namespace quill::kestrel
