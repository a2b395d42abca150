// The products holder's drawing side: 3D products hung from the plant's animation, 2D products
// pulsing at their nodes, the debug view of the nodes and the hit test.
#include <cmath>

#include "farm/base/cursor_kinds.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/performance_clock.h"
#include "farm/plants/product.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/vegetation.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/transform2d.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/config_value.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Draws the products held in the plant's slots, pairing slot i with node i. A product whose own
// render has an animation is drawn through a temporary render attached to the plant's state
// animation; the others go to draw_product with a pulsing scale. update_renders moves the
// products' own renders forward, and draw copies their time, so an animation stands still unless
// both run. hit_test works from the hang points and needs nothing to have been drawn. The debug
// flag below adds node markers and changes how flat products look on a 3D screen.
const quill::kestrel::ConfigValueReadOnly<bool> product_placement("debug/@product_placement", false);

// Milliseconds since the holder was made, wrapped every 10 s.
std::uint64_t pulse_milliseconds(std::int64_t start) {
    // Multiplying before the division keeps the fraction of a second: at 10,000,000 counts per
    // second, 25,000,000 counts give 2500 ms. After 12.5 s the wrap gives 2500 again.
    const std::uint64_t elapsed = static_cast<std::uint64_t>(performance_count() - start);
    return elapsed * 1000u / static_cast<std::uint64_t>(performance_frequency()) % 10000u;
}

void draw_node_placement(Brio::Graphics& g, const ProductOnVegetation::Point& p, float base_angle) {
    g.SetColor(Brio::Color(0, 0, 255, 255));
    g.DrawLine(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
    g.DrawLine(p.x + 5, p.y - 5, p.x - 5, p.y + 5);
    g.SetColor(Brio::Color(255, 0, 0, 255));
    const float a = -base_angle / 180.0f * 3.1415927f;
    g.DrawLine(p.x, p.y, static_cast<int>(std::trunc(static_cast<float>(p.x) + 20.0f * std::sin(a))),
               static_cast<int>(std::trunc(static_cast<float>(p.y) - 20.0f * std::cos(a))));
}

// Centre the image, scale and turn about the node's hanging offset.
Brio::Transform2D hanging_transform(const Brio::Image& image, const ProductOnVegetation::Point& offset, float scale,
                                    float degrees, bool scaled) {
    // With the steps applied in the order written, the image point at minus offset lies on the
    // origin when the scale and turn happen, so it stays put while the rest moves around it. For
    // offset (-30, -4) that is pixel (30, 4). Scaling before the two shifts would move the hanging
    // point.
    Brio::Transform2D t;
    t.Translate(static_cast<float>(image.GetWidth()) / 2.0f, static_cast<float>(image.GetHeight()) / 2.0f);
    t.Translate(static_cast<float>(offset.x), static_cast<float>(offset.y));
    if (scaled) t.Scale(scale, scale);
    t.RotateDegrees(degrees);
    t.Translate(static_cast<float>(-offset.x), static_cast<float>(-offset.y));
    return t;
}

}  // namespace

// Growth is linear up to 0.2, so grow 0.1 gives 0.5. From then on the pulse timer takes over with
// a cosine of period 1/3: the peak is 1.5 * 0.2 + 0.8 = 1.1 and the trough 0.5 * 0.2 + 0.8 = 0.9.
float appear_scale(const ProductOnVegetation::AppearTimers& timers) {
    if (timers.grow < 0.2f) return timers.grow / 0.2f;
    return (std::cos(timers.pulse / 0.33333334f * 6.2831855f) * 0.5f + 1.0f) * 0.19999999f + 0.8f;
}

void ProductOnVegetation::update_renders(float seconds) {
    for (const ProductPtr& product : slots_) {
        if (!product) continue;
        const Render& render = product->a3d_image(product->name());
        if (render && render->has_animation()) render->update(seconds);
    }
}

void ProductOnVegetation::draw(Brio::Graphics& g, const Point& position, const Brio::Color& colour) {
    quill::ProfileScope scope("ProductOnVegetation::draw");
    const bool debug_placement = product_placement.value();
    // The two lists may differ in length; the shorter one bounds the loop so that both indexes
    // stay valid.
    const std::size_t count = std::min(slots_.size(), nodes_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const ProductNode& node = *nodes_[i];
        Product* product = slots_[i].get();
        if (product) {
            const Render& own = product->a3d_image(product->name());
            if (own && own->has_animation()) {
                const AppearTimers* timers = appear_timers(*product);
                // A product without timers has finished appearing, or never did so, and is drawn
                // at full size.
                const float d = timers ? appear_scale(*timers) : 1.0f;
                // One render for this frame; it must start no sounds of its own.
                quill::kestrel::a3d::AnimationRender render;
                render.resume_sounds = false;
                render.set_animation(own->animation());
                // The plant's zoom is divided out of the product's: product zoom 1.5 on a plant of
                // zoom 0.75 gives 2.0 before the appear scale is applied.
                render.scale = static_cast<float>(static_cast<double>(product->field_zoom()) * d /
                                                  static_cast<double>(vegetation_->zoom()));
                // The product hangs where clicks find it; its own picture keeps that place for
                // whoever points at it or flies it away.
                const PointF hang = product_point(static_cast<std::int32_t>(i));
                own->set_position(hang.x, hang.y);
                const Render& parent = vegetation_->state_animation(vegetation_->location());
                // Without a state animation there is no node to follow, so the render is placed at
                // the hang point computed above.
                if (parent) render.attach(parent.get(), node.a3d_node_name);
                else render.set_position(hang.x, hang.y);
                // The temporary render starts anew each frame; without the copied time it would
                // show the same moment for ever.
                render.set_time(own->time());
                render.set_color(colour.mRed, colour.mGreen, colour.mBlue, colour.mAlpha);
                render.render(g);
                continue;
            }
            const Point point(position.x + node.offset.x, position.y + node.offset.y);
            const AppearTimers* timers = appear_timers(*product);
            // Flat products use the grow timer directly instead of appear_scale, and the sine adds
            // at most 0.025 either way. One pulse lasts 200 * 2 pi, about 1257 ms: at m = 314 a
            // fully grown product has scale 1.025.
            const float d = timers ? timers->grow : 1.0f;
            const float m = static_cast<float>(pulse_milliseconds(stopwatch_start_));
            const float scale = 0.025f * std::sin(m / 200.0f) + d;
            draw_product(g, *product, slot_states_[i], scale, point);
        }
        if (debug_placement) {
            draw_node_placement(g, Point(position.x + node.offset.x, position.y + node.offset.y), node.base_angle);
        }
    }
}

