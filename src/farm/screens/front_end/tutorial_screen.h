// One tutorial step over the running game: a veil darkens the window except where the step's
// hole picture lies, and a balloon beside a point shows the step's text. The balloon has a close
// button, or for the steps "flower" and "water" lets the player act on the game's tutorial plant
// through it; either ends the step, and the screen pops itself on its next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace quill::kestrel {
class Tooltip;
}

namespace sun_vale {

class FarmStrButton;
class Game;
class GuiHost;
class TutorialScreenMaker;

// The whole image black, at alpha trunc(darkness x 255 + 0.5) with darkness held to 0..1.
void fill_veil(Brio::MemoryImage& image, float darkness);
// Where the mask lies over the image (parts outside are left out), each veil pixel keeps
// trunc(alpha x (255 - mask alpha) / 255 + 0.5) of its alpha: an opaque mask pixel clears it.
void cut_hole(Brio::MemoryImage& image, const quill::math::Point2<int>& place, Brio::Image* mask);
// The tooltip's bottom-right corner `gap` to the right of the anchor, pushed back inside the
// window; a tooltip that would leave it at the left or top is flipped to the other side.
void place_next_to(quill::kestrel::Tooltip& tooltip, const quill::math::Point2<int>& anchor, int gap,
                   const quill::math::Dimensions2<int>& window);

class TutorialScreen : public SVBasicScreen {
public:
    using Point = quill::math::Point2<int>;
    static constexpr char kName[] = "tutorial_screen";
    static constexpr float kShowSeconds = 0.2f;

    // The balloon's content: the step's text, and a close button below it or the plant action.
    class TextWithButton : public quill::kestrel::Control {
    public:
        TextWithButton(Game* game, const std::string& step, const std::u16string& text, std::function<void()> done,
                       bool with_close_button);
        ~TextWithButton() override;

        // Cursor events only without a close button.
        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        // "flower" and "water" over a tutorial plant on its ridge: the cursor follows the plant,
        // a press that acts on the plant ends the step. Never handled.
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
        void on_draw(Brio::Graphics& g) override;

        FarmStrButton* close_button() const { return close_button_.get(); }
        quill::kestrel::TextSpot& text_spot() { return text_; }
        const quill::kestrel::TextSpot& text_spot() const { return text_; }
        int cursor_kind() const { return cursor_kind_; }

    private:
        Game* game_;
        std::function<void()> done_;
        std::string step_;
        FontHandle font_;
        quill::kestrel::TextSpot text_;
        int cursor_kind_ = 0;
        std::shared_ptr<FarmStrButton> close_button_;
    };

    TutorialScreen(GuiHost& session, const std::string& step);
    ~TutorialScreen() override;

    // The point the step aims at: the balloon and the hole move with it.
    void set_target_offset(const Point& offset);
    quill::kestrel::ScreenEffect* create_show_effect() override { return &show_effect_; }
    // Pops once the step ended.
    void calculate(float seconds) override;
    // The veil.
    void draw(Brio::Graphics& g) override;
    // The balloon's done handler.
    void request_close() { close_requested_ = true; }

    const std::string& step() const { return step_; }
    Brio::MemoryImage& overlay() { return overlay_; }
    const std::shared_ptr<quill::kestrel::Tooltip>& balloon() const { return balloon_; }
    TextWithButton* balloon_content() const { return content_.get(); }
    float darkness() const { return darkness_; }
    bool close_requested() const { return close_requested_; }

private:
    void rebuild_overlay();
    void rebuild_balloon();
    void place_balloon();
    void rebuild_and_place_balloon();

    GuiHost* session_;
    std::string step_;
    std::string hole_image_;
    Point hole_position_;
    float darkness_ = 0.5f;
    bool close_requested_ = false;
    Brio::MemoryImage overlay_;
    Point balloon_position_;
    int balloon_gap_ = 20;
    Point target_offset_;
    bool has_target_offset_ = false;
    std::string balloon_style_;
    std::shared_ptr<TextWithButton> content_;
    std::shared_ptr<quill::kestrel::Tooltip> balloon_;
    ImageHandle hole_picture_;
    ImageHandle balloon_frame_;
    FaderPushScreenEffect show_effect_;
    // Last: their updaters call back into the screen.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> balloon_holder_;
};

// The screens' maker for the game's tutorial tracker; it lives for the run.
TutorialScreenMaker& tutorial_screens();

}  // namespace sun_vale
