// A scene builder fills an empty scene from its description; games register one per scene type.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

namespace quill::kestrel_game::logic {

class BaseScene;

template <class NodeT>
class BaseSceneBuilderT {
public:
    virtual ~BaseSceneBuilderT() = default;
    // Fills the scene; false when it cannot be built.
    virtual bool build(const NodeT& node, const boost::shared_ptr<BaseScene>& scene) = 0;
};

}  // namespace quill::kestrel_game::logic
