// The high-score table control.
#include "farm/hud/high_scores_screen_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <limits>
#include <string>

#include "farm/base/game_config_values.h"
#include "farm/base/score_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/hud/gui_host.h"
#include "farm/rules/user.h"
#include "game_base/gui/spots_panel_image_spot.h"
#include "game_base/gui/spots_panel_text_spot.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"

namespace sun_vale {

namespace {

using quill::kestrel_game::gui::SpotsPanel;
using quill::kestrel_game::gui::SpotsPanelImageSpot;
using quill::kestrel_game::gui::SpotsPanelTextSpot;

// Builds and runs the view of one named score table. The outer control reads the shared table
// once, in its constructor, and RecordsControl turns each result into a ready panel of spots, so
// later changes to the table do not reach the rows. The records sit inside the panel, and the
// scroll bar moves them there through the ScrollCallback methods. The exit button just raises a
// flag that the owner polls.
constexpr char kScoresGroup[] = "highscores";
constexpr char kTitleStyle[] = "root/common/text_styles/title";

// Widens the decimal digits one char at a time, which works because digits and the minus sign are
// plain ASCII.
std::u16string score_decimal(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Without a resource manager the handle is empty, so the control can still be built.
ImageHandle score_image(const std::string& name) {
    return SVResourceManager::has_instance() ? SVResourceManager::instance().get_image(kScoresGroup, name)
                                             : ImageHandle();
}

// A text spot of the node with its text (and colour, when given) fixed before its properties.
boost::shared_ptr<SpotsPanelTextSpot> score_text_spot(
    const std::u16string& text, const std::string& node,
    const boost::shared_ptr<HighScoresScreenControl::SVFontLoader>& fonts, const Brio::Color* color,
    const std::string& style = "") {
    // Text, colour and style go in ahead of bind_properties; a null colour or an empty style
    // leaves that setting untouched.
    boost::shared_ptr<SpotsPanelTextSpot> spot(new SpotsPanelTextSpot(node, kCommonPropertyManagerId, fonts));
    spot->set_text(text);
    if (color) spot->set_color(*color);
    if (!style.empty()) spot->set_lang_holder_name(style);
    spot->bind_properties();
    return spot;
}

}  // namespace

boost::shared_ptr<Brio::Font> HighScoresScreenControl::SVFontLoader::load_font(const std::string& name) {
    return SVResourceManager::has_instance() ? SVResourceManager::instance().get_font(name) : FontHandle();
}

boost::shared_ptr<Brio::Image> HighScoresScreenControl::SVImageLoader::load_image(const std::string& name) {
    return SVResourceManager::has_instance() ? SVResourceManager::instance().get_image("common", name) : ImageHandle();
}

// Difficulty 1 reads the hardcore colour and 0 the casual one, each with its own default when the
// node has none; other values skip the holder.
Brio::Color high_score_row_color(int difficulty, quill::kestrel::KestrelPropertyHolder& holder) {
    if (difficulty == 1) return holder.get_color("text_line_color_hardcore", Brio::Color(255, 55, 55, 255));
    if (difficulty == 0) return holder.get_color("text_line_color_casual", Brio::Color(255, 255, 255, 255));
    return Brio::Color(255, 255, 255, 255);
}

// Lays the rows out top to bottom in one pass: row is the offset of the next panel and moves down
// by line_offset after each result. The pass also finds the player's place and the height that the
// scroll bar needs.
HighScoresScreenControl::RecordsControl::RecordsControl(const ScoreTable& table,
                                                        quill::kestrel::KestrelPropertyHolder& holder,
                                                        const std::string& path, const GuiHost& session) {
    Point row = holder.get_point("first_pos", Point(0, 0));
    const int line_offset = holder.get_int("next_line_y_offset", 50);
    const std::string skin = path + "/spot_skin";
    const ImageHandle active = score_image("data/highscores/player_active");
    const ImageHandle passive = score_image("data/highscores/player_passive");
    const auto fonts = boost::make_shared<SVFontLoader>();
    const auto images = boost::make_shared<SVImageLoader>();
    const std::u16string player = session.has_user() ? session.user()->name() : std::u16string();
    // Without a user player is empty, so this flag keeps a record with an empty name from being
    // marked as the player's own.
    const bool has_player = session.has_user();
    int last_height = 0;
    for (int i = 0; i < table.size(); ++i) {
        const ScoreRecord& record = table.at(i);
        const int place = i + 1;
        const bool current = has_player && record.name == player;
        const Brio::Color color = high_score_row_color(record.difficulty, holder);
        auto panel = std::make_shared<SpotsPanel>();
        panel->add_spot(
            SpotsPanelImageSpot::create(current ? active : passive, skin + "/line", kCommonPropertyManagerId, images));
        // The index counts from 0 and the place from 1: indexes 0 to 2 show medal_1 to medal_3,
        // and index 3 is the first to show a number, 4. The number gets no row colour, unlike the
        // name, days and money.
        if (i >= 3) {
            panel->add_spot(score_text_spot(score_decimal(place), skin + "/place_text", fonts, nullptr));
        } else {
            panel->add_spot(SpotsPanelImageSpot::create(score_image("data/highscores/medal_" + std::to_string(place)),
                                                        skin + "/place_image", kCommonPropertyManagerId, images));
        }
        panel->add_spot(score_text_spot(record.name, skin + "/name", fonts, &color));
        // Days are stored counting from 0 and shown counting from 1, so a stored 0 reads as 1.
        panel->add_spot(score_text_spot(score_decimal(record.days + 1), skin + "/days", fonts, &color));
        panel->add_spot(score_text_spot(score_decimal(record.money), skin + "/score", fonts, &color));
        panel->set_offset(row);
        last_height = std::max(0, panel->spots_bottom_right().y);
        row.y += line_offset;
        // Taken after row has moved on, so the point is the line below the player's row. With a
        // first y of 20 and an offset of 50, the third row stands at 120 and its point is 170. If
        // the player has several rows, the lowest one wins.
        if (current) current_point_ = row;
        rows_.push_back(std::move(panel));
    }
    // Uses the last panel's own offset, since row already points one line past it: an offset of
    // 120 and a height of 40 give 160.
    content_height_ = rows_.empty() ? 0 : rows_.back()->offset().y + last_height;
}

HighScoresScreenControl::RecordsControl::~RecordsControl() = default;

void HighScoresScreenControl::RecordsControl::on_draw(Brio::Graphics& g) {
    for (const auto& row : rows_) row->draw(g);
}

// Builds the records first, then sizes them, connects the scroll bar and only then scrolls,
// because the scroll callbacks read both records_ and panel_. The headers, title and exit button
// do not take part in scrolling.
HighScoresScreenControl::HighScoresScreenControl(GuiHost& session, const std::string& table_name,
                                                 const std::string& path)
    : Control(path, kCommonPropertyManagerId),
      table_name_(table_name),
      panel_(path + "/panel", kCommonPropertyManagerId),
      scroll_(quill::kestrel::ScrollBarControl::vertical),
      scroll_holder_(&scroll_, path + "/scroll", std::string(kCommonPropertyManagerId)) {
    quill::kestrel::KestrelPropertyHolder holder(path, kCommonPropertyManagerId);
    // The shared table: reading it for the view never writes its file.
    records_ = std::make_shared<RecordsControl>(score_table(table_name), holder, path, session);
    // The width comes from the panel and the height from the rows, so content_size can exceed
    // view_size and leave something to scroll.
    records_->set_dimensions({panel_.dimensions().width, records_->content_height()});
    scroll_.set_scroll_callback(this);
    utils::init_scroll_bar(scroll_);
    panel_.add_child(records_.get());
    add_child(&panel_);
    add_child(&scroll_);
    // Aims to put the line below the player's row at the panel's bottom edge, which leaves the row
    // itself in view: a point at 650 in a panel 400 high scrolls to 250. A table without the
    // player stays where it is.
    if (const std::optional<Point>& point = records_->current_point())
        scroll_.scroll_to(point->y - panel_.dimensions().height);

    const auto fonts = boost::make_shared<SVFontLoader>();
    title_.add_spot(score_text_spot(quill::kestrel::skin_text("root/screens/titles/@highscores_" + table_name),
                                    path + "/title/text", fonts, nullptr, kTitleStyle));
    name_header_.add_spot(score_text_spot(quill::kestrel::skin_text("root/screens/highscores/@name_header"),
                                          path + "/header/name", fonts, nullptr));
    days_header_.add_spot(score_text_spot(quill::kestrel::skin_text("root/screens/highscores/@days_header"),
                                          path + "/header/days", fonts, nullptr));
    points_header_.add_spot(score_text_spot(quill::kestrel::skin_text("root/screens/highscores/@points_header"),
                                            path + "/header/points", fonts, nullptr));
    exit_button_ = std::make_shared<SVStringButton>(this, path + "/ok", kCommonPropertyManagerId,
                                                    std::string("root/screens/highscores/@exit"));
    // The click only sets the flag; closing the screen is left to the owner, outside the button's
    // handler.
    exit_button_->set_click_handler([this] { request_exit(); });
}

HighScoresScreenControl::~HighScoresScreenControl() {
    // Comes first because the callback methods dereference records_, which is reset below.
    scroll_.set_scroll_callback(nullptr);
    exit_button_.reset();
    // The panel leaves this control while its child records still exist; panel_ knows them by a
    // raw pointer.
    panel_.detach_from_parent();
    records_.reset();
}

quill::kestrel::VotingResult HighScoresScreenControl::consumes_event(const quill::kestrel::events::Event&) {
    return false;
}

quill::kestrel::HandlingResult HighScoresScreenControl::on_event(const quill::kestrel::events::Event&) { return false; }

void HighScoresScreenControl::on_draw(Brio::Graphics& g) {
    name_header_.draw(g);
    days_header_.draw(g);
    points_header_.draw(g);
    title_.draw(g);
}

// The scroll bar's questions are answered from two controls: position, size and hit test from the
// records, the visible size from the panel around them.
quill::kestrel::Control::Point HighScoresScreenControl::content_position() const { return records_->position(); }

quill::kestrel::Control::Dimensions HighScoresScreenControl::content_size() const { return records_->dimensions(); }

quill::kestrel::Control::Dimensions HighScoresScreenControl::view_size() const { return panel_.dimensions(); }

// Scrolling moves the whole records control inside the panel; the rows keep their offsets.
void HighScoresScreenControl::set_content_position(const Point& position) { records_->set_position(position); }

bool HighScoresScreenControl::contains(const Point& point) const { return records_->hit_test(point); }

}  // namespace sun_vale
