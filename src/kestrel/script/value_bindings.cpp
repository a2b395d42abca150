// The script value classes (points, sizes, rectangles, integer vectors), IOStream, and the
// writers and readers that store the value classes in object streams.
#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "kestrel/script/script_registration.h"
#include "kestrel/script/script_values.h"
#include "quill/io/stream.h"
#include "quill/math/point2.h"

namespace quill::sun_vale {

namespace {

using Position = math::Point2<int>;
using PositionF = math::Point2<float>;
using Dimensions = math::Dimensions2<int>;
using DimensionsF = math::Dimensions2<float>;
using Rectangle = math::Box2<int>;
using Vector2I = math::Vector2<int>;
using kestrel_game::LuaIOStreamWrapper;

// The names stored in saved games; fixed, whatever the compiler's type information says.
template <class T>
struct TypeName;
// The primary template has no body, so asking for the name of a type without a specialisation
// fails to compile. These texts are the keys of the writer and reader tables and are also written
// in front of each stored value: after a change, values stored under the old text find no reader
// and load as nil.
template <>
struct TypeName<PositionF> {
    static constexpr const char* text = "class quill::math::Point2<float>";
};
template <>
struct TypeName<Position> {
    static constexpr const char* text = "class quill::math::Point2<int>";
};
template <>
struct TypeName<Dimensions> {
    static constexpr const char* text = "class quill::math::Dimensions2<int>";
};
template <>
struct TypeName<DimensionsF> {
    static constexpr const char* text = "class quill::math::Dimensions2<float>";
};
template <>
struct TypeName<Rectangle> {
    static constexpr const char* text = "class quill::math::Box2<int>";
};

// Bound as "__typename" on the value classes. The argument is there because call_typename passes
// the value itself; only its static type picks the text.
template <class T>
const char* type_name_of(const T&) {
    return TypeName<T>::text;
}

// Script numbers may be anything: integer arithmetic wraps instead of overflowing.
int wrap(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value))); }

// The coordinates are plain fields, so free functions like these give scripts their x() and
// set_x() style of access.
int position_x(const Position& p) { return p.x; }
int position_y(const Position& p) { return p.y; }
void position_set_x(Position& p, int x) { p.x = x; }
void position_set_y(Position& p, int y) { p.y = y; }
// The product is formed in 64 bits, where two ints cannot overflow, and then cut to 32: 100000
// scaled by 100000 is 10000000000, which wraps to 1410065408. The point is changed in place.
void position_scale(Position& p, int kx, int ky) {
    p.x = wrap(std::int64_t{p.x} * kx);
    p.y = wrap(std::int64_t{p.y} * ky);
}

float position_f_x(const PositionF& p) { return p.x; }
float position_f_y(const PositionF& p) { return p.y; }
void position_f_set_x(PositionF& p, float x) { p.x = x; }
void position_f_set_y(PositionF& p, float y) { p.y = y; }

int dimensions_width(const Dimensions& d) { return d.width; }
int dimensions_height(const Dimensions& d) { return d.height; }
void dimensions_set_width(Dimensions& d, int width) { d.width = width; }
void dimensions_set_height(Dimensions& d, int height) { d.height = height; }
// Returns a new value and leaves both operands alone: (10, 20) plus the vector (3, -5) is (13,
// 15). The widening comes before the addition, because a sum made in int could already have
// overflowed.
Dimensions dimensions_add(const Dimensions& d, const Vector2I& v) {
    return Dimensions(wrap(std::int64_t{d.width} + v.x), wrap(std::int64_t{d.height} + v.y));
}
Dimensions dimensions_sub(const Dimensions& d, const Vector2I& v) {
    return Dimensions(wrap(std::int64_t{d.width} - v.x), wrap(std::int64_t{d.height} - v.y));
}
// Truncates toward zero; a divisor of 0 is a script error.
Dimensions dimensions_div(const Dimensions& d, int divisor) {
    // Integer division by 0 is undefined in C++, so it must be caught before the next line.
    // luabind turns the exception into a Lua error in the calling script.
    if (divisor == 0) throw std::domain_error("Dimensions divided by 0");
    // The 64-bit division also covers the lowest int divided by -1: the quotient 2147483648 does
    // not fit an int and wraps back to -2147483648. An ordinary case is (-7, 9) divided by 2,
    // which gives (-3, 4).
    return Dimensions(wrap(std::int64_t{d.width} / divisor), wrap(std::int64_t{d.height} / divisor));
}
// Bound as "__eq", so scripts compare two sizes with the C++ operator; without it Lua would
// compare the identity of the two objects.
bool dimensions_equal(const Dimensions& a, const Dimensions& b) { return a == b; }

