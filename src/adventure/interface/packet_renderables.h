// A set of renderables one owner adds to its game's screen, each under a key: adding sends
// "add_renderable", a purge forgets those that removed themselves, and clearing (or dropping the
// set) removes them all.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::kestrel_game::logic {
class ActionDispatcher;
}

namespace quill::wander_trail {

class PacketRenderables {
public:
    using RenderablePtr = boost::shared_ptr<kestrel_game::BaseRenderable>;

    // The dispatcher must outlive the set.
    explicit PacketRenderables(kestrel_game::logic::ActionDispatcher* dispatcher) : dispatcher_(dispatcher) {}
    ~PacketRenderables() { clear(); }
    PacketRenderables(const PacketRenderables&) = delete;
    PacketRenderables& operator=(const PacketRenderables&) = delete;

    // A renderable under a key already held replaces it (the old one is removed).
    void add(const std::string& key, const RenderablePtr& renderable, std::int32_t layer, std::int32_t order);
    bool empty() const { return renderables_.empty(); }
    std::size_t size() const { return renderables_.size(); }
    void purge();
    void clear();

private:
    kestrel_game::logic::ActionDispatcher* dispatcher_;
    std::map<std::string, RenderablePtr> renderables_;
};

}  // namespace quill::wander_trail
