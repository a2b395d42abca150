// Scroll images, the location list and debug circles.
#include "farm/base/visuals/interface_utils.h"

#include <cmath>
#include <memory>

#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/graphics.h"
#include "kestrel/gui/panels/scroll_bar_control.h"
#include "kestrel/gui/panels/scrollable_panel.h"
#include "kestrel/xml/document.h"
#include "platform/text/conversion.h"
#include "quill/profile/profiler.h"

namespace sun_vale::utils {

namespace {

// 0.0175 radians a degree, as the field's debug drawing has always used.
constexpr float kRadiansPerDegree = 0.0175f;

// The position in this list is the state number handed to the bar and the panel, so the order
// matters; 0, "normal", is the one the fallback test looks at.
const char* const kScrollStates[4] = {"normal", "active", "selected", "disabled"};

// The four state images of one part of the scroll faces; the controls keep a share of each.
struct ScrollFaces {
    std::shared_ptr<Brio::Image> states[4];
};

ScrollFaces scroll_faces(const std::string& part) {
    ScrollFaces faces;
    for (int state = 0; state < 4; ++state) {
        const boost::shared_ptr<Brio::Image> image = SVResourceManager::instance().get_image(
            "common_interface", "data/scroll_bar/" + part + "_" + kScrollStates[state]);
        // This pointer deletes nothing: its deleter holds a copy of the boost pointer, which keeps
        // the picture alive as long as a control has its share. With the ordinary deleter both
        // pointer families would free the same image.
        if (image) faces.states[state] = std::shared_ptr<Brio::Image>(image.get(), [image](Brio::Image*) {});
    }
    return faces;
}

// The other states may be missing; their empty pointers are still passed to the control.
bool has_normal_faces(const ScrollFaces& up, const ScrollFaces& down, const ScrollFaces& thumb) {
    return up.states[0] && down.states[0] && thumb.states[0];
}

std::set<std::string>& location_name_set() {
    static std::set<std::string> names;
    return names;
}

// Adding 0.5 and dropping the fraction, as the field's debug drawing places its points.
int arc_pixel(float value) { return static_cast<int>(value + 0.5f); }

}  // namespace

void init_scroll_bar(quill::kestrel::ScrollBarControl& bar) {
    quill::ProfileScope profile("init_scroll_bar");
    if (bar.orientation() != quill::kestrel::ScrollBarControl::vertical) return;
    const ScrollFaces up = scroll_faces("up");
    const ScrollFaces down = scroll_faces("down");
    const ScrollFaces thumb = scroll_faces("thumb");
    if (!has_normal_faces(up, down, thumb)) {
        bar.make_default_images();
        return;
    }
    for (int state = 0; state < 4; ++state) {
        bar.set_button_image(up.states[state], 0, state);
        bar.set_button_image(down.states[state], 1, state);
        bar.set_thumb_image(thumb.states[state], state);
    }
}

void init_scrollable_panel(quill::kestrel::ScrollablePanel& panel) {
    // The order is the button number: 0 up, 1 down, 2 left, 3 right.
    const ScrollFaces buttons[4] = {scroll_faces("up"), scroll_faces("down"), scroll_faces("left"),
                                    scroll_faces("right")};
    const ScrollFaces thumb = scroll_faces("thumb");
    const ScrollFaces thumb_horizontal = scroll_faces("thumb_hor");
    // The left and right buttons and the horizontal thumb are not tested, so lacking one of them
    // does not bring the default images back.
    if (!has_normal_faces(buttons[0], buttons[1], thumb)) {
        panel.make_default_images();
        return;
    }
    for (int state = 0; state < 4; ++state) {
        for (int button = 0; button < 4; ++button) panel.set_arrow_image(buttons[button].states[state], button, state);
        // Thumb 1 is the vertical one, 0 the horizontal.
        panel.set_thumb_image(thumb.states[state], 1, state);
        panel.set_thumb_image(thumb_horizontal.states[state], 0, state);
    }
}

std::set<std::string> location_names() {
    std::set<std::string>& names = location_name_set();
    if (names.empty()) {
        const quill::kestrel::xml::Document document(std::string(xml_folder()) + "/init_locations.xml");
        if (!document.roots.empty() && document.roots.front()) {
            for (const quill::kestrel::xml::NodePtr& child : document.roots.front()->children) {
                if (!child || child->name != "location.") continue;
                const quill::kestrel::xml::Attribute* name = child->attribute("name");
                // An element without a name adds an empty text, and repeated names count once.
                names.insert(name ? platform::text::wide_to_narrow(name->second) : std::string());
            }
        }
    }
    // The caller gets a copy, which a later reset does not touch.
    return names;
}

void reset_location_names() { location_name_set().clear(); }

// Walks an eighth of the circle from x = 0 until x passes y and mirrors each point into the other
// seven. Radius 5 visits (0, 5), (1, 5), (2, 5) and (3, 4); a negative radius draws nothing.
void draw_circle(Brio::Graphics& g, int center_x, int center_y, int radius) {
    auto dot = [&g](int x, int y) { g.DrawLine(x - 1, y, x, y); };
    int x = 0;
    int y = radius;
    int d = 3 - 2 * radius;
    while (x <= y) {
        dot(center_x + x, center_y + y);
        dot(center_x - x, center_y + y);
        dot(center_x + x, center_y - y);
        dot(center_x - x, center_y - y);
        dot(center_x + y, center_y + x);
        dot(center_x - y, center_y + x);
        dot(center_x + y, center_y - x);
        dot(center_x - y, center_y - x);
        // The sign of d decides whether y stays or steps in. For radius 5 it runs -7, -1, 9, and
        // the 9 takes y from 5 to 4.
        if (d < 0) {
            d += 4 * x + 6;
        } else {
            d += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
}

void draw_arc(Brio::Graphics& g, const quill::math::Point2<float>& center, float radius, float first_angle,
              float last_angle) {
    if (last_angle < first_angle) return;
    int previous_x = 0;
    int previous_y = 0;
    bool first = true;
    // Whole degrees are counted from the first angle: 10 to 12.5 gives points at 10, 11 and 12,
    // and equal angles give one.
    for (float step = 0; first_angle + step <= last_angle; step += 1) {
        const quill::math::Point2<float> p = point_on_circle(center, radius, first_angle + step);
        const int x = arc_pixel(p.x);
        const int y = arc_pixel(p.y);
        if (first) g.DrawLine(x, y, x, y);
        else g.DrawLine(previous_x, previous_y, x, y);
        first = false;
        previous_x = x;
        previous_y = y;
    }
}

quill::math::Point2<float> point_on_circle(const quill::math::Point2<float>& center, float radius, float angle) {
    // The half turn puts angle 0 at the left: around (100, 100) with radius 10, angle 0 gives
    // about (90, 100) and 90 about (100, 90), above the centre on screen.
    const float t = (angle + 180) * kRadiansPerDegree;
    return quill::math::Point2<float>(center.x + radius * std::cos(t), center.y + radius * std::sin(t));
}

}  // namespace sun_vale::utils
