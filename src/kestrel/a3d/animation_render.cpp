// Playing instances of animations: clock, matrix chain, drawing, queries and sound cues.
#include "kestrel/a3d/animation_render.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel::a3d {

namespace {

// Plays one instance of a shared animation. update moves the clock and works out which sound cues
// the step passed, while set_time jumps and rebuilds the sounds for the new place. Both record
// what they start in playing_sounds_ as a weak cue and a handle, and stop_sounds empties that
// list. Drawing, out_box, origin and hit_test go through get_transformation, which walks the
// parent chain at each call, so a moved parent shows at once; pixel_at does not use it.
constexpr double kSoundFadeStep = 0.008;

// Callers take -1 to mean that no sound starts. The cast to an unsigned type comes before the
// modulo, so the index stays in range whatever the sign of the draw: with three ids, a draw of 7
// gives index 1.
int random_sound_id(const Animation::SoundInfo& cue) {
    if (cue.sound_ids.empty()) return -1;
    return cue.sound_ids[static_cast<std::size_t>(platform::effects_rand()) % cue.sound_ids.size()];
}

// [from, to): lower bound in, upper out.
bool in_interval(float v, float from, float to) { return from <= v && v < to; }

}  // namespace

AnimationRender::~AnimationRender() { stop_sounds(true); }

float AnimationRender::play_time() const { return animation_ ? animation_->play_time() : 0; }

// A clock equal to the play time is not finished yet. Looping is not looked at and the clock is
// not wrapped, so a looping instance reports true from its second pass on.
bool AnimationRender::is_finished() const { return !animation_ || animation_->play_time() < time_; }

void AnimationRender::update(float dt) {
    ProfileScope scope("AnimationRender::update()");
    const float old_time = time_;
    const float new_time = old_time + dt;
    time_ = new_time;
    if (!animation_) return;
    float from[2] = {old_time, old_time}, to[2] = {new_time, new_time};
    if (animation_->looping()) {
        const float play = animation_->play_time();
        // Past the first pass the step is seen from both its ends: with a play time of 10, an old
        // time of 9.5 and a dt of 1, the windows are [9.5, 10.5) and [-0.5, 0.5), so cues at 9.8
        // and at 0.2 are both crossed.
        if (play > 0 && play < new_time) {
            const float old_wrapped = std::fmod(old_time, play), new_wrapped = std::fmod(new_time, play);
            from[0] = old_wrapped;
            to[0] = old_wrapped + dt;
            from[1] = new_wrapped - dt;
            to[1] = new_wrapped;
        }
    }
    // Half-open windows give a cue on the border of two steps to the later one, and a dt of 0
    // crosses nothing.
    auto crossed = [&](float v) { return in_interval(v, from[0], to[0]) || in_interval(v, from[1], to[1]); };
    prune_ended_sounds();
    for (const boost::shared_ptr<Animation::SoundInfo>& cue : animation_->sounds()) {
        if (!cue || !crossed(cue->start_time)) continue;
        bool running_loop = false;
        for (const PlayingSound& entry : playing_sounds_) {
            const boost::shared_ptr<Animation::SoundInfo> playing = entry.cue.lock();
            if (playing && playing->loop && playing->name == cue->name && playing->start_time == cue->start_time) {
                running_loop = true;
                break;
            }
        }
        if (running_loop) continue;
        const int id = random_sound_id(*cue);
        if (id == -1) continue;
        const int handle = play_sound(id, cue->loop);
        if (cue->fade_in) fade_in_sound(handle, kSoundFadeStep);
        playing_sounds_.push_back({cue, handle});
    }
    // Stops come after starts, so a cue whose start and stop both fall in this step is started and
    // then stopped. A stop time of 0 means none.
    for (const PlayingSound& entry : playing_sounds_) {
        const boost::shared_ptr<Animation::SoundInfo> cue = entry.cue.lock();
        if (cue && cue->stop_time != 0 && crossed(cue->stop_time)) stop_sound(entry.handle);
    }
}

void AnimationRender::start_cue(const boost::shared_ptr<Animation::SoundInfo>& cue) {
    const int id = random_sound_id(*cue);
    if (id == -1) return;
    const float length = sound_length(id);
    // A cue that would have run out by now is skipped unless it loops: with a start of 2 and a
    // length of 3, a clock at 6 is past 5 and starts nothing, while a clock at 4 starts it 2 in.
    if (!(time_ < cue->start_time + length) && !cue->loop) return;
    const int handle = play_sound(id, cue->loop);
    set_sound_position(handle, time_ - cue->start_time);
    fade_in_sound(handle, kSoundFadeStep);
    playing_sounds_.push_back({cue, handle});
}

