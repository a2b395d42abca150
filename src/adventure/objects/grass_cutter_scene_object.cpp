// The grass cutter: its drives, its stamps and the cut picture rebuilt from the path.
#include "adventure/objects/grass_cutter_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/rect.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Lets the player drive a cutter over grass: a click starts a drive, and updates first turn the
// cutter, then move it and stamp the cut into a copy of the grass picture by lowering its alpha.
// The path is the lasting state, kept relative to the object's position: it is saved, and
// create_renderable replays it when there is no cut picture. The resource images must be fetched
// before that replay.
QUILL_REGISTER_FACTORY(quill::wander_trail::GrassCutterSceneObject)

namespace quill::wander_trail {

namespace {

using kestrel::KestrelPropertyHolder;
using properties::make_property_value_updater;
using properties::make_value_updater;
using CutterPoint = GrassCutterSceneObject::Point;

constexpr float kCutterTwoPi = 2 * 3.1415927f;

// Halves away from zero.
CutterPoint cutter_round_point(float x, float y) {
    return CutterPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

float cutter_segment_length(const CutterPoint& a, const CutterPoint& b) {
    return std::hypot(static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y));
}

}  // namespace

GrassCutterSceneObject::GrassCutterSceneObject() = default;
GrassCutterSceneObject::GrassCutterSceneObject(const std::string& name, std::int32_t deep_level)
    : MaterialSceneObject(name, deep_level) {}
GrassCutterSceneObject::~GrassCutterSceneObject() = default;

io::OStream& GrassCutterSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    MaterialSceneObject::save(out);
    // A drive under way is not written as such. Its target and final heading are already in path_
    // and heading_, so after loading the cutter stands at the end of that drive.
    out.write_int(static_cast<std::int32_t>(path_.size()));
    for (const Point& point : path_) {
        out.write_int(static_cast<std::int32_t>(point.x));
        out.write_int(static_cast<std::int32_t>(point.y));
    }
    out.write_int(heading_);
    out.write_bool(start_angle_read_);
    return out;
}

io::IStream& GrassCutterSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    MaterialSceneObject::load(in);
    std::int32_t count = 0;
    in.read_int(count);
    path_.clear();
    // Points are read one by one, so a damaged count ends at the end of the data.
    for (std::int32_t i = 0; i < count && in.good(); ++i) {
        std::int32_t x = 0, y = 0;
        in.read_int(x);
        in.read_int(y);
        // A point is kept only when both numbers were read, so cut-off data leaves no half point.
        if (in.good()) path_.emplace_back(x, y);
    }
    in.read_coordinate(heading_, "grass cutter's heading");
    in.read_bool(start_angle_read_);
    // The old picture shows the old path; dropping it makes create_renderable replay the loaded
    // one.
    cut_image_.reset();
    drive_.reset();
    return in;
}

void GrassCutterSceneObject::load_properties() {
    const std::string manager_id = scene() ? scene()->name() : std::string();
    grass_cutter_node_ = std::make_shared<KestrelPropertyHolder>(property_path() + "/grasscutter", manager_id);
    KestrelPropertyHolder& node = *grass_cutter_node_;
    node.get_int("dodge_step", static_cast<int>(dodge_step_), make_value_updater(&dodge_step_));
    node.get_float("speed", speed_, make_value_updater(&speed_));
    node.get_float("rotation_speed", rotation_speed_, make_value_updater(&rotation_speed_));
    node.get_point("rotation_center", rotation_centre_, make_value_updater(&rotation_centre_));
    // The flag is saved with the heading, so a loaded heading is not replaced by the configured
    // start angle.
    if (!start_angle_read_) {
        node.get_float("start_angle", heading_, make_value_updater(&heading_));
        start_angle_read_ = true;
    }
    // Only a new object starts at the configured place; a loaded path already holds its own first
    // point.
    if (path_.empty()) path_.push_back(node.get_point("start_pos", Point(0, 0)));
    node.get_string("dodge_image", "", make_property_value_updater<std::string>([this](const std::string& name) {
                        set_dodge_image(name);
                    }));
    node.get_string("grass_cutter", "", make_property_value_updater<std::string>([this](const std::string& name) {
                        set_cutter_image(name);
                    }));
    SceneResourcesObject* resources = wander_trail_scene() ? wander_trail_scene()->resources().get() : nullptr;
    // create_renderable makes no cut picture without the grass and the stamp, so both are
    // requested before the base class loads its properties.
    grass_image_ = resources ? resources->resource(default_resource_id()) : nullptr;
    MaterialSceneObject::load_properties();
    if (cutter_renderable_) {
        // set_cutter_image creates the cutter at level 0 and unturned, so level, heading and place
        // are set afterwards.
        cutter_renderable_->set_level(deep_level() + 1);
        cutter_renderable_->set_rotation(heading_, static_cast<float>(rotation_centre_.x),
                                         static_cast<float>(rotation_centre_.y));
        if (!path_.empty()) place_cutter(path_.back());
    }
}

