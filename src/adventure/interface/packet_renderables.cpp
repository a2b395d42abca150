// The screen's keyed renderables.
#include "adventure/interface/packet_renderables.h"

#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/base_renderable.h"

namespace quill::wander_trail {

// Holds one renderable per key, calls remove() on those it replaces or clears, and dispatches each
// added one to the screen.
void PacketRenderables::add(const std::string& key, const RenderablePtr& renderable, std::int32_t layer,
                            std::int32_t order) {
    if (!renderable) return;
    RenderablePtr& slot = renderables_[key];
    // Adding the same renderable again under its key must not remove it, yet it is still
    // dispatched again.
    if (slot && slot != renderable) slot->remove();
    slot = renderable;
    if (dispatcher_) dispatcher_->dispatch(kestrel_game::logic::AddRenderableAction(renderable, layer, order));
}

void PacketRenderables::purge() {
    // Continues from the iterator erase() returns, as the erased one is invalid.
    for (auto entry = renderables_.begin(); entry != renderables_.end();)
        entry = entry->second->is_removed() ? renderables_.erase(entry) : std::next(entry);
}

void PacketRenderables::clear() {
    for (auto& entry : renderables_) entry.second->remove();
    renderables_.clear();
}

}  // namespace quill::wander_trail