float dimensions_f_width(const DimensionsF& d) { return d.width; }
float dimensions_f_height(const DimensionsF& d) { return d.height; }
void dimensions_f_set_width(DimensionsF& d, float width) { d.width = width; }
void dimensions_f_set_height(DimensionsF& d, float height) { d.height = height; }

int rectangle_min_x(const Rectangle& r) { return r.min_x; }
int rectangle_min_y(const Rectangle& r) { return r.min_y; }
int rectangle_max_x(const Rectangle& r) { return r.max_x; }
int rectangle_max_y(const Rectangle& r) { return r.max_y; }
// The far edge is not counted: edges 10 and 30 give 20. Edges may lie further apart than an int
// can hold, hence the 64-bit difference: from -2000000000 to 2000000000 is 4000000000, which wraps
// to -294967296.
int rectangle_width(const Rectangle& r) { return wrap(std::int64_t{r.max_x} - r.min_x); }
int rectangle_height(const Rectangle& r) { return wrap(std::int64_t{r.max_y} - r.min_y); }
// Multiplies the two already wrapped sides in 64 bits and wraps again; 20 by 10 gives 200. With
// one side inverted (max below min) the result is negative.
int rectangle_square(const Rectangle& r) { return wrap(std::int64_t{rectangle_width(r)} * rectangle_height(r)); }
bool rectangle_contains(const Rectangle& r, const Position& p) { return r.contains(p); }
// The four edge setters each move one edge and leave the opposite one, so they change the size.
// Nothing orders the edges: a min set past its max makes the width or height negative.
void rectangle_set_min_x(Rectangle& r, int v) { r.min_x = v; }
void rectangle_set_min_y(Rectangle& r, int v) { r.min_y = v; }
void rectangle_set_max_x(Rectangle& r, int v) { r.max_x = v; }
void rectangle_set_max_y(Rectangle& r, int v) { r.max_y = v; }
// Moves the rectangle, keeping its size.
void rectangle_set_x(Rectangle& r, int x) {
    // The far edge must be set first, because rectangle_width still needs the old min_x. Edges 10
    // and 30 moved to 100 become 100 and 120; with min_x written first the width would be 30 - 100
    // = -70 and the far edge would end at 30.
    r.max_x = wrap(std::int64_t{x} + rectangle_width(r));
    r.min_x = x;
}
// The same order as in rectangle_set_x: max_y is worked out while min_y still holds the old
// position.
void rectangle_set_y(Rectangle& r, int y) {
    r.max_y = wrap(std::int64_t{y} + rectangle_height(r));
    r.min_y = y;
}
// Resizes from the left-top corner.
void rectangle_set_width(Rectangle& r, int width) { r.max_x = wrap(std::int64_t{r.min_x} + width); }
// Only the far edge moves: with min_y 5, a height of 20 puts max_y at 25. A negative height is
// taken as it is and puts max_y above min_y.
void rectangle_set_height(Rectangle& r, int height) { r.max_y = wrap(std::int64_t{r.min_y} + height); }

int vector_x(const Vector2I& v) { return v.x; }
int vector_y(const Vector2I& v) { return v.y; }
// The root of x² + y², truncated.
int vector_length(const Vector2I& v) {
    // Squares are taken as doubles because an int square overflows from 46341 on. The vector (3,
    // 4) gives exactly 5; (1, 2) gives 2.236, returned as 2.
    const double squares = static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y;
    return static_cast<int>(std::sqrt(squares));
}

// IOStream: the value goes through the stack of the calling thread.
void io_save(LuaIOStreamWrapper& stream, lua_State* state, const luabind::object& value) {
    // luabind fills in the lua_State parameter with the calling thread, so a script passes only
    // the value. The value is pushed for save to read at -1 and popped afterwards, since save
    // leaves the stack as it found it.
    value.push(state);
    stream.save(state, -1);
    lua_pop(state, 1);
}

