// The quest result page's spot.
#include "farm/dialogs/sv_quest_results_dialog_spot.h"

#include <algorithm>

#include "farm/dialogs/dialog_views.h"
#include "farm/dialogs/quest_dialog_host.h"
#include "farm/dialogs/quest_result_control.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/button_with_spots.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Draws the result balloon into an image once and then paints that image with the spot's alpha
// until a change drops it. render measures the balloon, and place_balloon derives the positions of
// the spot and the button from that size, the flips and the editing spot's centre. While the spot
// is not fully shown the OK button is part of the image; once it is, the real control takes over.
// A press only sets a flag, which on_update turns into one request to the dialog screen.
constexpr char kResultTitleKey[] = "root/common/result_page/@title";

}  // namespace

SVQuestResultsDialogSpot::SVQuestResultsDialogSpot(
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, quill::kestrel::Control* host,
    const std::string& path, const std::string& manager_id, QuestDialogHost* screen)
    : resources_(resources), dialog_screen_(screen), host_(host), path_(path), manager_id_(manager_id) {
    using namespace quill::kestrel_game::gui::spot_binding;
    if (DialogViews* views = dialog_views()) {
        // Without a skin the button falls back to the fixed label "OK".
        quill::kestrel::Skin* skin = quill::kestrel::skin();
        ok_button_ = views->make_string_button(host, "root/common/result_quest_dialog_button",
                                               quill::kestrel::kCommonPropertyManagerId,
                                               skin ? skin->string_value("root/button/ok/@label") : u"OK");
    }
    if (ok_button_) {
        // The handler captures this without owning it, so no click may reach the button once the
        // spot is gone.
        ok_button_->set_click_handler([this] { request_close(); });
        // The button starts hidden and is shown by on_draw when alpha reaches 1.
        ok_button_->hide();
    }

    // The holder is given the address of editing_spot_, which is declared before holder_ and is
    // therefore destroyed after it. Keep that order of members.
    holder_ = std::make_unique<quill::kestrel::PropertySpotHolder>(&editing_spot_, host, path, false, manager_id);
    quill::kestrel::PropertySpotHolder& holder = *holder_;
    bind_bool(holder, "common_resource", false, [this](bool common) { common_resource_ = common; });
    bind_int(holder, "deep_level", 0, [this](int level) { set_deep_level(level); });
    bind_point(holder, "position", Point(0, 0), [this](Point) { place_balloon(); });
    // Without a node the dimensions stay 0 by 0, and contains is then false for every point.
    if (holder.node())
        dimensions_ = holder.get_dimensions("dimensions", Dimensions{0, 0},
                                            quill::properties::make_property_value_updater<Dimensions>(
                                                [this](Dimensions size) { dimensions_ = size; }));
    bind_int(holder, "die_on_page", 1, [this](int page) { die_on_page_ = page; });
    // A change that alters the drawn frame drops the image, and the next draw renders it anew.
    // pointer_offset only moves the balloon, so its callback calls place_balloon and keeps the
    // image.
    bind_text(holder, "tooltip_base", "", [this](std::string base) {
        tooltip_base_ = base;
        image_.reset();
    });
    bind_int(holder, "min_width", 200, [this](int width) {
        min_width_ = width;
        image_.reset();
    });
    bind_int(holder, "max_width", 200, [this](int width) {
        max_width_ = width;
        image_.reset();
    });
    bind_point(holder, "pointer_offset", Point(0, 0), [this](Point offset) {
        pointer_offset_ = offset;
        place_balloon();
    });
    bind_bool(holder, "flip_horizontal", false, [this](bool flip) {
        flip_horizontal_ = flip;
        image_.reset();
    });
    bind_bool(holder, "flip_vertical", false, [this](bool flip) {
        flip_vertical_ = flip;
        image_.reset();
    });
    bind_point(holder, "button_change_offset", Point(0, 0), [this](Point offset) { button_offset_ = offset; });
    bind_int(holder, "title_y_offset", -95, [this](int offset) { title_y_offset_ = offset; });
    bind_text(holder, "title_font", "title_24pt", [this](std::string name) { title_font_name_ = name; });
    bind_text(holder, "title_image", "data/game/window_title", [this](std::string name) { title_image_name_ = name; });
    bind_color(holder, "title_text_color", Brio::Color(255, 255, 255, 255),
               [this](Brio::Color color) { title_text_color_ = color; });
    // Comes after the title bindings, whose callbacks can replace the default names used here.
    if (resources_) {
        title_image_ = resources_->get_image(title_image_name_, true);
        title_font_ = resources_->get_font(title_font_name_, true);
    }
}

SVQuestResultsDialogSpot::~SVQuestResultsDialogSpot() = default;

void SVQuestResultsDialogSpot::set_anchor(const Point& position, const Dimensions& size) {
    editing_spot_.set_position(position);
    editing_spot_.set_dimensions(size);
    place_balloon();
}

