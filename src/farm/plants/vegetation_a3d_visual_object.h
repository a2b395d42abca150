// A decoration linked to a plant's state: one animation played at the plant's anchor plus its own
// offset, sorted at the plant's draw priority plus its own, coloured and tinted like the plant.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

#include "farm/base/visuals/visual_object.h"
#include "framework/graphics/color.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class Vegetation;

class VegetationA3dVisualObject : public VisualObject {
public:
    using Render = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>;

    // Loads the a3d file from the resource group (an empty render when there is none) and reads
    // "offset" and "draw_priority" of the settings node in the common document, followed live.
    // An empty group is the plant's own (Vegetation::resource_group); while the plant knows none
    // yet (bought in the shop, not planted yet), the file is looked up on a later update or draw.
    VegetationA3dVisualObject(const std::string& a3d_path, const std::string& group, const std::string& settings_path,
                              Vegetation* vegetation);
    ~VegetationA3dVisualObject() override;

    std::int32_t draw_priority() override;
    void update(float dt) override;
    void draw(Brio::Graphics& g) override;

    void set_color(const Brio::Color& color) { color_ = color; }
    const Brio::Color& color() const { return color_; }
    const Render& render() const { return render_; }
    const quill::math::Point2<int>& offset() const { return offset_; }

private:
    // Loads the file once its group is known.
    void load_render();

    std::string a3d_path_;
    std::string group_;
    bool looked_up_ = false;
    Render render_;
    quill::math::Point2<int> offset_;
    std::int32_t draw_priority_ = 0;
    Brio::Color color_{255, 255, 255, 255};
    quill::kestrel::KestrelPropertyHolder holder_;
    Vegetation* vegetation_;
};

}  // namespace sun_vale
