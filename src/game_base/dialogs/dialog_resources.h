// What a dialog draws with: pictures, 3D animations and fonts by name, supplied by the game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "quill/io/object.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel::a3d {
class Animation;
}

namespace quill::kestrel_game::gui {

// `common` says whether the name is one of the game's common resources (else the current
// location's or the dialog's own). Saved with the dialogs waiting to be shown, by the class name
// its factory registers; the record is a 4-byte version 0 unless a class keeps more.
class DialogResources : public io::Object {
public:
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
    // Each answers empty when the name does not resolve.
    virtual boost::shared_ptr<Brio::Image> get_image(const std::string& name, bool common) = 0;
    virtual boost::shared_ptr<kestrel::a3d::Animation> get_animation(const std::string& name, bool common) = 0;
    virtual boost::shared_ptr<Brio::Font> get_font(const std::string& name, bool common) = 0;
    // A spot that no longer needs the resource gives it back.
    virtual void release_resource(const std::string& name, bool common) = 0;
};

}  // namespace quill::kestrel_game::gui
