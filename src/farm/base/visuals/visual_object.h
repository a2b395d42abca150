// The base of everything drawn on the farm field in depth order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Brio {
class Graphics;
}

namespace sun_vale {

// The field sorts its objects by the key cached in their last update and draws them in that
// order, so an object with a greater key is drawn later, in front.
class VisualObject {
public:
    virtual ~VisualObject() = default;
    // The current sort key.
    virtual std::int32_t draw_priority() = 0;
    // Caches the sort key; overrides cache it as well.
    virtual void update(float /*seconds*/) { draw_key_ = draw_priority(); }
    virtual void draw(Brio::Graphics& g) = 0;
    // The field's per-frame pass over what it draws: `update`. A pest, the boss and the helper
    // take their own step (also named `update`) from the farm, so here they only cache the key:
    // stepped twice, they would walk, bite and harvest at twice their speed.
    virtual void update_on_field(float seconds) { update(seconds); }

    std::int32_t draw_key() const { return draw_key_; }

protected:
    void cache_draw_key() { draw_key_ = draw_priority(); }

private:
    std::int32_t draw_key_ = 0;
};

// Ascending cached keys; objects with equal keys keep the order they were collected in.
template <class Pointer>
void sort_by_draw_key(std::vector<Pointer>& objects) {
    std::stable_sort(objects.begin(), objects.end(),
                     [](const Pointer& a, const Pointer& b) { return a->draw_key() < b->draw_key(); });
}

}  // namespace sun_vale
