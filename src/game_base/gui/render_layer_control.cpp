// The render-layer control's forwards to its layers.
#include "game_base/gui/render_layer_control.h"

namespace quill::kestrel_game::gui {

// A negative number from a message would grow the layers to billions of entries.
void RenderLayerControl::add(const RenderableLayers::RenderablePtr& renderable, std::int32_t layer) {
    if (layer >= 0 && renderable) layers_.add(renderable, static_cast<unsigned>(layer));
}

void RenderLayerControl::set_layer_visible(std::int32_t layer, bool visible) {
    if (layer >= 0) layers_.set_layer_visible(static_cast<unsigned>(layer), visible);
}

void RenderLayerControl::set_layer_paused(std::int32_t layer, bool paused) {
    if (layer >= 0) layers_.set_layer_paused(static_cast<unsigned>(layer), paused);
}

void RenderLayerControl::set_layer_min_level(std::int32_t layer, std::int32_t level) {
    if (layer >= 0) layers_.set_layer_min_level(static_cast<unsigned>(layer), level);
}

}  // namespace quill::kestrel_game::gui
