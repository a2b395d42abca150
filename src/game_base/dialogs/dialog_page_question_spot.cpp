// The question spot: answers from the properties, their layout below the balloon text, hover,
// choice and drawing.
#include "game_base/dialogs/dialog_page_question_spot.h"

#include <algorithm>

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/rect.h"
#include "game_base/dialogs/dialog_page_action_dispatcher.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/static_text.h"
#include "quill/math/round.h"

namespace quill::kestrel_game::gui {

// Adds a list of selectable answers below the text of a balloon. The answers are made from a
// semicolon list, leaving out those whose condition fails, and each looks its text up in the skin
// and its actions in a node of its own. While the balloon renders, the text control is enlarged to
// make room for them. Cursor moves set the hovered answer, a press dispatches that answer's
// actions, and drawing and hit tests share the rectangles of answer_rect.
DialogPageQuestionSpot::DialogPageQuestionSpot(const boost::shared_ptr<DialogResources>& resources,
                                               const boost::shared_ptr<DialogPageActionDispatcher>& dispatcher,
                                               const logic::ActionListReader& action_reader, kestrel::Control* owner,
                                               const std::string& path, const std::string& manager_id, bool editable)
    : DialogPageBaloonSpot(resources, owner, path, manager_id, editable),
      dispatcher_(dispatcher),
      action_reader_(action_reader) {
    using namespace spot_binding;
    // A text key "root/dialogs/d/@t" gives the default base "root/dialogs/d/answers".
    const std::size_t at = text_key().find('@');
    const std::string default_base =
        (at == std::string::npos ? std::string("root/dialogs/") : text_key().substr(0, at)) + "answers";
    // Bound before "answers", because set_answers builds the text keys from this base.
    bind_text(spot_holder(), "answers_text_key_base", default_base,
              [this](std::string base) { answers_text_key_base_ = base; });
    bind_int(spot_holder(), "lines_offset", 0, [this](int offset) { lines_offset_ = offset; });
    bind_text(spot_holder(), "answers", "", [this](std::string text) { set_answers(text); });
    // The looks live in the language document, below the balloon's language node when there is one
    // and otherwise below the spot's path.
    const std::string lang_node = lang_holder().node() ? lang_holder().name() : path;
    for (int state = 0; state < 2; ++state) {
        AnswerStateData& look = answer_states_[state];
        look.holder = std::make_shared<kestrel::KestrelPropertyHolder>(
            lang_node + "/answer_states/" + state_name(state), lang_holder().manager_id());
        bind_text(*look.holder, "font", "", [this, state](std::string name) { set_state_font(name, state); });
        bind_color(*look.holder, "color", Brio::Color(255, 255, 255, 255),
                   [&look](Brio::Color color) { look.color = color; });
        bind_point(*look.holder, "face_size", math::Point2<int>(0, 0),
                   [&look](math::Point2<int> size) { look.face_size = math::Dimensions2<int>(size.x, size.y); });
        bind_color(*look.holder, "face_color", Brio::Color(0, 0, 0, 0),
                   [&look](Brio::Color color) { look.face_color = color; });
        bind_color(*look.holder, "frame_color", Brio::Color(0, 0, 0, 0),
                   [&look](Brio::Color color) { look.frame_color = color; });
    }
}

DialogPageQuestionSpot::~DialogPageQuestionSpot() = default;

const char* DialogPageQuestionSpot::state_name(int state) {
    return state == 0 ? "normal" : state == 1 ? "active" : "unknown";
}

bool DialogPageQuestionSpot::is_answer_available(const std::string& name) {
    // Without a dispatcher there is nothing to check a condition with, and every answer is
    // offered.
    return !dispatcher_ || dispatcher_->try_condition(path() + "/actions/" + name + "/active");
}

void DialogPageQuestionSpot::choose_answer(const std::string& name) {
    if (!dispatcher_) return;
    // A copy: the dispatched actions may end the dialog, and this spot with it.
    if (const AnswerData* answer = find_answer(name)) {
        const logic::ActionList actions = answer->actions;
        // The local pointer keeps the dispatcher alive through its own call even when the spot
        // that held it is destroyed. No member may be touched after dispatch.
        const boost::shared_ptr<DialogPageActionDispatcher> dispatcher = dispatcher_;
        dispatcher->dispatch(actions);
    }
}

DialogPageQuestionSpot::AnswerData* DialogPageQuestionSpot::find_answer(const std::string& name) {
    for (const auto& answer : answers_) {
        if (answer->name == name) return answer.get();
    }
    return nullptr;
}

void DialogPageQuestionSpot::set_answers(const std::string& text) {
    // Cleared first, since it points into the answers about to be destroyed.
    hovered_answer_ = nullptr;
    answers_.clear();
    std::vector<std::string> names;
    sun_vale::split_semicolon_list(names, text.c_str());
    kestrel::Skin* main = kestrel::skin();
    for (const std::string& name : names) {
        // The condition is checked only here, so an answer appears or vanishes when the list is
        // set again and not while it is shown.
        if (!is_answer_available(name)) continue;
        auto answer = std::make_shared<AnswerData>();
        answer->name = name;
        // With base "root/dialogs/d/answers" the answer "yes" reads "root/dialogs/d/answers/@yes".
        // Without a skin the text stays empty.
        if (main) answer->text = main->string_value(answers_text_key_base_ + "/@" + name);
        answer->holder =
            std::make_shared<kestrel::KestrelPropertyHolder>(path() + "/actions/" + name, spot_holder().manager_id());
        // The callback may keep this reference: the answer lives on the heap, so growth of the
        // vector does not move it, and the holder belongs to the answer itself.
        AnswerData& filled = *answer;
        spot_binding::bind_text(*answer->holder, "actions", "",
                                [this, &filled](std::string actions) { set_answer_actions(actions, filled); });
        answers_.push_back(answer);
    }
}

void DialogPageQuestionSpot::set_answer_actions(const std::string& text, AnswerData& answer) {
    if (action_reader_)
        action_reader_(text, path() + "/actions/" + answer.name, spot_holder().manager_id(), answer.actions);
}

void DialogPageQuestionSpot::set_state_font(const std::string& name, int state) {
    // The shared pointer keeps the font alive for the raw pointer stored in the look, so the two
    // must be set together.
    state_fonts_[state] = resources() ? resources()->get_font(name, true) : boost::shared_ptr<Brio::Font>();
    answer_states_[state].font = state_fonts_[state].get();
}

// Gives the answer's box in the same coordinates as the spot position, sized by the look of its
// present state. An index past the end or a look without a font gives a default box.
DialogPageQuestionSpot::Box DialogPageQuestionSpot::answer_rect(std::size_t index) {
    if (index >= answers_.size()) return Box();
    const AnswerData& answer = *answers_[index];
    const AnswerStateData& look = answer_state(answer.state);
    Brio::Font* font = look.font;
    if (!font) return Box();
    int w = font->StringWidth(answer.text);
    int h = font->GetHeight();
    // The face size is a minimum: it widens the box around a short text but never cuts a long one.
    w = std::max(w, look.face_size.width);
    h = std::max(h, look.face_size.height);
    // Centred under the text: an answer 80 wide below a text 200 wide starts 60 to the right of
    // the text's left edge.
    const int x = text_offset().x + position().x + (text_size_.width - w) / 2;
    // Rows follow the text's lower edge. With height 20 and lines offset 5, the answer at index 2
    // starts 50 below it.
    const int y = text_offset().y + text_size_.height + position().y + static_cast<int>(index) * (h + lines_offset_);
    return Box(Point(x, y), w, h);
}

math::Dimensions2<int> DialogPageQuestionSpot::answers_size() {
    math::Dimensions2<int> size{0, 0};
    for (std::size_t i = 0; i < answers_.size(); ++i) size.width = std::max(size.width, answer_rect(i).width());
    if (!answers_.empty()) {
        const Box first = answer_rect(0);
        const Box last = answer_rect(answers_.size() - 1);
        // The spot position and text offset are part of both boxes and cancel out. The lower bound
        // catches a negative lines offset that would put the last answer above the first.
        size.height = std::max(0, last.max_y - first.min_y);
    }
    return size;
}

void DialogPageQuestionSpot::on_text_control_created(kestrel::StaticText& text) {
    // Taken before the control grows, and before answers_size, because answer_rect places the
    // answers by the size of the text alone.
    text_size_ = text.dimensions();
    math::Dimensions2<int> size = answers_size();
    size.width = std::max(size.width, text_size_.width);
    size.height += text_size_.height;
    text.text_spot()->set_rect_alignment_ver(0);
    // The frame is sized around this control, so enlarging it makes room for the answers: a 200 by
    // 60 text with answers of 120 by 45 becomes 200 by 105.
    text.set_dimensions(size);
}

bool DialogPageQuestionSpot::on_cursor_move(const Point& point) {
    AnswerData* hovered = nullptr;
    // Runs from the last answer to the first, so where boxes overlap the one drawn on top is
    // hovered.
    for (std::size_t i = answers_.size(); i-- > 0;) {
        if (answer_rect(i).contains(point)) {
            hovered = answers_[i].get();
            break;
        }
    }
    if (hovered != hovered_answer_) {
        if (hovered_answer_) hovered_answer_->state = 0;
        hovered_answer_ = hovered;
        if (hovered_answer_) hovered_answer_->state = 1;
    }
    return false;
}

bool DialogPageQuestionSpot::on_select_press(const Point& /*point*/) {
    // The press goes by the hover left by the last cursor move, not by its own point.
    if (!hovered_answer_) return false;
    // The actions may have ended the dialog and this spot, so nothing of the spot is used after
    // this call.
    choose_answer(hovered_answer_->name);
    return true;
}

namespace {

Brio::Color faded(Brio::Color color, float opacity) {
    if (opacity < 1.0f) color.mAlpha = math::round_to_int(static_cast<float>(color.mAlpha) * opacity);
    return color;
}

}  // namespace

void DialogPageQuestionSpot::draw_face(Brio::Graphics& g, const Box& box, const AnswerStateData& look, float opacity) {
    // An alpha of zero, the default for both colours, means no face or no frame.
    if (look.face_color.mAlpha > 0) {
        g.SetColor(faded(look.face_color, opacity));
        g.FillRect(box.min_x, box.min_y, box.width(), box.height());
    }
    if (look.frame_color.mAlpha > 0) {
        g.SetColor(faded(look.frame_color, opacity));
        g.DrawRect(box.min_x, box.min_y, box.width() - 1, box.height() - 1);
    }
}

void DialogPageQuestionSpot::on_draw(Brio::Graphics& g) {
    // The balloon goes first so that the answers lie on top of it. Its draw also renders a stale
    // image, which sets the text size that answer_rect reads.
    DialogPageBaloonSpot::on_draw(g);
    const float opacity = alpha();
    if (!(opacity > 0.0f)) return;
    const math::Dimensions2<int> screen = dialog_screen_size();
    const Brio::Rect clip(0, 0, screen.width, screen.height);
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        const AnswerData& answer = *answers_[i];
        const AnswerStateData& look = answer_state(answer.state);
        if (!look.font) continue;
        Brio::Color color = look.color;
        if (opacity < 1.0f) color.mAlpha = math::round_to_int(static_cast<float>(color.mAlpha) * opacity);
        const Box box = answer_rect(i);
        // With a face the box may be larger than the text, so the text is centred in it on both
        // axes.
        if (look.face_size.width > 0 && look.face_size.height > 0) {
            draw_face(g, box, look, opacity);
            const int x = box.min_x + (box.width() - look.font->StringWidth(answer.text)) / 2;
            const int y = box.min_y + (box.height() - look.font->GetHeight()) / 2;
            // The text is placed by its baseline, so the ascent is added to the top edge.
            look.font->DrawString(&g, x, y + look.font->GetAscent(), answer.text, color, clip);
            continue;
        }
        look.font->DrawString(&g, box.min_x, box.min_y + look.font->GetAscent(), answer.text, color, clip);
    }
}

}  // namespace quill::kestrel_game::gui
