// The 3D-animation button spot: bindings, time handling across states, placement, drawing, the
// pixel hit test and captions drawn into textures.
#include "farm/hud/sv_a3d_button_spot.h"

#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/spot_alignment.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/text/text_spot.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Plays one 3D animation per button state and answers where it lies and whether a point hits it.
// The constructor binds the layout node's properties to the setters, which fill arrays indexed by
// state. After that update moves the time of the current state's animation, while draw and inside
// both take their origin from position, so the hit area follows the picture. Sizes are measured on
// demand and cached until an animation is replaced. Setters that affect the caption go through
// render_state_texts, which redraws it for all states.
constexpr int kA3dSpotStates = 4;

// Gives 1 for the middle word, 2 for the far one and 0 for anything else, so an empty or unknown
// word aligns left or top. With "center" and "right", "right" gives 2.
int a3d_spot_text_alignment(const std::string& align, const char* middle, const char* far) {
    return align == middle ? 1 : (align == far ? 2 : 0);
}

}  // namespace

SVA3DButtonSpot::SVA3DButtonSpot(const std::string& node_path, const std::string& manager_id,
                                 const boost::shared_ptr<BaseA3dLoader>& loader)
    : holder_(node_path, manager_id), loader_(loader) {
    quill::ProfileScope profile("SVA3DButtonSpot::ctor");
    using namespace quill::kestrel_game::gui::spot_binding;
    const Brio::Color white(255, 255, 255, 255);
    for (Brio::Color& color : text_colors_) color = white;
    // The lambdas take i by value, so each binding keeps its own state after the loop has ended.
    for (int i = 0; i < kA3dSpotStates; ++i) {
        bind_text(holder_, std::string(kStatePrefixes[i]) + "image", "",
                  [this, i](const std::string& name) { set_state_animation(name, i); });
    }
    for (int i = 0; i < kA3dSpotStates; ++i) {
        bind_point(holder_, std::string(kStatePrefixes[i]) + "position", Point(0, 0),
                   [this, i](const Point& position) { set_state_position(position, i); });
    }
    // When true, a change of state restarts the animations; when false, the new state goes on from
    // the old one's time.
    bind_bool(holder_, "reset_time_on_change", true, [this](bool reset) { reset_time_on_change_ = reset; });
    for (int i = 0; i < kA3dSpotStates; ++i) {
        bind_point(holder_, std::string(kStatePrefixes[i]) + "text_position", Point(0, 0),
                   [this, i](const Point& position) { set_text_position(position, i); });
    }
    for (int i = 0; i < kA3dSpotStates; ++i) {
        bind_color(holder_, std::string(kStatePrefixes[i]) + "text_color", white,
                   [this, i](const Brio::Color& color) { set_text_color(color, i); });
    }
    bind_text(holder_, "h_align", "left", [this](const std::string& align) { set_h_align(align); });
    bind_text(holder_, "v_align", "top", [this](const std::string& align) { set_v_align(align); });
    bind_text(holder_, "text_aligment_hor", "", [this](const std::string& align) { set_text_alignment_hor(align); });
    bind_text(holder_, "text_aligment_vert", "", [this](const std::string& align) { set_text_alignment_vert(align); });
    bind_text(holder_, "text_path", "", [this](const std::string& path) { set_text_path(path); });
    bind_text(holder_, "texture_name", "", [this](const std::string& name) { set_texture_name(name); });
    bind_text(holder_, "font_name", "", [this](const std::string& name) { set_font_name(name); });
    // Read in this order, bound to the states normal, selected, active, disabled.
    const struct {
        const char* key;
        int state;
    } need_updates[] = {
        {"normal_need_update", 0}, {"selected_need_update", 2}, {"active_need_update", 1}, {"disabled_need_update", 3}};
    for (const auto& entry : need_updates) {
        const int state = entry.state;
        bind_bool(holder_, entry.key, true, [this, state](bool on) { need_update_[state] = on; });
    }
    bind_int(holder_, "deep_level", 0, [this](int level) { set_order(level); });
    quill::kestrel_game::gui::register_spot_alignment_selecters(holder_.name(), false);
}

