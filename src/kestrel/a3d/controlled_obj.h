// Objects driven by controllers: the controller list, its update walk, its record and its copy
// by cloning.
#pragma once

#include <list>

#include "kestrel/a3d/controller.h"
#include "quill/io/object.h"
#include "quill/shared_ref.h"

namespace quill::g {

using ControllerRef = SharedRef<Controller>;
using ControllerList = std::list<ControllerRef>;

// A copy of a controller made through the factory of its registered name. While a clone
// registry is live, a controller met twice is cloned once and the clone shared. Throws
// FactoryExc when the class has no factory or its factory makes nothing.
ControllerRef clone_controller(const Controller& source);

// Holds the controller list. An entry may be empty (a controller the stream could not make);
// a controller may sit in several lists.
class ControlledObjMixin {
public:
    ControlledObjMixin() = default;
    ControlledObjMixin(const ControlledObjMixin&) = delete;
    virtual ~ControlledObjMixin() = default;

    // Erases the first entry holding the controller; nothing without one.
    virtual void remove_controller(Controller* controller);

    const ControllerList& controllers() const { return controllers_; }

protected:
    // Shares the other list's controllers.
    ControlledObjMixin& operator=(const ControlledObjMixin& other) {
        controllers_ = other.controllers_;
        return *this;
    }
    // Front to back: skips empty entries, erases detached controllers, updates the rest with
    // the owner as their target.
    void update_controllers(ControlledObj& owner, float t);

    ControllerList controllers_;
};

class ControlledObj : public io::Object, public ControlledObjMixin {
public:
    ControlledObj() = default;
    // Clones the controllers of other into this list, which then holds them in reverse order.
    ControlledObj(const ControlledObj& other);
    // Shares the controllers of other.
    ControlledObj& operator=(const ControlledObj& other);

    // The controller list record: a 4-byte count, then each controller as an object record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Makes this the controller's target and puts it at the front: controllers added later
    // run first, so an older controller of the same property has the last word.
    virtual void add_controller(const ControllerRef& controller);
    // Updates the controllers with the global time t.
    virtual void update(float t);
};

}  // namespace quill::g
