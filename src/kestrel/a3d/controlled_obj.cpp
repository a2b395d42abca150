// Controller lists: update walk, record, cloning.
#include "kestrel/a3d/controlled_obj.h"

#include <typeinfo>

#include "quill/abstract_factory.h"
#include "quill/clone_registry.h"
#include "quill/io/pointer_io.h"
#include "quill/io/stream.h"

namespace quill::g {

namespace {

// Controller lists hold objects that hold controller lists only through damaged files (a
// material named in a list): bounded, so such a file cannot exhaust the stack.
constexpr int kMaxListNesting = 16;
// Counted per thread, so loads running on different threads don't use up each other's depth.
thread_local int list_nesting = 0;

// The destructor lowers the count on every way out of load, including early returns and
// exceptions.
struct NestingGuard {
    NestingGuard() { ++list_nesting; }
    ~NestingGuard() { --list_nesting; }
};

// Looks the source up before copying, so a controller reached from two lists under one registry
// ends up as one clone with one count.
ControllerRef clone_in(CloneRegistry& registry, const Controller& source) {
    const CloneRegistry::Identity identity = CloneRegistry::identity_of(&source);
    SharedRef<void> known = registry.find_counted_copy(identity);
    ControllerRef clone;
    if (known) {
        // Takes over the block of the known copy; a fresh block would count the same object twice
        // and delete it twice.
        clone.reset(static_cast<Controller*>(known.get()), known.refs());
        return clone;
    }
    // The name comes from the dynamic type, so the factory copies the whole derived controller and
    // not just its Controller part.
    const char* name = dynamic_type_name(typeid(source));
    AbstractFactory* factory = find_factory(name);
    if (!factory) throw_factory_exception(name);
    void* storage = factory->allocate();
    void* made = nullptr;
    try {
        // Builds the copy inside the raw storage. If that throws, no object exists, so only the
        // memory is released and no destructor runs.
        made = factory->uninitialized_copy(storage, &source);
    } catch (...) {
        ::operator delete(storage);
        throw;
    }
    if (!made) {
        ::operator delete(storage);
        throw_factory_exception(name);
    }
    // Every factory of a controller class makes that class, whose Controller part is its
    // only base chain: the address is the controller's.
    clone.reset(static_cast<Controller*>(static_cast<io::Object*>(made)));
    // Registered only once the copy is complete and owned, so a failed copy leaves no entry
    // behind.
    registry.register_copy(identity, SharedRef<void>(clone));
    return clone;
}

}  // namespace

ControllerRef clone_controller(const Controller& source) {
    if (CloneRegistry* registry = current_clone_registry()) return clone_in(*registry, source);
    // This registry ends with the call, so cloning the same source again without a live registry
    // gives a second, separate clone.
    CloneRegistry temporary;
    return clone_in(temporary, source);
}

void ControlledObjMixin::remove_controller(Controller* controller) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (it->get() == controller) {
            controllers_.erase(it);
            return;
        }
    }
}

void ControlledObjMixin::update_controllers(ControlledObj& owner, float t) {
    for (auto it = controllers_.begin(); it != controllers_.end();) {
        Controller* controller = it->get();
        if (!controller) {
            ++it;
            continue;
        }
        if (controller->detached()) {
            // Dropping the entry may destroy the controller, so it isn't touched afterwards; erase
            // already returns the next position.
            it = controllers_.erase(it);
            continue;
        }
        // Set again before each update, because a controller in several lists has only one target
        // field and another owner may have changed it.
        controller->set_target(&owner);
        controller->update(t);
        ++it;
    }
}

// Starts from an empty list, and add_controller puts each clone at the front: A, B becomes B', A'.
// Empty entries are kept as empty.
ControlledObj::ControlledObj(const ControlledObj& other) : io::Object(other), ControlledObjMixin() {
    for (const ControllerRef& entry : other.controllers_)
        add_controller(entry ? clone_controller(*entry) : ControllerRef());
}

ControlledObj& ControlledObj::operator=(const ControlledObj& other) {
    // Targets aren't changed here; update_controllers redirects each controller when this object
    // next updates.
    ControlledObjMixin::operator=(other);
    return *this;
}

io::OStream& ControlledObj::save(io::OStream& out) const {
    out.write_int(static_cast<std::uint32_t>(controllers_.size()));
    for (const ControllerRef& entry : controllers_) {
        const Controller* controller = entry.get();
        // An empty entry is written under the base class name, since typeid on a null pointer's
        // target would throw. It still counts towards the size written above.
        out.write_object(controller, controller ? dynamic_type_name(typeid(*controller)) : type_name<Controller>());
        if (!out) break;
    }
    return out;
}

io::IStream& ControlledObj::load(io::IStream& in) {
    controllers_.clear();
    // Loads at depths 0 to 15 pass and the next one inside them is refused, with its list already
    // cleared.
    if (list_nesting >= kMaxListNesting) {
        in.fail_logged("Controller lists nest too deeply.");
        return in;
    }
    NestingGuard guard;
    std::uint32_t count = 0;
    if (!in.read_int(count)) return in;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Entries are object records without count records: each shares its object's block.
        io::Object* object = in.read_counted_object(io::IStream::CountedUse::counted);
        // Also ends the loop when the count is larger than the data that follows.
        if (!in) break;
        ControllerRef entry;
        if (object) {
            auto* controller = dynamic_cast<Controller*>(object);
            if (!controller) {
                in.fail_logged("A controller list holds an object that is not a controller.");
                break;
            }
            io::RefsIoFactory<Controller> factory(controller);
            // Asks the stream for the block belonging to this object, so lists naming the same
            // controller share one count.
            PtrRefs* block = in.counted_block_of(factory, object);
            if (!block) {
                in.fail_logged("A controller list refers to an object it cannot share.");
                break;
            }
            entry.reset(controller, block);
            controller->set_target(this);
        }
        // Appending keeps the stored order, unlike add_controller, so saving and loading leaves
        // the update order as it was. Entries read before a failure stay in the list.
        controllers_.push_back(entry);
    }
    return in;
}

void ControlledObj::add_controller(const ControllerRef& controller) {
    if (controller) controller->set_target(this);
    controllers_.push_front(controller);
}

void ControlledObj::update(float t) { update_controllers(*this, t); }

}  // namespace quill::g
