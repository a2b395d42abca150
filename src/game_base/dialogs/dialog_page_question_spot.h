// The dialog spot of kind "question": a speech balloon whose text is followed by answer lines;
// the line under the cursor takes its active look, and a click while one is hovered runs that
// answer's actions through the page's dispatcher.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/color.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/logic/action.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace Brio {
class Font;
}

namespace quill::kestrel_game::gui {

class DialogPageActionDispatcher;

class DialogPageQuestionSpot : public DialogPageBaloonSpot {
public:
    using Box = math::Box2<int>;

    // The look of answers in one state: 0 "normal", 1 "active". With a button face (a size above
    // zero) the answer is drawn as a button: a filled, framed box at least that large with the
    // text in its middle, which is also where it takes clicks.
    struct AnswerStateData {
        Brio::Font* font = nullptr;  // kept alive by the dialog resources
        Brio::Color color{255, 255, 255, 255};
        math::Dimensions2<int> face_size{0, 0};
        Brio::Color face_color{0, 0, 0, 0};
        Brio::Color frame_color{0, 0, 0, 0};
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };
    struct AnswerData {
        std::string name;
        std::u16string text;
        int state = 0;
        logic::ActionList actions;
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };

    // Keys of the spot's node besides the balloon's: "answers_text_key_base" (by default the
    // balloon's text key up to its "@", else "root/dialogs/", followed by "answers"),
    // "lines_offset", "answers"; each answer's node "<spot>/actions/<answer>" holds its "actions"
    // and the condition node "active". Of the language node + "/answer_states/normal" and
    // "/active": "font", "color" (white), "face_size" (none), "face_color" and "frame_color"
    // (both clear).
    DialogPageQuestionSpot(const boost::shared_ptr<DialogResources>& resources,
                           const boost::shared_ptr<DialogPageActionDispatcher>& dispatcher,
                           const logic::ActionListReader& action_reader, kestrel::Control* owner,
                           const std::string& path, const std::string& manager_id, bool editable);
    ~DialogPageQuestionSpot() override;

    // Rebuilds the list from the names; an answer whose condition fails is left out.
    void set_answers(const std::string& text);
    void set_answer_actions(const std::string& text, AnswerData& answer);
    void set_state_font(const std::string& name, int state);
    // The empty box for an index past the end or an answer whose state has no font.
    Box answer_rect(std::size_t index);
    math::Dimensions2<int> answers_size();
    // The first answer of the name, or null.
    AnswerData* find_answer(const std::string& name);
    static const char* state_name(int state);

    virtual bool is_answer_available(const std::string& name);
    virtual void choose_answer(const std::string& name);

    const std::vector<std::shared_ptr<AnswerData>>& answers() const { return answers_; }
    const AnswerData* hovered_answer() const { return hovered_answer_; }
    const AnswerStateData& answer_state(int state) const { return answer_states_[state == 1 ? 1 : 0]; }
    const std::string& answers_text_key_base() const { return answers_text_key_base_; }
    int lines_offset() const { return lines_offset_; }

    // Never claims the move.
    bool on_cursor_move(const Point& point) override;
    // Claims the press only while an answer is hovered, and chooses it.
    bool on_select_press(const Point& point) override;
    void on_text_control_created(kestrel::StaticText& text) override;

protected:
    void on_draw(Brio::Graphics& g) override;
    static void draw_face(Brio::Graphics& g, const Box& box, const AnswerStateData& look, float opacity);

private:
    boost::shared_ptr<DialogPageActionDispatcher> dispatcher_;
    logic::ActionListReader action_reader_;
    std::string answers_text_key_base_;
    int lines_offset_ = 0;
    math::Dimensions2<int> text_size_{0, 0};
    AnswerStateData answer_states_[2];
    boost::shared_ptr<Brio::Font> state_fonts_[2];
    AnswerData* hovered_answer_ = nullptr;
    std::vector<std::shared_ptr<AnswerData>> answers_;
};

}  // namespace quill::kestrel_game::gui
