// The order of scene objects by depth: by the level number of their scenes, then by their
// "deep_level", both ascending or both descending.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>

namespace quill::wander_trail {

class RenderableSceneObject;

class DeepLevelOrder {
public:
    explicit DeepLevelOrder(bool ascending = true) : ascending_(ascending) {}

    // An object outside a scene counts as scene level 0.
    bool operator()(const RenderableSceneObject* a, const RenderableSceneObject* b) const;
    template <class T>
    bool operator()(const boost::shared_ptr<T>& a, const boost::shared_ptr<T>& b) const {
        return (*this)(static_cast<const RenderableSceneObject*>(a.get()),
                       static_cast<const RenderableSceneObject*>(b.get()));
    }

private:
    bool ascending_;
};

}  // namespace quill::wander_trail