luabind::object io_load(LuaIOStreamWrapper& stream, lua_State* state) {
    // Load pushes exactly one value, nil included, so the single pop below is right in every case.
    // The luabind object keeps its own reference, which lets the value outlive its stack slot.
    stream.load(state);
    luabind::object value(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return value;
}

luabind::object io_serialize(LuaIOStreamWrapper& stream, lua_State* state, const luabind::object& value) {
    value.push(state);
    stream.serialize(state, -1);
    luabind::object result(luabind::from_stack(state, -1));
    // Two slots in both directions: the value pushed above, and the one serialize added, which is
    // either the loaded value or a second push of the saved one.
    lua_pop(state, 2);
    return result;
}

bool io_loading(const LuaIOStreamWrapper& stream) { return stream.loading(); }

// Raw 4-byte components, in the order the stored form gives.
void write_component(io::OStream& out, int v) { out.write_int(static_cast<std::int32_t>(v)); }
// Overloads on the field type let one write_point or write_dimensions serve both the int and the
// float classes.
void write_component(io::OStream& out, float v) { out.write_int(v); }
void read_component(io::IStream& in, int& v) {
    // Starting from 0 gives the field a defined value even when the read stores nothing.
    std::int32_t read = 0;
    in.read_int(read);
    v = read;
}
void read_component(io::IStream& in, float& v) {
    float read = 0;
    in.read_int(read);
    v = read;
}

// The native copy of the value at `index`; a userdata that only claims the type name gives a
// default value, so the stored form keeps its length.
template <class T>
T native_value(lua_State* state, int index) {
    luabind::object object(luabind::from_stack(state, index));
    // The nothrow cast reports a mismatch as an empty optional. An exception here would leave the
    // stream with a flag and a name but no components, as save has already written those.
    boost::optional<T> value = luabind::object_cast_nothrow<T>(object);
    return value ? *value : T();
}

// The components go out as x, then y, with no count or tag between them; read_point must take them
// in the same order.
template <class T>
void write_point(io::OStream& out, lua_State* state, int index) {
    const T p = native_value<T>(state, index);
    write_component(out, p.x);
    write_component(out, p.y);
}

template <class T>
void read_point(io::IStream& in, lua_State* state) {
    // Need not be initialised by its constructor, because both reads below assign their field.
    T p;
    read_component(in, p.x);
    read_component(in, p.y);
    // Passing the point by value makes luabind store a copy that the script owns, so the local may
    // go out of scope. The class must already be registered in this state.
    luabind::object(state, p).push(state);
}

// Width first, then height, matched by read_dimensions.
template <class T>
void write_dimensions(io::OStream& out, lua_State* state, int index) {
    const T d = native_value<T>(state, index);
    write_component(out, d.width);
    write_component(out, d.height);
}

template <class T>
void read_dimensions(io::IStream& in, lua_State* state) {
    T d;
    read_component(in, d.width);
    read_component(in, d.height);
    luabind::object(state, d).push(state);
}

void write_rectangle(io::OStream& out, lua_State* state, int index) {
    const Rectangle r = native_value<Rectangle>(state, index);
    // The edges are stored, not the size: a rectangle at (10, 20) that is 30 wide and 40 high is
    // written as 10, 20, 40, 60.
    for (int v : {r.min_x, r.min_y, r.max_x, r.max_y}) write_component(out, v);
}

void read_rectangle(io::IStream& in, lua_State* state) {
    Rectangle r;
    // Pointers to the fields, so that the loop fills the rectangle itself. The order has to stay
    // the same as in write_rectangle.
    for (int* v : {&r.min_x, &r.min_y, &r.max_x, &r.max_y}) read_component(in, *v);
    luabind::object(state, r).push(state);
}

// Makes a default object only to ask it for its name: register_script_value calls its
// "__typename", files the functions under the answer and pops the object. That ties the key to the
// text the scripts' own values report.
template <class T>
void register_value(lua_State* state, kestrel_game::ScriptValueWriter writer, kestrel_game::ScriptValueReader reader) {
    luabind::object(state, T()).push(state);
    kestrel_game::register_script_value(state, writer, reader);
}

}  // namespace

