// A lawn the player mows: a click sends the cutter sprite there, turning on the spot first, and
// along its way a stamp image makes the grass transparent. The driven path is saved and the cut
// picture rebuilt from it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <vector>

#include "adventure/objects/material_scene_object.h"

namespace Brio {
class MemoryImage;
}

namespace quill::wander_trail {

class SceneObjectRenderable;

class GrassCutterSceneObject : public MaterialSceneObject {
public:
    // One drive: a turn towards the target, then the straight run.
    struct GrassCutterMoveData {
        Point from;
        Point to;
        float start_heading = 0;
        float shown_heading = 0;
        Point last_stamped;
        Point current;
        float travelled = 0;
    };

    GrassCutterSceneObject();
    GrassCutterSceneObject(const std::string& name, std::int32_t deep_level);
    ~GrassCutterSceneObject() override;

    // A 4-byte version 0, the material record, the path, the heading and whether the start
    // angle was read. A drive in progress is not kept: its end is already on the path.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_detached() override;
    void load_properties() override;
    // The lawn with the path's strips cut out (made once, then kept).
    RenderablePtr create_renderable(SceneResourcesObject* resources) override;
    // Starts a drive to the point unless one runs.
    void on_click(const Point& point) override;

    const std::vector<Point>& path() const { return path_; }
    float heading() const { return heading_; }
    const boost::shared_ptr<Brio::MemoryImage>& cut_image() const { return cut_image_; }
    const std::shared_ptr<GrassCutterMoveData>& drive() const { return drive_; }
    const boost::shared_ptr<SceneObjectRenderable>& cutter_renderable() const { return cutter_renderable_; }
    std::uint32_t dodge_step() const { return dodge_step_; }

    // Presses the stamp at a, a + step, ... along the segment up to b; a segment of length 0
    // stamps once at a, and a step of 0 counts as 1.
    static void stamp_segment(Brio::MemoryImage& image, Brio::Image& stamp, const Point& a, const Point& b,
                              std::uint32_t step);
    // Centred on the point: each covered pixel's alpha falls to 255 − the stamp's alpha when
    // that is lower.
    static void stamp_image(Brio::MemoryImage& image, Brio::Image& stamp, const Point& point);
    // One update's turn of the shown heading towards the target, as the drive decided it from
    // the start heading.
    static float turn_heading(float start, float target, float shown, float step);

private:
    void set_cutter_image(const std::string& name);
    void set_dodge_image(const std::string& name);
    void place_cutter(const Point& point);

    std::vector<Point> path_;
    boost::shared_ptr<Brio::Image> grass_image_;
    boost::shared_ptr<Brio::MemoryImage> cut_image_;
    boost::shared_ptr<Brio::Image> dodge_image_;
    boost::shared_ptr<Brio::Image> cutter_image_;
    std::uint32_t dodge_step_ = 1;
    float speed_ = 100.0f;
    Point rotation_centre_;
    float rotation_speed_ = 3.1415927f;
    float heading_ = 0;
    bool start_angle_read_ = false;
    std::shared_ptr<GrassCutterMoveData> drive_;
    boost::shared_ptr<SceneObjectRenderable> cutter_renderable_;
    HolderPtr grass_cutter_node_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::GrassCutterSceneObject, "class quill::wander_trail::GrassCutterSceneObject")
