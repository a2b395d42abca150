// The linear controllers bound to setters of the animation's objects.
#pragma once

#include "kestrel/a3d/camera.h"
#include "kestrel/a3d/fog.h"
#include "kestrel/a3d/linear_controller.h"
#include "kestrel/a3d/material.h"
#include "kestrel/a3d/mesh_morph.h"

namespace quill::kestrel::a3d {

using MaterialColorController = g::MethodLinearController<Material, RgbaF, &Material::set_diffuse_color>;
using FogColorController = g::MethodLinearController<Fog, RgbaF, &Fog::set_color>;
using MorphTimeController = g::MethodLinearController<MeshMorph, float, &MeshMorph::set_morph_time>;
using MaterialAlphaController = g::MethodLinearController<Material, float, &Material::set_alpha>;
using FogDensityController = g::MethodLinearController<Fog, float, &Fog::set_density>;
using CameraFovController = g::MethodLinearController<Camera, float, &Camera::set_fov>;

}  // namespace quill::kestrel::a3d

// Binds six setters of materials, fogs, morph meshes and cameras to linear controllers and gives
// each binding its type name. The aliases are instantiations of one template, with the owner
// class, the value type and the setter as arguments, so the setter to call is fixed at compile
// time. The strings spell out the same three arguments but do not follow the code: renaming a
// setter or changing its parameter type leaves its string as it was. Adjacent literals are joined
// with nothing between them, so the space ending a piece such as "struct " is part of the name.
QUILL_TYPE_NAME(quill::kestrel::a3d::MaterialColorController,
                "class quill::g::MethodLinearController<class quill::kestrel::a3d::Material,struct "
                "quill::kestrel::a3d::RgbaF,{public: void __thiscall "
                "quill::kestrel::a3d::Material::set_diffuse_color(struct quill::kestrel::a3d::RgbaF),0}>")
QUILL_TYPE_NAME(quill::kestrel::a3d::FogColorController,
                "class quill::g::MethodLinearController<class quill::kestrel::a3d::Fog,struct "
                "quill::kestrel::a3d::RgbaF,{public: void __thiscall quill::kestrel::a3d::Fog::set_color(struct "
                "quill::kestrel::a3d::RgbaF),0}>")
QUILL_TYPE_NAME(quill::kestrel::a3d::MorphTimeController,
                "class quill::g::MethodLinearController<class quill::kestrel::a3d::MeshMorph,float,{public: void "
                "__thiscall quill::kestrel::a3d::MeshMorph::set_morph_time(float),0}>")
QUILL_TYPE_NAME(quill::kestrel::a3d::MaterialAlphaController,
                "class quill::g::MethodLinearController<class quill::kestrel::a3d::Material,float,{public: void "
                "__thiscall quill::kestrel::a3d::Material::set_alpha(float),0}>")
QUILL_TYPE_NAME(quill::kestrel::a3d::FogDensityController,
                "class quill::g::MethodLinearController<class quill::kestrel::a3d::Fog,float,{public: void "
                "__thiscall quill::kestrel::a3d::Fog::set_density(float),0}>")
QUILL_TYPE_NAME(quill::kestrel::a3d::CameraFovController,
                "class quill::g::MethodLinearController<class quill::kestrel::a3d::Camera,float,{public: void "
                "__thiscall quill::kestrel::a3d::Camera::set_fov(float),0}>")
