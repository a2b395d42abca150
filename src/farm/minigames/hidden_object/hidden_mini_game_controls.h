// The farm's controls on the hidden-object mini-game's interface: the hint and skip buttons, the
// interface strip with its menu and inventory buttons, the panel of contours to find and the line
// of the current task.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "adventure/interface/necessary_objects_by_contour_control.h"
#include "adventure/interface/tasks_control.h"
#include "hidden_object/mosaic_hunt3_hint_game_object_control.h"
#include "hidden_object/mosaic_hunt3_interface_control.h"
#include "kestrel/gui/text/text_markup.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
class MacOSLikePanel;
class PropertyControlHolder;
}  // namespace quill::kestrel

namespace sun_vale {

class BlinkControl;
class HiddenMiniGameGame;
class HiddenMiniGameHintGameObject;
class HiddenMiniGameNecessaryObjectsByContourSceneObject;
class HiddenMiniGameScene;
class HiddenMiniGameTaskGameObject;
class SVProgressA3DButtonSpot;
class SVUniversalSpotButton;

class HiddenMiniGameHintGameObjectControl
    : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3HintGameObjectControl {
public:
    // The hint object (not owned) outlives its control.
    explicit HiddenMiniGameHintGameObjectControl(HiddenMiniGameHintGameObject* hint);
    ~HiddenMiniGameHintGameObjectControl() override;

    // The gauges follow the hint's charge and the scene's skip timer; the skip gauge is full at
    // once with "debug/@mini_game_fast_skip" or for a mini-game the player finished unskipped.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    // A full charge runs the hint; below it the low-battery text.
    void on_sv_hint_clicked();
    // With a full gauge: the level's "on_skip" list, the timer anew and the game skipped (for a
    // scene that asks first, only the list). Below it, a word that the skip is not ready.
    void on_sv_skip_clicked();

    SVUniversalSpotButton& sv_hint_button() const { return *hint_button_; }
    SVUniversalSpotButton& sv_skip_button() const { return *skip_button_; }
    SVProgressA3DButtonSpot& hint_progress() const { return *hint_progress_; }
    SVProgressA3DButtonSpot& skip_progress() const { return *skip_progress_; }

private:
    HiddenMiniGameGame* game() const;
    HiddenMiniGameScene* scene() const;

    HiddenMiniGameHintGameObject* hint_;
    std::unique_ptr<SVUniversalSpotButton> hint_button_;
    std::unique_ptr<SVUniversalSpotButton> skip_button_;
    boost::shared_ptr<SVProgressA3DButtonSpot> hint_progress_;
    boost::shared_ptr<SVProgressA3DButtonSpot> skip_progress_;
};

class HiddenMiniGameInterfaceControl : public quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InterfaceControl {
public:
    HiddenMiniGameInterfaceControl();
    ~HiddenMiniGameInterfaceControl() override;

    // Shows the inventory button while the inventory panel is closed or closing; the strip does
    // not slide.
    void on_update(float seconds) override;
    // A spot button over "root/gui/interface/menu".
    std::shared_ptr<quill::kestrel::Control> create_menu_button() override;
    // The base's, then the inventory button while there is a game.
    void build() override;

    const std::shared_ptr<SVUniversalSpotButton>& inventory_button() const { return inventory_button_; }

private:
    std::shared_ptr<SVUniversalSpotButton> inventory_button_;
};

class HiddenMiniGameNecessaryObjectsByContourControl : public quill::wander_trail::NecessaryObjectsByContourControl {
public:
    // The task (not owned) outlives its panel.
    explicit HiddenMiniGameNecessaryObjectsByContourControl(HiddenMiniGameNecessaryObjectsByContourSceneObject* task);
    ~HiddenMiniGameNecessaryObjectsByContourControl() override;

    // A press on a cell asks for a hint on its object (and is taken even when the object is gone).
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    // The contour scaled to the cell by its longer side and centred, relative to the cell.
    static void place_contour(int image_width, int image_height, int cell_width, int cell_height, float& x, float& y,
                              float& width, float& height);

    quill::kestrel::MacOSLikePanel& panel() const { return *panel_; }
    const std::vector<std::shared_ptr<quill::kestrel::Control>>& cells() const { return cells_; }
    int back_image_offset_y() const { return *back_image_offset_y_; }

private:
    HiddenMiniGameNecessaryObjectsByContourSceneObject* task_;
    std::unique_ptr<quill::kestrel::MacOSLikePanel> panel_;
    boost::shared_ptr<Brio::Image> cell_background_;
    // Shared with the panel holder's updater.
    std::shared_ptr<int> back_image_offset_y_ = std::make_shared<int>(0);
    boost::shared_ptr<Brio::Image> background_;
    std::vector<std::shared_ptr<quill::kestrel::Control>> cells_;
    int cells_built_ = 0;
};

class HiddenMiniGameTasksControl : public quill::wander_trail::TasksControl {
public:
    // The task list (not owned) outlives its panel.
    explicit HiddenMiniGameTasksControl(HiddenMiniGameTaskGameObject* tasks);
    ~HiddenMiniGameTasksControl() override;

    // The open task of a puzzle open over the scene, else the latest open task; a new one blinks.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    const std::string& shown_task() const { return shown_task_; }
    const quill::kestrel::TextMarkup& text() const { return text_; }
    BlinkControl& blinker() const { return *blinker_; }
    // The colour the text is drawn in now: "color" while the blinker is steady, else "color_blink".
    const Brio::Color& text_color() const;

private:
    // The open task that solving the puzzle open over the scene completes; empty when none.
    std::string open_close_up_task() const;

    struct Look {
        boost::shared_ptr<Brio::Image> background;
        boost::shared_ptr<Brio::Font> font;
        Brio::Color color{0, 0, 0, 255};
        Brio::Color color_blink{255, 0, 0, 255};
        Brio::Color active_color{0, 0, 0, 255};
    };

    HiddenMiniGameTaskGameObject* tasks_;
    // Shared with the holders' updaters.
    std::shared_ptr<Look> look_ = std::make_shared<Look>();
    quill::kestrel::TextMarkup text_;
    std::string shown_task_;
    std::unique_ptr<quill::kestrel::PropertyControlHolder> holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> lang_holder_;
    std::unique_ptr<BlinkControl> blinker_;
};

}  // namespace sun_vale
