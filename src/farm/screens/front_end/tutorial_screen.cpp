// The tutorial screen: veil, hole, balloon and the plant steps.
#include "farm/screens/front_end/tutorial_screen.h"

#include <algorithm>

#include "farm/base/cursor_manager.h"
#include "farm/base/visuals/farm_str_button.h"
#include "farm/dialogs/tutorial_tracker.h"
#include "farm/field/ridge.h"
#include "farm/hud/gui_host.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/screens/farm_screen_system.h"
#include "framework/graphics/graphics.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Settings under this node drive the whole step: updaters registered in the screen's constructor
// store each value and rebuild either the veil or the balloon, so a changed setting shows without
// a new screen. The veil is one window-sized image that is filled and then cut by the step's hole
// picture. The balloon wraps a content control that either offers a close button or passes cursor
// moves and presses on to the game's tutorial plant. Both ways end in the same done handler, which
// only raises a flag; the next calculate pops the screen. The maker at the end of the unnamed
// namespace lets the game's tracker open such a screen and ask whether it is still up.
constexpr char kTutorialNode[] = "root/tutorial";
constexpr int kNormalCursor = 1;
// The "water" step accepts a press only while the last cursor move over the plant gave this kind.
constexpr int kPourCursor = 5;

// Without a skin the text is empty, so callers need no check of their own.
std::u16string skin_string(const std::string& key) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->string_value(key) : std::u16string();
}

// Decides two things that must agree: these steps get no close button, and only they react to
// events in the balloon's content.
bool plant_step(const std::string& step) { return step == "flower" || step == "water"; }

// The game's tutorial plant while it stands on a ridge; null otherwise.
boost::shared_ptr<Vegetation> standing_tutorial_plant(Game* game, Ridge*& ridge) {
    // Cleared first, so that every early return leaves the caller with a null ridge beside the
    // null plant.
    ridge = nullptr;
    if (!game) return boost::shared_ptr<Vegetation>();
    boost::shared_ptr<Vegetation> plant = game->tutorial_plant();
    // The link must hold both ways: a plant that still names a ridge which now carries other
    // vegetation counts as gone.
    if (!plant || !plant->ridge() || plant->ridge()->vegetation() != plant) return boost::shared_ptr<Vegetation>();
    ridge = plant->ridge();
    return plant;
}

// The screens' maker for the game's tracker.
class TutorialScreens : public TutorialScreenMaker {
public:
    std::unique_ptr<quill::kestrel::BasicScreen> show(GameHost& session, const std::string& step,
                                                      const quill::math::Point2<int>* target) override {
        GuiHost* host = session.gui_host();
        quill::kestrel::ScreenSystem* screens = host ? host->screen_system() : nullptr;
        if (!screens) return nullptr;
        auto screen = std::make_unique<TutorialScreen>(*host, step);
        // Set before the push, so the balloon and the hole are already at the target when the
        // screen enters the stack.
        if (target) screen->set_target_offset(*target);
        // The stack is given a bare pointer while ownership goes to the caller, who must keep the
        // returned screen alive for as long as the stack holds it.
        screens->push_modal_screen(screen.get());
        return screen;
    }
    bool shown(const quill::kestrel::BasicScreen& screen) const override {
        const quill::screens::ScreenSystem& system = screen.screen_system();
        const auto pending = system.pending_stack();
        // A pushed screen may still wait in the pending stack, so looking only at the current
        // stack could report it as not shown.
        return system.contains(&screen) || std::find(pending.begin(), pending.end(), &screen) != pending.end();
    }
};

}  // namespace

TutorialScreenMaker& tutorial_screens() {
    static TutorialScreens screens;
    return screens;
}

void fill_veil(Brio::MemoryImage& image, float darkness) {
    darkness = std::clamp(darkness, 0.0f, 1.0f);
    // Rounds to the nearest step: darkness 0.5 gives 127.5 + 0.5 = 128, and the pixel becomes
    // 0x80000000.
    const auto alpha = static_cast<std::uint32_t>(darkness * 255.0f + 0.5f);
    std::uint32_t* bits = image.GetBits();
    std::fill(bits, bits + image.PixelCount(), alpha << 24);
    image.MarkBitsChanged();
}