void AnimationRender::set_time(float t) {
    time_ = t;
    stop_sounds(false);
    if (!animation_ || !resume_sounds) return;
    // A cue starting exactly at t is left out, since the next update's window begins at t and
    // starts it; taking it here too would play it twice.
    for (const boost::shared_ptr<Animation::SoundInfo>& cue : animation_->sounds())
        if (cue && cue->start_time < t) start_cue(cue);
}

void AnimationRender::stop_sounds(bool fade) {
    for (const PlayingSound& entry : playing_sounds_) {
        if (fade) {
            fade_out_sound(entry.handle, true, kSoundFadeStep);
        } else {
            stop_sound(entry.handle);
        }
    }
    playing_sounds_.clear();
}

void AnimationRender::prune_ended_sounds() {
    // A looping cue's entry stays: it keeps the cue from starting twice.
    playing_sounds_.erase(std::remove_if(playing_sounds_.begin(), playing_sounds_.end(),
                                         [](const PlayingSound& entry) {
                                             // Once the cue itself is gone its loop flag can't be
                                             // read, so the entry lasts until its sound ends.
                                             const auto cue = entry.cue.lock();
                                             if (cue && cue->loop) return false;
                                             return !is_sound_playing(entry.handle);
                                         }),
                          playing_sounds_.end());
}

math::Matrix4 AnimationRender::get_transformation() const {
    ProfileScope scope("AnimationRender::get_transformation");
    math::Matrix4 m = math::diagonal(math::Vector4f(mirrored_ ? -scale : scale, scale, scale, 1));
    m = math::translate(m, math::Vector3f(position_.x, position_.y, 0));
    std::string name = parent_track_;
    // A chain that loops back on itself is a caller's mistake; it is cut rather than followed forever.
    int depth = 0;
    // Each round looks up the track named by the instance one level down, at the parent's own
    // time, so name is replaced last. A parent without an animation still adds its scale and
    // position.
    for (const AnimationRender* p = parent_; p && depth < 64; p = p->parent_, ++depth) {
        if (p->animation_) m = math::multiply(m, p->animation_->track_transformation(name, p->time_));
        m = math::scale(m, math::Vector4f(p->scale, p->scale, p->scale, 1));
        m = math::translate(m, math::Vector3f(p->position_.x, p->position_.y, 0));
        name = p->parent_track_;
    }
    return m;
}

math::Point2<float> AnimationRender::origin() const {
    const math::Vector4f o = math::transform_vector4(math::Vector4f(0, 0, 0, 1), get_transformation());
    return math::Point2<float>(o.x, o.y);
}

void AnimationRender::set_keep_still_front(bool keep) {
    if (!keep) still_front_.reset();
    else if (!still_front_) still_front_ = std::make_unique<Animation::StillFront>();
}

void AnimationRender::render(Brio::Graphics& g) {
    if (!animation_) return;
    // The kept picture serves only an instance with no texture or draw mode choices, as this call
    // is given neither.
    if (still_front_ && texture_overrides_.empty() && draw_mode_override == -1 && draw_mode_filter == -1) {
        animation_->render_keeping_still_front(g, get_transformation(), time_, color_.mRed, color_.mGreen, color_.mBlue,
                                               color_.mAlpha, *still_front_);
        return;
    }
    if (texture_overrides_.empty()) {
        animation_->render(g, get_transformation(), time_, color_.mRed, color_.mGreen, color_.mBlue, color_.mAlpha,
                           draw_mode_override, draw_mode_filter);
        return;
    }
    // The animation is shared: the maps this instance's choices replace get their own images back
    // after the draw, so another instance never shows them.
    struct RestoredMaps {
        ~RestoredMaps() {
            for (auto& [map, image] : maps) map->set_image(image);
        }
        std::vector<std::pair<Map*, boost::shared_ptr<Brio::Image>>> maps;
    } restored;
    // The originals are collected before the first set_texture; saving and replacing in one loop
    // could record an override as the original when two names match the same map.
    for (const boost::shared_ptr<Object>& object : animation_->objects()) {
        if (!object) continue;
        Map& map = object->material().diffuse_map();
        for (const auto& entry : texture_overrides_) {
            if (!map.matches_texture(entry.first)) continue;
            restored.maps.emplace_back(&map, map.image());
            break;
        }
    }
    for (const auto& entry : texture_overrides_) animation_->set_texture(entry.first, entry.second);
    animation_->render(g, get_transformation(), time_, color_.mRed, color_.mGreen, color_.mBlue, color_.mAlpha,
                       draw_mode_override, draw_mode_filter);
}

