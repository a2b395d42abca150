// Cameras.
#include "kestrel/a3d/camera.h"

#include "kestrel/a3d/record_io.h"

namespace quill::kestrel::a3d {

// Turns a camera's animated placement into matrices and stores its record. update runs the
// controllers first, so a field of view they change is in place before the projection is built.
// The matrices are not saved, so a loaded camera needs an update before they are used. save and
// load go through the fields in the same order and must change together.
void Camera::update(float t) {
    g::ControlledObj::update(t);
    math::Matrix4 m;
    transformation_.matrix_at(m, t);
    const math::Vector3f eye = math::transform_point(math::Vector3f(0, 0, 0), m);
    const math::Vector3f at = math::transform_point(math::Vector3f(0, -1, 0), m);
    const math::Vector3f up = math::transform_point(math::Vector3f(0, 0, 1), m) - eye;
    view_ = math::look_at(eye, at, up);
    const float aspect = (viewport_.right - viewport_.left) / (viewport_.bottom - viewport_.top);
    projection_ = math::perspective(near_, far_, fov_, aspect);
}

io::OStream& Camera::save(io::OStream& out) const {
    g::write_u8(out, 0);
    g::ControlledObj::save(out);
    transformation_.save(out);
    for (float v :
         {viewport_.left, viewport_.top, viewport_.right, viewport_.bottom, fov_, secondary_fov_, near_, far_})
        out.write_int(v);
    return out;
}

io::IStream& Camera::load(io::IStream& in) {
    std::uint8_t version = 0;
    if (!g::read_u8(in, version)) return in;
    g::ControlledObj::load(in);
    if (in) transformation_.load(in);
    // Reading stops at the first failure, and the fields after it keep their earlier values.
    for (float* v :
         {&viewport_.left, &viewport_.top, &viewport_.right, &viewport_.bottom, &fov_, &secondary_fov_, &near_, &far_})
        if (in) in.read_int(*v);
    return in;
}

}  // namespace quill::kestrel::a3d
