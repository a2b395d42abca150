// A value against a total shown as a short row of hearts; when the total is larger than the row
// may hold each heart stands for several units, and the last one shrinks with its part.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

// Settings of its node in the language document, followed live: "max_hearts", "center_offset"
// ("x; y") and "image" (a picture of the group "common").
class HeartProgress {
public:
    explicit HeartProgress(const std::string& node_path);
    ~HeartProgress();
    HeartProgress(const HeartProgress&) = delete;
    HeartProgress& operator=(const HeartProgress&) = delete;

    // An unknown name leaves no image.
    void set_image_name(const std::string& name);
    void set_total(float total) { total_ = total; }
    void set_value(float value) { value_ = value; }
    // The point the row is centred on.
    void set_position(int x, int y) { anchor_ = quill::math::Point2<int>(x, y); }
    // Clamped to 0 to 1.
    void set_alpha(float alpha);

    // Nothing without an image, without room for a heart (max_hearts below 1) or at opacity 0.
    // A translucent row blends inside the context's clip like an opaque one.
    void draw(Brio::Graphics& g);

    // The hearts the last draw put down, the last one by the part it was drawn at; 0 when it
    // drew none.
    float drawn_hearts() const { return drawn_hearts_; }
    int max_hearts() const { return max_hearts_; }
    float alpha() const { return alpha_; }
    const quill::math::Point2<int>& center_offset() const { return center_offset_; }
    Brio::Image* image() const { return image_.get(); }

private:
    float total_ = 0;
    float value_ = 0;
    int max_hearts_ = 0;
    float alpha_ = 1;
    float drawn_hearts_ = 0;
    quill::math::Point2<int> anchor_;
    quill::math::Point2<int> center_offset_;
    boost::shared_ptr<Brio::Image> image_;
    // Last, so that its bindings to the members above go first.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale
