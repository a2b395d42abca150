// The town's quest holders.
#include "farm/screens/travel/town_quest_holders.h"

#include <algorithm>

#include "farm/base/cursor_manager.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/hud/farm_tooltip.h"
#include "farm/rules/game.h"
#include "farm/screens/travel/town_screen.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Draws and hit-tests the quest givers of a town in two forms, a still picture and an animated
// figure. Both read their layout from properties, move their alpha by a signed speed in advance,
// and vote on pointer moves and presses before handling them. A press on the visible shape calls
// the click callback with the holder's name. Drawing only reads alpha, so a fade stands still
// unless the owner keeps calling advance.
constexpr int kHolderTalkCursor = 9;

void set_holder_cursor(TownScreen& screen, int kind) {
    if (CursorManager* cursors = screen.game().cursor_manager()) cursors->set_cursor(kind);
}

std::string holder_tooltip_key(const std::string& name) { return "root/characters/@" + name; }

}  // namespace

// The sign of the speed gives the direction. From 0.1 at speed -1, a step of 0.25 seconds gives
// -0.15, held at 0. The clamp also lands on exactly 1, which the tests against 1.0f elsewhere
// depend on.
float step_holder_alpha(float alpha, float speed, float seconds) {
    return std::clamp(alpha + speed * seconds, 0.0f, 1.0f);
}

bool lower_edge_before(const quill::kestrel::Control& first, const quill::kestrel::Control& second) {
    return second.position().y + second.dimensions().height >= first.position().y + first.dimensions().height;
}

QuestHolderControl::QuestHolderControl(TownScreen& screen, const std::string& town, const std::string& name,
                                       HolderClick on_click)
    : name_(name), on_click_(std::move(on_click)), screen_(&screen), town_(town) {
    namespace props = quill::properties;
    holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(
        this, "root/locations/" + town + "/quest_holders/" + name,
        std::string(quill::kestrel::kCommonPropertyManagerId));
    // The updater captures this control and sets its picture, so the property holder must not
    // outlive the control.
    holder_->get_string("image", "", props::make_property_value_updater<std::string>([this](const std::string& value) {
                            set_image(value);
                        }));
    set_holder_tooltip();
}

// The property holder goes first because its updater calls back into this control.
QuestHolderControl::~QuestHolderControl() { holder_.reset(); }

void QuestHolderControl::set_holder_tooltip() {
    set_tooltip(make_farm_tooltip("root/tooltip", "quest_tooltip", holder_tooltip_key(name_)));
}

// An empty value or an image that is not found leaves no picture, and the holder then draws
// nothing and takes no events. The mask is a raw pointer to the picture, so the two must change
// together.
void QuestHolderControl::set_image(const std::string& value) {
    picture_.reset();
    if (!value.empty())
        picture_ = SVResourceManager::instance().get_image(
            town_, "data/game/towns/quests/small_talkers/" + town_ + "/" + value);
    if (picture_) {
        holder_->set_dimensions({picture_->GetWidth(), picture_->GetHeight()});
        set_mask_image(picture_.get());
    } else {
        set_mask_image(nullptr);
    }
}

void QuestHolderControl::fade_out() {
    // Taking the absolute value first keeps a second call from turning the fade round. Only the
    // sign changes here; alpha itself moves in advance.
    fade_speed_ = -std::abs(fade_speed_);
    set_tooltip(nullptr);
}

void QuestHolderControl::fade_in() {
    fade_speed_ = std::abs(fade_speed_);
    set_holder_tooltip();
}

// With the control at (100, 50), the point (130, 60) is picture pixel (30, 10). The bounds are
// checked against the picture as well, since the control's rectangle may have another size and
// GetPixel needs a pixel inside the image. A pixel with alpha 254 already counts as a miss.
bool QuestHolderControl::on_holder(const Point& point) const {
    if (!picture_ || !hit_test(point)) return false;
    const Point origin = absolute_position();
    const int x = point.x - origin.x;
    const int y = point.y - origin.y;
    if (x < 0 || y < 0 || x >= picture_->GetWidth() || y >= picture_->GetHeight()) return false;
    return picture_->GetPixel(x, y).GetAlpha() == 255;
}

quill::kestrel::VotingResult QuestHolderControl::consumes_event(const quill::kestrel::events::Event& event) {
    // While the picture is fading or gone, the holder does not ask for the event.
    if (alpha_ != 1.0f || !picture_) return false;
    return dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) != nullptr ||
           dynamic_cast<const quill::kestrel::PositionEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult QuestHolderControl::on_event(const quill::kestrel::events::Event& event) {
    // An event that another control has taken changes neither the cursor nor the quests.
    if (event.handler()) return false;
    const auto* cursor = dynamic_cast<const quill::kestrel::CursorEvent*>(&event);
    if (!cursor || !on_holder(cursor->position())) return false;
    if (dynamic_cast<const quill::kestrel::PositionEvent*>(&event)) {
        set_holder_cursor(*screen_, kHolderTalkCursor);
        return true;
    }
    if (dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event)) {
        // The callback may rebuild the holders and drop this one: it goes last.
        const HolderClick click = on_click_;
        const std::string name = name_;
        if (click) click(name);
        return true;
    }
    return false;
}

