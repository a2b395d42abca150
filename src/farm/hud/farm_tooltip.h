// The farm's hover tooltip: one wrapped text in a frame, sized to the text, that fades in when
// shown and goes at once when taken down.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/text/tooltip.h"

namespace quill::kestrel {
class StaticText;
}

namespace sun_vale {

class FarmTooltip : public quill::kestrel::Tooltip {
public:
    // On the path parent + "/" + name: "frame_image" (common document, group "common") and
    // "font" (language document); the text is the skin text of the key.
    FarmTooltip(const std::string& parent_path, const std::string& name, const std::string& text_key);
    ~FarmTooltip() override;

    void set_text(const std::u16string& text);
    // Added to the frame's borders.
    void set_margins(int left, int top, int right, int bottom);
    // The wrapping width; 0 is a third of the application's width.
    void set_width(int width);
    void set_on_click(std::function<void()> callback) { on_click_ = std::move(callback); }
    std::u16string text() const;
    quill::kestrel::StaticText* static_text() const { return text_.get(); }

    // Wraps the text, frames it and sizes the tooltip to it.
    void layout();
    // The text stays at the borders plus the margins whenever the frame lays out again.
    void update_layout() override;

    // Select presses, which a click callback takes when they hit the tooltip.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    // A hidden tooltip shows itself (fading in) once no effect blocks it.
    void on_update(float seconds) override;
    void on_visibility_changed() override;
    // Taken down: hidden at once, with a fresh fade for the next showing.
    void on_hide() override;

private:
    void place_text();
    int frame_left() const;
    int frame_top() const;

    std::shared_ptr<quill::kestrel::StaticText> text_;
    FontHandle font_;
    ImageHandle frame_;
    int margins_[4] = {0, 0, 0, 0};
    int width_ = 0;
    std::function<void()> on_click_;
    bool laying_out_ = false;
};

std::shared_ptr<FarmTooltip> make_farm_tooltip(const std::string& parent_path, const std::string& name,
                                               const std::string& text_key);

}  // namespace sun_vale
