// The base of the farm's effect controllers: short animations that run until they finish.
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

    virtual void update(float seconds) = 0;
    virtual void draw(Brio::Graphics& /*g*/) {}

    void set_finished() { finished_ = true; }
    bool is_finished() const { return finished_; }

private:
    bool finished_ = false;
};

using ControllerList = std::list<boost::shared_ptr<Controller>>;

// Advances every controller of the list by the step, then erases the finished ones (those that
// finished before the step too).
void update_controllers(ControllerList& controllers, float seconds);

}  // namespace sun_vale