void GrassCutterSceneObject::set_dodge_image(const std::string& name) {
    SceneResourcesObject* resources = wander_trail_scene() ? wander_trail_scene()->resources().get() : nullptr;
    dodge_image_ = resources ? resources->resource(name) : nullptr;
}

void GrassCutterSceneObject::set_cutter_image(const std::string& name) {
    SceneResourcesObject* resources = wander_trail_scene() ? wander_trail_scene()->resources().get() : nullptr;
    cutter_image_ = resources ? resources->resource(name) : nullptr;
    // The earlier cutter has to go first, or it would stay beside the new one.
    if (cutter_renderable_) cutter_renderable_->remove();
    cutter_renderable_ =
        boost::make_shared<SceneObjectRenderable>(cutter_image_, nullptr, std::weak_ptr<KestrelPropertyHolder>(), 0);
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher()) {
        const WanderTrailScene* owner = wander_trail_scene();
        const std::int32_t order = owner ? static_cast<std::int32_t>(owner->order()) : 0;
        dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(cutter_renderable_, 0, order));
    }
}

void GrassCutterSceneObject::place_cutter(const Point& point) {
    if (!cutter_renderable_) return;
    const Point at = position();
    // Puts the rotation centre, not the picture's corner, on the path point: with the object at
    // 100, the point at 30 and the centre at 10, the picture goes to 120.
    cutter_renderable_->set_position(Point(at.x + point.x - rotation_centre_.x, at.y + point.y - rotation_centre_.y));
}

RenderableSceneObject::RenderablePtr GrassCutterSceneObject::create_renderable(SceneResourcesObject* /*resources*/) {
    // An existing cut picture is reused, so the cuts survive when the renderable is made anew.
    if (!cut_image_ && grass_image_ && dodge_image_) {
        auto cut = boost::make_shared<Brio::MemoryImage>();
        const std::int32_t width = grass_image_->GetWidth();
        const std::int32_t height = grass_image_->GetHeight();
        cut->Create(width, height);
        cut->Clear();
        if (auto* grass = dynamic_cast<Brio::MemoryImage*>(grass_image_.get())) {
            // The stamps change pixels, so they work on a copy and the scene's grass resource
            // stays whole. The copy has the same size, which lets the pixels be taken over in one
            // block.
            std::memcpy(cut->GetBits(), grass->GetBits(), cut->PixelCount() * sizeof(std::uint32_t));
            cut->MarkBitsChanged();
        } else {
            Brio::Graphics g(cut.get());
            g.DrawImage(grass_image_.get(), 0, 0);
        }
        // Each pair of neighbouring points is one drive; a path with only the start point cuts
        // nothing.
        for (std::size_t i = 1; i < path_.size(); ++i)
            stamp_segment(*cut, *dodge_image_, path_[i - 1], path_[i], dodge_step_);
        cut_image_ = cut;
    }
    // The renderable is given the same picture that on_update goes on stamping.
    return boost::make_shared<SceneObjectRenderable>(cut_image_, nullptr, std::weak_ptr<KestrelPropertyHolder>(),
                                                     deep_level());
}