void cut_hole(Brio::MemoryImage& image, const quill::math::Point2<int>& place, Brio::Image* mask) {
    // With no mask, or an empty one, the veil stays whole.
    if (!mask || mask->GetWidth() <= 0 || mask->GetHeight() <= 0) return;
    Brio::MemoryImage copy;
    // A mask that already has pixels in memory is read in place; any other image is first drawn
    // onto a cleared copy. The copy is declared outside the branch because the pointer to it is
    // used until the end.
    auto* pixels = dynamic_cast<Brio::MemoryImage*>(mask);
    if (!pixels) {
        copy.Create(mask->GetWidth(), mask->GetHeight());
        copy.Clear();
        Brio::Graphics g(&copy);
        g.DrawImage(mask, 0, 0);
        pixels = &copy;
    }
    const int mask_width = pixels->GetWidth();
    const int mask_height = pixels->GetHeight();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const std::uint32_t* source = pixels->GetBits();
    std::uint32_t* target = image.GetBits();
    // Only the rows and columns that fall inside the image.
    const int first_i = std::max(0, -place.x);
    // With a mask 50 wide, an image 800 wide and place.x = 780, the columns run from 0 to 20; with
    // place.x = -10 they run from 10 to 50. A mask wholly outside gives an empty range, and the
    // loops do nothing.
    const int last_i = std::min(mask_width, width - place.x);
    const int first_j = std::max(0, -place.y);
    const int last_j = std::min(mask_height, height - place.y);
    for (int j = first_j; j < last_j; ++j) {
        const std::uint32_t* from = source + static_cast<std::size_t>(j) * mask_width;
        std::uint32_t* to = target + static_cast<std::size_t>(place.y + j) * width + place.x;
        for (int i = first_i; i < last_i; ++i) {
            const std::uint32_t mask_alpha = from[i] >> 24;
            const std::uint32_t alpha = to[i] >> 24;
            // Alphas multiply rather than replace: veil 128 under mask 127 keeps 128 x 128 / 255 +
            // 0.5 = 64.75, cut to 64. A mask pixel of alpha 0 leaves the veil as it was.
            const auto kept = static_cast<std::uint32_t>(
                static_cast<float>(alpha) * static_cast<float>(255 - mask_alpha) / 255.0f + 0.5f);
            // Only the alpha byte changes; the colour bits are carried over.
            to[i] = (to[i] & 0x00FFFFFFu) | (kept << 24);
        }
    }
    image.MarkBitsChanged();
}

void place_next_to(quill::kestrel::Tooltip& tooltip, const quill::math::Point2<int>& anchor, int gap,
                   const quill::math::Dimensions2<int>& window) {
    const int w = tooltip.dimensions().width;
    const int h = tooltip.dimensions().height;
    for (;;) {
        const bool flipped_h = tooltip.is_flipped_horizontally();
        const bool flipped_v = tooltip.is_flipped_vertically();
        // Unflipped, the box ends `gap` right of the anchor and sits above it. For a 200 x 100
        // tooltip, anchor (100, 300) and gap 20, x is -80, so it flips horizontally and the second
        // pass gives (80, 200).
        int x = anchor.x + gap - w;
        int y = anchor.y - h;
        if (flipped_h) x = anchor.x - gap;
        if (flipped_v) y = anchor.y;
        // Once flipped either way, the position is taken as computed and no longer held inside the
        // window.
        if (!flipped_h && !flipped_v) {
            bool passed = false;
            // Anchor x 790 with gap 20 and width 200 gives x = 610, which would end at 810 in a
            // window of 800, so x becomes 600.
            if (x + w > window.width) {
                x = window.width - w;
                passed = true;
            }
            if (y + h > window.height) {
                y = window.height - h;
                passed = true;
            }
            // A box pushed back from the right or bottom is not flipped in that pass, even if its
            // other coordinate is negative.
            if (!passed && (x < 0 || y < 0)) {
                // Each flip leaves this case, so the placing starts again only once.
                if (x < 0) tooltip.flip_horizontally();
                // Both directions are tested in the same pass, because the next one skips these
                // checks.
                if (y < 0) tooltip.flip_vertically();
                continue;
            }
        }
        tooltip.set_position({x, y});
        return;
    }
}

TutorialScreen::TextWithButton::TextWithButton(Game* game, const std::string& step, const std::u16string& text,
                                               std::function<void()> done, bool with_close_button)
    : game_(game), done_(std::move(done)), step_(step) {
    if (with_close_button) {
        close_button_ =
            std::make_shared<FarmStrButton>(this, "root/tutorial/close_button", "root/button_styles/normal_small");
        // The button calls the same handler that a successful press on the plant calls, so both
        // endings look alike to the screen.
        close_button_->set_click_handler(done_);
        close_button_->set_label(skin_string("root/button/tutorial_baloon_close/@label"));
        if (Brio::Image* label = close_button_->normal_image())
            close_button_->set_dimensions({label->GetWidth(), label->GetHeight()});
    }
    // Read once without updaters: a change to these settings reaches the text only when the
    // balloon is rebuilt.
    quill::kestrel::KestrelPropertyHolder settings(kTutorialNode, true);
    const Dimensions box = settings.get_dimensions("text_dim", {300, 200});
    const std::string font_name = settings.get_string("text_font", "");
    const Brio::Color color = settings.get_color("text_color", Brio::Color(255, 255, 255, 255));
    text_.set_dimensions(box);
    text_.set_position({0, 0});
    // The handle is a member because the text is given only the bare font pointer.
    if (SVResourceManager::has_instance()) font_ = SVResourceManager::instance().get_font(font_name);
    text_.set_font(font_.get());
    text_.set_color(color);
    text_.set_text(text);
    // Must follow the font and the text, since the size read next decides where the button goes
    // and how large the content is.
    text_.fit();
    const Dimensions text_size = text_.dimensions();
    if (close_button_) {
        const Dimensions button = close_button_->dimensions();
        const int width = std::max(text_size.width, button.width);
        // Centred below the text: a 300 x 120 text with a 100 x 40 button puts it at (100, 120)
        // and makes the content 300 x 160. A button wider than the text starts at x 0.
        close_button_->set_position({(width - button.width) / 2, text_size.height});
        set_dimensions({width, text_size.height + button.height});
    } else {
        set_dimensions(text_size);
    }
}