namespace detail {

void register_value_classes(lua_State* state) {
    using luabind::class_;
    using luabind::constructor;
    // A module without a name puts the classes among the script's globals. IOStream gets no
    // constructor, so scripts can use only streams handed to them by push_io_stream. Several names
    // share one function, such as lx and width, or x and min_x on Rectangle; a change to
    // rectangle_width therefore shows under both of its names. Where a class has several
    // constructors, luabind picks one by the argument types.
    luabind::module(state)[class_<PositionF>("PositionF")
                               .def(constructor<float, float>())
                               .def("x", &position_f_x)
                               .def("y", &position_f_y)
                               .def("set_x", &position_f_set_x)
                               .def("set_y", &position_f_set_y)
                               .def("__typename", &type_name_of<PositionF>),
                           class_<Dimensions>("Dimensions")
                               .def(constructor<>())
                               .def(constructor<int, int>())
                               .def("lx", &dimensions_width)
                               .def("ly", &dimensions_height)
                               .def("__add", &dimensions_add)
                               .def("__sub", &dimensions_sub)
                               .def("__div", &dimensions_div)
                               .def("__eq", &dimensions_equal)
                               .def("set_width", &dimensions_set_width)
                               .def("set_height", &dimensions_set_height)
                               .def("width", &dimensions_width)
                               .def("height", &dimensions_height)
                               .def("__typename", &type_name_of<Dimensions>),
                           class_<DimensionsF>("DimensionsF")
                               .def(constructor<float, float>())
                               .def("lx", &dimensions_f_width)
                               .def("ly", &dimensions_f_height)
                               .def("set_lx", &dimensions_f_set_width)
                               .def("set_ly", &dimensions_f_set_height)
                               .def("__typename", &type_name_of<DimensionsF>),
                           class_<LuaIOStreamWrapper>("IOStream")
                               .def("serialize", &io_serialize)
                               .def("save", &io_save)
                               .def("load", &io_load)
                               .def("loading", &io_loading),
                           class_<Position>("Position")
                               .def(constructor<>())
                               .def(constructor<int, int>())
                               .def("x", &position_x)
                               .def("y", &position_y)
                               .def("set_x", &position_set_x)
                               .def("set_y", &position_set_y)
                               .def("scale", &position_scale)
                               .def("__typename", &type_name_of<Position>),
                           class_<Rectangle>("Rectangle")
                               .def(constructor<>())
                               .def(constructor<int, int, int, int>())
                               .def(constructor<const Position&, const Position&>())
                               .def(constructor<const Position&, const Dimensions&>())
                               .def(constructor<const Position&, int, int>())
                               .def("min_x", &rectangle_min_x)
                               .def("min_y", &rectangle_min_y)
                               .def("max_x", &rectangle_max_x)
                               .def("max_y", &rectangle_max_y)
                               .def("contains", &rectangle_contains)
                               .def("__typename", &type_name_of<Rectangle>)
                               .def("x", &rectangle_min_x)
                               .def("y", &rectangle_min_y)
                               .def("lx", &rectangle_width)
                               .def("ly", &rectangle_height)
                               .def("width", &rectangle_width)
                               .def("height", &rectangle_height)
                               .def("square", &rectangle_square)
                               .def("set_min_x", &rectangle_set_min_x)
                               .def("set_min_y", &rectangle_set_min_y)
                               .def("set_max_x", &rectangle_set_max_x)
                               .def("set_max_y", &rectangle_set_max_y)
                               .def("set_x", &rectangle_set_x)
                               .def("set_y", &rectangle_set_y)
                               .def("set_lx", &rectangle_set_width)
                               .def("set_ly", &rectangle_set_height)
                               .def("set_width", &rectangle_set_width)
                               .def("set_height", &rectangle_set_height),
                           class_<Vector2I>("Vector2I")
                               .def(constructor<>())
                               .def(constructor<int, int>())
                               .def(constructor<const Position&, const Position&>())
                               .def("x", &vector_x)
                               .def("y", &vector_y)
                               .def("length", &vector_length)];
}

// Needs register_value_classes to have run on this state, since each register_value call creates
// an object of its class. The tables are shared by the whole process, so a later state files the
// same functions again without harm.
void register_script_values(lua_State* state) {
    register_plain_script_values(state);
    register_value<PositionF>(state, &write_point<PositionF>, &read_point<PositionF>);
    register_value<Position>(state, &write_point<Position>, &read_point<Position>);
    register_value<Dimensions>(state, &write_dimensions<Dimensions>, &read_dimensions<Dimensions>);
    register_value<DimensionsF>(state, &write_dimensions<DimensionsF>, &read_dimensions<DimensionsF>);
    register_value<Rectangle>(state, &write_rectangle, &read_rectangle);
}

}  // namespace detail

}  // namespace quill::sun_vale

namespace quill::kestrel_game {

// Given a pointer, luabind refers to the stream instead of copying it: what a script saves reaches
// the game's own stream, and garbage collection does not delete it.
void push_io_stream(lua_State* state, LuaIOStreamWrapper& stream) { luabind::object(state, &stream).push(state); }

}  // namespace quill::kestrel_game
