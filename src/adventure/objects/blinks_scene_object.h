// The player of a scene's sparkles: the least the scene needs of it so far (its class, which the scene keeps as its
// blinks object).
#pragma once

#include "adventure/objects/wt_scene_object.h"

namespace quill::wander_trail {

class BlinksSceneObject : public WTSceneObject {
public:
    // A 4-byte version 0, then the base record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::BlinksSceneObject, "class quill::wander_trail::BlinksSceneObject")