void ProductOnVegetation::draw_product(Brio::Graphics& g, Product& product, SlotState& state, float scale,
                                       const Point& point) {
    const std::string& name = product.name();
    // The render and the image are looked up once and then kept in the slot's state, so they
    // follow a change of product only if that state is renewed. An image that was not found is
    // asked for again on the next call.
    if (!state.render) state.render = product.a3d_image(name);
    const bool use_render = state.render && state.render->has_animation();
    Brio::Image* image = nullptr;
    if (!use_render) {
        if (!state.image) state.image = product.image(name);
        if (!state.image) return;
        image = state.image.get();
    }
    const Product::NodeData& data = product.node_data(name);
    Point q(point.x + data.offset.x, point.y + data.offset.y);
    if (use_render) {
        // The animation's "node01" has to land on the point, so its current position is
        // subtracted. For point (200, 150) and a node at (12, -8) the render goes to (188, 158).
        const PointF hang = state.render->animation()->object_position("node01", state.render->time());
        const Point hang_at = rounded(hang);
        q = Point(point.x - hang_at.x, point.y - hang_at.y);
    }
    if (!use_render && Brio::Is3DScreen(g.mTargetImage)) {
        // The cast turns a negative node into a huge index, so one bounds check covers both ends
        // and a slot without a valid node hangs at base angle 0.
        const std::size_t node = static_cast<std::size_t>(state.node);
        const float base_angle = node < nodes_.size() ? nodes_[node]->base_angle : 0.0f;
        const float angle = product.orientation_to_zero() + base_angle;
        const Brio::Rect source(0, 0, image->GetWidth(), image->GetHeight());
        Brio::Transform2D t = hanging_transform(*image, data.offset, scale, angle, true);
        if (!product_placement.value()) {
            g.DrawImageTransformF(image, t, static_cast<float>(q.x), static_cast<float>(q.y), source);
            return;
        }
        // In placement debugging the product is drawn slightly see-through, so that the marks
        // beneath stay visible. Colorizing is a state of the graphics object and must be switched
        // off again, or later images would be tinted too.
        g.SetColorizeImages(true);
        g.SetColor(Brio::Color(255, 255, 255, 220));
        g.DrawImageTransformF(image, t, static_cast<float>(q.x), static_cast<float>(q.y), source);
        g.SetColorizeImages(false);
        g.SetColor(Brio::Color(0, 0, 0, 255));
        // A second copy goes 100 pixels higher, unscaled and without the node's base angle, to
        // compare the product's own orientation with the hung one.
        Brio::Transform2D t2 = hanging_transform(*image, data.offset, scale, product.orientation_to_zero(), false);
        g.DrawImageTransformF(image, t2, static_cast<float>(q.x), static_cast<float>(q.y - 100), source);
        return;
    }
    if (use_render) {
        state.render->set_position(static_cast<float>(q.x), static_cast<float>(q.y));
        state.render->render(g);
        return;
    }
    if (scale != 1.0f) {
        const std::int32_t width = image->GetWidth();
        const std::int32_t height = image->GetHeight();
        // Here the image shrinks and grows about its centre, not about the hanging offset. At
        // scale 0.5 a width of 40 becomes 20 and the left edge moves right by (40 - 20) / 2 = 10.
        const std::int32_t w = static_cast<std::int32_t>(std::trunc(scale * static_cast<float>(width) + 0.5f));
        const std::int32_t h = static_cast<std::int32_t>(std::trunc(scale * static_cast<float>(height) + 0.5f));
        g.DrawImage(image, (width - w) / 2 + q.x, (height - h) / 2 + q.y, w, h);
    } else {
        g.DrawImage(image, q.x, q.y);
    }
}

// Returns the gather cursor as soon as one product's hang point is nearer than that product's
// radius; a distance equal to the radius is a miss. A farm that disables grabbing turns the whole
// test off, while a plant without a farm is still tested.
std::int32_t ProductOnVegetation::hit_test(const Point& point) {
    Farm* f = farm();
    if (f && f->disable_grab_product()) return kCursorNone;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Product* product = slots_[i].get();
        if (!product) continue;
        const Point at = rounded(hang_point(static_cast<std::int32_t>(i), true));
        if (distance(point, at) < product->node_radius(product->name())) return kCursorGatherProduct;
    }
    return kCursorNone;
}

}  // namespace sun_vale