TutorialScreen::TextWithButton::~TextWithButton() {
    // Runs before the members and the base control are destroyed, so the button leaves its parent
    // while that parent is still whole.
    if (close_button_) close_button_->detach_from_parent();
}

quill::kestrel::VotingResult TutorialScreen::TextWithButton::consumes_event(
    const quill::kestrel::events::Event& event) {
    return !close_button_ && dynamic_cast<const quill::kestrel::events::CursorEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult TutorialScreen::TextWithButton::on_event(const quill::kestrel::events::Event& event) {
    if (!plant_step(step_)) return false;
    Ridge* ridge = nullptr;
    const boost::shared_ptr<Vegetation> plant = standing_tutorial_plant(game_, ridge);
    // A plant that is gone, or no longer on its ridge, is left alone.
    if (!plant) return false;
    if (const auto* moved = dynamic_cast<const quill::kestrel::PositionEvent*>(&event)) {
        const int kind = plant->cursor_kind(moved->position(), *ridge, game_->water_stock());
        // Kind 0 from the plant falls back to the normal cursor. The result is kept because a
        // later press in the "water" step depends on it.
        cursor_kind_ = kind != 0 ? kind : kNormalCursor;
        if (CursorManager* cursors = game_->cursor_manager()) cursors->set_cursor(cursor_kind_);
    } else if (const auto* press = dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event)) {
        bool acted = false;
        // Picking: the fruit under the press, or what the plant's own functions do with it.
        if (step_ == "flower" && done_)
            acted = plant->pick_product(press->position()) || plant->functions_click(press->position());
        else if (step_ == "water" && cursor_kind_ == kPourCursor && done_)
            acted = plant->click(press->position(), *ridge, *game_);
        if (acted) {
            // The handler is copied first, so the call stays valid even if it leads to this
            // content being destroyed. Clearing the tutorial plant before the call makes later
            // events find no plant, so the step cannot end twice this way.
            const std::function<void()> done = done_;
            game_->set_tutorial_plant(boost::shared_ptr<Vegetation>());
            done();
        }
    }
    return false;
}

void TutorialScreen::TextWithButton::on_draw(Brio::Graphics& g) { text_.draw(g); }

TutorialScreen::TutorialScreen(GuiHost& session, const std::string& step)
    : SVBasicScreen(*session.screen_system(), std::string(), kName),
      session_(&session),
      step_(step),
      show_effect_(this, session.image_host(), kShowSeconds) {
    // Each step has its own child node, such as "root/tutorial/flower".
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(std::string(kTutorialNode) + "/" + step, true);
    // Must come before the updaters below: the veil takes its size from the control, and the
    // balloon is placed within it.
    control().set_dimensions(session.app_size());
    set_shade_alpha(0.0f);
    using quill::properties::make_property_value_updater;
    // The returned values are dropped here and below; the fields get their settings only through
    // the updaters. Each updater rebuilds with whatever the other fields hold at that moment, so
    // these rebuilds must cope with defaults.
    holder_->get_string("baloon_base", "root/tutorial/baloon",
                        make_property_value_updater<std::string>([this](const std::string& style) {
                            balloon_style_ = style;
                            rebuild_and_place_balloon();
                        }));
    holder_->get_point("baloon_pos", Point(0, 0), make_property_value_updater<Point>([this](const Point& position) {
                           balloon_position_ = position;
                           rebuild_and_place_balloon();
                       }));
    holder_->get_string("unfade_img_path", "",
                        make_property_value_updater<std::string>([this](const std::string& name) {
                            hole_image_ = name;
                            rebuild_overlay();
                        }));
    holder_->get_point("unfade_img_pos", Point(0, 0), make_property_value_updater<Point>([this](const Point& position) {
                           hole_position_ = position;
                           rebuild_overlay();
                       }));
    holder_->get_float("fader_alpha", 0.5f, make_property_value_updater<float>([this](float darkness) {
                           darkness_ = darkness;
                           rebuild_overlay();
                       }));
    balloon_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(kTutorialNode, true);
    // This gap is shared by all steps, hence a second holder on the parent node.
    balloon_holder_->get_int("baloon_x_offset", 20, make_property_value_updater<int>([this](int gap) {
                                 balloon_gap_ = gap;
                                 rebuild_and_place_balloon();
                             }));
}

