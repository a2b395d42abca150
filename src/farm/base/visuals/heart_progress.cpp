// The heart row.
#include "farm/base/visuals/heart_progress.h"

#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// A row never holds more places than this, whatever value it is given.
constexpr float kMostHeartPlaces = 1000;

}  // namespace

// The values already in the members serve as defaults for the node. The image updater calls back
// into this object, so a new name in the node loads its picture through set_image_name().
HeartProgress::HeartProgress(const std::string& node_path)
    : holder_(std::make_unique<quill::kestrel::KestrelPropertyHolder>(node_path, false)) {
    namespace properties = quill::properties;
    holder_->get_int("max_hearts", max_hearts_, properties::make_value_updater(&max_hearts_));
    holder_->get_point("center_offset", center_offset_, properties::make_value_updater(&center_offset_));
    holder_->get_string("image", "",
                        properties::make_property_value_updater<const std::string&>(
                            [this](const std::string& name) { set_image_name(name); }));
}

HeartProgress::~HeartProgress() = default;

void HeartProgress::set_image_name(const std::string& name) {
    image_ = SVResourceManager::instance().get_image("common", name);
}

// The clamping gives draw() exact ends to compare with: 0 skips the row, 1 needs no tint, and the
// alpha byte stays within 0 to 255.
void HeartProgress::set_alpha(float alpha) { alpha_ = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }

void HeartProgress::draw(Brio::Graphics& g) {
    drawn_hearts_ = 0;
    if (!image_ || max_hearts_ < 1 || alpha_ == 0) return;
    // A heart stands for one unit until the total exceeds the most hearts allowed. With 10 hearts,
    // a total of 5 gives 1 per heart and a total of 100 gives 10.
    const float per_heart = static_cast<float>(max_hearts_) < total_ ? total_ / static_cast<float>(max_hearts_) : 1.0f;
    const int w = image_->GetWidth();
    const int h = image_->GetHeight();
    const float hearts = value_ / per_heart;
    // The negated test also turns away a value that is not a number, before the conversion to int
    // below, which could not represent it.
    if (!(hearts < kMostHeartPlaces)) return;
    const int places = static_cast<int>(hearts) + 1;
    // The row is centred on the anchor plus its offset. A value of 25 at 10 per heart takes 3
    // places, so with pictures 20 wide it starts 30 to the left.
    int x = anchor_.x + center_offset_.x - places * w / 2;
    const int y = anchor_.y + center_offset_.y;

    const Brio::Color saved_color = g.GetColor();
    const bool saved_tint = g.GetColorizeImages();
    const bool translucent = alpha_ != 1;
    if (translucent) {
        g.SetColorizeImages(true);
        g.SetColor(Brio::Color(255, 255, 255, static_cast<int>(alpha_ * 255 + 0.5f)));
    }
    // Each pass uses up one heart's worth: 25 at 10 per heart draws two whole hearts and one at
    // scale 0.5, leaving drawn_hearts_ at 2.5. A value of 0 or less draws none.
    for (float left = value_; left > 0; left -= per_heart) {
        if (per_heart < left) {
            g.DrawImage(image_.get(), x, y);
            drawn_hearts_ += 1;
        } else {
            // The last heart, smaller in proportion to its part, in the middle of its place.
            const float scale = left / per_heart;
            const int scaled_w = static_cast<int>(w * scale + 0.5f);
            const int scaled_h = static_cast<int>(h * scale + 0.5f);
            // Half of the size saved goes to each side: a 20 wide picture at scale 0.5 is drawn 10
            // wide and 5 further right.
            g.DrawImage(image_.get(), x + (w - scaled_w) / 2, y + (h - scaled_h) / 2, scaled_w, scaled_h);
            drawn_hearts_ += scale;
        }
        x += w;
    }
    // The context was changed only for a translucent row, so only then is there something to
    // restore.
    if (translucent) {
        g.SetColorizeImages(saved_tint);
        g.SetColor(saved_color);
    }
}

}  // namespace sun_vale
