// The hidden-object find-by-name panel: a grid of fixed cells, `max_in_row` columns of
// `col_width` by `row_height` pixels filled row by row, each name in the cell the task gave it.
// A found name stays drawn in its cell in the taken colour until a new name takes the cell over.
// Names switch to the small font or wrap when too wide, take the hidden font and colour while
// their object is out of sight, and are struck out when taken. Clicking a name does nothing.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "adventure/tasks/necessary_objects_by_name_control.h"

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace quill::kestrel_game::gui {
class StaticSpotsPanel;
}

namespace quill::kestrel_game::mosaic_hunt_3 {

class MosaicHunt3NecessaryObjectsByNameSceneObject;
struct NameCell;

class MosaicHunt3NecessaryObjectByNameSlot : public wander_trail::NecessaryObjectByNameSlot {
public:
    using FontPtr = boost::shared_ptr<Brio::Font>;

    struct Look {
        FontPtr font;
        FontPtr small_font;
        FontPtr hidden_font;
        Brio::Color hidden_color{255, 255, 255, 255};
        Brio::Color taken_color{255, 255, 255, 255};
        int max_width = 200;
        bool multiline = false;
        int line_offset = 0;
    };

    // A listed object's name; struck out by "game/name_strike_out" when the object's game has it.
    MosaicHunt3NecessaryObjectByNameSlot(const ObjectPtr& object, const Look& look);
    // A found name drawn again from its freed cell: no object, no strike animation.
    MosaicHunt3NecessaryObjectByNameSlot(const NameCell& cell, const Look& look);
    ~MosaicHunt3NecessaryObjectByNameSlot() override;

    // The name image at the slot's position, fitted to the slot's width and shrunk by the drawing
    // scale about its centre, then the strike-out.
    void draw(Brio::Graphics& g) override;
    // The strike-out runs while a completion waits; at its end the name takes the taken colour
    // and the completion runs once.
    void update(float seconds) override;
    void play_taken(const Completion& completion) override;
    boost::shared_ptr<Brio::Image> on_create_image() override;

    void mark_found() { set_color(look_.taken_color); }
    float strike_progress() const { return strike_progress_; }
    float scale() const { return scale_; }
    const Look& look() const { return look_; }
    const boost::shared_ptr<kestrel::a3d::AnimationRender>& strike_render() const { return strike_render_; }

private:
    Completion on_taken_;
    float strike_progress_ = 0;
    float scale_ = 1.0f;
    Look look_;
    boost::shared_ptr<kestrel::a3d::AnimationRender> strike_render_;
};

class MosaicHunt3NecessaryObjectsByNameControl : public wander_trail::NecessaryObjectsByNameControl {
public:
    using CellSlotPtr = std::shared_ptr<MosaicHunt3NecessaryObjectByNameSlot>;

    // The grid's keys are read once from the panel's node; the colours and the hidden font come
    // from the language document and follow its edits.
    explicit MosaicHunt3NecessaryObjectsByNameControl(MosaicHunt3NecessaryObjectsByNameSceneObject* task);
    ~MosaicHunt3NecessaryObjectsByNameControl() override;

    // The base's drawing, then the found names of freed cells in index order.
    void on_draw(Brio::Graphics& g) override;

    // Top-left corner of the name in cell `index`, centred horizontally for its width.
    Point cell_position(unsigned index, int width) const;
    // Cells per row; never below 1.
    unsigned max_in_row() const { return max_in_row_; }
    int col_width() const { return col_width_; }
    int row_height() const { return row_height_; }
    const Brio::Color& taked_color() const { return taked_color_; }
    const Brio::Color& hidden_color() const { return hidden_color_; }
    const boost::shared_ptr<Brio::Font>& hidden_font() const { return hidden_font_; }
    const std::map<std::string, CellSlotPtr>& found_slots() const { return found_slots_; }
    const std::shared_ptr<gui::StaticSpotsPanel>& title_panel() const { return title_panel_; }
    MosaicHunt3NecessaryObjectByNameSlot::Look slot_look() const;

protected:
    SlotPtr create_slot(const ObjectPtr& object) override;
    void adjust_slot_size(wander_trail::NecessaryObjectByNameSlot& slot, Size& size) override;
    void place_new_slot(wander_trail::NecessaryObjectByNameSlot& slot, Point& position) override;
    void place_slot_target(wander_trail::NecessaryObjectByNameSlot& slot, SlotMotion& motion) override;
    bool on_name_clicked(const ObjectPtr& object) override;

private:
    Point slot_cell_position(wander_trail::NecessaryObjectByNameSlot& slot);

    MosaicHunt3NecessaryObjectsByNameSceneObject* task_object_;
    Point first_pos_offset_;
    Point slot_offset_;
    unsigned max_in_row_ = 4;
    int col_width_ = 200;
    int row_height_ = 25;
    bool name_multiline_ = false;
    int name_lines_y_offset_ = 0;
    Brio::Color taked_color_{255, 255, 255, 255};
    Brio::Color hidden_color_{255, 255, 255, 255};
    boost::shared_ptr<Brio::Font> hidden_font_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> language_holder_;
    std::map<std::string, CellSlotPtr> found_slots_;
    std::shared_ptr<gui::StaticSpotsPanel> title_panel_;
};

}  // namespace quill::kestrel_game::mosaic_hunt_3
