// A slot of the plant upgrade screen.
#include "farm/screens/upgrade_vegetation_control.h"

#include "farm/base/visuals/farm_font_loaders.h"
#include "farm/hud/animation3d_spot_holder.h"
#include "farm/hud/screen_helpers.h"
#include "framework/graphics/graphics.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

UpgradeVegetationControl::UpgradeVegetationControl(quill::kestrel::Control* parent, Game* /*game*/,
                                                   const std::string& path, const std::string& plant_name,
                                                   std::int32_t index, Group* group)
    : Control(parent, path, quill::kestrel::kLangPropertyManagerId),
      plant_name_(plant_name),
      path_(path),
      index_(index),
      group_(group) {
    init_farm_text_spot(name_text_, this, path + "/text_spot", "root/item_names/@" + plant_name,
                        quill::kestrel::kLangPropertyManagerId);
    // The kinds differ in what they do, which the name alone does not tell.
    init_farm_text_spot(description_text_, this, path + "/desc_spot", "root/vegetation/" + plant_name + "/@description",
                        quill::kestrel::kLangPropertyManagerId);
    image_spot_ = std::make_unique<Animation3dSpotHolder>(this, path + "/image_spot", "common");
    // The choice is between plants the player has not grown yet: each slot shows what it grows
    // into, as the sale window shows a planted one.
    picture_ = common_image("data/vegetations/" + plant_name);
    quill::kestrel::KestrelPropertyHolder place(path + "/picture", quill::kestrel::kLangPropertyManagerId);
    const auto at = place.get_point("position", {0, 0});
    const auto size = place.get_dimensions("dimensions", {0, 0});
    picture_rect_ = Brio::Rect(at.x, at.y, size.width, size.height);
}

UpgradeVegetationControl::~UpgradeVegetationControl() {
    image_spot_.reset();
    destroy_farm_text_spot(description_text_);
    destroy_farm_text_spot(name_text_);
}

void UpgradeVegetationControl::select() {
    if (group_)
        for (const auto& slot : *group_)
            if (slot) slot->selected_ = false;
    selected_ = true;
}

void UpgradeVegetationControl::select_at(const Point& point) {
    if (hit_test(point)) select();
}

quill::kestrel::VotingResult UpgradeVegetationControl::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::KeyEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult UpgradeVegetationControl::on_event(const quill::kestrel::events::Event&) {
    return false;
}

void UpgradeVegetationControl::on_update(float seconds) {
    if (image_spot_ && image_spot_->spot()) image_spot_->spot()->update(seconds);
}

void UpgradeVegetationControl::on_draw(Brio::Graphics& g) {
    if (name_text_ && name_text_->text_spot()) name_text_->text_spot()->draw(g);
    if (picture_ && picture_rect_.mWidth > 0 && picture_rect_.mHeight > 0)
        g.DrawImage(picture_.get(), picture_rect_.mX, picture_rect_.mY, picture_rect_.mWidth, picture_rect_.mHeight);
    if (description_text_ && description_text_->text_spot()) description_text_->text_spot()->draw(g);
    if (!selected_ && !hovered_) return;
    const Brio::Color before = g.GetColor();
    g.SetColor(selected_ ? Brio::Color(255, 0, 0, 255) : Brio::Color(0, 255, 0, 255));
    const int w = dimensions().width;
    const int h = dimensions().height;
    for (int i = 0; i < 3; ++i) {
        g.DrawLine(i, i, w - i, i);
        // The right edge runs down to the full height on every line.
        g.DrawLine(w - i, i, w - i, h);
        g.DrawLine(w - i, h - i, i, h - i);
        g.DrawLine(i, h - i, i, i);
    }
    // The colour it found, not black: later drawing keeps its own.
    g.SetColor(before);
}

}  // namespace sun_vale
