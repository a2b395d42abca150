// The game's animated cursor.
#include "farm/base/cursor_manager.h"

#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config_value.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Keeps a set of loaded cursors by name and draws the current one at the pointer, choosing between
// a click animation, a normal animation and a still image. Setting a kind also tells the host the
// matching framework number; drawing later compares the two, so a change made through the host can
// switch the game's cursor. The per-frame update advances the animations and tracks the left
// button, which decides the picture drawn. The current cursor is a raw pointer into the set, so it
// must be cleared or moved whenever its entry goes.
const quill::kestrel::ConfigValueReadOnly<bool> debug_draw_cursors_points_value("debug/@debug_draw_cursors_points",
                                                                                false);

constexpr char kCursorGroup[] = "cursor";

std::shared_ptr<quill::kestrel::a3d::AnimationRender> cursor_render(const std::string& path) {
    AnimationHandle animation = SVResourceManager::instance().get_animation(kCursorGroup, path);
    // A null render is a normal result: drawing then falls back to the next kind of picture.
    if (!animation) return nullptr;
    auto render = std::make_shared<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(animation);
    return render;
}

void restart_cursor(CursorManager::CursorData& data) {
    if (data.render) data.render->set_time(0);
    if (data.click_render) data.click_render->set_time(0);
}

// The developers' mark of the hot spot: a red ring of radius 3.
void draw_cursor_point_ring(Brio::Graphics& g, const quill::math::Point2<int>& centre) {
    constexpr int kSegments = 12;
    constexpr double kRadius = 3.0;
    constexpr double kFullTurn = 6.283185307179586;
    const Brio::Color saved = g.GetColor();
    g.SetColor(Brio::Color(255, 0, 0, 255));
    // Starts at angle 0, three pixels right of the centre. Step 3 of 12 is a quarter turn and ends
    // at (x, y + 3); step 12 returns to the start and closes the ring.
    int x0 = centre.x + static_cast<int>(kRadius);
    int y0 = centre.y;
    for (int i = 1; i <= kSegments; ++i) {
        const double a = kFullTurn * i / kSegments;
        const int x1 = centre.x + static_cast<int>(std::lround(kRadius * std::cos(a)));
        const int y1 = centre.y + static_cast<int>(std::lround(kRadius * std::sin(a)));
        g.DrawLine(x0, y0, x1, y1);
        x0 = x1;
        y0 = y1;
    }
    g.SetColor(saved);
}

}  // namespace

CursorManager::CursorManager(Brio::ImageHost* application)
    : application_(application), framework_cursor_(application ? application->GetCursorId() : 0) {}

CursorManager::~CursorManager() {
    current_ = nullptr;
    cursors_.clear();
}

// Switching on always reloads the whole set, even when already on. Switching off drops the entries
// before releasing their resource group, so no handles of this set remain in use at that point.
void CursorManager::set_enabled(bool on) {
    enabled_ = on;
    if (on) {
        reload_all();
        return;
    }
    current_ = nullptr;
    // Nothing loaded, nothing to give back (the framework switches it off while it starts).
    if (cursors_.empty()) return;
    cursors_.clear();
    SVResourceManager::instance().release_group(kCursorGroup);
}

void CursorManager::reload_all() {
    current_ = nullptr;
    cursors_.clear();
    for (int kind = 1; kind < kCursorKindCount; ++kind) load_cursor(cursor_kind_name(kind));
    // The pointer cleared above makes this call take effect even if the normal kind was already
    // set.
    set_cursor(kCursorNormal);
}

void CursorManager::load_cursor(const std::string& name) {
    auto data = std::make_shared<CursorData>();
    // A reference to the map's slot, created empty for a new name, so the assignment below
    // replaces the old entry in place.
    std::shared_ptr<CursorData>& entry = cursors_[name];
    // The shown cursor moves to the new entry rather than point at the one replaced.
    if (entry && current_ == entry.get()) current_ = data.get();
    entry = data;
    data->render = cursor_render("data/cursors_a3d/" + name + ".a3d");
    data->click_render = cursor_render("data/cursors_a3d/" + name + "_click.a3d");
    data->image = SVResourceManager::instance().get_image(kCursorGroup, "data/cursors/" + name);
    data->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/cursors/" + name, true);
    // The updaters receive addresses inside the shared entry, which stays where it is when the map
    // grows.
    data->holder->get_point("offset", quill::math::Point2<int>(0, 0),
                            quill::properties::make_value_updater(&data->offset));
    data->holder->get_float("angle", 0.0f, quill::properties::make_value_updater(&data->angle));
}

