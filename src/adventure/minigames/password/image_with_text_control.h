// A picture of the current scene with a caption centred over it, both set in the scene's document
// under one node: "image" names the picture, "/text" places the caption and gives its
// "text_key"; its font and colour come from the same node in the language document.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <string>

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class SceneResourcesObject;

class ImageWithTextControl : public kestrel::Control {
public:
    // The resources object's scene names the document; the resources must be alive here.
    ImageWithTextControl(const std::string& node_name, const boost::weak_ptr<SceneResourcesObject>& resources);
    ~ImageWithTextControl() override;

    // The picture at the origin, then the caption.
    void on_draw(Brio::Graphics& g) override;

    const boost::shared_ptr<Brio::Image>& image() const { return image_; }
    const kestrel::TextSpot& text() const { return text_; }

private:
    void on_text_key(const std::string& key);
    void on_font(const std::string& name);

    boost::weak_ptr<SceneResourcesObject> resources_;
    boost::shared_ptr<Brio::Image> image_;
    kestrel::TextSpot text_;
    // The text spot keeps a plain pointer; this keeps the font alive.
    boost::shared_ptr<Brio::Font> font_;
    std::unique_ptr<kestrel::PropertySpotHolder> holder_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> lang_holder_;
};

}  // namespace quill::wander_trail
