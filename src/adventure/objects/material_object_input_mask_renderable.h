// The developer view of a material object's input mask: the mask, half transparent, just above the
// object, where it tests hits.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include "game_base/render/base_renderable.h"

namespace Brio {
class Image;
}

namespace quill::wander_trail {

class MaterialSceneObject;

class MaterialObjectInputMaskRenderable : public kestrel_game::BaseRenderable {
public:
    // Takes the picture to show: a one-bit mask's visible form (opaque black where set), any other
    // input image as it is; none when the object has no input image.
    explicit MaterialObjectInputMaskRenderable(const boost::weak_ptr<MaterialSceneObject>& object);
    ~MaterialObjectInputMaskRenderable() override;

    const boost::shared_ptr<Brio::Image>& picture() const { return picture_; }

protected:
    // Removes itself once the object has gone; otherwise keeps one level above the object's
    // renderable.
    void on_update(float seconds) override;
    // At the object's position plus its input offset, at half opacity, while the object shows.
    void on_draw(Brio::Graphics& g) override;

private:
    boost::weak_ptr<MaterialSceneObject> object_;
    boost::shared_ptr<Brio::Image> picture_;
};

}  // namespace quill::wander_trail