SVA3DButtonSpot::~SVA3DButtonSpot() = default;

boost::shared_ptr<SVA3DButtonSpot> make_a3d_button_spot(const std::string& node_path, const std::string& manager_id,
                                                        const boost::shared_ptr<BaseA3dLoader>& loader) {
    return boost::shared_ptr<SVA3DButtonSpot>(new SVA3DButtonSpot(node_path, manager_id, loader));
}

// Replaces the state's animation. The old render is dropped first, so without a loader, or when
// the loader returns nothing, the state is left empty and is neither drawn nor hit.
void SVA3DButtonSpot::set_state_animation(const std::string& name, int state) {
    // Clears the sizes of all states, not just this one; the others are simply measured again when
    // next asked for.
    sizes_.clear();
    animations_[state].reset();
    if (loader_) {
        if (boost::shared_ptr<quill::kestrel::a3d::Animation> animation = loader_->load_animation(name)) {
            animations_[state].reset(new quill::kestrel::a3d::AnimationRender());
            animations_[state]->set_animation(animation);
        }
    }
    // The new render has not had the caption put into it yet.
    render_state_texts();
}

// Stores the raw position and places an existing render by the alignment in force now. draw_render
// places it again before each drawing, so an alignment or animation set later still counts.
void SVA3DButtonSpot::set_state_position(const Point& position, int state) {
    positions_[state] = position;
    if (animations_[state]) {
        const Point p = this->position(static_cast<State>(state));
        animations_[state]->set_position(static_cast<float>(p.x), static_cast<float>(p.y));
    }
}

void SVA3DButtonSpot::set_text_position(const Point& position, int state) {
    text_positions_[state] = position;
    render_state_texts();
}

void SVA3DButtonSpot::set_text_color(const Brio::Color& color, int state) {
    text_colors_[state] = color;
    render_state_texts();
}

void SVA3DButtonSpot::set_text_alignment_hor(const std::string& align) {
    text_alignment_hor_ = align;
    render_state_texts();
}

void SVA3DButtonSpot::set_text_alignment_vert(const std::string& align) {
    text_alignment_vert_ = align;
    render_state_texts();
}

void SVA3DButtonSpot::set_text_path(const std::string& path) {
    text_path_ = path;
    render_state_texts();
}

void SVA3DButtonSpot::set_texture_name(const std::string& name) {
    texture_name_ = name;
    render_state_texts();
}

void SVA3DButtonSpot::set_font_name(const std::string& name) {
    font_name_ = name;
    render_state_texts();
}

// Does nothing until the text path, texture name and font name are all set, so their setters may
// be called in any order and the last one brings the caption out. Each run draws the caption anew
// for every state that has the texture.
void SVA3DButtonSpot::render_state_texts() {
    if (text_path_.empty() || texture_name_.empty() || font_name_.empty()) return;
    font_ = SVResourceManager::instance().get_font(font_name_);
    if (!font_) return;
    const std::u16string text = quill::kestrel_game::gui::spot_skin_text(text_path_);
    for (int i = 0; i < kA3dSpotStates; ++i) {
        if (!animations_[i]) continue;
        const boost::shared_ptr<Brio::Image> texture = animations_[i]->animation()->texture(texture_name_);
        // An animation without a texture of this name is passed over and the other states still
        // get their caption.
        if (!texture) continue;
        auto image = boost::shared_ptr<Brio::MemoryImage>(new Brio::MemoryImage());
        // The image takes the texture's size and starts cleared, so it holds the caption alone and
        // nothing of the texture's former picture.
        image->Create(texture->GetWidth(), texture->GetHeight());
        image->Clear();
        quill::kestrel::TextSpot spot;
        spot.set_dimensions(Dimensions(texture->GetWidth(), texture->GetHeight()));
        spot.set_font(font_.get());
        spot.set_color(text_colors_[i]);
        spot.set_position(text_positions_[i]);
        spot.set_text(text);
        spot.set_rect_alignment_hor(a3d_spot_text_alignment(text_alignment_hor_, "center", "right"));
        spot.set_rect_alignment_ver(a3d_spot_text_alignment(text_alignment_vert_, "center", "bottom"));
        {
            // The inner block ends the graphics object before the image is handed to the render.
            Brio::Graphics g(image.get());
            spot.draw(g);
        }
        text_images_[i] = image;
        animations_[i]->set_texture(texture_name_, image);
    }
}

