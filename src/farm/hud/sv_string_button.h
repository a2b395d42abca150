// The farm's text button: a back image spot with a caption spot over it, laid out from one
// property node (position, size, the back, the caption and the state sounds).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <string>

#include "farm/hud/button_spot_loaders.h"
#include "farm/hud/sv_text_button_spot.h"
#include "game_base/gui/button_with_spots.h"

namespace sun_vale {

class SVStringButton : public quill::kestrel_game::gui::ButtonWithSpots {
public:
    using SVImageLoader = CommonInterfaceImageLoader;
    using SVFontLoader = FarmFontByNameLoader;
    using Dimensions = quill::kestrel::Control::Dimensions;

    // Added to the parent. The back is the node path + "/back", the caption path + "/text"
    // showing `caption` as it is. Unless `without_properties`, the node places and sizes the
    // button and names its sounds ("sounds_path", read once). Unless `keep_size`, the button
    // takes the back's size in its state while built. The design index names the caption's
    // designer copy (-1: none).
    SVStringButton(quill::kestrel::Control* parent, const std::string& path, const std::string& manager_id,
                   const std::u16string& caption, bool without_properties = false, int design_index = -1,
                   bool keep_size = false);
    // The caption is the skin text of the key; an empty key leaves the caption node's own
    // "text_key".
    SVStringButton(quill::kestrel::Control* parent, const std::string& path, const std::string& manager_id,
                   const std::string& text_key, bool without_properties = false, int design_index = -1,
                   bool keep_size = false);
    ~SVStringButton() override;

    void set_caption(const std::u16string& text) { caption_->set_text(text); }
    // An empty key changes nothing.
    void set_text_key(const std::string& key) { caption_->set_text_key(key); }
    // The extent of the spots in the current state.
    Dimensions spots_size() const;
    void set_double_click_handler(std::function<void()> handler) { double_click_handler_ = std::move(handler); }

    // Calls the double-click handler when the point hits the button.
    void on_select_double_click(int x, int y) override;

    const boost::shared_ptr<SVTextButtonSpot>& caption() const { return caption_; }

private:
    void build(const std::string& path, const std::string& manager_id, const std::u16string& caption, bool literal,
               bool without_properties, int design_index, bool keep_size);

    boost::shared_ptr<SVTextButtonSpot> caption_;
    std::function<void()> double_click_handler_;
};

}  // namespace sun_vale
