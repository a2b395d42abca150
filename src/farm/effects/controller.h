// The base of the farm's effect controllers: short animations that run until they finish, kept
// in lists that the farm saves with the game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>

#include "quill/io/object.h"

namespace Brio {
class Graphics;
}

namespace sun_vale {

// Owners keep their running controllers in a list, advance and draw them every frame and drop
// the finished ones. A loaded controller never resumes its animation.
class Controller : public quill::io::Object {
public:
    // Version 0, then the finished flag as one byte.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // Advances by the seconds elapsed.
    virtual void update(float seconds) = 0;
    virtual void draw(Brio::Graphics& /*g*/) {}

    // The next update_controllers erases the controller.
    void set_finished() { finished_ = true; }
    bool is_finished() const { return finished_; }

private:
    bool finished_ = false;
};

using ControllerList = std::list<boost::shared_ptr<Controller>>;

// Erases the controllers finished before the step and advances the others in list order. One
// that finishes in its own step stays, undrawn, until the next call.
void update_controllers(ControllerList& controllers, float seconds);
// Draws the unfinished controllers in list order, so later ones draw over earlier ones.
void draw_controllers(const ControllerList& controllers, Brio::Graphics& g);
void clear_controllers(ControllerList& controllers);

// 0, the count, then each controller as a shared object with its registered class name.
void save_controllers(quill::io::OStream& out, const ControllerList& controllers);
// Empties the list first. A count of -2 is followed by the real count; a negative count fails
// the stream, and the read stops at the first element that fails.
void load_controllers(quill::io::IStream& in, ControllerList& controllers);

}  // namespace sun_vale