void GrassCutterSceneObject::on_game_detached() {
    MaterialSceneObject::on_game_detached();
    // Only the cutter and its settings go; the path, the cut picture and a running drive stay for
    // the next start.
    if (cutter_renderable_) cutter_renderable_->remove();
    cutter_renderable_.reset();
    grass_cutter_node_.reset();
}

void GrassCutterSceneObject::on_click(const Point& point) {
    // One drive at a time: clicks during a drive are dropped, not queued.
    if (drive_) return;
    const Point at = position();
    const Point target(point.x - at.x, point.y - at.y);
    auto drive = std::make_shared<GrassCutterMoveData>();
    drive->from = path_.empty() ? Point(0, 0) : path_.back();
    drive->to = target;
    drive->start_heading = drive->shown_heading = heading_;
    // Stamping goes on from last_stamped, so both points begin where the cutter stands.
    drive->last_stamped = drive->current = drive->from;
    drive_ = drive;
    path_.push_back(target);
    const int dx = target.x - drive->from.x;
    const int dy = target.y - drive->from.y;
    // Heading 0 points up the screen, where y falls, hence the swapped arguments and the negated
    // dy: a target to the right gives a quarter turn, one to the left minus a quarter, one
    // straight below a half turn.
    heading_ = dx == 0 && dy == 0 ? 0.0f : std::atan2(static_cast<float>(dx), static_cast<float>(-dy));
}

// Turns the shorter way round, chosen from start and target and not from the shown heading, so the
// direction cannot flip midway. An exact half turn goes down. The shown value may run past the
// half-turn mark and is then set to the target itself: from 3 to -3 in steps of 0.1 it goes 3.1,
// 3.2, and at 3.3 passes 3.283 and becomes -3.
float GrassCutterSceneObject::turn_heading(float start, float target, float shown, float step) {
    if (start < target) {
        const float up = target - start;
        const float down = start + kCutterTwoPi - target;
        if (down <= up) {
            shown -= step;
            if (target > shown + kCutterTwoPi) shown = target;
        } else {
            shown += step;
            if (shown > target) shown = target;
        }
    } else {
        const float up = target + kCutterTwoPi - start;
        const float down = start - target;
        if (down <= up) {
            shown -= step;
            if (shown < target) shown = target;
        } else {
            shown += step;
            if (shown > target + kCutterTwoPi) shown = target;
        }
    }
    return shown;
}

void GrassCutterSceneObject::on_update(float seconds) {
    MaterialSceneObject::on_update(seconds);
    // A drive survives a detach but waits for the cutter, which the next start makes.
    if (!drive_ || !cutter_renderable_) return;
    GrassCutterMoveData& drive = *drive_;
    // Comparing floats exactly works because turn_heading ends by assigning the target itself.
    // Until then the cutter turns on the spot and covers no distance.
    if (drive.shown_heading != heading_) {
        drive.shown_heading =
            turn_heading(drive.start_heading, heading_, drive.shown_heading, rotation_speed_ * seconds);
        cutter_renderable_->set_rotation(drive.shown_heading, static_cast<float>(rotation_centre_.x),
                                         static_cast<float>(rotation_centre_.y));
        return;
    }
    drive.travelled += speed_ * seconds;
    const float length = cutter_segment_length(drive.from, drive.to);
    // A click on the cutter's own place gives a length of 0, which must not be divided by.
    if (length >= drive.travelled && length > 0) {
        const float t = drive.travelled / length;
        drive.current =
            cutter_round_point(static_cast<float>(drive.from.x) + static_cast<float>(drive.to.x - drive.from.x) * t,
                               static_cast<float>(drive.from.y) + static_cast<float>(drive.to.y - drive.from.y) * t);
        // A slow cutter can round to the same pixel for several updates, and stamping it again
        // would change nothing.
        if (drive.current != drive.last_stamped) {
            if (cut_image_ && dodge_image_)
                stamp_segment(*cut_image_, *dodge_image_, drive.last_stamped, drive.current, dodge_step_);
            drive.last_stamped = drive.current;
        }
        place_cutter(drive.current);
    }
    if (length <= drive.travelled) {
        place_cutter(drive.to);
        // Freeing the drive lets the next click start one.
        drive_.reset();
    }
}

