// The task list's panel, and its registration as the task list's panel.
#include "adventure/interface/tasks_control.h"

#include <algorithm>

#include "adventure/core/debug_values.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/services/text_utils.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/fonts_property_value_selecter.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Shows the game object's tasks as rows of text and turns cursor events into a highlighted row or
// a request for a hint. Properties under this path supply the background, font, colours and
// offsets. A change marks the panel dirty, and the next update rebuilds lines_, which hit testing
// and drawing then read. Rows are therefore only as fresh as the last update, and the highlight is
// kept as a task name that drawing compares with each row.
constexpr char kTasksPath[] = "root/gui/tasks";

// Gives null when the task list or its game is missing; the callers then clear the picture or font
// instead of keeping the old one.
boost::shared_ptr<kestrel_game::GameResources> task_resources(const TasksGameObject* tasks) {
    kestrel_game::logic::BaseGame* game = tasks ? tasks->game() : nullptr;
    return game ? game->resources() : nullptr;
}

// Rows are stored relative to the control, so the cursor must be shifted first: cursor (130, 75)
// with the control at (100, 50) gives (30, 25).
kestrel::Control::Point local_point(const kestrel::Control::Point& cursor, const kestrel::Control::Point& origin) {
    return kestrel::Control::Point(cursor.x - origin.x, cursor.y - origin.y);
}

}  // namespace

// The updaters registered here capture this or the address of a field, so neither property holder
// may outlive the fields it writes.
TasksControl::TasksControl(TasksGameObject* game_object)
    : game_object_(game_object),
      property_holder_(
          std::make_unique<kestrel::PropertyControlHolder>(this, kTasksPath, kestrel::kCommonPropertyManagerId)),
      lang_property_holder_(
          std::make_unique<kestrel::KestrelPropertyHolder>(kTasksPath, kestrel::kLangPropertyManagerId)) {
    property_holder_->get_string("background", "interface/tasks",
                                 properties::make_property_value_updater<std::string>([this](const std::string& name) {
                                     const auto resources = task_resources(game_object_);
                                     background_ = resources ? resources->image(name) : nullptr;
                                 }));
    lang_property_holder_->get_string(
        "font", "", properties::make_property_value_updater<std::string>([this](const std::string& name) {
            const auto resources = task_resources(game_object_);
            set_font(resources ? resources->font(name) : nullptr);
        }));
    // The updater writes straight into the field; drawing reads the colours anew each time, so a
    // new colour needs no fresh layout.
    lang_property_holder_->get_color("color", color_, properties::make_value_updater(&color_));
    lang_property_holder_->get_color("active_color", active_color_, properties::make_value_updater(&active_color_));
    lang_property_holder_->get_vector("first_line_offset", first_line_offset_,
                                      properties::make_value_updater(&first_line_offset_));
    lang_property_holder_->get_vector("line_offset", line_offset_, properties::make_value_updater(&line_offset_));
    if (properties::property_selecters())
        if (const auto fonts = kestrel_game::fonts_selecter()) properties::set_selecter(kTasksPath, "font", fonts);
}

TasksControl::~TasksControl() {
    // The holders go first, while the fields their updaters point to still exist.
    lang_property_holder_.reset();
    property_holder_.reset();
}

std::optional<TasksControl::TaskLine> TasksControl::line_at(const Point& point) const {
    // The far edges are excluded: a row at x 10 with width 50 holds 10 to 59, so rows that touch
    // never share a point.
    for (const TaskLine& line : lines_)
        if (point.x >= line.position.x && point.x < line.position.x + line.dimensions.width &&
            point.y >= line.position.y && point.y < line.position.y + line.dimensions.height)
            return line;
    return std::nullopt;
}

kestrel::VotingResult TasksControl::consumes_event(const kestrel::events::Event& event) {
    return dynamic_cast<const kestrel::events::CursorEvent*>(&event) != nullptr;
}

kestrel::HandlingResult TasksControl::on_event(const kestrel::events::Event& event) {
    // Any event that already has a handler drops the highlight, so a row under another control
    // does not stay lit.
    if (event.handler()) {
        hovered_task_.clear();
        return false;
    }
    if (const auto* moved = dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        const Point at = local_point(moved->position(), absolute_position());
        if (const auto line = line_at(at)) {
            // Keeping the name rather than an index lets the highlight follow its task when the
            // rows are rebuilt in another order.
            hovered_task_ = line->name;
            return true;
        }
        hovered_task_.clear();
        return false;
    }
    if (const auto* press = dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        // Every control is offered the press, wherever it falls: the panel takes only its own.
        if (!hit_test(press->position())) return false;
        const auto line = line_at(local_point(press->position(), absolute_position()));
        // A press on the panel between rows is still taken, but asks for no hint.
        if (line && game_object_) game_object_->request_task_hint(line->name);
        return true;
    }
    return false;
}

void TasksControl::on_update(float /*seconds*/) {
    if (!dirty_) return;
    // The flag is cleared even if there is no font yet; set_font raises it again, so the layout
    // happens once a font arrives.
    dirty_ = false;
    if (!font_ || !game_object_) return;
    std::vector<TaskLine> previous;
    // The swap empties lines_ for the rebuild and keeps the old rows for looking up texts.
    previous.swap(lines_);
    kestrel::Skin* skin = kestrel::skin();
    bool skin_changed = false;
    Point pen(first_line_offset_.x, first_line_offset_.y);
    for (std::size_t i = 0; i < game_object_->task_count(); ++i) {
        const std::string& name = game_object_->task_at(i);
        TaskLine line;
        // A task already listed keeps its text without another skin lookup; its position and size
        // are worked out again below, as the font or order may have changed.
        const auto kept =
            std::find_if(previous.begin(), previous.end(), [&name](const TaskLine& old) { return old.name == name; });
        if (kept != previous.end()) {
            line = *kept;
        } else {
            line.name = name;
            const std::string key = "root/tasks/@" + name;
            // A task without a text in the skin gets its own name as the text, so the row is never
            // missing.
            if (skin && !skin->string_value_exists(key)) {
                skin->set_string_value(key, Brio::NarrowToWide(name));
                skin_changed = true;
            }
            line.text = skin ? skin->string_value(key) : Brio::NarrowToWide(name);
        }
        line.position = pen;
        line.dimensions = Dimensions(font_->StringWidth(line.text), font_->GetHeight());
        lines_.push_back(line);
        // With a first offset of (10, 5) and a line offset of (0, 20), the rows start at (10, 5),
        // (10, 25) and (10, 45).
        pen = Point(pen.x + line_offset_.x, pen.y + line_offset_.y);
    }
    // A designer finds every task's key in the skin and can translate it.
    if (skin_changed && is_design_mode() && skin) skin->save_strings();
}

void TasksControl::on_draw(Brio::Graphics& g) {
    if (background_) g.DrawImage(background_.get(), 0, 0);
    if (!font_) return;
    const Brio::Rect clip(0, 0, 1024, 768);
    // Text is drawn from its baseline, so the ascent is added to the row's top: top 25 and ascent
    // 12 draw at 37.
    for (const TaskLine& line : lines_)
        font_->DrawString(&g, line.position.x, line.position.y + font_->GetAscent(), line.text,
                          line.name == hovered_task_ ? active_color_ : color_, clip);
}

}  // namespace quill::wander_trail
