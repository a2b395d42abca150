// A spot that plays a 2D frame animation from one image and its frame table, with the drawing
// helpers the controls share.
#pragma once

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "framework/graphics/matrix4.h"
#include "framework/graphics/rect.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {

class AnimationData;

// States: idle (never played, not drawn), playing, paused, finished (frame 0, drawn only when
// hide_when_stopped is off). A loop restarts exactly at 0 (or at the play time backward).
class AnimationSpot : public BasicSpot {
public:
    AnimationSpot();
    ~AnimationSpot() override;

    void on_draw(Brio::Graphics& g) override;
    // Advances the play; true when the picture changed. Direction 0 forward, 1 backward; others
    // throw "NOT IMPLEMENTED".
    bool update(float seconds) override;
    void on_position_changed() override { fraction_x_ = fraction_y_ = 0.0f; }
    // A new spot copying this one (see copy_from).
    virtual AnimationSpot* clone() const;

    // Takes the frames from the main skin and sizes the spot to a frame.
    void set_image(Brio::Image* image);
    // Takes the given frames instead, so a shared picture can be cut differently per spot.
    void set_image(Brio::Image* image, std::shared_ptr<AnimationData> frames);
    bool has_image() const { return image_ != nullptr; }
    // The frame duration is the play time over the frames, 100 ms without frames.
    void set_play_time(float seconds);
    float play_time() const { return static_cast<float>(play_time_) / 1000.0f; }
    void set_time(float seconds);
    float time() const { return static_cast<float>(time_) / 1000.0f; }
    void play();
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool is_playing() const { return playing_ && !paused_; }
    bool is_finished() const { return finished_; }

    void set_loop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    void set_mirrored(bool mirrored) { mirrored_ = mirrored; }
    bool is_mirrored() const { return mirrored_; }
    void set_additive(bool additive) { additive_ = additive; }
    bool is_additive() const { return additive_; }
    void set_hide_when_stopped(bool hide) { hide_when_stopped_ = hide; }
    bool hide_when_stopped() const { return hide_when_stopped_; }
    void set_direction(int direction) { direction_ = direction; }
    int direction() const { return direction_; }
    void set_color(const Brio::Color& color) { color_ = color; }
    const Brio::Color& color() const { return color_; }
    // 0..1, clamped after rounding to 0..255.
    void set_alpha(float alpha);
    float alpha() const;
    void set_angle(float angle) { angle_ = angle; }
    float angle() const { return angle_; }
    void set_scale(float scale) { scale_ = scale; }
    float scale() const { return scale_; }
    void set_matrix(const Brio::Matrix4& matrix);
    const Brio::Matrix4& matrix() const { return matrix_; }
    int frame_count() const;
    Dimensions frame_size() const;
    const Brio::Rect& frame_rectangle() const { return frame_rect_; }
    int frame_index() const { return frame_index_; }
    // The integer part moves the spot; the rest is kept as a sub-pixel fraction.
    void set_position_float(float x, float y);
    void position_float(float& x, float& y) const;
    // Copies the play settings, size, place and look; the play starts over and mirroring stays.
    void copy_from(const AnimationSpot& other);

private:
    int current_index() const;
    bool refresh_frame();

    Brio::Image* image_ = nullptr;
    std::shared_ptr<AnimationData> frames_;
    int time_ = 0;
    int play_time_ = 0;
    int frame_duration_ = 0;
    Brio::Rect frame_rect_;
    int frame_index_ = -1;
    bool playing_ = false;
    bool finished_ = false;
    bool paused_ = false;
    bool loop_ = false;
    bool mirrored_ = false;
    bool additive_ = false;
    bool hide_when_stopped_ = true;
    int direction_ = 0;
    Brio::Color color_{255, 255, 255, 255};
    float angle_ = 0.0f;
    float scale_ = 1.0f;
    float fraction_x_ = 0.0f;
    float fraction_y_ = 0.0f;
    Brio::Matrix4 matrix_;
    bool matrix_identity_ = true;
};

// The skin's position, image, "play_time", "loop" and "additive" (which only ever sets) of path.
void load_from_skin(AnimationSpot& spot, const std::string& path);

// The whole image stretched into the rectangle; nothing for a missing image or context or an
// empty rectangle.
void draw_image_stretched(Brio::Image* image, Brio::Graphics* g, int x, int y, int width, int height);
// The image scaled by (sx, sy) about its centre, placed at (x, y), in the colour and draw mode;
// the context's state comes back.
void draw_image_scaled(Brio::Image* image, Brio::Graphics* g, float x, float y, float sx, float sy,
                       const Brio::Color& color, int draw_mode);
void rgb_to_hsi(double r, double g, double b, double& h, double& s, double& i);

}  // namespace quill::kestrel
