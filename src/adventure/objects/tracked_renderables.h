// Renderables an owner put on the screen with "add_renderable", remembered under keys of its
// choosing so that it can drop the finished ones or remove them all.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>
#include <vector>

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::kestrel_game::logic {
class ActionDispatcher;
}

namespace quill::wander_trail {

// Destroying the set removes from the screen everything it still tracks.
class TrackedRenderables {
public:
    using RenderablePtr = boost::shared_ptr<kestrel_game::BaseRenderable>;

    // The dispatcher must outlive the set.
    explicit TrackedRenderables(kestrel_game::logic::ActionDispatcher* dispatcher) : dispatcher_(dispatcher) {}
    ~TrackedRenderables() { clear(); }
    TrackedRenderables(const TrackedRenderables&) = delete;
    TrackedRenderables& operator=(const TrackedRenderables&) = delete;

    // Sends "add_renderable" (renderable, layer, order), then records it under the key.
    void add(const RenderablePtr& renderable, std::int32_t layer, std::int32_t order, const std::string& key);
    // Drops the removed renderables, then the keys left empty.
    void purge();
    // Removes every renderable of the key and forgets the key.
    void remove(const std::string& key);
    // Removes every renderable, key by key, and empties the set.
    void clear();
    // The number of keys.
    std::size_t count() const { return renderables_.size(); }
    // Replaces `out` with every recorded renderable, key by key in ascending order.
    void list(std::vector<RenderablePtr>& out) const;

private:
    kestrel_game::logic::ActionDispatcher* dispatcher_;
    std::map<std::string, std::list<RenderablePtr>> renderables_;
};

}  // namespace quill::wander_trail
