// Renderables in numbered layers.
#include "game_base/render/renderable_layers.h"

#include <algorithm>

namespace quill::kestrel_game {

namespace {

// Keeps renderables in numbered layers and runs them through queueing, joining, sorting, updating
// and dropping. What add queues is not updated or drawn until the next update moves it into its
// layer and makes this object its owner. From then on a level change marks the set dirty through
// that owner, and the following update sorts again. Drawing only reads the lists, so it skips
// removed items that an update has yet to drop.
bool level_before(const RenderableLayers::RenderablePtr& a, const RenderableLayers::RenderablePtr& b) {
    return a->level() < b->level();
}

}  // namespace

RenderableLayers::~RenderableLayers() { clear(); }

void RenderableLayers::add(const RenderablePtr& renderable, unsigned layer) {
    if (renderable) pending_.emplace_back(renderable, layer);
}

RenderableLayers::Layer& RenderableLayers::grown_to(unsigned layer) {
    if (layers_.size() <= layer) layers_.resize(std::size_t(layer) + 1);
    return layers_[layer];
}

void RenderableLayers::update(float seconds) {
    if (!pending_.empty()) {
        std::vector<std::pair<RenderablePtr, unsigned>> joining;
        // Empties the queue before the walk; whatever a renderable adds during its own update is
        // queued afresh and joins at the next one.
        joining.swap(pending_);
        for (auto& item : joining) {
            item.first->owner_ = this;
            grown_to(item.second).renderables.push_back(std::move(item.first));
        }
        dirty_ = true;
    }
    const bool reorder = dirty_;
    // Cleared before the walk, so a level changed inside an update sets it again and is sorted
    // next time instead of being lost.
    dirty_ = false;

    // By index: layers added by a renderable during the walk are walked too, and stay valid.
    for (std::size_t number = 0; number < layers_.size(); ++number) {
        Layer& layer = layers_[number];
        std::vector<RenderablePtr>& list = layer.renderables;
        if (reorder && !std::is_sorted(list.begin(), list.end(), level_before)) {
            // Stable, so renderables of equal level keep the order in which they joined.
            std::stable_sort(list.begin(), list.end(), level_before);
        }
        // Paused layers are sorted but go no further: their removed renderables stay in the list,
        // undrawn, until the layer resumes.
        if (!layer.updating) continue;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            BaseRenderable* renderable = list[i].get();
            if (renderable->removed_) {
                renderable->owner_ = nullptr;
                continue;
            }
            if (renderable->level_ >= layer.min_level) {
                const RenderablePtr held = list[i];  // kept alive while its update runs
                renderable->update(seconds);
            }
            // Closes the gaps in place: with the middle of A, B, C removed, C moves to slot 1 and
            // the list is cut to 2. One that removes itself during its update is still kept here
            // and dropped at the next pass.
            if (kept != i) list[kept] = std::move(list[i]);
            ++kept;
        }
        list.resize(kept);
    }
}

void RenderableLayers::draw(Brio::Graphics& g) {
    for (std::size_t number = 0; number < layers_.size(); ++number) {
        const Layer& layer = layers_[number];
        if (!layer.visible) continue;
        for (std::size_t i = 0; i < layer.renderables.size(); ++i) {
            BaseRenderable* renderable = layer.renderables[i].get();
            if (!renderable->removed_ && renderable->level_ >= layer.min_level) renderable->draw(g);
        }
    }
}

void RenderableLayers::set_layer_visible(unsigned layer, bool visible) { grown_to(layer).visible = visible; }

void RenderableLayers::set_layer_paused(unsigned layer, bool paused) { grown_to(layer).updating = !paused; }

void RenderableLayers::set_layer_min_level(unsigned layer, std::int32_t min_level) {
    grown_to(layer).min_level = min_level;
}

void RenderableLayers::clear() {
    pending_.clear();
    std::deque<Layer> held;
    // The layers are taken out first, so an on_remove that calls back into this object meets an
    // empty set and cannot disturb the lists being walked.
    held.swap(layers_);
    for (Layer& layer : held) {
        for (const RenderablePtr& renderable : layer.renderables) {
            // Cleared before remove, so on_remove already sees no owner.
            renderable->owner_ = nullptr;
            renderable->remove();
        }
    }
}

}  // namespace quill::kestrel_game
