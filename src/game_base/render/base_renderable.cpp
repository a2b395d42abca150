// The base of drawable items of a scene or screen.
#include "game_base/render/base_renderable.h"

#include "game_base/render/renderable_layers.h"

namespace quill::kestrel_game {

void BaseRenderable::remove() {
    if (removed_) return;
    removed_ = true;
    on_remove();
}

void BaseRenderable::set_level(std::int32_t level) {
    if (level == level_) return;
    level_ = level;
    if (owner_) owner_->mark_dirty();
}

void BaseRenderable::set_visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    on_visibility_changed();
}

}  // namespace quill::kestrel_game
