// The dialog manager: the queue, starting and finishing dialogs, and the saved state.
#include "game_base/dialogs/dialog_manager.h"

#include <cstdint>

#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_page_action_dispatcher.h"
#include "game_base/dialogs/dialog_resources.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "kestrel/designer/property_wnd.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace quill::kestrel_game::gui {

namespace {

// Drives dialogs one at a time from a queue: pushing only stores a request, and each update first
// drops a finished dialog, then starts the front request if no control exists, then advances the
// running control. The control never ends itself directly: its finish handler raises
// finish_requested_, which the next update or detach acts on. Saving and detaching both take the
// page the control has reached as the new start page, so a dialog put back in the queue resumes
// there. The request is written and read field by field, so the two stream functions here must
// keep the same order.
constexpr std::int32_t kPushedDialogVersion = 1;

// The start page is passed apart from the request because a running dialog is saved on the page it
// has reached, not on the one it was pushed with.
void write_pushed_dialog(io::OStream& out, const DialogManager::PushedDialog& pushed, int start_page) {
    out.write_int(kPushedDialogVersion);
    io::write_item(out, pushed.resources);
    io::write_item(out, pushed.action_dispatcher);
    out.write_std_string(pushed.dialog_path);
    out.write_std_string(pushed.manager_id);
    pushed.overrides.write(out);
    out.write_int(static_cast<std::int32_t>(start_page));
}

// False when the stream failed on the way.
bool read_pushed_dialog(io::IStream& in, DialogManager::PushedDialog& pushed) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return false;
    io::read_item(in, pushed.resources);
    io::read_item(in, pushed.action_dispatcher);
    in.read_string(pushed.dialog_path);
    in.read_string(pushed.manager_id);
    // Both forms hold one item at this place, so the start page that follows is read the same way
    // for either version.
    if (version == 0) {
        // The old form kept one text in place of the overrides.
        std::string dropped;
        in.read_string(dropped);
    } else {
        pushed.overrides.read(in);
    }
    std::int32_t start_page = 0;
    in.read_int(start_page);
    pushed.start_page = start_page;
    // The reads after the version are not checked one by one; a failure among them shows here, and
    // the caller then discards the half-filled request.
    return bool(in);
}

}  // namespace

DialogManager::DialogManager(const Callback& on_dialog_started, const logic::ActionListReader& read_actions,
                             const DialogPage::SoundPlayer& play_sound, bool design_mode)
    : on_dialog_started_(on_dialog_started),
      read_actions_(read_actions),
      play_sound_(play_sound),
      design_mode_(design_mode),
      editing_seen_(kestrel::visual_holders_editing()) {
    // Outside design mode window_registration_ keeps its -1, by which the destructor knows there
    // is nothing to remove.
    if (!design_mode_) return;
    window_registration_ = kestrel::PropertyWnd::instance().add_handlers(
        [this](const std::string& selected, std::vector<std::string>& items) { fill_context_menu(selected, items); },
        [this](const std::string& command, const std::string& selected) { on_context_command(command, selected); });
}

DialogManager::~DialogManager() {
    // The handlers capture this, so they must go before the manager does.
    if (window_registration_ >= 0) kestrel::PropertyWnd::instance().remove_handlers(window_registration_);
}

boost::shared_ptr<DialogControl> DialogManager::create_control(
    const boost::shared_ptr<DialogSpotFactory>& spot_factory, const boost::shared_ptr<DialogResources>& resources,
    const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher, const std::string& dialog_path,
    const std::string& manager_id, const logic::ActionListReader& read_actions,
    const DialogPage::SoundPlayer& play_sound, bool design_mode, int start_page) {
    // Virtual, so a derived manager can supply its own control type; start_dialog accepts an empty
    // result and then starts nothing.
    return boost::shared_ptr<DialogControl>(new DialogControl(spot_factory, resources, action_dispatcher, dialog_path,
                                                              manager_id, read_actions, play_sound, design_mode,
                                                              start_page));
}

void DialogManager::push_dialog(const boost::shared_ptr<DialogResources>& resources,
                                const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher,
                                const std::string& dialog_path, const std::string& manager_id,
                                const SpotOverrides* overrides) {
    PushedDialog pushed;
    pushed.resources = resources;
    pushed.action_dispatcher = action_dispatcher;
    pushed.dialog_path = dialog_path;
    pushed.manager_id = manager_id;
    // The overrides are copied into the request, so the caller's object need not live until the
    // dialog starts.
    if (overrides) pushed.overrides = *overrides;
    queue_.push_back(pushed);
}

