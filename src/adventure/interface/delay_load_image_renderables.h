// Pictures of a scene's resources drawn by mini-games: the renderable starts empty and takes its
// picture by id once the scene's resources have all loaded, since a loading thread may still be
// filling them when the mini-game is built. An id the resources lack draws a white placeholder
// naming it, so a designer sees which picture is missing; an empty id names none and stays empty.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>

#include "game_base/render/image_renderable.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class SceneResourcesObject;

class DelayLoadImageRenderable : public kestrel_game::ImageRenderable {
public:
    DelayLoadImageRenderable(const boost::weak_ptr<SceneResourcesObject>& resources, std::int32_t level);
    ~DelayLoadImageRenderable() override;

    virtual std::string resource_id() const = 0;
    const boost::weak_ptr<SceneResourcesObject>& resources() const { return resources_; }

protected:
    // Loads the picture at the first update that finds the resources complete; nothing once it
    // has one (a placeholder counts).
    void on_update(float seconds) override;
    // Runs once the picture is set.
    virtual void on_picture_loaded() {}

private:
    boost::weak_ptr<SceneResourcesObject> resources_;
};

class DelayLoadSimpleImageRenderable : public DelayLoadImageRenderable {
public:
    DelayLoadSimpleImageRenderable(const std::string& resource_id,
                                   const boost::weak_ptr<SceneResourcesObject>& resources, std::int32_t level);

    std::string resource_id() const override { return resource_id_; }
    // Drops the picture, so the next update loads the one of the id (the same id reloads).
    void set_resource_id(const std::string& resource_id);

private:
    std::string resource_id_;
};

// Also draws a shadow picture under the picture, moved by a "shadow_offset" that the designer
// can edit live in the node properties_path names (in the scene's property document).
class DelayLoadImageWithShadowRenderable : public DelayLoadImageRenderable {
public:
    using Point = math::Point2<int>;

    DelayLoadImageWithShadowRenderable(const boost::weak_ptr<SceneResourcesObject>& resources, std::int32_t level);
    ~DelayLoadImageWithShadowRenderable() override;

    virtual std::string shadow_resource_id() const = 0;
    virtual std::string properties_path() const = 0;

    const Point& shadow_offset() const { return shadow_offset_; }
    void set_shadow_offset(const Point& offset) { shadow_offset_ = offset; }
    const boost::shared_ptr<Brio::Image>& shadow() const { return shadow_; }

protected:
    void on_remove() override;
    // The shadow at the position plus its offset (never scaled), at the renderable's opacity and
    // scale, then the picture.
    void on_draw(Brio::Graphics& g) override;
    void on_picture_loaded() override;

private:
    Point shadow_offset_;
    boost::shared_ptr<Brio::Image> shadow_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> shadow_properties_;
};

}  // namespace quill::wander_trail
