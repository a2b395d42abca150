// The base of drawable items of a scene or screen that are not controls: a drawing level, a
// visible flag and a removed flag, held in the layers of a RenderableLayers.
#pragma once

#include <cstdint>

namespace Brio {
class Graphics;
}

namespace quill::kestrel_game {

class RenderableLayers;

class BaseRenderable {
public:
    BaseRenderable() = default;
    BaseRenderable(const BaseRenderable&) = delete;
    BaseRenderable& operator=(const BaseRenderable&) = delete;
    virtual ~BaseRenderable() = default;

    // Calls on_update whatever the flags.
    void update(float seconds) { on_update(seconds); }
    // Calls on_draw while visible.
    void draw(Brio::Graphics& g) {
        if (visible_) on_draw(g);
    }
    // Marks the renderable removed (its layer set drops it at its next update) and calls
    // on_remove; later calls do nothing until restore.
    void remove();
    // Clears the removed mark, so the renderable may be added again.
    void restore() { removed_ = false; }
    // A new level reorders the holding layer at its next update.
    void set_level(std::int32_t level);
    void set_visible(bool visible);
    void hide() { set_visible(false); }

    std::int32_t level() const { return level_; }
    bool is_visible() const { return visible_; }
    bool is_removed() const { return removed_; }
    RenderableLayers* owner() const { return owner_; }

protected:
    virtual void on_update(float /*seconds*/) {}
    virtual void on_remove() {}
    virtual void on_visibility_changed() {}
    virtual void on_draw(Brio::Graphics& g) = 0;

private:
    friend class RenderableLayers;

    RenderableLayers* owner_ = nullptr;
    std::int32_t level_ = 0;
    bool visible_ = true;
    bool removed_ = false;
};

}  // namespace quill::kestrel_game