void DialogManager::push_dialog_with_text(const boost::shared_ptr<DialogResources>& resources,
                                          const std::string& dialog_path, const std::string& manager_id,
                                          const std::string& text) {
    // The same text is set for both spot names, so the caller need not know which kind of spot the
    // dialog uses. No dispatcher is given.
    SpotOverrides overrides;
    overrides.set_baloon_value("baloon", text);
    overrides.set_text_value("text", text);
    push_dialog(resources, boost::shared_ptr<DialogPageActionDispatcher>(), dialog_path, manager_id, &overrides);
}

void DialogManager::update(float seconds) {
    if (finish_requested_) {
        // Lowered before the callback, so a request raised while on_dialog_finished runs is not
        // lost. The callback still sees the finished dialog through current and dialog_control, as
        // both are reset only after it.
        finish_requested_ = false;
        on_dialog_finished();
        current_.reset();
        control_.reset();
    }
    if (!queue_.empty() && !control_) {
        // The request is copied out and popped before the start, so code run by the start can push
        // or clear without touching the entry in use.
        current_ = boost::shared_ptr<PushedDialog>(new PushedDialog(queue_.front()));
        queue_.pop_front();
        start_dialog(*current_);
    }
    if (!control_) return;
    if (!kestrel::visual_holders_editing()) {
        // Held for the step: a callback it runs may clear the manager.
        const boost::shared_ptr<DialogControl> control = control_;
        control->advance(seconds);
    }
    // Asked again because the step above may have cleared the manager and with it the control.
    if (design_mode_ && control_) update_design_mode();
}

void DialogManager::start_dialog(const PushedDialog& pushed) {
    if (design_mode_) {
        const properties::PropertyManager* document = kestrel::manager(pushed.manager_id);
        // Only a document that is loaded but lacks the dialog node gets the default dialog. One
        // set serves both copies, so a node reached by the first is not copied again by the
        // second.
        if (document && !document->find_node(pushed.dialog_path)) {
            std::set<std::string> copied;
            copy_subtree("root/common/default_dialog", kestrel::kCommonPropertyManagerId, pushed.dialog_path,
                         pushed.manager_id, copied);
            copy_subtree("root/common/default_dialog", kestrel::kLangPropertyManagerId, pushed.dialog_path,
                         kestrel::kLangPropertyManagerId, copied);
        }
    }
    control_ = create_control(spot_factory_, pushed.resources, pushed.action_dispatcher, pushed.dialog_path,
                              pushed.manager_id, read_actions_, play_sound_, design_mode_, pushed.start_page);
    if (!control_) return;
    // Only a flag is set, because the handler runs inside the control's own code; dropping the
    // control here could destroy it in the middle of its step.
    control_->set_finish_handler([this] { finish_requested_ = true; });
    // The pages exist once the control is built, so the overrides reach them before the started
    // callback can show the control.
    if (!pushed.overrides.is_empty()) pushed.overrides.apply(control_->pages());
    if (on_dialog_started_) on_dialog_started_();
}

void DialogManager::clear() {
    control_.reset();
    current_.reset();
    queue_.clear();
    // A request left standing would make the next update finish a dialog that had not ended.
    finish_requested_ = false;
}

void DialogManager::detach() {
    if (finish_requested_) {
        finish_requested_ = false;
        on_dialog_finished();
    } else if (current_) {
        // A dialog pushed with start page 0 that has reached page 2 goes back with start page 2;
        // its overrides travel with the copy and are applied again at the restart.
        PushedDialog waiting = *current_;
        if (control_) waiting.start_page = control_->page_index();
        queue_.push_front(waiting);
    }
    current_.reset();
    control_.reset();
}

void DialogManager::write_state(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(queue_.size()));
    for (const PushedDialog& pushed : queue_) {
        if (!out) return;
        write_pushed_dialog(out, pushed, pushed.start_page);
    }
    out.write_bool(bool(current_));
    // Without a control there is no page reached, so the request's own start page is written.
    if (current_) write_pushed_dialog(out, *current_, control_ ? control_->page_index() : current_->start_page);
    on_write_state(out);
}

void DialogManager::read_state(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    queue_.clear();
    std::int32_t count = 0;
    in.read_count(count, true);
    // One request at a time, so a damaged count ends where the requests do.
    for (std::int32_t i = 0; i < count; ++i) {
        PushedDialog pushed;
        // A request that failed partway is not queued; those read before it stay.
        if (!read_pushed_dialog(in, pushed)) break;
        queue_.push_back(pushed);
    }
    bool running = false;
    in.read_bool(running);
    // The dialog on screen is not dropped here: the next update finishes it first and, in the same
    // call, starts the front of the restored queue.
    if (control_) finish_requested_ = true;
    if (running) {
        PushedDialog pushed;
        // Put in front, so the dialog that was running when the state was saved comes before those
        // that were still waiting.
        if (read_pushed_dialog(in, pushed)) queue_.push_front(pushed);
    }
    on_read_state(in);
}

}  // namespace quill::kestrel_game::gui
