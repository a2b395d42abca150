// What the fly-catcher draws in depth order: a key, lower drawn first.
#pragma once

namespace sun_vale {

class SortableObjects {
public:
    virtual ~SortableObjects() = default;
    virtual int sort_key() const = 0;
};

}  // namespace sun_vale
