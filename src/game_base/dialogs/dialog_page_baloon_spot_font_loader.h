// The font loader of a balloon's in-place text editor: fonts from the dialog's resources, and a
// fresh render of the balloon whenever the designer picks one.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "kestrel/gui/text/text_spot_prop.h"

namespace quill::kestrel_game::gui {

class DialogPageBaloonSpot;
class DialogResources;

// Made by the balloon for its editor, which it outlives.
class DialogPageBaloonSpotFontLoader : public kestrel::TextSpotProp::FontLoader {
public:
    DialogPageBaloonSpotFontLoader(const boost::shared_ptr<DialogResources>& resources, DialogPageBaloonSpot* balloon)
        : resources_(resources), balloon_(balloon) {}

    // The common font of the name, or null; the resources keep it alive.
    Brio::Font* load_font(const std::string& name) override;

private:
    boost::shared_ptr<DialogResources> resources_;
    DialogPageBaloonSpot* balloon_;
};

}  // namespace quill::kestrel_game::gui