void GrassCutterSceneObject::stamp_segment(Brio::MemoryImage& image, Brio::Image& stamp, const Point& a, const Point& b,
                                           std::uint32_t step) {
    const float length = cutter_segment_length(a, b);
    // A segment of no length would divide 0 by 0, and a step of 0 would never end.
    if (length <= 0) {
        stamp_image(image, stamp, a);
        return;
    }
    const float stride = static_cast<float>(std::max<std::uint32_t>(step, 1));
    const float dx = static_cast<float>(b.x - a.x);
    const float dy = static_cast<float>(b.y - a.y);
    // Although t counts down, the stamps run from a towards b: with a length of 10 and a step of
    // 4, t is 10, 6 and 2, which puts them 0, 4 and 8 from a.
    for (float t = length; t >= 0; t -= stride) {
        const float along = 1 - t / length;
        stamp_image(image, stamp,
                    cutter_round_point(static_cast<float>(a.x) + dx * along, static_cast<float>(a.y) + dy * along));
    }
}

void GrassCutterSceneObject::stamp_image(Brio::MemoryImage& image, Brio::Image& stamp, const Point& point) {
    auto* stamp_pixels = dynamic_cast<Brio::MemoryImage*>(&stamp);
    // The alpha is read straight from pixels, so a stamp that is no memory image leaves the grass
    // unchanged.
    if (!stamp_pixels) return;
    const std::int32_t stamp_width = stamp.GetWidth();
    // Centred on the point: a stamp 5 wide at x 20 starts at 18.
    const Brio::Rect area(point.x - stamp_width / 2, point.y - stamp.GetHeight() / 2, stamp_width, stamp.GetHeight());
    // The loops write without checks of their own, so the area is clipped to the picture first; a
    // stamp wholly outside ends here.
    const Brio::Rect hit = area.Intersection(Brio::Rect(0, 0, image.GetWidth(), image.GetHeight()));
    if (hit.mWidth <= 0 || hit.mHeight <= 0) return;
    std::uint32_t* bits = image.GetBits();
    const std::uint32_t* stamp_bits = stamp_pixels->GetBits();
    const auto width = static_cast<std::size_t>(image.GetWidth());
    for (std::int32_t y = hit.mY; y < hit.mY + hit.mHeight; ++y) {
        std::uint32_t* row = bits + static_cast<std::size_t>(y) * width;
        // Shifted back by the area's left edge, so that the picture's x indexes the stamp too:
        // with the edge at 18, x 20 reads stamp column 2.
        const std::uint32_t* stamp_row =
            stamp_bits + static_cast<std::size_t>(y - area.mY) * static_cast<std::size_t>(stamp_width) - area.mX;
        for (std::int32_t x = hit.mX; x < hit.mX + hit.mWidth; ++x) {
            // The stamp's alpha caps what is left of the grass and the colour stays. A stamp pixel
            // of alpha 200 leaves at most 55: 255 becomes 55, 30 stays 30. Overlapping stamps
            // therefore cut no deeper, and their order does not matter.
            const std::uint32_t limit = 255u - (stamp_row[x] >> 24);
            if (limit < (row[x] >> 24)) row[x] = (row[x] & 0x00FFFFFFu) | (limit << 24);
        }
    }
    // The pixels were written directly, so the image has to be told that they changed.
    image.MarkBitsChanged();
}

}  // namespace quill::wander_trail
