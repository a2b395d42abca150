// Animation spots: playing frames over time and drawing the current one; shared draw helpers.
#include "kestrel/gui/spots/animation_spot.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/matrix3x3.h"
#include "framework/graphics/transform2d.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/resources/animation_data.h"
#include "quill/exception.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

namespace {

// Plays frames cut from one image by keeping a time in whole milliseconds, turning it into a frame
// index and drawing that frame mirrored, tinted, scaled or rotated. The image has to be set before
// the play time, because the frame duration is worked out from the frame count at that moment.
// update() moves the time, refresh_frame() caches the index and its rectangle, and on_draw() reads
// that cache. The free functions after the class load a spot from the skin, draw stretched or
// scaled images and convert a colour.
constexpr int kAnimationAdditiveMode = 1;

// Rounds to the nearest millisecond for times from 0 up: 0.0167 s gives 17. A step under half a
// millisecond becomes 0, so such an update() does not move the time.
int animation_ms(float seconds) { return static_cast<int>(seconds * 1000.0f + 0.5f); }

// The 4 x 4 matrix's plane part (row vectors, translation in the last row) as a column-vector 3 x 3.
Brio::Matrix3x3 animation_plane_of(const Brio::Matrix4& m) {
    // The translation moves from the last row (elements 12 and 13) to the last column, and the x
    // and y axes from rows to columns. The z parts are dropped.
    Brio::Matrix3x3 r;
    r.m00 = m.m[0];
    r.m01 = m.m[4];
    r.m02 = m.m[12];
    r.m10 = m.m[1];
    r.m11 = m.m[5];
    r.m12 = m.m[13];
    return r;
}

}  // namespace

AnimationSpot::AnimationSpot() = default;
AnimationSpot::~AnimationSpot() = default;

AnimationSpot* AnimationSpot::clone() const {
    auto* copy = new AnimationSpot();
    copy->copy_from(*this);
    return copy;
}

void AnimationSpot::set_image(Brio::Image* image) {
    Skin* main = skin();
    // Without a main skin the frames are null, and on_draw() then draws nothing although
    // has_image() is true.
    set_image(image, image && main ? main->animation_data(image) : nullptr);
}

void AnimationSpot::set_image(Brio::Image* image, std::shared_ptr<AnimationData> frames) {
    image_ = image;
    frames_ = image ? std::move(frames) : nullptr;
    // -1 matches no real index, so the next refresh_frame() reads the rectangle from the new table
    // even when the index is 0 again. The frame duration is not recomputed here, so
    // set_play_time() has to follow.
    frame_index_ = -1;
    frame_rect_ = Brio::Rect();
    if (frames_) set_dimensions(frames_->frame_size());
}

void AnimationSpot::set_play_time(float seconds) {
    play_time_ = animation_ms(seconds);
    const int count = frame_count();
    // 1 s over 8 frames gives 125 ms each. 1 s over 3 frames gives 333 ms, and the clamp in
    // current_index() keeps the last frame for the leftover millisecond.
    frame_duration_ = count > 0 ? static_cast<int>(static_cast<float>(play_time_) / count + 0.5f) : 0;
    if (frame_duration_ == 0) frame_duration_ = 100;
}

void AnimationSpot::set_time(float seconds) {
    time_ = animation_ms(seconds);
    // Called directly because update() returns early while the spot is idle or paused, and the new
    // time should still select its frame.
    refresh_frame();
    update(0.0f);
}

void AnimationSpot::play() {
    if (!image_) return;
    time_ = 0;
    refresh_frame();
    update(0.0f);
    playing_ = true;
    finished_ = false;
    paused_ = false;
}

void AnimationSpot::stop() {
    // Cleared first, so the update() below returns at once.
    playing_ = false;
    finished_ = true;
    time_ = 0;
    refresh_frame();
    update(0.0f);
}

// The alpha lives in color_, so a later set_color() replaces it. It is kept in 255 steps: 0.5 is
// stored as 128 and reads back as about 0.502.
void AnimationSpot::set_alpha(float alpha) { color_.mAlpha = std::clamp(static_cast<int>(alpha * 255 + 0.5f), 0, 255); }

float AnimationSpot::alpha() const { return color_.mAlpha == 255 ? 1.0f : static_cast<float>(color_.mAlpha) / 255.0f; }

void AnimationSpot::set_matrix(const Brio::Matrix4& matrix) {
    matrix_ = matrix;
    const Brio::Matrix4 identity;
    // An exact comparison, made once here so that on_draw() can pick its drawing route from a
    // flag.
    matrix_identity_ = std::equal(std::begin(matrix.m), std::end(matrix.m), std::begin(identity.m));
}

int AnimationSpot::frame_count() const { return frames_ ? static_cast<int>(frames_->frame_count()) : 0; }

AnimationSpot::Dimensions AnimationSpot::frame_size() const {
    return frames_ ? frames_->frame_size() : Dimensions{0, 0};
}

