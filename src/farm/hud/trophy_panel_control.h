// The trophy panel of the statistics bar: a dock with one button per trophy that can be awarded
// now, each showing the picture of the level it can reach. A click opens the trophy screen for
// the first such trophy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/panels/mac_os_like_panel.h"

namespace sun_vale {

class Game;
class SVUniversalSpotButton;
class Trophy;

class TrophyPanelControl : public quill::kestrel::MacOSLikePanel {
public:
    // Added to the parent, laid out from the common document's node at the path.
    TrophyPanelControl(quill::kestrel::Control* parent, const std::string& path, Game& game);
    ~TrophyPanelControl() override;

    // After the dock's own animation: rebuilds the buttons when the number of ready trophies
    // has changed.
    void on_update(float seconds) override;

    Game& game() const { return *game_; }
    const std::vector<std::shared_ptr<SVUniversalSpotButton>>& buttons() const { return buttons_; }
    // The pictures of the buttons, in order.
    const std::vector<std::string>& picture_names() const { return picture_names_; }

    // "data/trophy_room_a3d/trophys_in_game/" + name + "_" + the level it can reach.
    static std::string picture_name(const Trophy& trophy);
    // The trophy screen for the first ready trophy, as an owned modal screen; nothing without one.
    void open_trophy_screen();

private:
    std::vector<Trophy*> ready_trophies() const;

    Game* game_;
    std::vector<std::shared_ptr<SVUniversalSpotButton>> buttons_;
    std::vector<ImageHandle> pictures_;
    std::vector<std::string> picture_names_;
    int shown_count_ = 0;
};

}  // namespace sun_vale
