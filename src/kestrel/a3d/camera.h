// A camera of an animation: its placement, viewport, field of view and planes, and the view
// and projection matrices worked out from them at each update.
#pragma once

#include "kestrel/a3d/controlled_obj.h"
#include "kestrel/a3d/transformation_controller.h"
#include "quill/math/matrix4.h"

namespace quill::kestrel::a3d {

// Screen rectangle a camera draws into.
struct Viewport {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class Camera : public g::ControlledObj {
public:
    static constexpr float kSecondaryFovFactor = 0.67f;

    Camera() = default;
    // Clones the controllers; copies the rest.
    Camera(const Camera& other) = default;
    Camera& operator=(const Camera& other) = default;

    // The camera record: a version byte, the controllers, the placement, the viewport, the two
    // fields of view and the planes.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Its controllers, then the view from its placement at t (t itself, not the placement's
    // own time mapping) and the projection: the eye at the origin looking down -y with z up.
    void update(float t) override;

    // The field of view in radians; the secondary field follows at 0.67 of it.
    void set_fov(float fov) {
        fov_ = fov;
        secondary_fov_ = fov * kSecondaryFovFactor;
    }

    float fov() const { return fov_; }
    float secondary_fov() const { return secondary_fov_; }
    float near_plane() const { return near_; }
    float far_plane() const { return far_; }
    void set_planes(float near_plane, float far_plane) {
        near_ = near_plane;
        far_ = far_plane;
    }
    const Viewport& viewport() const { return viewport_; }
    void set_viewport(const Viewport& viewport) { viewport_ = viewport; }
    g::TransformationController& transformation() { return transformation_; }
    const g::TransformationController& transformation() const { return transformation_; }
    const math::Matrix4& view() const { return view_; }
    const math::Matrix4& projection() const { return projection_; }

private:
    g::TransformationController transformation_;
    math::Matrix4 view_;
    math::Matrix4 projection_;
    Viewport viewport_;
    float fov_ = 0;
    float secondary_fov_ = 0;
    float near_ = 0;
    float far_ = 0;
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::Camera, "class quill::kestrel::a3d::Camera")