void AnimationSpot::set_position_float(float x, float y) {
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    // Has to come before the fractions are stored, since it runs on_position_changed(), which
    // zeroes them. 10.75 gives position 10 and fraction 0.75; -1.5 gives -1 and -0.5.
    set_position(Point(ix, iy));
    fraction_x_ = x - static_cast<float>(ix);
    fraction_y_ = y - static_cast<float>(iy);
}

void AnimationSpot::position_float(float& x, float& y) const {
    x = static_cast<float>(left()) + fraction_x_;
    y = static_cast<float>(top()) + fraction_y_;
}

void AnimationSpot::copy_from(const AnimationSpot& other) {
    playing_ = finished_ = paused_ = false;
    time_ = play_time_ = 0;
    image_ = nullptr;
    frames_.reset();
    if (other.image_) {
        // The frame table is shared rather than looked up again, so a spot with its own cut passes
        // it on. This call resizes the spot to a frame, so the other spot's size is copied after
        // it.
        set_image(other.image_, other.frames_);
        set_play_time(other.play_time());
    }
    loop_ = other.loop_;
    if (other.additive_) additive_ = true;
    set_alpha(other.alpha());
    hide_when_stopped_ = other.hide_when_stopped_;
    direction_ = other.direction_;
    set_dimensions(other.dimensions());
    float x = 0.0f;
    float y = 0.0f;
    other.position_float(x, y);
    set_position_float(x, y);
    angle_ = other.angle_;
    scale_ = other.scale_;
    set_matrix(other.matrix_);
}

int AnimationSpot::current_index() const {
    if (frame_duration_ == 0) return 0;
    // A negative time (set_time with a negative value) shows the first frame.
    return std::clamp(time_ / frame_duration_, 0, std::max(0, frame_count() - 1));
}

// Returns true only when the index changed, which is what update() reports to its caller. The
// rectangle is cached with the index, so the two always belong to the same frame.
bool AnimationSpot::refresh_frame() {
    if (!frames_) return false;
    const int index = current_index();
    if (index == frame_index_) return false;
    frame_index_ = index;
    const AnimationFrame frame = frames_->frame(static_cast<std::uint32_t>(index));
    frame_rect_ = Brio::Rect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    return true;
}

bool AnimationSpot::update(float seconds) {
    if (!image_ || !playing_ || paused_) return false;
    const int step = animation_ms(seconds);
    if (direction_ == 0) {
        time_ += step;
        // Reaching the play time exactly is not yet the end. With a play time of 1000, time 990
        // plus a step of 20 passes it, and a loop goes on from 0, dropping the extra 10 ms.
        if (time_ > play_time_) {
            if (!loop_) {
                // The set_time() call runs update() again, but the time then equals the play time,
                // so it does not come back into this branch. stop() then rewinds to frame 0.
                set_time(static_cast<float>(play_time_) / 1000.0f);
                stop();
                return true;
            }
            time_ = 0;
        }
    } else if (direction_ == 1) {
        time_ -= step;
        if (time_ < 0) {
            if (!loop_) {
                set_time(0.0f);
                stop();
                return true;
            }
            time_ = play_time_;
        }
    } else {
        throw_exception("NOT IMPLEMENTED");
    }
    return refresh_frame();
}