void QuestHolderControl::on_draw(Brio::Graphics& g) {
    // Nothing is drawn while another screen is on top of the town.
    if (!picture_ || !is_top_screen(*screen_) || alpha_ <= 0.0f) return;
    if (alpha_ >= 1.0f) {
        g.DrawImage(picture_.get(), 0, 0);
        return;
    }
    quill::kestrel::draw_image_with_alpha(picture_.get(), &g, 0, 0, alpha_, 0);
}

LargeQuestHolderControl::LargeQuestHolderControl(TownScreen& screen, const std::string& town, const std::string& name,
                                                 HolderClick on_click)
    : on_click_(std::move(on_click)), name_(name), screen_(&screen) {
    namespace props = quill::properties;
    holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(
        this, "root/locations/" + town + "/large_quest_holders/" + name,
        std::string(quill::kestrel::kLangPropertyManagerId));
    const AnimationHandle animation =
        SVResourceManager::instance().get_animation(town, "data/game/towns/quests/quest_a3d_talker/" + name + ".a3d");
    float default_height = 0.0f;
    if (animation) {
        render_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
        render_->set_animation(animation);
        // The box is measured at time 0. Its edges may come in either order, so the minimum and
        // maximum are sorted out before the size is taken.
        const quill::kestrel::a3d::FrameBox box = animation->dimensions(0.0f);
        const float min_y = std::min(box.top, box.bottom);
        const float max_y = std::max(box.top, box.bottom);
        const float min_x = std::min(box.left, box.right);
        const float max_x = std::max(box.left, box.right);
        // Adding a half before the cast rounds to the nearest pixel: a width of 120.6 becomes 121.
        frame_width_ = static_cast<int>(max_x - min_x + 0.5f);
        frame_height_ = static_cast<int>(max_y - min_y + 0.5f);
        frame_offset_x_ = min_x + 0.5f;
        frame_offset_y_ = min_y + 0.5f;
        holder_->set_dimensions({frame_width_, frame_height_});
        default_height = max_y - min_y;
    }
    // The frame's own height is the default, or 0 without an animation. The updater is given the
    // address of height_, which is why the destructor frees the property holder first.
    height_ = holder_->get_float("height", default_height, props::make_value_updater(&height_));
}

LargeQuestHolderControl::~LargeQuestHolderControl() { holder_.reset(); }

void LargeQuestHolderControl::advance(float seconds) {
    if (render_) render_->update(seconds);
    alpha_ = step_holder_alpha(alpha_, fade_speed_, seconds);
}

// The right and bottom edges are outside the rectangle. Inside it the animation decides, so gaps
// around the figure do not count; without an animation the whole rectangle does.
bool LargeQuestHolderControl::hit_test(const Point& point) const {
    const Point origin = absolute_position();
    const Dimensions size = dimensions();
    if (point.x < origin.x || point.y < origin.y || point.x >= origin.x + size.width ||
        point.y >= origin.y + size.height)
        return false;
    if (!render_) return true;
    return render_->hit_test(quill::math::Point2<float>(static_cast<float>(point.x - origin.x),
                                                        static_cast<float>(point.y - origin.y))) != nullptr;
}

quill::kestrel::VotingResult LargeQuestHolderControl::consumes_event(const quill::kestrel::events::Event& event) {
    // Without an animation the control still votes, but on_event then turns the event down.
    if (alpha_ != 1.0f && render_) return false;
    return dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) != nullptr ||
           dynamic_cast<const quill::kestrel::PositionEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult LargeQuestHolderControl::on_event(const quill::kestrel::events::Event& event) {
    if (!render_) return false;
    if (event.handler()) {
        // Something else took the event, so the hover is forgotten and a later press cannot act on
        // an old one.
        hovered_ = false;
        return false;
    }
    const auto* cursor = dynamic_cast<const quill::kestrel::CursorEvent*>(&event);
    if (!cursor) return false;
    if (dynamic_cast<const quill::kestrel::PositionEvent*>(&event)) {
        hovered_ = hit_test(cursor->position());
        if (hovered_) set_holder_cursor(*screen_, kHolderTalkCursor);
        return hovered_;
    }
    // A press goes by the hover state of the last pointer move, not by a new hit test.
    if (dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) && hovered_) {
        // Both are copied because the callback may replace the large figure and destroy this
        // control while it runs.
        const HolderClick click = on_click_;
        const std::string name = name_;
        if (click) click(name);
        return true;
    }
    return false;
}

void LargeQuestHolderControl::on_draw(Brio::Graphics& g) {
    // The height check also guards the division by frame_height_ below.
    if (!render_ || !is_top_screen(*screen_) || frame_height_ <= 0) return;
    const Brio::Color colour = render_->color();
    // The fade is multiplied into the animation's own alpha for this draw only: 200 at half fade
    // is drawn at 100. The colour is put back afterwards, or the next frame would multiply the
    // reduced value again.
    render_->set_color(colour.GetRed(), colour.GetGreen(), colour.GetBlue(),
                       static_cast<int>(alpha_ * static_cast<float>(colour.GetAlpha()) + 0.5f));
    // A frame 300 pixels high with a height of 150 is drawn at scale 0.5.
    render_->scale = height_ / static_cast<float>(frame_height_);
    render_->set_position(-frame_offset_x_, -frame_offset_y_);
    render_->render(g);
    render_->set_color(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha());
}

}  // namespace sun_vale
