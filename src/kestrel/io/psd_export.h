// Layered Photoshop (PSD version 1) export of a picture made of positioned images and groups.
#pragma once

#include "quill/math/point2.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel {

// A node of the layer tree; told apart by run-time type.
class BasePSDLayer {
public:
    virtual ~BasePSDLayer() = default;
};

using PSDLayerPtr = boost::shared_ptr<BasePSDLayer>;

// One image at a canvas position.
class PSDLayer : public BasePSDLayer {
public:
    const std::string& name() const { return name_; }
    void set_name(const std::string& name) { name_ = name; }
    const boost::shared_ptr<Brio::MemoryImage>& image() const { return image_; }
    void set_image(const boost::shared_ptr<Brio::MemoryImage>& image) { image_ = image; }
    const math::Point2<int>& position() const { return position_; }
    void set_position(const math::Point2<int>& position) { position_ = position; }
    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }
    std::uint8_t opacity() const { return opacity_; }
    void set_opacity(std::uint8_t opacity) { opacity_ = opacity; }

private:
    std::string name_;
    boost::shared_ptr<Brio::MemoryImage> image_;
    math::Point2<int> position_;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
};

// A Photoshop layer group; its nodes are bottom first.
class PSDLayersGroup : public BasePSDLayer {
public:
    explicit PSDLayersGroup(const std::string& name) : name_(name) {}

    const std::string& name() const { return name_; }
    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }
    void add_layer(const PSDLayerPtr& layer) { layers_.push_back(layer); }
    std::size_t layer_count() const { return layers_.size(); }
    const PSDLayerPtr& layer(std::size_t index) const { return layers_.at(index); }

private:
    std::string name_;
    bool visible_ = true;
    std::vector<PSDLayerPtr> layers_;
};

// Writes the layers (top-level nodes bottom first) on a width x height canvas as a PSD file
// with a merged preview, replacing the file only once it is completely written. Layer names
// longer than 255 bytes are cut to 255. True when the file was written; false, and nothing
// written, for a tree without layers or groups; false with a logged error for a canvas without
// pixels or over 30000 pixels a side, a picture too big for the format, or a file that cannot be written.
bool export_psd(int width, int height, const std::vector<PSDLayerPtr>& layers, const std::string& path);

}  // namespace quill::kestrel
