// The on-screen part of one running dialog: builds its pages from the dialog node, shows and
// advances the current one, moves on when it finishes or on a click, hands each page's actions on
// when it is left and decides which mouse input passes through to the controls below.
#pragma once

#include <boost/function.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <memory>
#include <string>

#include "game_base/dialogs/dialog_page.h"
#include "game_base/logic/action.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class PropertyControlHolder;
}

namespace quill::kestrel_game::gui {

class DialogPageActionDispatcher;
class DialogResources;
class DialogSpotFactory;

// Made by the dialog manager, which advances it; the owner places it in a control tree. Main
// thread only.
class DialogControl : public kestrel::Control {
public:
    using PagePtr = boost::shared_ptr<DialogPage>;
    using Pages = std::list<PagePtr>;
    using FinishHandler = boost::function<void()>;

    // A dialog never has more pages than this, whatever its "pages_count".
    static constexpr int kMaxPages = 25;

    // Reads the dialog node's "position" and "dimensions" (the view by default), "pages_count"
    // (which builds the pages from `start_page`, an index from 0), "deny_skip",
    // "input_transparancy" and "non_transparent_spots".
    DialogControl(const boost::shared_ptr<DialogSpotFactory>& spot_factory,
                  const boost::shared_ptr<DialogResources>& resources,
                  const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher,
                  const std::string& dialog_path, const std::string& manager_id,
                  const logic::ActionListReader& read_actions, const DialogPage::SoundPlayer& play_sound,
                  bool design_mode, int start_page);
    ~DialogControl() override;

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;
    // The per-frame step, called by the dialog manager (not by the control tree): the deny-skip
    // timer runs down, a finished page is left, then the current page is updated. A dialog that
    // built no page (a missing node, "pages_count" 0) finishes at its first step and lets every
    // event through meanwhile, so it never holds the screen; the log names it once a process.
    virtual void advance(float seconds);

    // Leaves the current page: its actions go to the dispatcher, then either the next page takes
    // over its lasting spots or, after the last page, the finish handler runs (the last page
    // stays and is drawn until the manager drops the control). Nothing once finished.
    void next_page();
    // Leaves the pages one by one while the current one lets itself be skipped; true when the
    // dialog finished. A dialog whose show or hide effect runs cannot be skipped.
    bool skip();
    void set_finish_handler(const FinishHandler& handler) { finish_handler_ = handler; }

    const Pages& pages() const { return pages_; }
    // Null when there is none.
    DialogPage* current_page() const { return pages_.empty() ? nullptr : pages_.front().get(); }
    const std::string& dialog_path() const { return dialog_path_; }
    const std::string& manager_id() const { return manager_id_; }
    int page_index() const { return page_index_; }
    const boost::shared_ptr<DialogResources>& resources() const { return resources_; }
    float deny_skip_timer() const { return deny_skip_timer_; }
    void set_deny_skip_timer(float seconds) { deny_skip_timer_ = seconds; }
    bool input_transparency() const { return input_transparency_; }
    void make_input_transparent() { input_transparency_ = true; }
    bool non_transparent_spots() const { return non_transparent_spots_; }
    // The finish handler has run.
    bool finished() const { return finished_; }

private:
    void build_pages(int count);
    void finish();
    // The click rules: whether a select or context press moves the dialog on.
    bool click_moves_on();
    bool context_click_moves_on();

    boost::shared_ptr<DialogResources> resources_;
    boost::shared_ptr<DialogSpotFactory> spot_factory_;
    boost::shared_ptr<DialogPageActionDispatcher> action_dispatcher_;
    logic::ActionListReader read_actions_;
    DialogPage::SoundPlayer play_sound_;
    bool design_mode_;
    std::string dialog_path_;
    std::string manager_id_;
    float deny_skip_timer_ = 0.5f;
    bool input_transparency_ = false;
    bool non_transparent_spots_ = false;
    bool finished_ = false;
    FinishHandler finish_handler_;
    Pages pages_;
    int page_index_;
    // Last, so it goes first and no updater reaches a half-destroyed control.
    std::unique_ptr<kestrel::PropertyControlHolder> holder_;
};

}  // namespace quill::kestrel_game::gui
