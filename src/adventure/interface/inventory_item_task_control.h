// The panel of the inventory-item task: a background with the names or pictures of the items
// still to collect, laid out by an arranger and rebuilt when the list changes.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game_base/render/renderable_layers.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class PropertyControlHolder;
}

namespace quill::kestrel_game {
class ImageRenderable;
}

namespace quill::kestrel_game::gui {
class Arranger;
class SimpleArrangerItem;
}  // namespace quill::kestrel_game::gui

namespace quill::wander_trail {

class InventoryItemTaskGameObject;

class InventoryItemTaskControl : public kestrel::Control {
public:
    using Shown = std::pair<boost::shared_ptr<kestrel_game::gui::SimpleArrangerItem>,
                            boost::shared_ptr<kestrel_game::ImageRenderable>>;

    // The task (not owned) outlives its panel.
    explicit InventoryItemTaskControl(InventoryItemTaskGameObject* task);
    ~InventoryItemTaskControl() override;

    void mark_dirty() { dirty_ = true; }
    // What each entry still to collect shows, by entry name.
    const std::map<std::string, Shown>& shown_entries() const { return shown_entries_; }
    const boost::shared_ptr<kestrel_game::gui::Arranger>& arranger() const { return arranger_; }

    // Every cursor event; one over the panel is taken.
    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void rebuild();

    InventoryItemTaskGameObject* task_;
    bool dirty_ = true;
    std::map<std::string, Shown> shown_entries_;
    boost::shared_ptr<kestrel_game::gui::Arranger> arranger_;
    kestrel_game::RenderableLayers layers_;
    boost::shared_ptr<Brio::Image> background_;
    Point content_pos_;
    Dimensions content_dim_;
    Dimensions items_offset_;
    int columns_ = 4;
    std::string items_font_;
    int item_image_height_ = 50;
    std::unique_ptr<kestrel::PropertyControlHolder> holder_;
};

}  // namespace quill::wander_trail
