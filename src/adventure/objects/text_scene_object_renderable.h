// The picture of a text object: its laid-out mark-up drawn into an image, placed inside the
// object's rectangle by the horizontal and vertical alignment. Hit tests take the placed picture.
#pragma once

#include "adventure/objects/scene_object_renderable.h"

namespace quill::wander_trail {

class TextSceneObject;

class TextSceneObjectRenderable : public SceneObjectRenderable {
public:
    // At the owner's deep level, without a picture until the first rebuild.
    explicit TextSceneObjectRenderable(TextSceneObject* owner);

    // 0 left or top, 1 centre, 2 right or bottom; the picture moves at once.
    void set_horizontal_alignment(int align);
    void set_vertical_alignment(int align);
    int horizontal_alignment() const { return h_align_; }
    int vertical_alignment() const { return v_align_; }
    // Draws the owner's text into a new image of its size (none below 1 x 1) and places it.
    void rebuild();

    // The requested position; the picture, whose place position() answers, lies at it plus the
    // alignment offset.
    void set_position_f(const PointF& position) override;
    PointF position_f() const override { return requested_; }
    // The owner's rectangle.
    Dimensions dimensions() const override;
    const Point& alignment_offset() const { return offset_; }

private:
    TextSceneObject* owner_;
    int h_align_ = 0;
    int v_align_ = 0;
    PointF requested_;
    Point offset_;
};

}  // namespace quill::wander_trail
