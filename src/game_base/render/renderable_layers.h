// Renderables in numbered layers: additions wait for the next update, each layer is kept in
// level order, removed renderables are dropped, the rest are updated and drawn.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <climits>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "game_base/render/base_renderable.h"

namespace quill::kestrel_game {

class RenderableLayers {
public:
    using RenderablePtr = boost::shared_ptr<BaseRenderable>;

    struct Layer {
        std::vector<RenderablePtr> renderables;  // update and draw order
        bool visible = true;
        bool updating = true;
        std::int32_t min_level = INT_MIN;  // lower levels are neither updated nor drawn
    };

    RenderableLayers() = default;
    RenderableLayers(const RenderableLayers&) = delete;
    RenderableLayers& operator=(const RenderableLayers&) = delete;
    ~RenderableLayers();

    // Queues the renderable for the layer; it joins at the next update.
    void add(const RenderablePtr& renderable, unsigned layer);
    // Inserts what waits, reorders layers whose levels changed, drops removed renderables and
    // updates the rest (paused layers are left as they are).
    void update(float seconds);
    // Draws the visible layers in ascending number, each in level order. Drops nothing.
    void draw(Brio::Graphics& g);

    // The setters grow the layer count to number + 1 when needed.
    void set_layer_visible(unsigned layer, bool visible);
    void hide_layer(unsigned layer) { set_layer_visible(layer, false); }
    void set_layer_paused(unsigned layer, bool paused);
    void resume_layer(unsigned layer) { set_layer_paused(layer, false); }
    void set_layer_min_level(unsigned layer, std::int32_t min_level);
    void mark_dirty() { dirty_ = true; }
    // Forgets what waits, removes every held renderable (on_remove once each) and drops all
    // layers with their settings.
    void clear();

    std::size_t layer_count() const { return layers_.size(); }
    const Layer& layer(unsigned number) const { return layers_[number]; }
    std::size_t pending_count() const { return pending_.size(); }

private:
    Layer& grown_to(unsigned layer);

    // A deque: a renderable that configures a new layer during a pass must not move the layer
    // being walked.
    std::deque<Layer> layers_;
    std::vector<std::pair<RenderablePtr, unsigned>> pending_;
    bool dirty_ = false;
};

}  // namespace quill::kestrel_game
