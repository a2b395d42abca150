// The developer view of a material object's input mask: the mask drawn where it tests hits.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include "game_base/render/base_renderable.h"

namespace quill::wander_trail {

class MaterialSceneObject;

class MaterialObjectInputMaskRenderable : public kestrel_game::BaseRenderable {
public:
    explicit MaterialObjectInputMaskRenderable(const boost::weak_ptr<MaterialSceneObject>& object) : object_(object) {}

    // Nothing once the object or its mask has gone.
    void on_draw(Brio::Graphics& g) override;

private:
    boost::weak_ptr<MaterialSceneObject> object_;
};

}  // namespace quill::wander_trail
