// A piece of the find-the-differences picture on its board: loaded from the scene's resources
// with its shadow, its shadow offset in the piece's node.
#pragma once

#include <memory>
#include <string>

#include "adventure/interface/delay_load_image_renderables.h"

namespace quill::kestrel {
class RectanglePropertyHolder;
}

namespace quill::wander_trail {

class FindDifferenciesImageRenderable : public DelayLoadImageWithShadowRenderable {
public:
    FindDifferenciesImageRenderable(const std::string& resource_id, const std::string& shadow_resource_id,
                                    const std::shared_ptr<kestrel::RectanglePropertyHolder>& holder,
                                    const boost::weak_ptr<SceneResourcesObject>& resources, std::int32_t level);
    ~FindDifferenciesImageRenderable() override;

    std::string resource_id() const override { return resource_id_; }
    std::string shadow_resource_id() const override { return shadow_resource_id_; }
    // The piece's node.
    std::string properties_path() const override;

protected:
    // In design mode the piece's rectangle takes the picture's size, so the designer's frame
    // matches what is drawn.
    void on_update(float seconds) override;

private:
    std::string resource_id_;
    std::string shadow_resource_id_;
    std::shared_ptr<kestrel::RectanglePropertyHolder> holder_;
};

}  // namespace quill::wander_trail
