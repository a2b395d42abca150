// The farm's general button: any number of image, text and 3D-animation spots listed in its
// properties, optionally a check button with a second list for the checked look, plus spots of
// the owner's own that survive every rebuild.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <string>

#include "farm/hud/button_spot_loaders.h"
#include "game_base/gui/button_with_spots.h"

namespace sun_vale {

class SVUniversalSpotButton : public quill::kestrel_game::gui::ButtonWithSpots {
public:
    using SVImageLoader = CommonInterfaceImageLoader;
    using SVFontLoader = FarmFontByNameLoader;
    using SVA3dLoader = CommonInterfaceA3dLoader;
    using Dimensions = quill::kestrel::Control::Dimensions;

    // Added to the parent and laid out from the node at `path`: "spots" and "spots_checked" (';'
    // lists of spot nodes under path + "/spots" and path + "/spots_checked", followed on change),
    // "check_button", "checked_start" and "sounds_path" (read once). With `fit_to_spots` every
    // rebuild writes the spots' extent into "dimensions".
    SVUniversalSpotButton(quill::kestrel::Control* parent, const std::string& path, const std::string& manager_id,
                          bool fit_to_spots = false);
    ~SVUniversalSpotButton() override;

    // Sets the state and rebuilds from that state's list.
    void set_checked(bool checked);
    bool is_checked() const { return checked_; }
    bool is_check_button() const { return check_button_; }
    // Rebuilds from the current state's list.
    void refresh_spots();
    // Extra spots, kept across rebuilds and shown while unchecked (checked for the second); a
    // spot added while its state shows joins the shown spots at once.
    void add_spot(const SpotPtr& spot);
    void add_checked_spot(const SpotPtr& spot);
    // The extent of the shown spots in the current state; 0 x 0 without any.
    Dimensions spots_size() const;
    // Drops the shown spots and makes them anew from the list: "image", "text" and "a3d" kinds
    // (a number at a name's end, with or without an '_', is not part of its kind); then the extra
    // spots of the current state.
    void rebuild_spots(const std::string& list, bool checked);

    // The base's press, then a check button turns over and rebuilds before the release clicks.
    void on_selected() override;

private:
    void on_spots_list_changed(const std::string& list, int index);

    std::string path_;
    std::string checked_spots_;
    std::string spots_;
    std::string manager_id_;
    bool check_button_ = false;
    bool checked_ = false;
    bool fit_to_spots_;
    std::list<SpotPtr> extra_spots_;
    std::list<SpotPtr> extra_checked_spots_;
};

}  // namespace sun_vale
