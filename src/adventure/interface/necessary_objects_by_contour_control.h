// The find-by-contour panel: a background and one cell per listed object showing its outline (a
// white silhouette fitted into the cell, or a picture of its own); a press on a cell asks the
// hint for that object.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <list>
#include <memory>
#include <vector>

#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class ItemByContourSceneObject;

class NecessaryObjectsByContourControl : public kestrel::Control, public ContourTaskPanel {
public:
    struct ContourData {
        boost::weak_ptr<ItemByContourSceneObject> object;
        boost::shared_ptr<Brio::Image> picture;
    };
    struct CellRectData {
        kestrel::BasicSpot spot;
        std::shared_ptr<kestrel::PropertySpotHolder> holder;
    };
    using ContourPtr = std::shared_ptr<ContourData>;

    // The task (not owned) outlives its panel.
    explicit NecessaryObjectsByContourControl(NecessaryObjectsByContourSceneObject* task);
    ~NecessaryObjectsByContourControl() override;

    kestrel::Control& panel_control() override { return *this; }
    void update_cells(float seconds) override;
    void invalidate() override { rebuild_ = true; }

    // Every cursor event.
    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    const std::vector<ContourPtr>& contour_entries() const { return entries_; }
    std::size_t pending_count() const { return pending_.size(); }
    const Dimensions& cell_size() const { return cell_size_; }

    // A white silhouette of the picture, fitted into width x height and centred.
    static boost::shared_ptr<Brio::Image> make_contour_image(Brio::Image& picture, int width, int height);
    // The size of a picture fitted into a box, keeping its aspect, and its offset in the box.
    static void fit_into_cell(int width, int height, int box_width, int box_height, Dimensions& fitted, Point& offset);

private:
    CellRectData& cell(std::size_t index);
    std::string path() const;

    NecessaryObjectsByContourSceneObject* task_;
    boost::shared_ptr<Brio::Image> background_;
    bool background_loaded_ = false;
    std::vector<ContourPtr> entries_;
    std::list<ContourPtr> pending_;
    bool rebuild_ = true;
    Dimensions cell_size_{50, 50};
    std::unique_ptr<kestrel::PropertyControlHolder> holder_;
    std::vector<std::shared_ptr<CellRectData>> cells_;
};

}  // namespace quill::wander_trail