// The right and bottom edges are outside: at position (100, 50) with dimensions 200 by 80, x runs
// from 100 to 299 and y from 50 to 129. This tests the document's dimensions, not the rendered
// balloon_size_.
bool SVQuestResultsDialogSpot::contains(const Point& point) {
    return point.x >= position().x && point.x < position().x + dimensions_.width && point.y >= position().y &&
           point.y < position().y + dimensions_.height;
}

bool SVQuestResultsDialogSpot::on_select_press(const Point& /*point*/) {
    request_close();
    return true;
}

void SVQuestResultsDialogSpot::on_update(float seconds) {
    DialogPageSpot::on_update(seconds);
    // The screen is told once, on the first update with any alpha above 0. Without a screen
    // neither flag changes.
    if (!results_shown_ && dialog_screen_ && alpha() > 0.0f) {
        results_shown_ = true;
        dialog_screen_->on_results_shown();
    }
    if (!close_request_ || !dialog_screen_) return;
    // Cleared before the call, so that whatever the call sets off finds no request pending; no
    // member is touched after it.
    close_request_ = false;
    dialog_screen_->request_next_page();
}

// The pointer tip stays on the editing spot's centre whichever way the balloon is flipped. With
// the centre at x 120, an offset of 30 and a width of 200, the left edge is 90 unflipped, and 120
// - 200 + 30 = -50 flipped, which puts the tip 30 in from the right edge. The flipped cases need
// balloon_size_, so the position is final only after render.
void SVQuestResultsDialogSpot::place_balloon() {
    const auto size = editing_spot_.dimensions();
    const Point centre(editing_spot_.left() + size.width / 2, editing_spot_.top() + size.height / 2);
    const int x = flip_horizontal_ ? centre.x - balloon_size_.width + pointer_offset_.x : centre.x - pointer_offset_.x;
    const int y = flip_vertical_ ? centre.y + pointer_offset_.y - balloon_size_.height : centre.y - pointer_offset_.y;
    set_position(Point(x, y));
    if (!ok_button_) return;
    const auto button = ok_button_->dimensions();
    // Centred under the balloon with its middle on the bottom edge: a button 30 high starts 15
    // above that edge, before button_offset_ is added.
    ok_button_->set_position(Point(x + (balloon_size_.width - button.width) / 2 + button_offset_.x,
                                   y + balloon_size_.height + button_offset_.y - button.height / 2));
}

void SVQuestResultsDialogSpot::place_at(const Point& target) {
    const auto size = editing_spot_.dimensions();
    editing_spot_.set_position(Point(target.x - size.width / 2, target.y - size.height / 2));
    // The top left corner the balloon would have unflipped; both side tests below start from it.
    const Point anchor(editing_spot_.left() + size.width / 2 - pointer_offset_.x,
                       editing_spot_.top() + size.height / 2 - pointer_offset_.y);
    // The tests need balloon_size_, which only render sets.
    if (!image_) render();
    const auto screen = quill::kestrel_game::gui::dialog_screen_size();
    // With a balloon 300 wide on a screen 1024 wide, an anchor at 250 clears the flip (250 - 300 <
    // 0), one at 800 sets it (1100 > 1024), and one at 500 has room both ways and keeps the flip
    // it had. The vertical test works alike.
    if (anchor.x - balloon_size_.width < 0) flip_horizontal_ = false;
    else if (anchor.x + balloon_size_.width > screen.width) flip_horizontal_ = true;
    if (anchor.y - balloon_size_.height < 0) flip_vertical_ = false;
    else if (anchor.y + balloon_size_.height > screen.height) flip_vertical_ = true;
    // The flips are drawn into the frame, so the old image no longer fits.
    image_.reset();
    place_balloon();
}

void SVQuestResultsDialogSpot::on_command(const quill::kestrel_game::logic::Action& command) {
    if (command.name() != "move_to_center") return;
    if (!image_) render();
    const auto screen = quill::kestrel_game::gui::dialog_screen_size();
    // On a 1024 by 768 screen a 300 by 200 balloon gets the target (662, 484). Flipped both ways
    // with no pointer offset, it then spans x 362 to 662, the middle of the screen.
    place_at(Point(screen.width / 2 + balloon_size_.width / 2, screen.height / 2 + balloon_size_.height / 2));
}

