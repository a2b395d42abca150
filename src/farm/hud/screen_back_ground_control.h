// The framed background of a window-like screen or panel: a frame image cut in nine pieces and
// stretched to the control, with an optional decoration repeated along the four edges.
#pragma once

#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

class ScreenBackGroundControl : public quill::kestrel::Control {
public:
    // A frame style: where its image is cut, where decorations run, and the nine pieces.
    class Impl {
    public:
        enum Piece { left, top, right, bottom, top_left, top_right, bottom_left, bottom_right, centre, piece_count };

        // Borders from the secondary skin's S + "/border", paddings from S + "/padding" (each
        // side's border by default).
        explicit Impl(const std::string& style_path);

        // Cuts the image at the borders; a piece of no size is left out.
        void cut(const ImageHandle& frame);

        int border[4] = {0, 0, 0, 0};
        int padding[4] = {0, 0, 0, 0};
        ImageHandle frame_image;
        std::shared_ptr<Brio::Image> pieces[piece_count];
        std::string path;
    };

    // At P + "/sv_screen_tooltip_control" in the common document, a child of the parent; the
    // style is "root/common/tooltips/" + its "tooltip" property, "window_tooltip" by default.
    ScreenBackGroundControl(quill::kestrel::Control* parent, const std::string& owner_path);
    ~ScreenBackGroundControl() override;

    // The frame (draw mode 3 on an in-memory target), then the decorations in the caller's mode.
    void on_draw(Brio::Graphics& g) override;

    // Empty names change nothing.
    void set_decoration(const std::string& name);
    void set_style(const std::string& name);
    void set_frame_image(const std::string& name);

    const std::shared_ptr<Impl>& style() const { return style_; }
    const ImageHandle& decoration() const { return decoration_; }

private:
    void draw_decorations(Brio::Graphics& g, int width, int height);

    quill::kestrel::KestrelPropertyHolder holder_;
    ImageHandle decoration_;
    int offset_ = 0;
    int top_x_offset_ = 0;
    int top_y_offset_ = 0;
    int left_x_offset_ = 0;
    int left_y_offset_ = 0;
    int right_x_offset_ = 0;
    int right_y_offset_ = 0;
    int down_x_offset_ = 0;
    int down_y_offset_ = 0;
    std::shared_ptr<Impl> style_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> style_holder_;
};

}  // namespace sun_vale
