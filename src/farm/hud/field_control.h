// The farm field of the game screen: the location's scene (or its picture), then every drawable
// object of the farm in the order of its cached draw key, the developer overlays, the rain and the
// running effects. It turns the cursor on the field into the farm's hover, clicks and cursor
// shape, steps the field's objects when the farm steps it, and owns the hint layer, which hears
// the game's events, and the field's task panel, which announces a task the day's play advances.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace sun_vale {

class Farm;
class GameQuestPanelControl;
class HintLayer;
class Vegetation;
class VisualObject;

class FieldControl : public quill::kestrel::Control {
public:
    static constexpr char kQuestPanelPath[] = "root/game_screen/game_quest_panel_control";

    // A child of the parent at (0, 0), the parent's size. The scene is
    // "data/game/farms/a3d/<location>/<location>.a3d"; without it the picture "data/game/farms/" +
    // the location, both in the location's group. The hint layer's listener joins the game's
    // events until the field goes. The game's stat panel joins the field in its field mode, then
    // the task panel. The panel announces a task's count as it rises (a fruit picked, water
    // drawn from the well), never as it falls (the tank's water as it is poured).
    FieldControl(quill::kestrel::Control* parent, Farm& farm);
    ~FieldControl() override;

    // The field's share of the farm's step. The grid follows its obstacles every frame; the rest
    // only while its screen is on top and no tutorial holds the game: the cursor's shape, the
    // plants' effects, the scene and every drawable object in collection order, the current
    // town's quests, and the game's stat panel taken back as the field's last child.
    void update(float seconds);
    // Fills the list with the farm's drawable objects, in this order: decorations; per ridge the
    // ridge, its plant and the drawables of the plant's state; flying products; pests; quest and
    // bug items lying on the field; prizes; the field's effects; the helper; the boss pest.
    void collect_visual_objects(std::vector<VisualObject*>& objects);
    // The plant's water gauge, on the hint layer.
    void show_water_progress(Vegetation& plant);

    Farm& farm() const { return *farm_; }
    HintLayer* hint_layer() const { return hint_layer_.get(); }
    // Null without a game.
    GameQuestPanelControl* quest_panel() const { return quest_panel_.get(); }
    int cursor_kind() const { return cursor_kind_; }
    const Point& cursor_position() const { return cursor_position_; }
    bool show_obstacles() const { return show_obstacles_; }
    bool show_grid() const { return show_grid_; }
    bool show_paths() const { return show_paths_; }
    bool show_bug_info() const { return show_bug_info_; }
    const std::vector<VisualObject*>& visual_objects() const { return visual_objects_; }

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    // Never handled, so controls behind the field hear the same event. The cursor moves the farm's
    // hover and the cursor's shape, a click goes to the farm, a context click calls the helper;
    // with "debug/@cheats_enabled" the developer keys toggle the overlays (O obstacles, W grid,
    // B paths, I pest information), end the day (F), end the pests' wait (T) or run the pests'
    // day step (V).
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    // The scene or picture, the objects sorted by their cached keys (equal keys in collection
    // order), the overlays that are on, the rain, the farm's effect controllers.
    void on_draw(Brio::Graphics& g) override;

private:
    // Shows the kind (0 as "normal") when it differs from the cursor manager's.
    void set_cursor_kind(int kind);
    void draw_overlays(Brio::Graphics& g);

    Farm* farm_;
    boost::shared_ptr<quill::kestrel::a3d::AnimationRender> scene_;
    ImageHandle background_;
    int cursor_kind_ = 0;
    std::vector<VisualObject*> visual_objects_;
    std::unique_ptr<HintLayer> hint_layer_;
    std::unique_ptr<GameQuestPanelControl> quest_panel_;
    bool show_obstacles_ = false;
    bool show_grid_ = false;
    bool show_paths_ = false;
    bool show_bug_info_ = false;
    Point cursor_position_{0, 0};
    // Asked for anew at every draw with the pest information on.
    FontHandle debug_font_;
};

}  // namespace sun_vale
