// The day counter.
#include "farm/hud/days_holder_control.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/base/visuals/farm_font_loaders.h"
#include "farm/rules/game.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {
// The counter builds its text and size from nodes under the parent's path, then compares the
// game's day with the last one shown on each update and rewrites the text when they differ.
// Drawing puts the stored text over the background.
std::string days_path(const quill::kestrel::Control* parent) {
    return (parent ? parent->name() : std::string()) + "/days_holder";
}
}  // namespace

DaysHolderControl::DaysHolderControl(quill::kestrel::Control* parent, Game& game)
    : Control(parent, days_path(parent), quill::kestrel::kLangPropertyManagerId), game_(&game) {
    init_farm_text_spot(day_text_, this, name() + "/day_count", std::string(), quill::kestrel::kLangPropertyManagerId);
    holder_ =
        std::make_unique<quill::kestrel::ControlPropertyHolder>(this, name(), quill::kestrel::kLangPropertyManagerId);
    background_ = SVResourceManager::instance().get_image("common", "data/interface/days_holder");
    // The picture's size is set through the property holder, which therefore has to exist first.
    if (background_) holder_->set_dimensions({background_->GetWidth(), background_->GetHeight()});
}

DaysHolderControl::~DaysHolderControl() { destroy_farm_text_spot(day_text_); }

std::u16string DaysHolderControl::day_text() const {
    // An empty string stands for a text that was not built.
    return day_text_ && day_text_->text_spot() ? day_text_->text_spot()->text() : std::u16string();
}

void DaysHolderControl::on_update(float /*seconds*/) {
    // The game's day counts from 0 and the display from 1, so day 0 shows as 1. The initial -1 in
    // shown_day_ differs from it, which makes the first update write the text.
    const std::int32_t day = game_->day() + 1;
    if (day == shown_day_) return;
    shown_day_ = day;
    if (day_text_ && day_text_->text_spot()) day_text_->text_spot()->set_text(delimiter_int(day));
}

void DaysHolderControl::on_draw(Brio::Graphics& g) {
    if (background_) g.DrawImage(background_.get(), 0, 0);
    if (day_text_ && day_text_->text_spot()) day_text_->text_spot()->draw(g);
}

}  // namespace sun_vale