void CursorManager::set_cursor(int kind) {
    // Asking again for the kind on show leaves its animation running; without this, a call every
    // frame would hold it at time 0.
    if (kind == kind_ && current_) return;
    kind_ = kind;
    current_ = nullptr;
    std::string name = cursor_kind_name(kind);
    // Only the attack kind can be drawn under another name; its framework number still comes from
    // the kind.
    if (kind == kCursorAttack && !attack_cursor_name_.empty()) name = attack_cursor_name_;
    // Names outside the preloaded table, such as a substituted attack cursor, load on first use
    // and stay until the set is cleared.
    if (!cursors_.count(name)) load_cursor(name);
    current_ = cursors_[name].get();
    current_name_ = name;
    restart_cursor(*current_);
    framework_cursor_ = framework_cursor_of_kind(kind);
    // Keeps the host's number equal to the one stored here, so the comparison in draw_cursor sees
    // no outside change.
    if (application_) application_->SetCursorId(framework_cursor_);
}

bool CursorManager::left_button_down() const {
    // Without a host or a widget manager the button counts as up.
    Brio::WidgetManager* widgets = application_ ? application_->GetWidgetManager() : nullptr;
    return widgets && widgets->IsLeftButtonDown();
}

void CursorManager::update(float seconds) {
    if (current_) {
        if (current_->render) current_->render->update(seconds);
        if (current_->click_render) current_->click_render->update(seconds);
    }
    const bool down = left_button_down();
    // Acts only when the button changes. The restart comes after the advance above, so a press or
    // release begins at time 0 and not one step in.
    if (down == button_down_) return;
    button_down_ = down;
    if (current_) restart_cursor(*current_);
}

void CursorManager::draw_cursor(Brio::Graphics& g) {
    quill::ProfileScope profile("CursorManager::draw_cursor()");
    // Stays empty when nothing is drawn, so the name always tells what the last call showed.
    drawn_.clear();
    if (!enabled_) return;
    const int shown = application_ ? application_->GetCursorId() : framework_cursor_;
    // A differing host number means something else set it. With the attack cursor (5) on show, a
    // host number of 1 switches to the select cursor and 0 to the normal one; other numbers leave
    // the game's cursor alone. Kinds that share number 1, such as "buy", are kept while the host
    // says 1.
    if (shown != framework_cursor_ && (shown == 0 || shown == 1))
        set_cursor(shown == 0 ? kCursorNormal : kCursorSelect);
    if (current_) {
        const quill::math::Point2<int> at(position_.x + current_->offset.x, position_.y + current_->offset.y);
        const quill::math::Point2<float> place(static_cast<float>(at.x), static_cast<float>(at.y));
        // A cursor without a click animation keeps its normal one while the button is down.
        if (current_->click_render && button_down_) {
            current_->click_render->set_position(place);
            current_->click_render->render(g);
            drawn_ = current_name_;
        } else if (current_->render) {
            current_->render->set_position(place);
            current_->render->render(g);
            drawn_ = current_name_;
        } else if (Brio::Image* image = current_->image.get()) {
            // The still image shows a press by turning about its own centre by the configured
            // angle.
            if (button_down_) {
                g.DrawImageRotated(image, at.x, at.y, current_->angle, image->GetWidth() / 2, image->GetHeight() / 2);
            } else {
                g.DrawImage(image, at.x, at.y);
            }
            drawn_ = current_name_;
        }
    }
    // Drawn last to lie over the cursor, and at the bare pointer position, without the picture's
    // offset.
    if (debug_draw_cursors_points_value.value()) draw_cursor_point_ring(g, position_);
}

}  // namespace sun_vale
