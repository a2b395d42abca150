// The task list's panel: the open tasks as lines of text on a background, the line under the
// cursor highlighted, and a click on a line asking for that task's hint.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/objects/tasks_game_object.h"
#include "framework/graphics/color.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
class PropertyControlHolder;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class TasksControl : public kestrel::Control, public TaskListPanel {
public:
    struct TaskLine {
        std::string name;
        std::u16string text;
        Point position;  // relative to the control
        Dimensions dimensions;
    };

    // The task list (not owned) outlives its panel.
    explicit TasksControl(TasksGameObject* game_object);
    ~TasksControl() override;

    kestrel::Control& panel_control() override { return *this; }
    void mark_dirty() override { dirty_ = true; }
    // What the "font" property names in the game's resources; the lines are laid out again.
    void set_font(const boost::shared_ptr<Brio::Font>& font) {
        font_ = font;
        dirty_ = true;
    }

    // The first line whose rectangle holds the point (relative to the control).
    std::optional<TaskLine> line_at(const Point& point) const;
    const std::vector<TaskLine>& lines() const { return lines_; }
    const std::string& hovered_task() const { return hovered_task_; }

    // Every cursor event: the panel takes the mouse over itself.
    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

protected:
    TasksGameObject* game_object() const { return game_object_; }
    const boost::shared_ptr<Brio::Font>& font() const { return font_; }

private:
    TasksGameObject* game_object_;
    boost::shared_ptr<Brio::Image> background_;
    bool dirty_ = true;
    boost::shared_ptr<Brio::Font> font_;
    Brio::Color color_{255, 255, 255, 255};
    Brio::Color active_color_{0, 0, 0, 255};
    math::Vector2<int> first_line_offset_{0, 0};
    math::Vector2<int> line_offset_{0, 20};
    std::vector<TaskLine> lines_;
    std::string hovered_task_;
    std::unique_ptr<kestrel::PropertyControlHolder> property_holder_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> lang_property_holder_;
};

}  // namespace quill::wander_trail
