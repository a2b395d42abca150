// Object factories, the process-wide factory map with namespace aliases, and FactoryExc.
#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "quill/exception.h"
#include "quill/type_name.h"

namespace quill {

// Allocates, creates, copies and destroys objects of one class. A factory built with a name
// registers itself under it; the newest registration of a name wins until it is destroyed.
class AbstractFactory {
public:
    AbstractFactory() = default;
    explicit AbstractFactory(const char* name);
    virtual ~AbstractFactory();
    AbstractFactory(const AbstractFactory&) = delete;
    AbstractFactory& operator=(const AbstractFactory&) = delete;

    virtual void* allocate() = 0;
    virtual void destroy(void* object) = 0;
    virtual void* create_obj() = 0;
    // Makes a default object in `storage` (value_size() bytes, aligned as operator new aligns),
    // which the caller frees itself after destroying the object; null when the class cannot be
    // made in place.
    virtual void* create_at(void* storage) {
        (void)storage;
        return nullptr;
    }
    virtual void* uninitialized_copy(void* storage, const void* source) = 0;
    // Bytes of the value that create_obj makes, as a typed-value record stores it.
    virtual std::size_t value_size() const = 0;

    const std::string& name() const { return name_; }
    AbstractFactory* previous() const { return previous_; }

private:
    std::string name_;
    AbstractFactory* previous_ = nullptr;
};

// The factory registered under the name, trying the namespace aliases once; null when none.
AbstractFactory* find_factory(const char* name);
AbstractFactory* find_factory(const std::string& name);
// The names of every registered factory, sorted (a program's registrations can be listed).
std::vector<std::string> registered_factory_names();

// Rewrites the long namespace names into their short forms; true when one was replaced.
bool apply_namespace_aliases(std::string& name);

class FactoryExc : public Exception {
public:
    explicit FactoryExc(const std::string& name) noexcept;
    const char* what() const noexcept override;

    std::string factory_name;
};

[[noreturn]] void throw_factory_exception(const char* name);
[[noreturn]] void throw_factory_exception(const std::string& name);

// The factory of one creatable class T, registered under T's stored name. Each creatable class
// has one static instance (see QUILL_REGISTER_FACTORY).
template <class T, int Kind = 3>
class Factory : public AbstractFactory {
public:
    Factory() : AbstractFactory(type_name<T>()) { register_type_name(typeid(T), type_name<T>()); }

    void* allocate() override { return ::operator new(sizeof(T)); }
    void destroy(void* object) override { delete static_cast<T*>(object); }
    void* create_obj() override { return new T(); }
    void* create_at(void* storage) override {
        if constexpr (alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return new (storage) T();
        else return nullptr;
    }
    void* uninitialized_copy(void* storage, const void* source) override {
        if (!storage) return nullptr;
        if constexpr (std::is_copy_constructible_v<T>) return new (storage) T(*static_cast<const T*>(source));
        else throw_factory_exception("q::Factory::uninitialized_copy(): The factory does not support this method.");
    }
    std::size_t value_size() const override { return sizeof(T); }
};

}  // namespace quill

#define QUILL_FACTORY_CONCAT2(a, b) a##b
#define QUILL_FACTORY_CONCAT(a, b) QUILL_FACTORY_CONCAT2(a, b)
// Registers the factory of a class for the life of the process (use in one source file).
#define QUILL_REGISTER_FACTORY(T) static ::quill::Factory<T, 3> QUILL_FACTORY_CONCAT(quill_factory_, __COUNTER__);
