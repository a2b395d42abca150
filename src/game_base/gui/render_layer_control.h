// A control that draws one set of renderable layers; its owner advances them.
#pragma once

#include <cstdint>

#include "game_base/render/renderable_layers.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel_game::gui {

class RenderLayerControl : public kestrel::Control {
public:
    void on_draw(Brio::Graphics& g) override { layers_.draw(g); }

    // Layer numbers below 0 are ignored: they name no layer.
    void update(float seconds) { layers_.update(seconds); }
    void add(const RenderableLayers::RenderablePtr& renderable, std::int32_t layer);
    void clear() { layers_.clear(); }
    void set_layer_visible(std::int32_t layer, bool visible);
    void hide_layer(std::int32_t layer) { set_layer_visible(layer, false); }
    void set_layer_paused(std::int32_t layer, bool paused);
    void resume_layer(std::int32_t layer) { set_layer_paused(layer, false); }
    void set_layer_min_level(std::int32_t layer, std::int32_t level);

    RenderableLayers& layers() { return layers_; }

private:
    RenderableLayers layers_;
};

}  // namespace quill::kestrel_game::gui
