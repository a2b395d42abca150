// Registers the factories of the animation system before main: each class under the name its
// files carry, plus the names older and 64-bit builds of the content tools wrote.
#include "kestrel/a3d/class_registry.h"

#include <new>
#include <type_traits>

#include "kestrel/a3d/camera.h"
#include "kestrel/a3d/fog.h"
#include "kestrel/a3d/interpolator.h"
#include "kestrel/a3d/map.h"
#include "kestrel/a3d/material.h"
#include "kestrel/a3d/mesh_morph.h"
#include "kestrel/a3d/method_controllers.h"
#include "kestrel/a3d/texture_animation.h"
#include "kestrel/a3d/texture_animation_controller.h"
#include "kestrel/a3d/texture_transformation_controller.h"
#include "kestrel/a3d/visibility_controller.h"
#include "quill/abstract_factory.h"

namespace quill::kestrel::a3d {

// Ties the type names stored in content to the classes built for them. The table holds the
// spellings, obtain makes one static factory for a row, and the Registration object calls it for
// rows 0 to 37 during static initialisation. A name and its class are linked by row number alone,
// so moving an entry means renumbering the calls, and a new name is best added at the end with its
// own call. One class may own several rows, and each of them gets its own factory.
const char* const kRegisteredNames[kRegisteredNameCount] = {
    "class quill::kestrel::a3d::Material",
    "class quill::g::LinearInterpolator<struct quill::g::LinearKey<float> >",
    "class quill::kestrel::a3d::MeshMorph",
    "class quill::kestrel::a3d::TextureTransformationController",
    "class quill::kestrel::a3d::TextureAnimationController",
    "class quill::kestrel::a3d::TextureSequence",
    "class quill::kestrel::a3d::TextureSwitcher",
    "class quill::g::LinearInterpolator<struct quill::g::LinearKey<class quill::math::Vector3<float> > >",
    "class quill::g::LinearInterpolator<struct quill::g::LinearKey<class quill::math::Quaternion<float> > >",
    "class quill::kestrel::a3d::DiscreteTextureTransformationController",
    "class quill::g::DiscreteInterpolator<struct quill::g::DiscreteKey<class quill::math::Vector3<float> > >",
    "class quill::g::DiscreteInterpolator<struct quill::g::DiscreteKey<class quill::math::Quaternion<float> > >",
    "class quill::g::LinearInterpolator<struct quill::g::LinearFloatKey>",
    "class quill::kestrel::a3d::Map",
    "class quill::g::DiscreteInterpolator<struct quill::g::DiscreteKey<class std::basic_string<char,struct "
    "std::char_traits<char>,class std::allocator<char> > > >",
    "class quill::kestrel::a3d::Camera",
    "class quill::g::DiscreteInterpolator<struct quill::g::DiscreteFloatKey>",
    "class quill::kestrel::a3d::Fog",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Material,struct "
    "quill::kestrel::a3d::RgbaF,{public: "
    "void __thiscall quill::kestrel::a3d::Material::set_diffuse_color(struct quill::kestrel::a3d::RgbaF),0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Material,struct quill::g::RgbaF,{public: void "
    "__thiscall quill::kestrel::a3d::Material::set_diffuse_color(struct quill::g::RgbaF),0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Material,struct "
    "quill::kestrel::a3d::RgbaF,{public: "
    "void __cdecl quill::kestrel::a3d::Material::set_diffuse_color(struct quill::kestrel::a3d::RgbaF) __ptr64,0}>",
    "class quill::g::LinearInterpolator<struct quill::g::LinearKey<struct quill::kestrel::a3d::RgbaF> >",
    "class quill::g::LinearInterpolator<struct quill::g::LinearKey<struct quill::g::RgbaF> >",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Fog,struct quill::kestrel::a3d::RgbaF,{public: "
    "void "
    "__thiscall quill::kestrel::a3d::Fog::set_color(struct quill::kestrel::a3d::RgbaF),0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Fog,struct quill::g::RgbaF,{public: void "
    "__thiscall quill::kestrel::a3d::Fog::set_color(struct quill::g::RgbaF),0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Fog,struct quill::kestrel::a3d::RgbaF,{public: "
    "void "
    "__cdecl quill::kestrel::a3d::Fog::set_color(struct quill::kestrel::a3d::RgbaF) __ptr64,0}>",
    "class quill::kestrel::a3d::VisibilityController",
    "class quill::g::VisibilityController",
    "class quill::kestrel::a3d::DiscreteVisibilityController",
    "class quill::g::DiscreteVisibilityController",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::MeshMorph,float,{public: void __thiscall "
    "quill::kestrel::a3d::MeshMorph::set_morph_time(float),0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::MeshMorph,float,{public: void __cdecl "
    "quill::kestrel::a3d::MeshMorph::set_morph_time(float) __ptr64,0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Material,float,{public: void __thiscall "
    "quill::kestrel::a3d::Material::set_alpha(float),0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Material,float,{public: void __cdecl "
    "quill::kestrel::a3d::Material::set_alpha(float) __ptr64,0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Fog,float,{public: void __thiscall "
    "quill::kestrel::a3d::Fog::set_density(float),0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Fog,float,{public: void __cdecl "
    "quill::kestrel::a3d::Fog::set_density(float) __ptr64,0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Camera,float,{public: void __thiscall "
    "quill::kestrel::a3d::Camera::set_fov(float),0}>",
    "class quill::g::MethodLinearController<class quill::kestrel::a3d::Camera,float,{public: void __cdecl "
    "quill::kestrel::a3d::Camera::set_fov(float) __ptr64,0}>",
};

namespace {

// A factory of T under a name of its row: the first row of a class also files the class's
// name for objects written by their dynamic class.
template <class T>
class RowFactory : public AbstractFactory {
public:
    // Names that are not primary are for reading only: they skip register_type_name, so they can't
    // replace the name an object is written under. Row 15 is primary, since its text equals the
    // type name declared for Camera.
    RowFactory(const char* name, bool primary) : AbstractFactory(name) {
        if (primary) register_type_name(typeid(T), type_name<T>());
    }
    // Gives raw memory with no constructor run. It must be filled by uninitialized_copy before
    // destroy may take it, because destroy runs the destructor.
    void* allocate() override { return ::operator new(sizeof(T)); }
    // The cast from void* adjusts nothing, so the pointer must be one that began as a T*; a
    // pointer to a base class may hold another address.
    void destroy(void* object) override { delete static_cast<T*>(object); }
    void* create_obj() override { return new T(); }
    // Copy-constructs into storage the caller provides, which needs value_size() bytes aligned for
    // T. Null storage gives null and leaves the source unread; the source itself must point to a
    // T.
    void* uninitialized_copy(void* storage, const void* source) override {
        if (!storage) return nullptr;
        return new (storage) T(*static_cast<const T*>(source));
    }
    std::size_t value_size() const override { return sizeof(T); }
};

// Made on first request and kept until exit, when it gives its name back.
template <class T, std::size_t Row>
void obtain() {
    // A row at or past the table's end fails to compile. Whether the name fits T is not checked,
    // so that rests on the calls in Registration.
    static_assert(Row < kRegisteredNameCount, "a row of the table");
    // Each pair of class and row has its own static, so calling the same pair again makes nothing
    // new. Building a std::string makes the test compare characters, not addresses.
    static RowFactory<T> factory(kRegisteredNames[Row], std::string(kRegisteredNames[Row]) == type_name<T>());
}

using namespace quill::g;

// The table is filled with constants before any constructor runs, so the names are ready when this
// one reads them.
struct Registration {
    Registration() {
        obtain<Material, 0>();
        obtain<LinearFloatTrack, 1>();
        obtain<MeshMorph, 2>();
        obtain<TextureTransformationController, 3>();
        obtain<TextureAnimationController, 4>();
        obtain<TextureSequence, 5>();
        obtain<TextureSwitcher, 6>();
        obtain<LinearVector3Track, 7>();
        obtain<LinearQuaternionTrack, 8>();
        obtain<DiscreteTextureTransformationController, 9>();
        obtain<DiscreteVector3Track, 10>();
        obtain<DiscreteQuaternionTrack, 11>();
        // Row 12 holds LinearFloatKey and row 1 LinearKey<float>. These are separate tracks with
        // separate names, so the two calls can't trade rows.
        obtain<LinearFloatKeyTrack, 12>();
        obtain<Map, 13>();
        // The text of row 14 is two adjacent literals that the language joins, so lines of the
        // table don't count rows. A comma lost between two entries would join them the same way
        // and shift each later row by one.
        obtain<DiscreteStringTrack, 14>();
        obtain<Camera, 15>();
        obtain<DiscreteFloatKeyTrack, 16>();
        obtain<Fog, 17>();
        // Rows 18 to 20 lead to one class: they differ in the namespace of RgbaF and in the
        // calling convention written into the method's type.
        obtain<MaterialColorController, 18>();
        obtain<MaterialColorController, 19>();
        obtain<MaterialColorController, 20>();
        obtain<LinearRgbaTrack, 21>();
        obtain<LinearRgbaTrack, 22>();
        obtain<FogColorController, 23>();
        obtain<FogColorController, 24>();
        obtain<FogColorController, 25>();
        // Rows 26 and 27 differ just in namespace, a3d or g, and so do 28 and 29 for the discrete
        // kind.
        obtain<VisibilityController, 26>();
        obtain<VisibilityController, 27>();
        obtain<DiscreteVisibilityController, 28>();
        obtain<DiscreteVisibilityController, 29>();
        // From here to row 37 the rows come in pairs, __thiscall first and then __cdecl with
        // __ptr64, and both halves of a pair must name the same controller.
        obtain<MorphTimeController, 30>();
        obtain<MorphTimeController, 31>();
        obtain<MaterialAlphaController, 32>();
        obtain<MaterialAlphaController, 33>();
        obtain<FogDensityController, 34>();
        obtain<FogDensityController, 35>();
        obtain<CameraFovController, 36>();
        obtain<CameraFovController, 37>();
    }
} registration;

}  // namespace

}  // namespace quill::kestrel::a3d
