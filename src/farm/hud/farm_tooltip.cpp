// The farm tooltip: its frame, font and text, its layout, fading and click.
#include "farm/hud/farm_tooltip.h"

#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "framework/host/image_host.h"
#include "game_base/gui/spot_alignment.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

constexpr float kFarmTooltipFade = 0.2f;

// Adds a half and cuts the fraction: 2.4 gives 2 and 2.5 gives 3. The cast cuts toward zero, so
// this is rounding to nearest for non-negative values only.
int farm_tooltip_rounded(float value) { return static_cast<int>(value + 0.5f); }

}  // namespace

std::shared_ptr<FarmTooltip> make_farm_tooltip(const std::string& parent_path, const std::string& name,
                                               const std::string& text_key) {
    return std::make_shared<FarmTooltip>(parent_path, name, text_key);
}

FarmTooltip::FarmTooltip(const std::string& parent_path, const std::string& name, const std::string& text_key)
    : Tooltip(parent_path + "/" + name, quill::kestrel::kCommonPropertyManagerId) {
    const std::string path = parent_path + "/" + name;
    quill::kestrel::KestrelPropertyHolder common(path, quill::kestrel::kCommonPropertyManagerId);
    frame_ =
        SVResourceManager::instance().get_image("common", common.get_string("frame_image", "data/tooltip/tooltip"));
    if (frame_) {
        // The handle keeps the picture; the frame only borrows it.
        const ImageHandle held = frame_;
        // The deleter frees nothing, but its captured copy of the handle lives as long as the last
        // copy of this pointer, so the picture stays loaded while the frame uses it.
        set_image(std::shared_ptr<Brio::Image>(held.get(), [held](Brio::Image*) {}));
    }
    text_ = std::make_shared<quill::kestrel::StaticText>();
    text_->set_position(Point(frame_left(), frame_top()));
    text_->text_spot()->set_text(quill::kestrel_game::gui::spot_skin_text(text_key));
    quill::kestrel::KestrelPropertyHolder language(path, quill::kestrel::kLangPropertyManagerId);
    font_ = SVResourceManager::instance().get_font(language.get_string("font", ""));
    // The text spot gets a bare pointer, so font_ has to stay a member. The font is set before
    // layout(), which measures the text.
    text_->text_spot()->set_font(font_.get());
    layout();
    // Hidden before the fader is installed, so the tooltip starts out hidden without a fade.
    set_visible(false);
    set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(this, kFarmTooltipFade));
}

// The effect was given a raw pointer to this tooltip, so it is dropped before the rest of the
// object is torn down.
FarmTooltip::~FarmTooltip() { set_visibility_effect(nullptr); }

int FarmTooltip::frame_left() const { return farm_tooltip_rounded(border_left()); }
int FarmTooltip::frame_top() const { return farm_tooltip_rounded(border_top()); }

void FarmTooltip::set_text(const std::u16string& text) {
    text_->text_spot()->set_text(text);
    layout();
}

std::u16string FarmTooltip::text() const { return text_->text_spot()->text(); }

void FarmTooltip::set_margins(int left, int top, int right, int bottom) {
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
    layout();
}

void FarmTooltip::set_width(int width) {
    width_ = width;
    layout();
}

// Fits the text to the wrap width first, then sizes the frame from the result; place_text reads
// the fitted dimensions, so the order matters. While a pass is running, laying_out_ turns any
// nested call into a no-op.
void FarmTooltip::layout() {
    if (laying_out_) return;
    laying_out_ = true;
    int width = width_;
    // Zero means no width was chosen: a third of the application's width is used, or 1024 / 3 =
    // 341 when there is no host.
    if (width == 0) {
        Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
        width = (host ? host->GetAppWidth() : 1024) / 3;
    }
    text_->set_dimensions(Dimensions{width, 0});
    text_->fit_to_text();
    if (content() != text_.get()) set_content(text_);
    place_text();
    laying_out_ = false;
}

void FarmTooltip::update_layout() {
    // text_ is null until the constructor creates it, so an earlier call does nothing.
    if (text_) place_text();
}

// Each side is the rounded border plus its margin. With a left border of 7.6 and a margin of 2 the
// text starts at 10; with 10 on the right as well, a text 200 wide gives a tooltip 220 wide.
void FarmTooltip::place_text() {
    const int left = frame_left() + margins_[0];
    const int top = frame_top() + margins_[1];
    const int right = farm_tooltip_rounded(border_right()) + margins_[2];
    const int bottom = farm_tooltip_rounded(border_bottom()) + margins_[3];
    text_->set_position(Point(left, top));
    const Dimensions text = text_->dimensions();
    set_dimensions(Dimensions{text.width + left + right, text.height + top + bottom});
}

quill::kestrel::VotingResult FarmTooltip::consumes_event(const quill::kestrel::events::Event& event) {
    return quill::kestrel::tooltip_click_vote(event);
}

quill::kestrel::HandlingResult FarmTooltip::on_event(const quill::kestrel::events::Event& event) {
    return quill::kestrel::tooltip_click(*this, event, on_click_);
}

void FarmTooltip::on_update(float /*seconds*/) {
    // A hidden tooltip shows itself again on an update that finds it unblocked, so hiding it lasts
    // only while it is blocked.
    if (!is_visible() && !is_blocked()) set_visible(true);
}

void FarmTooltip::on_visibility_changed() { layout(); }

// Hides at once: with the effect removed, set_visible(false) has no fader to run. A fresh fader is
// then installed for the next change of visibility.
void FarmTooltip::on_hide() {
    set_visibility_effect(nullptr);
    set_visible(false);
    set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(this, kFarmTooltipFade));
}

}  // namespace sun_vale
