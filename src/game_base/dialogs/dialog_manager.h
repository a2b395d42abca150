// Runs dialogs one at a time: a queue of requests, the control of the running dialog, its saved
// state, and in design mode the default-dialog copy and the insertion and deletion of pages.
#pragma once

#include <boost/function.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "game_base/dialogs/dialog_page.h"
#include "game_base/dialogs/dialog_spot_overrides.h"
#include "game_base/logic/action.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game::gui {

class DialogControl;
class DialogPageActionDispatcher;
class DialogResources;
class DialogSpotFactory;

// Owned by the screen or object that shows dialogs and driven from its update, on the main
// thread. The manager does not place the control in a control tree: its owner does, usually from
// the on-started callback.
class DialogManager {
public:
    using SpotOverrides = DialogSpotOverrides;
    using Callback = boost::function<void()>;

    // One dialog to run.
    struct PushedDialog {
        boost::shared_ptr<DialogResources> resources;
        // Receives the actions of each page that is left; may be empty.
        boost::shared_ptr<DialogPageActionDispatcher> action_dispatcher;
        std::string dialog_path;
        std::string manager_id;
        SpotOverrides overrides;
        // The index (from 0) of the first page to build.
        int start_page = 0;
    };

    // A design-mode page edit chosen in the property window.
    struct InsertDeletePageData {
        std::string dialog_path;
        std::string manager_id;
        int page_index = 0;  // from 0
    };

    // In design mode the page commands join the property window's context menu.
    DialogManager(const Callback& on_dialog_started, const logic::ActionListReader& read_actions,
                  const DialogPage::SoundPlayer& play_sound, bool design_mode);
    virtual ~DialogManager();
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    virtual boost::shared_ptr<DialogControl> create_control(
        const boost::shared_ptr<DialogSpotFactory>& spot_factory, const boost::shared_ptr<DialogResources>& resources,
        const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher, const std::string& dialog_path,
        const std::string& manager_id, const logic::ActionListReader& read_actions,
        const DialogPage::SoundPlayer& play_sound, bool design_mode, int start_page);
    // A derived manager's own part of the saved state, after the engine's.
    virtual void on_write_state(io::OStream& /*out*/) const {}
    virtual void on_read_state(io::IStream& /*in*/) {}
    // After a design-mode page insertion or deletion at the page index (from 0).
    virtual void on_page_inserted(const std::string& /*dialog_path*/, std::string /*manager_id*/, int /*page_index*/) {}
    virtual void on_page_deleted(const std::string& /*dialog_path*/, std::string /*manager_id*/, int /*page_index*/) {}
    // In the update after the running dialog's last page was left.
    virtual void on_dialog_finished() {}

    // Replaces the factory later controls get.
    void set_spot_factory(const boost::shared_ptr<DialogSpotFactory>& factory) { spot_factory_ = factory; }
    // Queues the dialog; nothing starts before the next update.
    void push_dialog(const boost::shared_ptr<DialogResources>& resources,
                     const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher,
                     const std::string& dialog_path, const std::string& manager_id,
                     const SpotOverrides* overrides = nullptr);
    // The text key shows in every spot named "baloon" (balloons) and "text" (text spots).
    void push_dialog_with_text(const boost::shared_ptr<DialogResources>& resources, const std::string& dialog_path,
                               const std::string& manager_id, const std::string& text);
    // The per-frame step: a finished dialog is dropped (on_dialog_finished), the queue's front
    // starts when none runs, and the running control is advanced (not while the layout is being
    // edited on screen).
    void update(float seconds);
    // Empty when no dialog runs.
    const boost::shared_ptr<DialogControl>& dialog_control() const { return control_; }
    // Drops the running dialog and the queue at once, without on_dialog_finished.
    void clear();
    // The owner leaves the game: the running dialog's control goes (off the screen with it) and
    // the dialog waits at the queue's front on the page it reached, so the owner's next update
    // shows it again. A dialog whose last page was left is finished here.
    void detach();

    // Version 0, the queue, whether a dialog runs and then it (on the page it reached), then
    // on_write_state. A failed stream stops the queue.
    void write_state(io::OStream& out) const;
    // Replaces the queue; a running dialog read back goes to the queue's front and starts at the
    // next update on its page, after the dialog running now (if any) is finished.
    void read_state(io::IStream& in);

    const std::list<PushedDialog>& queue() const { return queue_; }
    // Null when no dialog runs.
    const PushedDialog* current() const { return current_.get(); }
    bool design_mode() const { return design_mode_; }

    // Design mode. The menu items for a node path selected in the property window: the page
    // commands for a page node of the running dialog.
    void fill_context_menu(const std::string& selected_path, std::vector<std::string>& items);
    // A chosen command asks the question; yes records the request for the next update.
    void on_context_command(const std::string& command, const std::string& selected_path);
    // Renumber every node of the dialog in its document and the language document; nothing when
    // a document is missing, a holder still reads below the dialog, the dialog node or its
    // "pages_count" is missing, or (deleting) the dialog has one page.
    void insert_page(const InsertDeletePageData& request);
    void delete_page(const InsertDeletePageData& request);
    bool has_insert_request() const { return bool(insert_request_); }
    bool has_delete_request() const { return bool(delete_request_); }

    // Copies every node at and below the source path of one document to the same place below
    // the target path of another, once per document and source node (`copied`).
    static void copy_subtree(const std::string& source_path, const std::string& source_manager_id,
                             const std::string& target_path, const std::string& target_manager_id,
                             std::set<std::string>& copied);
    // Whether the node path begins with the prefix; then `number` is what follows it up to the
    // next "/" read as atol reads it, and `rest` the path from that "/" on (or empty).
    static bool page_number_after(const std::string& node_path, const std::string& prefix, long& number,
                                  std::string& rest);

protected:
    const boost::shared_ptr<DialogSpotFactory>& spot_factory() const { return spot_factory_; }

private:
    void start_dialog(const PushedDialog& pushed);
    void update_design_mode();
    // The page node n of the running dialog (true), from a selected node path.
    bool selected_page(const std::string& selected_path, long& number) const;
    void edit_pages(const InsertDeletePageData& request, bool insert);

    Callback on_dialog_started_;
    logic::ActionListReader read_actions_;
    DialogPage::SoundPlayer play_sound_;
    bool design_mode_;
    bool finish_requested_ = false;
    boost::shared_ptr<DialogSpotFactory> spot_factory_;
    boost::shared_ptr<DialogControl> control_;
    boost::shared_ptr<InsertDeletePageData> insert_request_;
    boost::shared_ptr<InsertDeletePageData> delete_request_;
    std::list<PushedDialog> queue_;
    boost::shared_ptr<PushedDialog> current_;
    bool editing_seen_ = false;
    int window_registration_ = -1;
};

}  // namespace quill::kestrel_game::gui
