// The pest editor's full-window control: a palette of every pest's picture, the pests of one
// wave group's "bugs" list in a row, and the multipliers and switches of the chosen one with
// numeric fields. The designer adds, removes and adjusts pests and applies or cancels.
#pragma once

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"

namespace Brio {
class Image;
class MemoryImage;
class SysFont;
}  // namespace Brio

namespace quill::kestrel {
class ControlPropertyHolder;
class KestrelPropertyHolder;
class RectanglePropertyHolder;
class TextSpotProp;
}  // namespace quill::kestrel

namespace sun_vale {

class Aura;
class EditNumericBox;

// The container of the numeric fields; solid only while the layout editor exists, so the
// designer can pick and move it.
class ControlRPH : public quill::kestrel::Control {
public:
    bool is_solid() const override;
};

class BugSelectControl : public quill::kestrel::Control {
public:
    using Point = quill::math::Point2<int>;
    using ImagePtr = boost::shared_ptr<Brio::Image>;

    struct Button {
        std::string caption;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::string id;
        bool contains(const Point& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    };
    struct PaletteEntry {
        std::string name;
        Brio::Image* image = nullptr;
        int x = 0;
        int y = 0;
    };
    // One pest of the list being edited.
    struct SelectedBug {
        SelectedBug();
        ~SelectedBug();
        Brio::Image* image = nullptr;
        int x = 0;
        int y = 0;
        std::string name;
        std::string entry_text;
        float attack = 1;
        float attack_speed = 1;
        int exp = 1;
        int life = 1;
        float prize_k = 1;
        int speed = 1;
        bool deleted = false;
        bool move_on_hit = false;
        bool only_hardcore = false;
        bool only_casual = false;
        std::shared_ptr<Aura> aura;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };
    struct NumericEditor {
        std::string caption;
        std::string id;
        std::shared_ptr<EditNumericBox> box;
    };
    // Placed relative to the numeric fields' container.
    struct Option {
        std::string caption;
        std::string id;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool checked = false;
    };

    static constexpr const char* kEditorManager = "editor";
    static constexpr const char* kEditorHolder = "editor/BugsPropertyValueSelecter";
    static constexpr const char* kCacheFolder = "editor/data/bug_cached/";
    static constexpr int kPanelWidth = 1020;

    // `value`: the "bugs" text; `location`: the key of the location's palette list.
    BugSelectControl(const std::string& value, const std::string& location);
    ~BugSelectControl() override;

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    const std::string& value() const { return value_; }
    bool finished() const { return finished_; }
    bool accepted() const { return accepted_; }

    const std::list<std::shared_ptr<SelectedBug>>& chosen() const { return chosen_; }
    SelectedBug* current() const { return current_; }
    const std::vector<PaletteEntry>& palette() const { return palette_; }
    const std::vector<Button>& buttons() const { return buttons_; }
    const Button& numeric_apply() const { return numeric_apply_; }
    const std::vector<NumericEditor>& numeric_editors() const { return numeric_editors_; }
    const std::vector<Option>& options() const { return options_; }
    const std::vector<std::string>& info_lines() const { return info_lines_; }
    const ControlRPH& numeric_container() const { return *container_; }
    const Point& panel_position() const { return panel_position_; }
    int square_size() const { return square_size_; }

    // The picture of a pest folder: the cached PNG, else rendered from the pest's standing
    // animation, written to the cache and read back; none without either.
    Brio::Image* preview(const std::string& folder);

    // The value's entry of one pest: prefix, bare name, aura tokens, "!".
    static std::string entry_of(const SelectedBug& bug);

private:
    void build_palette();
    // Positions of the palette pictures relative to the panel's corner, and the panel's height.
    void lay_out_palette();
    // Buttons, chosen squares and the numeric Apply at their places on the window.
    void lay_out();
    void parse();
    void rebuild_value();
    void apply_numbers();
    void remove_numeric_editors();
    void refresh_selection_panel();
    void build_numeric_editors();
    void rebuild_info_lines();
    void press(const Point& at);
    std::string label_key() const;
    int window_width() const;
    Point container_position() const;

    Point cursor_;
    // The widget takes the keyboard once a screen put it under the widget manager.
    bool focus_taken_ = false;
    bool finished_ = false;
    bool accepted_ = false;
    int panel_width_ = kPanelWidth;
    int panel_height_ = 0;
    std::vector<Button> buttons_;
    std::vector<PaletteEntry> palette_;
    std::set<std::string> palette_names_;
    std::string value_;
    std::optional<std::string> parsed_value_;
    Point panel_position_;
    std::shared_ptr<quill::kestrel::RectanglePropertyHolder> holder_;
    std::shared_ptr<Brio::MemoryImage> work_image_;
    std::unique_ptr<Brio::SysFont> font_;
    int square_size_ = 50;
    std::unique_ptr<std::optional<quill::kestrel::TextSpotProp>> label_;
    std::vector<NumericEditor> numeric_editors_;
    std::shared_ptr<ControlRPH> container_;
    std::shared_ptr<quill::kestrel::ControlPropertyHolder> container_holder_;
    std::vector<Option> options_;
    std::vector<std::string> info_lines_;
    std::list<std::shared_ptr<SelectedBug>> chosen_;
    SelectedBug* current_ = nullptr;
    std::string location_;
    std::string palette_list_;
    Button numeric_apply_;
    std::map<std::string, ImagePtr> previews_;
    // The palette pictures relative to the panel's corner, laid out for a window width.
    std::vector<Point> palette_offsets_;
    int palette_layout_width_ = -1;
};

}  // namespace sun_vale