TutorialScreen::~TutorialScreen() {
    // The holders go first: an updater running later would build a new balloon and attach it to a
    // screen being torn down.
    balloon_holder_.reset();
    holder_.reset();
    if (balloon_) balloon_->detach_from_parent();
}

void TutorialScreen::set_target_offset(const Point& offset) {
    // Both parts are rebuilt because the balloon's anchor and the hole's place each include this
    // offset.
    target_offset_ = offset;
    has_target_offset_ = true;
    rebuild_and_place_balloon();
    rebuild_overlay();
}

void TutorialScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    if (!close_requested_) return;
    // The request comes from inside the balloon's event handling, so the pop waits for this frame
    // step. The flag is cleared beforehand, so one request pops once, and no member is touched
    // after the pop.
    close_requested_ = false;
    screen_system().pop_screen();
}

void TutorialScreen::draw(Brio::Graphics& g) { g.DrawImage(&overlay_, 0, 0); }

void TutorialScreen::rebuild_overlay() {
    const quill::kestrel::Control::Dimensions size = control().dimensions();
    overlay_.Create(size.width, size.height);
    overlay_.Clear();
    // Each rebuild starts from a full veil; cutting into the previous one would multiply the
    // alphas again and leave old holes open.
    fill_veil(overlay_, darkness_);
    hole_picture_ = hole_image_.empty() ? ImageHandle() : common_image(hole_image_);
    if (!hole_picture_) return;
    Point place = hole_position_;
    if (has_target_offset_) {
        // With a target, the hole's place is relative to the balloon's anchor: target (400, 300),
        // balloon (10, -20) and hole (-50, -50) give (360, 230). Without one, the hole's position
        // is used as it stands.
        place.x += target_offset_.x + balloon_position_.x;
        place.y += target_offset_.y + balloon_position_.y;
    }
    cut_hole(overlay_, place, hole_picture_.get());
}

void TutorialScreen::rebuild_balloon() {
    // The parent knows the balloon by bare pointer, so the old one must be detached before the
    // assignment below lets go of it.
    if (balloon_) balloon_->detach_from_parent();
    balloon_ = std::make_shared<quill::kestrel::Tooltip>(balloon_style_, quill::kestrel::kCommonPropertyManagerId);
    // The frame picture, as the farm's other tooltips name it: "frame_image" of group "common".
    quill::kestrel::KestrelPropertyHolder style(balloon_style_, quill::kestrel::kCommonPropertyManagerId);
    const std::string frame_name = style.get_string("frame_image", "");
    balloon_frame_ = frame_name.empty() ? ImageHandle() : common_image(frame_name);
    if (balloon_frame_) {
        const ImageHandle frame = balloon_frame_;
        // The deleter does nothing to the picture, which belongs to the handle; capturing the
        // handle keeps it for as long as the tooltip holds this pointer.
        balloon_->set_image(std::shared_ptr<Brio::Image>(frame.get(), [frame](Brio::Image*) {}));
    }
    // The lambda holds the screen's bare pointer, so the content must not call it once the screen
    // is gone.
    content_ = std::make_shared<TextWithButton>(
        session_->game(), step_, skin_string("root/tutorial/@" + step_), [this] { request_close(); },
        !plant_step(step_));
    balloon_->set_content(content_);
    // Placing reads the tooltip's dimensions, so the layout has to be brought up to date with the
    // new content first.
    balloon_->update_layout();
}

void TutorialScreen::place_balloon() {
    Point anchor = balloon_position_;
    if (has_target_offset_) {
        anchor.x += target_offset_.x;
        anchor.y += target_offset_.y;
    }
    // Expects a balloon that is already built and laid out; it is dereferenced without a check.
    place_next_to(*balloon_, anchor, balloon_gap_, control().dimensions());
    control().add_child(balloon_.get());
}

void TutorialScreen::rebuild_and_place_balloon() {
    // Even a mere move makes a new tooltip and content, so flips made for the old place are
    // dropped, along with the content's remembered cursor kind. Pointers taken earlier from
    // balloon_content() must not be kept across this.
    rebuild_balloon();
    place_balloon();
}

}  // namespace sun_vale
