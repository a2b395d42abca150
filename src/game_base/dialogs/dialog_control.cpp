// The dialog control: pages, the per-frame step, moving on, the click rules and input routing.
#include "game_base/dialogs/dialog_control.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "game_base/dialogs/dialog_page_action_dispatcher.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/log/log_channel.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel_game::gui {

namespace {

// A missing or empty dialog is asked for again and again (a hint timer's, say): the log says so
// once.
bool first_report_of_broken_dialog(const std::string& manager_id, const std::string& dialog_path) {
    static std::mutex guard;
    static std::set<std::pair<std::string, std::string>> reported;
    const std::lock_guard<std::mutex> lock(guard);
    return reported.emplace(manager_id, dialog_path).second;
}

}  // namespace

DialogControl::DialogControl(const boost::shared_ptr<DialogSpotFactory>& spot_factory,
                             const boost::shared_ptr<DialogResources>& resources,
                             const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher,
                             const std::string& dialog_path, const std::string& manager_id,
                             const logic::ActionListReader& read_actions, const DialogPage::SoundPlayer& play_sound,
                             bool design_mode, int start_page)
    : resources_(resources),
      spot_factory_(spot_factory),
      action_dispatcher_(action_dispatcher),
      read_actions_(read_actions),
      play_sound_(play_sound),
      design_mode_(design_mode),
      dialog_path_(dialog_path),
      manager_id_(manager_id),
      page_index_(std::max(start_page, 0)) {
    // A dialog that is not there builds no page, so it ends at its first step. No holder is made
    // for it: a holder makes the node it reads, and the next try would then find an empty dialog
    // that holds the screen.
    const properties::PropertyManager* document = kestrel::manager(manager_id);
    if (!document) {
        if (first_report_of_broken_dialog(manager_id, dialog_path))
            dialog_log().open() << "dialog " << dialog_path << ": no property document \"" << manager_id << "\"\n";
        return;
    }
    if (!document->find_node(dialog_path)) {
        if (first_report_of_broken_dialog(manager_id, dialog_path))
            dialog_log().open() << "dialog " << dialog_path << " is missing from \"" << manager_id << "\"\n";
        return;
    }
    holder_ = std::make_unique<kestrel::PropertyControlHolder>(this, dialog_path, Point(0, 0), dialog_screen_size(),
                                                               manager_id);
    const int count = holder_->get_int(
        "pages_count", 1, properties::make_property_value_updater<int>([this](int count) { build_pages(count); }));
    if (count < 1 && first_report_of_broken_dialog(manager_id, dialog_path))
        dialog_log().open() << "dialog " << dialog_path << " (" << manager_id << ") has no pages: pages_count " << count
                            << "\n";
    deny_skip_timer_ = holder_->get_float("deny_skip", 0.5f);
    input_transparency_ = holder_->get_bool("input_transparancy", false);
    non_transparent_spots_ = holder_->get_bool("non_transparent_spots", false);
}

DialogControl::~DialogControl() {
    // The pages' spots may still refer to this control (their own child controls among them).
    holder_.reset();
    pages_.clear();
}

void DialogControl::build_pages(int count) {
    pages_.clear();
    const int last = std::min(count, kMaxPages);
    for (int i = page_index_; i < last; ++i) {
        pages_.push_back(boost::shared_ptr<DialogPage>(new DialogPage(
            this, resources_, spot_factory_, action_dispatcher_, dialog_path_ + "/page_" + std::to_string(i + 1),
            manager_id_, read_actions_, play_sound_, design_mode_)));
    }
}

void DialogControl::advance(float seconds) {
    if (deny_skip_timer_ > 0.0f) deny_skip_timer_ = std::max(deny_skip_timer_ - seconds, 0.0f);
    if (pages_.empty()) {
        finish();
        return;
    }
    if (pages_.front()->is_finished()) next_page();
    if (!pages_.empty() && !finished_) pages_.front()->update(seconds);
}

void DialogControl::finish() {
    if (finished_) return;
    finished_ = true;
    if (finish_handler_) finish_handler_();
}

void DialogControl::next_page() {
    const std::size_t count = pages_.size();
    if (count == 0 || finished_) return;
    ++page_index_;
    const PagePtr left = pages_.front();
    if (action_dispatcher_) action_dispatcher_->dispatch(left->actions());
    if (count == 1) {
        left->end_spots(nullptr);
        finish();
        return;
    }
    pages_.pop_front();
    DialogPage& next = *pages_.front();
    next.adopt_spots(*left, static_cast<unsigned>(page_index_));
    left->end_spots(&next);
}

bool DialogControl::skip() {
    if (is_blocked()) return false;
    // Each step leaves a page; the bound only guards against a page list that never ends.
    for (int step = 0; !finished_ && step <= kMaxPages && !pages_.empty() && pages_.front()->can_skip(); ++step)
        next_page();
    return finished_;
}

bool DialogControl::click_moves_on() {
    if (pages_.empty()) return true;
    if (deny_skip_timer_ != 0.0f || !pages_.front()->can_skip()) return false;
    next_page();
    return true;
}

bool DialogControl::context_click_moves_on() {
    if (deny_skip_timer_ != 0.0f) return false;
    const std::size_t count = pages_.size();
    for (std::size_t i = 0; i < count && !pages_.empty() && !finished_; ++i) {
        if (!pages_.front()->can_skip()) return false;
        next_page();
    }
    return true;
}

kestrel::VotingResult DialogControl::consumes_event(const kestrel::events::Event& /*event*/) { return true; }

kestrel::HandlingResult DialogControl::on_event(const kestrel::events::Event& event) {
    // A dialog without pages shows nothing, so it takes nothing either.
    if (event.handler() || pages_.empty()) return false;
    const auto* cursor = dynamic_cast<const kestrel::CursorEvent*>(&event);
    if (!cursor) return false;
    // Held for the event: a press may finish the dialog, and a page's spot may act on the dialog.
    const PagePtr page = pages_.empty() ? PagePtr() : pages_.front();
    const int mode = page ? page->input_transparency() : DialogPage::kUnset;
    const Point origin = absolute_position();
    const Point inside(cursor->position().x - origin.x, cursor->position().y - origin.y);
    bool take = (!input_transparency_ && mode != DialogPage::kTransparent) || mode == DialogPage::kNonTransparent;
    if (!take && non_transparent_spots_ && page) take = bool(page->spot_at(inside));

    if (dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        if (page && hit_test(cursor->position())) page->on_cursor_move(inside);
    } else if (dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        if (hit_test(cursor->position()) && (!page || page->on_select_press(inside))) click_moves_on();
    } else if (dynamic_cast<const kestrel::ContextPressEvent*>(&event)) {
        if (hit_test(cursor->position()) && (!page || page->on_context_press(inside))) context_click_moves_on();
    }
    return take;
}

void DialogControl::on_draw(Brio::Graphics& g) {
    if (!pages_.empty()) pages_.front()->draw(g);
}

}  // namespace quill::kestrel_game::gui