// Without a tooltip base there is nothing to frame: the image stays null and on_draw comes back
// here on each draw.
void SVQuestResultsDialogSpot::render() {
    image_.reset();
    if (tooltip_base_.empty()) return;
    quill::kestrel::Tooltip tooltip(tooltip_base_, quill::kestrel::kCommonPropertyManagerId);
    quill::kestrel::KestrelPropertyHolder base(tooltip_base_, quill::kestrel::kCommonPropertyManagerId);
    const std::string frame_name = base.get_string("frame_image", "");
    if (resources_) {
        // The tooltip takes a std pointer while the resources give a boost one. The deleter frees
        // nothing; its captured copy of frame keeps the image alive as long as the tooltip holds
        // it.
        if (const boost::shared_ptr<Brio::Image> frame = resources_->get_image(frame_name, common_resource_))
            tooltip.set_image(std::shared_ptr<Brio::Image>(frame.get(), [frame](Brio::Image*) {}));
    }
    if (flip_horizontal_) tooltip.flip_horizontally();
    if (flip_vertical_) tooltip.flip_vertically();

    QuestResultControl results(path_ + "/result_control", manager_id_);
    results.fit_size();
    // An empty control of the results' size stands in for them in the tooltip's layout. The
    // results themselves are drawn later at the position the tooltip gave it.
    const auto content = std::make_shared<quill::kestrel::Control>();
    content->set_dimensions(results.dimensions());
    tooltip.set_content(content);
    balloon_size_ = tooltip.dimensions();
    // The size may have changed, and a flipped balloon's position depends on it. It also has to
    // run before the button's position is saved below, so that the restored value is the new one.
    place_balloon();

    const int width = balloon_size_.width;
    const int height = balloon_size_.height;
    const Point kept_button = ok_button_ ? ok_button_->position() : Point(0, 0);
    const Dimensions button = ok_button_ ? ok_button_->dimensions() : Dimensions{0, 0};
    // The button's place relative to the canvas, whose origin is the balloon's top left corner,
    // not the screen's.
    const int button_x = (width - button.width) / 2 + button_offset_.x;
    const int button_y = height + button_offset_.y - button.height / 2;
    if (ok_button_) ok_button_->set_position(Point(button_x, button_y));
    // The canvas grows by what the button overhangs to the right or below. For a 300 by 200
    // balloon and an 80 by 30 button without offset, the button lies at (110, 185), ends at 215,
    // and the canvas is 300 by 215.
    const Dimensions canvas_size{width + std::max(0, button_x + button.width - width),
                                 height + std::max(0, button_y + button.height - height)};
    const boost::shared_ptr<Brio::MemoryImage> canvas = quill::kestrel_game::gui::make_dialog_canvas(canvas_size);
    if (canvas) {
        Brio::Graphics g(canvas.get());
        const int mode = g.GetDrawMode();
        // The changed draw mode is for the frame only and is put back before the results are
        // drawn.
        g.SetDrawMode(3);
        tooltip.draw_at(g, 0, 0);
        g.SetDrawMode(mode);
        if (host_) host_->add_child(&results);
        results.draw_at(g, content->position().x, content->position().y);
        // At full alpha the real control draws itself, so painting it here too would show it
        // twice. It is normally hidden during the fade, hence the brief switch to visible.
        if (ok_button_ && alpha() < 1.0f) {
            const bool shown = ok_button_->is_visible();
            ok_button_->set_visible(true);
            ok_button_->draw_at(g, button_x, button_y);
            ok_button_->set_visible(shown);
        }
    }
    // Without this the real button would stay at its canvas coordinates.
    if (ok_button_) ok_button_->set_position(kept_button);
    // If no canvas could be made the image is null, and the next draw tries again.
    image_ = canvas;
}

std::u16string SVQuestResultsDialogSpot::title() {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->string_value(kResultTitleKey) : std::u16string();
}

void SVQuestResultsDialogSpot::on_draw(Brio::Graphics& g) {
    const float shown = alpha();
    if (ok_button_) {
        if (shown >= 1.0f && !ok_button_->is_visible()) {
            // Rendered again at full alpha to get an image without the painted button before the
            // real one appears.
            render();
            ok_button_->set_visible(true);
        } else if (shown < 1.0f && ok_button_->is_visible()) {
            ok_button_->hide();
        }
    }
    // Must precede the title, which is centred by balloon_size_.
    if (!image_) render();
    if (title_image_) {
        const int title_x = position().x + (balloon_size_.width - title_image_->GetWidth()) / 2;
        const int title_y = position().y + title_y_offset_;
        quill::kestrel::draw_image_with_alpha(title_image_.get(), &g, title_x, title_y, shown, 0);
        if (title_font_ && quill::kestrel::skin()) {
            const std::u16string title = SVQuestResultsDialogSpot::title();
            Brio::Color color = title_text_color_;
            // The text fades with the balloon, rounded to the nearest step: 255 at half alpha
            // gives 127.5 + 0.5 = 128.
            color.mAlpha = static_cast<int>(static_cast<float>(color.mAlpha) * shown + 0.5f);
            const Brio::Color saved = g.GetColor();
            Brio::Font* const saved_font = g.GetFont();
            g.SetFont(title_font_.get());
            g.SetColor(color);
            // The y passed is the baseline: on a plate 60 high, a font of height 24 and ascent 18
            // is drawn at title_y + 18 + 18.
            g.DrawString(
                title, title_x + (title_image_->GetWidth() - title_font_->StringWidth(title)) / 2,
                title_font_->GetAscent() + title_y + (title_image_->GetHeight() - title_font_->GetHeight()) / 2);
            g.SetColor(saved);
            g.SetFont(saved_font);
        }
    }
    // Drawn last, so the balloon covers the plate where the two overlap.
    if (image_) quill::kestrel::draw_image_with_alpha(image_.get(), &g, position().x, position().y, shown, 0);
}

}  // namespace sun_vale
