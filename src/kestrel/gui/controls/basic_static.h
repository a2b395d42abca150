// Static controls: they show something and take no input of their own.
#pragma once

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/spots/image_spot.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {

// The base of static controls; the constructors mirror the control's.
class BasicStatic : public Control {
public:
    BasicStatic() = default;
    BasicStatic(const std::string& name, const std::string& manager_id) : Control(name, manager_id) {}
    BasicStatic(Control* parent, const std::string& name, const std::string& manager_id)
        : Control(parent, name, manager_id) {}
};

// One image of the skin, drawn at the control's corner and cut to its size. The named forms take
// the name as the image's skin path and keep the size of their property node.
class StaticImage : public BasicStatic {
public:
    StaticImage();
    StaticImage(const std::string& name, const std::string& manager_id);
    explicit StaticImage(Control* parent);
    StaticImage(Control* parent, const std::string& name, const std::string& manager_id);

    bool is_solid() const override { return true; }
    void on_draw(Brio::Graphics& g) override;
    void on_resized() override;

    // Loads the image of the new path; nothing when the path stays.
    void set_image_path(const std::string& path);
    const std::string& image_path() const { return image_path_; }
    // A non-null image sizes the control to it.
    void set_image(Brio::Image* image);
    void set_image(const std::shared_ptr<Brio::Image>& image);
    Brio::Image* image() const { return spot_.image(); }
    Dimensions image_size() const { return spot_.image_size(); }
    void set_scale(float scale) { spot_.set_scale(scale); }
    float scale() const { return spot_.scale(); }
    void set_mirrored(bool mirrored) { spot_.set_mirrored(mirrored); }
    bool is_mirrored() const { return spot_.is_mirrored(); }
    ImageSpot& spot() { return spot_; }

private:
    // The skin's shared image of the path, else its image resource; the control keeps its size.
    void load_image();

    std::string image_path_;
    ImageSpot spot_;
};

// Fills a rectangle, relative to the control, with a colour. The clip is reset to the whole
// target, so a rectangle beyond the control fills beyond it.
class StaticFillRect : public BasicStatic {
public:
    explicit StaticFillRect(const std::string& name);
    StaticFillRect(Control* parent, const std::string& name);
    explicit StaticFillRect(Control* parent);

    void on_draw(Brio::Graphics& g) override;
    void on_resized() override {}

    void set_color(const Brio::Color& color);
    const Brio::Color& color() const { return color_; }
    // Also sizes the control to (width, height).
    void set_rectangle(int x, int y, int width, int height);
    Dimensions rectangle_size() const { return Dimensions{width_, height_}; }

private:
    Brio::Color color_{0, 0, 0, 255};
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace quill::kestrel