void AnimationSpot::on_draw(Brio::Graphics& g) {
    ProfileScope profile("AnimationSpot::on_draw()");
    if (!is_visible() || !image_ || !frames_) return;
    // pause() leaves playing_ set, so a paused spot is still drawn.
    if (!playing_ && !(finished_ && !hide_when_stopped_)) return;
    // The index is -1 until the first refresh, which counts as frame 0 here.
    const AnimationFrame frame = frames_->frame(static_cast<std::uint32_t>(std::max(frame_index_, 0)));
    const Dimensions cell = frames_->frame_size();
    // Mirroring swaps the empty margins of the cell. In a cell 100 wide, a frame 30 wide at offset
    // 10 moves to 100 - 30 - 10 = 60, leaving 10 free on its right.
    const int offset_x = mirrored_ ? cell.width + frame.left - frame.right - frame.offset_x : frame.offset_x;
    const int offset_y = frame.offset_y;

    const int saved_mode = g.GetDrawMode();
    const Brio::Color saved_color = g.GetColor();
    const bool saved_colorize = g.GetColorizeImages();
    const bool tinted = color_ != Brio::Color(255, 255, 255, 255);
    if (additive_) g.SetDrawMode(kAnimationAdditiveMode);
    if (tinted) {
        g.SetColor(color_);
        g.SetColorizeImages(true);
    }

    const float half_w = static_cast<float>(cell.width) / 2.0f;
    const float half_h = static_cast<float>(cell.height) / 2.0f;
    Brio::Matrix3x3 placed;
    // The cell's centre is moved to the origin before scaling and rotating, so both turn about the
    // cell and not about the cut frame, whose size can differ from frame to frame.
    placed.Translate(static_cast<float>(offset_x) - half_w, static_cast<float>(offset_y) - half_h);
    placed.Scale(mirrored_ ? -scale_ : scale_, scale_);
    placed.Rotate(angle_);
    placed.Translate(static_cast<float>(left()) + fraction_x_ + half_w,
                     static_cast<float>(top()) + fraction_y_ + half_h);

    if (!matrix_identity_) {
        g.DrawImageMatrix(image_, animation_plane_of(matrix_).Multiply(placed), frame_rect_, 0.0f, 0.0f);
    } else if (angle_ != 0.0f || scale_ != 1.0f || fraction_x_ != 0.0f || fraction_y_ != 0.0f) {
        float cx = 0.0f;
        float cy = 0.0f;
        // Finds where the centre of the frame lands, because the transform below is built around
        // the image's centre and not its corner.
        placed.MapPoint(static_cast<float>(frame_rect_.mWidth) / 2.0f, static_cast<float>(frame_rect_.mHeight) / 2.0f,
                        cx, cy);
        Brio::Transform2D transform;
        transform.Scale(mirrored_ ? -scale_ : scale_, scale_);
        transform.RotateRadians(angle_);
        transform.Translate(cx, cy);
        g.DrawImageTransformF(image_, transform, 0.0f, 0.0f, frame_rect_);
    } else {
        // This route takes whole pixels only, so it is used just when angle, scale and both
        // fractions are neutral.
        g.DrawImageMirror(image_, left() + offset_x, top() + offset_y, frame_rect_, mirrored_);
    }

    if (additive_) g.SetDrawMode(saved_mode);
    if (tinted) {
        g.SetColor(saved_color);
        g.SetColorizeImages(saved_colorize);
    }
}

void load_from_skin(AnimationSpot& spot, const std::string& path) {
    Skin* main = skin();
    if (!main) return;
    spot.set_position(main->position(path));
    spot.set_image(main->load_image(path));
    // Comes after set_image(), since the frame duration needs the frame count.
    spot.set_play_time(main->float_variator_(path, "play_time", true, 0.0f));
    spot.set_loop(main->bool_value(path, "loop", false));
    if (main->bool_value(path, "additive", false)) spot.set_additive(true);
}

void draw_image_stretched(Brio::Image* image, Brio::Graphics* g, int x, int y, int width, int height) {
    if (!image || !g || width == 0 || height == 0) return;
    g->DrawImage(image, Brio::Rect(x, y, width, height), Brio::Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

void draw_image_scaled(Brio::Image* image, Brio::Graphics* g, float x, float y, float sx, float sy,
                       const Brio::Color& color, int draw_mode) {
    if (!image || !g) return;
    const int saved_mode = g->GetDrawMode();
    const Brio::Color saved_color = g->GetColor();
    const bool saved_colorize = g->GetColorizeImages();
    g->SetDrawMode(draw_mode);
    g->SetColor(color);
    const float w = static_cast<float>(image->GetWidth());
    const float h = static_cast<float>(image->GetHeight());
    Brio::Transform2D transform;
    // These steps send the origin to x + sx * w / 2, and likewise for y. With w 100, sx 2 and x 10
    // it goes to -50, -100, 100 and then 110.
    transform.Translate(-w / 2.0f, -h / 2.0f);
    transform.Scale(sx, sy);
    transform.Translate(sx * w, sy * h);
    transform.Translate(x, y);
    g->DrawImageTransformF(image, transform, 0.0f, 0.0f);
    g->SetDrawMode(saved_mode);
    g->SetColor(saved_color);
    g->SetColorizeImages(saved_colorize);
}

// Intensity is the mean of the channels, saturation is 1 minus the smallest channel over that
// mean, and hue is an angle given as a fraction of a full turn. Pure green has cosine -0.5 and hue
// 1/3; pure blue has the same cosine, but g < b takes the other half of the circle, giving 2/3.
void rgb_to_hsi(double r, double g, double b, double& h, double& s, double& i) {
    // 2 pi as the float the table uses.
    const double two_pi = static_cast<double>(6.2831855f);
    i = (r + g + b) / 3.0;
    // Black has no saturation (the division would be 0 / 0).
    s = i == 0.0 ? 0.0 : 1.0 - std::min({r, g, b}) / i;
    if (s == 0.0) {
        h = 0.0;
        return;
    }
    const double root = std::sqrt((r - g) * (r - g) + (g - b) * (r - b));
    // Rounding can leave a grey with a saturation just off 0, so a zero root is caught here as
    // well.
    double cosine = root == 0.0 ? 1.0 : ((r - b) + (r - g)) / 2.0 / root;
    // Rounding can push the value slightly past 1 or -1, where acos gives NaN.
    cosine = std::clamp(cosine, -1.0, 1.0);
    const double angle = std::acos(cosine);
    h = g < b ? (two_pi - angle) / two_pi : angle / two_pi;
}

}  // namespace quill::kestrel
