// One named high-score table: a title, the name, days and points headers, a scrolling panel with a
// row per result (medals for the first three places, the current player's rows on their own line
// image, texts coloured by the difficulty) and an exit button whose click the owner polls.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "farm/hud/sv_string_button.h"
#include "framework/graphics/color.h"
#include "game_base/gui/spots_panel.h"
#include "game_base/resources/base_loaders.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/panels/scroll_bar_control.h"

namespace sun_vale {

class GuiHost;
class ScoreTable;

class HighScoresScreenControl : public quill::kestrel::Control,
                                public quill::kestrel::ScrollBarControl::ScrollCallback {
public:
    // Fonts by name from the game's resource manager.
    class SVFontLoader : public quill::kestrel_game::BaseFontLoader {
    public:
        boost::shared_ptr<Brio::Font> load_font(const std::string& name) override;
    };
    // Images by name from the group "common".
    class SVImageLoader : public quill::kestrel_game::BaseImageLoader {
    public:
        boost::shared_ptr<Brio::Image> load_image(const std::string& name) override;
    };

    // The rows, one spots panel per result in table order, drawn by this control.
    class RecordsControl : public quill::kestrel::Control {
    public:
        // Reads "first_pos" and "next_line_y_offset" of the table's node; the current player's
        // rows are those of exactly the session user's name.
        RecordsControl(const ScoreTable& table, quill::kestrel::KestrelPropertyHolder& holder, const std::string& path,
                       const GuiHost& session);
        ~RecordsControl() override;

        void on_draw(Brio::Graphics& g) override;

        const std::vector<std::shared_ptr<quill::kestrel_game::gui::SpotsPanel>>& rows() const { return rows_; }
        // Below the current player's (last) row, when the table holds one.
        const std::optional<Point>& current_point() const { return current_point_; }
        // The last row's y plus its height; 0 without rows.
        int content_height() const { return content_height_; }

    private:
        std::vector<std::shared_ptr<quill::kestrel_game::gui::SpotsPanel>> rows_;
        std::optional<Point> current_point_;
        int content_height_ = 0;
    };

    static constexpr char kScreenPath[] = "root/gui/highscores";

    // The table of that name, laid out from `path` in the common document. Viewing never writes
    // the table's file.
    HighScoresScreenControl(GuiHost& session, const std::string& table_name, const std::string& path);
    ~HighScoresScreenControl() override;

    // Takes no event and handles none: its children do.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    // The headers, then the title.
    void on_draw(Brio::Graphics& g) override;

    // The records control inside the panel.
    Point content_position() const override;
    Dimensions content_size() const override;
    Dimensions view_size() const override;
    void set_content_position(const Point& position) override;
    bool contains(const Point& point) const override;

    bool is_exit_requested() const { return exit_requested_; }
    void request_exit() { exit_requested_ = true; }

    const std::string& table_name() const { return table_name_; }
    RecordsControl& records() const { return *records_; }
    quill::kestrel::Control& panel() { return panel_; }
    quill::kestrel::ScrollBarControl& scroll_bar() { return scroll_; }
    SVStringButton& exit_button() const { return *exit_button_; }
    quill::kestrel_game::gui::SpotsPanel& title() { return title_; }

private:
    std::string table_name_;
    bool exit_requested_ = false;
    quill::kestrel::Control panel_;
    std::shared_ptr<RecordsControl> records_;
    quill::kestrel::ScrollBarControl scroll_;
    quill::kestrel::PropertyControlHolder scroll_holder_;
    std::shared_ptr<SVStringButton> exit_button_;
    quill::kestrel_game::gui::SpotsPanel title_;
    quill::kestrel_game::gui::SpotsPanel name_header_;
    quill::kestrel_game::gui::SpotsPanel days_header_;
    quill::kestrel_game::gui::SpotsPanel points_header_;
};

// A row's text colour: casual and hardcore read their node's colours, any other difficulty white.
Brio::Color high_score_row_color(int difficulty, quill::kestrel::KestrelPropertyHolder& holder);

}  // namespace sun_vale
