// Morph meshes: frames of whole vertex lists sharing one index list, chosen and blended by a
// morph time that a controller drives.
#pragma once

#include <cstdint>
#include <vector>

#include "kestrel/a3d/controlled_obj.h"
#include "kestrel/a3d/interpolator.h"
#include "kestrel/a3d/mesh.h"

namespace quill::kestrel::a3d {

class MeshMorph : public g::ControlledObj {
public:
    MeshMorph() = default;
    // Clones the controllers; copies the rest.
    MeshMorph(const MeshMorph& other) = default;
    // Shares the controllers; copies the rest.
    MeshMorph& operator=(const MeshMorph& other) = default;

    // The morph record: frames, frame track, indices, centres and controllers. An index past a
    // frame's vertices or a frame number past the frames fails the stream.
    void read(io::IStream& in);

    // The frame numbers of the frame track's keys around the morph time and the blend factor
    // towards the later one; false without keys. `later` is -1 when only one key applies.
    bool frames_at_morph_time(std::int32_t& earlier, std::int32_t& later, float& f) const;

    void set_morph_time(float t) { morph_time_ = t; }
    float morph_time() const { return morph_time_; }

    std::vector<std::vector<Vertex>>& frames() { return frames_; }
    const std::vector<std::vector<Vertex>>& frames() const { return frames_; }
    // Frame numbers by morph time.
    g::LinearIntTrack& frame_track() { return frame_track_; }
    const g::LinearIntTrack& frame_track() const { return frame_track_; }
    std::vector<std::uint16_t>& indices() { return indices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    // One per frame.
    std::vector<math::Vector3f>& centres() { return centres_; }
    const std::vector<math::Vector3f>& centres() const { return centres_; }

private:
    std::vector<std::vector<Vertex>> frames_;
    g::LinearIntTrack frame_track_;
    std::vector<std::uint16_t> indices_;
    std::vector<math::Vector3f> centres_;
    float morph_time_ = 0;
};

}  // namespace quill::kestrel::a3d

QUILL_TYPE_NAME(quill::kestrel::a3d::MeshMorph, "class quill::kestrel::a3d::MeshMorph")