FrameBox AnimationRender::out_box() const {
    ProfileScope scope("a3d::AnimationRender::out_box()");
    if (!animation_) return FrameBox();
    const FrameBox b = animation_->dimensions(time_);
    const math::Matrix4 m = get_transformation();
    const math::Vector3f corners[4] = {
        math::transform_point(math::Vector3f(b.left, b.top, 0), m),
        math::transform_point(math::Vector3f(b.left, b.bottom, 0), m),
        math::transform_point(math::Vector3f(b.right, b.top, 0), m),
        math::transform_point(math::Vector3f(b.right, b.bottom, 0), m),
    };
    // Starting from a corner instead of zeros keeps the box from stretching to the origin.
    // Mirroring or a rotated track changes which corner is leftmost, so all four are compared.
    FrameBox out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const math::Vector3f& c : corners) {
        out.left = std::min(out.left, c.x);
        out.top = std::min(out.top, c.y);
        out.right = std::max(out.right, c.x);
        out.bottom = std::max(out.bottom, c.y);
    }
    return out;
}

Object* AnimationRender::hit_test(const math::Point2<float>& p, const HitPredicate& predicate) const {
    if (!animation_) return nullptr;
    const math::Vector3f q = math::transform_point(math::Vector3f(p.x, p.y, 0), math::inverse(get_transformation()));
    HitLine line;
    // The camera the hit test sees is the one posed for the instance's time.
    animation_->set_time(time_);
    if (const Camera* camera = animation_->current_camera()) {
        const Viewport& vp = camera->viewport();
        const math::Matrix4& proj = camera->projection();
        // Turns the point into offsets at one unit of depth: in a viewport 800 wide, x 600 gives 2
        // * 600 / 800 - 1 = 0.5 before the projection's scale is divided out. y is negated because
        // it grows downward on screen.
        const float nx = (2 * q.x / (vp.right - vp.left) - 1) / proj.m[0][0];
        const float ny = -(2 * q.y / (vp.bottom - vp.top) - 1) / proj.m[1][1];
        const math::Matrix4 vi = math::inverse(camera->view());
        const math::Vector3f start(vi.m[3][0], -vi.m[3][1], vi.m[3][2]);
        // Rows 0 to 2 of the inverse view are the camera's axes and row 3 is its eye, so this is
        // the eye plus one step forward and the offsets sideways and up. y is negated as in start,
        // to keep both ends in one space.
        const math::Vector3f far_point(vi.m[3][0] + ny * vi.m[1][0] + nx * vi.m[0][0] + vi.m[2][0],
                                       -vi.m[3][1] - (ny * vi.m[1][1] + nx * vi.m[0][1] + vi.m[2][1]),
                                       vi.m[3][2] + ny * vi.m[1][2] + nx * vi.m[0][2] + vi.m[2][2]);
        line.start = start;
        line.end = math::Vector3f(start.x + 10000 * (far_point.x - start.x), start.y + 10000 * (far_point.y - start.y),
                                  start.z + 10000 * (far_point.z - start.z));
    } else {
        line.start = math::Vector3f(q.x, q.y, -10000);
        line.end = math::Vector3f(q.x, q.y, 10000);
    }
    return animation_->hit_object(time_, line, predicate);
}

std::uint32_t AnimationRender::pixel_at(const math::Point2<std::int32_t>& p) const {
    if (!animation_) return 0;
    // Position, scale and parents are left out, so mirroring is applied by hand: x 5 on a mirrored
    // instance reads the frame at -5.
    const float x = static_cast<float>(mirrored_ ? -p.x : p.x);
    return animation_->get_pixel(math::Point2<float>(x, static_cast<float>(p.y)), time_, true, 1);
}

}  // namespace quill::kestrel::a3d
