// One slot of the plant upgrade screen, in a group of slots of which at most one is selected: the
// plant's name over its picture and what it does, a green frame under the cursor and a red one
// when selected.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/rect.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace sun_vale {

class Animation3dSpotHolder;
class Game;

class UpgradeVegetationControl : public quill::kestrel::Control {
public:
    using Group = std::vector<std::shared_ptr<UpgradeVegetationControl>>;

    // A child of the parent laid out from the node at the path in the language document, with
    // the plant's picture ("data/vegetations/" + name) in the rectangle of its node "picture" and
    // its description ("root/vegetation/" + name + "/@description") at its node "desc_spot"; the
    // group is the screen's and outlives the slot.
    UpgradeVegetationControl(quill::kestrel::Control* parent, Game* game, const std::string& path,
                             const std::string& plant_name, std::int32_t index, Group* group);
    ~UpgradeVegetationControl() override;

    // Selects this slot and unselects the others of the group.
    void select();
    // select() when the window point hits the slot; otherwise nothing.
    void select_at(const Point& point);
    bool is_selected() const { return selected_; }
    bool is_hovered() const { return hovered_; }
    std::int32_t index() const { return index_; }
    const std::string& plant_name() const { return plant_name_; }
    Animation3dSpotHolder* image_spot() const { return image_spot_.get(); }
    const ImageHandle& picture() const { return picture_; }
    // The picture's place in the slot's coordinates.
    const Brio::Rect& picture_rect() const { return picture_rect_; }

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    // The name, the picture and the description, then three frame lines a side: red when
    // selected, else green when hovered.
    void on_draw(Brio::Graphics& g) override;
    void on_cursor_enter() override { hovered_ = true; }
    void on_cursor_leave() override { hovered_ = false; }

private:
    std::optional<quill::kestrel::TextSpotProp> name_text_;
    std::optional<quill::kestrel::TextSpotProp> description_text_;
    std::unique_ptr<Animation3dSpotHolder> image_spot_;
    ImageHandle picture_;
    Brio::Rect picture_rect_;
    std::string plant_name_;
    std::string path_;
    std::int32_t index_;
    bool selected_ = false;
    bool hovered_ = false;
    Group* group_;
};

}  // namespace sun_vale
