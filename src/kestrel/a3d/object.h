// One object of an animation: its placement, its geometry (a mesh, a morph mesh, a sprite or
// nothing), its material and its own controllers.
#pragma once

#include <cstdint>
#include <string>

#include "kestrel/a3d/controlled_obj.h"
#include "kestrel/a3d/material.h"
#include "kestrel/a3d/mesh.h"
#include "kestrel/a3d/mesh_morph.h"
#include "kestrel/a3d/transformation_controller.h"

namespace quill::kestrel::a3d {

class Object : public g::ControlledObj {
public:
    enum GeometryKind : std::int32_t { static_mesh = 0, morph_mesh = 1, sprite = 2, nothing_to_draw = 3 };

    Object() = default;
    // Clones the controllers (its own, the material's and the morph's); copies the rest.
    Object(const Object& other) = default;
    // Shares the controllers; copies the rest.
    Object& operator=(const Object& other) = default;

    // The object record (every version up to 7), starting from a default object; legacy
    // sprites are converted to frames of their diffuse map with a switcher. A sprite without
    // the controllers it needs fails the stream.
    void read(io::IStream& in);

    // Drawn only while above 0; visibility controllers drive it.
    float visibility() const { return visibility_; }
    void set_visibility(float visibility) { visibility_ = visibility; }
    g::TransformationController& transformation() { return transformation_; }
    const g::TransformationController& transformation() const { return transformation_; }
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    Mesh& mesh() { return mesh_; }
    const Mesh& mesh() const { return mesh_; }
    MeshMorph& morph() { return morph_; }
    const MeshMorph& morph() const { return morph_; }
    // Added to the object's depth when the drawing order is decided.
    std::int32_t depth_bias() const { return depth_bias_; }
    void set_depth_bias(std::int32_t bias) { depth_bias_ = bias; }
    // The named track whose origin gives the object's depth point.
    const std::string& track_name() const { return track_name_; }
    void set_track_name(const std::string& name) { track_name_ = name; }
    const std::string& name() const { return name_; }
    void set_name(const std::string& name) { name_ = name; }
    std::int32_t geometry_kind() const { return geometry_kind_; }
    void set_geometry_kind(std::int32_t kind) { geometry_kind_ = kind; }

private:
    float visibility_ = 1;
    g::TransformationController transformation_;
    Material material_;
    Mesh mesh_;
    MeshMorph morph_;
    std::int32_t depth_bias_ = 0;
    std::string track_name_;
    std::string name_;
    std::int32_t geometry_kind_ = nothing_to_draw;
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::Object, "class quill::kestrel::a3d::Object")
