// The hub of a career or championship game, the first screen a started game shows: the map scene,
// one button per town with a marker over every open one, and the configurable action buttons.
// Each time it becomes the shown screen again it rebuilds the stack from the game's location
// flags (town, farm, farm shop) or, when the player really is back on the map, refreshes itself.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "farm/dialogs/tutorial_target.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class ImagePushButton;
class KestrelPropertyHolder;
class PropertyControlHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class AmbientAudioPlayer;
class Game;
class GameMenuScreen;
class GameScreen;
class GuiHost;
class GlobalMapActionButton;
class GlobalShopButton;
class GlobalShopScreen;
class SVUniversalSpotButton;
class TownScreen;

class GlobalMapScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "global_map_screen";
    static constexpr char kResourceGroup[] = "global_map";
    static constexpr char kMapAnimation[] = "data/game/global_map/a3d/global_map.a3d";
    static constexpr char kActiveAnimation[] = "data/game/global_map/a3d/active.a3d";
    static constexpr char kActiveQuestAnimation[] = "data/game/global_map/a3d/active_quest.a3d";
    static constexpr char kActionButtonsPath[] = "root/gloabl_map_screen/action_buttons";
    static constexpr char kPlaylist[] = "data/music/global_map_town_shop_list.txt";
    static constexpr char kGlobalShopMark[] = "have_global_shop";
    static constexpr char kBalloonPath[] = "root/global_map/global_shop_button_";
    static constexpr char kEntrancePath[] = "root/global_map/global_shop_button";

    // One town: its button and the holder that lays it out.
    struct LocData {
        std::shared_ptr<quill::kestrel::ImagePushButton> button;
        std::unique_ptr<quill::kestrel::PropertyControlHolder> holder;
        std::string location;
        ~LocData();
    };

    explicit GlobalMapScreen(GuiHost& session);
    ~GlobalMapScreen() override;

    void calculate(float seconds) override;
    // The in-game menu, held by the map.
    void on_escape() override;
    // The map's show: see the header comment. A pending load stops it before anything changes.
    void on_focus_gained() override;
    // Covered or popped: the scene and markers go until the next frame on top.
    void on_focus_lost() override;
    // The scene, then a marker over each enabled town.
    void draw(Brio::Graphics& g) override;

    // The town's button goes on; enabled towns refill their available quests.
    void refresh_towns();
    void on_town_clicked(const std::string& location);
    // The town screen's way to the farm: the farm entered, its day prepared and a new game screen.
    void go_to_farm();
    void release_farm_screen();
    void rebuild_action_buttons(const std::string& value);
    // The global shop as a modal screen over the map, replacing (and deleting) the one before.
    void open_global_shop();

    // Lua.
    int towns_count() const { return static_cast<int>(towns_.size()); }
    // The centre of the town's button for a 0-based index; (0, 0) outside the towns.
    quill::math::Point2<int> town_center_position(int index) const;
    // The centre of the balloon, for the tutorial's pointers; (0, 0) without one.
    quill::math::Point2<int> global_shop_button_center() const;
    quill::math::Point2<int> global_shop_point() const { return global_shop_button_center(); }

    GuiHost& session() const { return *session_; }
    // The session's running game when the map was made.
    Game* game() const { return game_; }
    GameMenuScreen* game_menu() const { return game_menu_.get(); }
    TownScreen* town_screen() const { return town_screen_.get(); }
    GameScreen* game_screen() const { return game_screen_.get(); }
    GlobalShopScreen* global_shop() const { return global_shop_.get(); }
    // The balloon of the last town click (or of the map's making); shown while the game has the
    // mark "have_global_shop".
    GlobalShopButton* balloon() const { return balloons_.empty() ? nullptr : balloons_.back().get(); }
    SVUniversalSpotButton* global_shop_entrance() const { return entrance_.get(); }
    const std::vector<std::shared_ptr<LocData>>& towns() const { return towns_; }
    const std::map<std::string, std::shared_ptr<GlobalMapActionButton>>& action_buttons() const {
        return action_buttons_;
    }
    quill::kestrel::a3d::AnimationRender* map_render() const { return map_render_.get(); }
    quill::kestrel::a3d::AnimationRender* active_marker() const { return active_marker_.get(); }
    quill::kestrel::a3d::AnimationRender* active_quest_marker() const { return active_quest_marker_.get(); }

private:
    using ImageCache = std::map<std::string, boost::shared_ptr<Brio::Image>>;
    enum ImageState { kNormal = 0, kActive, kSelected, kDisabled, kStates };

    void add_town(const std::string& location);
    void set_town_image(LocData& town, ImageState state, const std::string& name);
    void load_renders();
    void open_town_screen();
    bool on_top() const;
    // A new balloon on "root/global_map/global_shop_button_<N>", N drawn from 1 to the number of
    // towns; attached at the next show.
    void make_balloon();

    GuiHost* session_;
    Game* game_;
    float step_ = 0.0f;
    std::vector<std::shared_ptr<LocData>> towns_;
    std::unique_ptr<GameScreen> game_screen_;
    std::unique_ptr<TownScreen> town_screen_;
    std::unique_ptr<GameMenuScreen> game_menu_;
    std::unique_ptr<GlobalShopScreen> global_shop_;
    std::unique_ptr<quill::kestrel::a3d::AnimationRender> active_quest_marker_;
    std::unique_ptr<quill::kestrel::a3d::AnimationRender> active_marker_;
    ImageCache images_[kStates];
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> action_holder_;
    std::map<std::string, std::shared_ptr<GlobalMapActionButton>> action_buttons_;
    std::unique_ptr<quill::kestrel::a3d::AnimationRender> map_render_;
    std::unique_ptr<AmbientAudioPlayer> ambient_player_;
    std::shared_ptr<SVUniversalSpotButton> entrance_;
    std::vector<std::shared_ptr<GlobalShopButton>> balloons_;
};

}  // namespace sun_vale
