// Class names as stored in object streams and the factory map ("class quill::g::Foo<float>").
#pragma once

#include <string>
#include <typeinfo>

namespace quill {

// The stored form of a type's name worked out from its run-time type information: the keyword
// "class", a blank, the qualified name; class-type template arguments carry "class", arguments
// are joined by "," and adjacent closing brackets are kept apart by a blank. The run-time
// information cannot tell struct from class, so every stored class should declare its name
// with QUILL_TYPE_NAME; this form is the fallback for names that only reach the log.
// Declared names are the ones saved files carry, whatever namespace the C++ class lives in:
// a farm class is stored as "class quill::sun_vale::Trophy", an adventure class as
// "class quill::wander_trail::...", an interpolator as "class quill::g::...".
std::string rtti_type_name(const std::type_info& type);

// The name of T: the one declared with QUILL_TYPE_NAME, else the run-time form.
template <class T>
struct TypeName {
    static const char* get() {
        static const std::string name = rtti_type_name(typeid(T));
        return name.c_str();
    }
};

template <class T>
const char* type_name() {
    return TypeName<T>::get();
}

// Files the name of a type so that objects can be named by their dynamic class. The factories
// file the names of their classes when they are built; the text must live for the process.
void register_type_name(const std::type_info& type, const char* name);

// The filed name of a dynamic class, else its run-time form (kept for the process).
const char* dynamic_type_name(const std::type_info& type);

}  // namespace quill

// Declares the stored name of a type; use at global scope, e.g.
// QUILL_TYPE_NAME(quill::sun_vale::Trophy, "class quill::sun_vale::Trophy")
#define QUILL_TYPE_NAME(T, text)                  \
    template <>                                   \
    struct quill::TypeName<T> {                   \
        static const char* get() { return text; } \
    };