// Either render may be missing. When restarting, whichever exists goes to 0; when carrying over,
// both must exist, or the new one keeps its own time. For example, an old time of 1.2 becomes the
// new state's time.
void SVA3DButtonSpot::carry_time(int from, int to) {
    const RenderPtr& old_render = animations_[from];
    const RenderPtr& new_render = animations_[to];
    if (reset_time_on_change_) {
        if (old_render) old_render->set_time(0);
        if (new_render) new_render->set_time(0);
    } else if (old_render && new_render) {
        new_render->set_time(old_render->time());
    }
}

void SVA3DButtonSpot::update(float seconds, State state) {
    // Returning before last_state_ is touched means that a change of state made while hidden is
    // handled at the first update after the spot is shown again.
    if (!visible_) return;
    if (state != last_state_) {
        // last_state_ is 4, one past the last index, until the first update. The new state then
        // stands in for the old one, which keeps carry_time inside the array: the time is set to 0
        // or left as it was.
        carry_time(last_state_ == 4 ? state : last_state_, state);
        last_state_ = state;
    }
    // A state with its need_update off still gets its time from carry_time above and then stays
    // frozen there.
    if (animations_[state] && need_update_[state]) animations_[state]->update(seconds);
}

SVA3DButtonSpot::Point SVA3DButtonSpot::position(State state) {
    quill::ProfileScope profile("SVA3DButtonSpot::position");
    return quill::kestrel_game::gui::aligned_spot_corner(positions_[state], dimensions(state), h_align_, v_align_);
}

// The size is taken from the frame at time 0 and not from the current one, so an aligned spot does
// not shift while its animation plays. An empty state's 0 x 0 is cached too, until
// set_state_animation clears the map.
SVA3DButtonSpot::Dimensions SVA3DButtonSpot::dimensions(State state) {
    quill::ProfileScope profile("SVA3DButtonSpot::dimensions");
    const auto known = sizes_.find(state);
    if (known != sizes_.end()) return known->second;
    Dimensions size(0, 0);
    if (animations_[state]) {
        const quill::kestrel::a3d::FrameBox box = animations_[state]->animation()->dimensions(0);
        // Adding 0.5 before the cut to int rounds to the nearest whole: a width of 39.6 gives 40
        // and 39.4 gives 39.
        size = Dimensions(static_cast<int>(box.right - box.left + 0.5f), static_cast<int>(box.bottom - box.top + 0.5f));
    }
    sizes_[state] = size;
    return size;
}

// The caller must have checked that the state has an animation, since the render is dereferenced
// here without a test.
void SVA3DButtonSpot::draw_render(Brio::Graphics& g, State state) {
    const Point p = position(state);
    animations_[state]->set_position(static_cast<float>(p.x), static_cast<float>(p.y));
    animations_[state]->render(g);
}

void SVA3DButtonSpot::draw(Brio::Graphics& g, State state) {
    quill::ProfileScope profile("SVA3DButtonSpot::draw");
    if (!visible_ || !animations_[state]) return;
    draw_render(g, state);
}

bool SVA3DButtonSpot::inside(const Point& point, State state) {
    quill::ProfileScope profile("SVA3DButtonSpot::inside");
    if (!visible_ || !animations_[state]) return false;
    // The animation's origin is drawn at the spot's position, so the point is taken from there.
    const Point origin = position(state);
    // With the origin at 30, 40 the point 35, 42 becomes 5, 2 in the animation's own coordinates.
    const quill::math::Point2<float> p(static_cast<float>(point.x - origin.x), static_cast<float>(point.y - origin.y));
    // Uses the render's current time, so the hit follows the frame being shown.
    const std::uint32_t pixel = animations_[state]->animation()->get_pixel(p, animations_[state]->time(), true, 1.0f);
    // The top byte is the alpha: 0x01000000 is a hit, 0x00FFFFFF is not.
    return (pixel >> 24) > 0;
}

}  // namespace sun_vale
