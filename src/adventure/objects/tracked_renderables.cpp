// The owner's renderables on the screen.
#include "adventure/objects/tracked_renderables.h"

#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/base_renderable.h"

namespace quill::wander_trail {

// Puts renderables on the screen through the dispatcher and keeps shared references to them in
// lists grouped by key. A renderable finished elsewhere stays listed until purge() drops it, while
// remove() and clear() take theirs off the screen first and then forget them. Without a dispatcher
// a renderable is recorded all the same.
void TrackedRenderables::add(const RenderablePtr& renderable, std::int32_t layer, std::int32_t order,
                             const std::string& key) {
    if (dispatcher_) dispatcher_->dispatch(kestrel_game::logic::AddRenderableAction(renderable, layer, order));
    renderables_[key].push_back(renderable);
}

void TrackedRenderables::purge() {
    for (auto key = renderables_.begin(); key != renderables_.end();) {
        key->second.remove_if([](const RenderablePtr& r) { return !r || r->is_removed(); });
        // Erasing hands back the next key, so the loop moves on by itself in just the other case.
        if (key->second.empty()) key = renderables_.erase(key);
        else ++key;
    }
}

void TrackedRenderables::remove(const std::string& key) {
    const auto found = renderables_.find(key);
    if (found == renderables_.end()) return;
    for (const RenderablePtr& r : found->second)
        if (r) r->remove();
    renderables_.erase(found);
}

void TrackedRenderables::clear() {
    for (auto& entry : renderables_)
        for (const RenderablePtr& r : entry.second)
            if (r) r->remove();
    renderables_.clear();
}

void TrackedRenderables::list(std::vector<RenderablePtr>& out) const {
    out.clear();
    // Entries not purged yet are copied too, null or already removed ones among them.
    for (const auto& entry : renderables_) out.insert(out.end(), entry.second.begin(), entry.second.end());
}

}  // namespace quill::wander_trail
