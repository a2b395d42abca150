// A fly-catcher's node while it catches a pest: the plant's catch animation ("<plant>_catch", or
// "<plant>_catch_stad_<node>" beyond the first node) with the pest hanging on its object
// "node_01", drawn under the plant.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "farm/plants/vegetation_state_renderable.h"
#include "quill/math/point2.h"

namespace sun_vale {

class Bug;

class CatchedBugStateRenderable : public VegetationStateRenderable {
public:
    using Offset = quill::math::Point2<int>;

    CatchedBugStateRenderable();
    // Binds the settings and rewinds the catch animation.
    CatchedBugStateRenderable(Vegetation* vegetation, Bug* pest, std::int32_t node_index);
    ~CatchedBugStateRenderable() override;
    CatchedBugStateRenderable(const CatchedBugStateRenderable&) = delete;
    CatchedBugStateRenderable& operator=(const CatchedBugStateRenderable&) = delete;

    // The base record, version 0, the pest (a shared reference that does not own it) and the
    // node index.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // The pest on the catch animation's "node_01", then the plant over it.
    void draw(Brio::Graphics& g) override;
    // Played past its end, or braked (the brake stays set).
    bool is_finished() override;
    bool can_leave() override { return is_finished(); }
    std::set<std::string> resources() override;
    void preload(const std::string& group) override;
    std::int32_t draw_priority() override { return draw_priority_; }
    const Render& animation(const std::string& group) override;

    Bug* pest() const { return pest_; }
    std::int32_t node_index() const { return node_index_; }
    // The plant's name and the node's suffix.
    std::string animation_name() const;

private:
    void bind_settings();

    Bug* pest_ = nullptr;
    std::int32_t node_index_ = 0;
    Offset offset_{0, 0};
    std::int32_t draw_priority_ = 0;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> settings_holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::CatchedBugStateRenderable, "class quill::sun_vale::CatchedBugStateRenderable")
