// Where an adventure dialog's page actions run: in the scene that showed it; an inventory item's
// dialog also hands the item over once its pages have run their actions.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>

#include "game_base/dialogs/dialog_page_action_dispatcher.h"
#include "quill/type_name.h"

namespace quill::wander_trail {

class WanderTrailScene;

class DialogPageSceneActionDispatcher : public kestrel_game::gui::DialogPageActionDispatcher {
public:
    DialogPageSceneActionDispatcher() = default;
    explicit DialogPageSceneActionDispatcher(const boost::weak_ptr<WanderTrailScene>& scene) : scene_(scene) {}

    // A 4-byte version 0, then the scene.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
    // Nothing once the scene has gone.
    void dispatch(const kestrel_game::logic::ActionList& actions) override;
    // The "conditions" of the page node at the path, on the scene; a node without them passes,
    // and nothing passes once the scene has gone.
    bool try_condition(const std::string& path) override;

    const boost::weak_ptr<WanderTrailScene>& scene() const { return scene_; }

private:
    boost::weak_ptr<WanderTrailScene> scene_;
};

class DialogPageInventoryItemActionDispatcher : public DialogPageSceneActionDispatcher {
public:
    DialogPageInventoryItemActionDispatcher() = default;
    DialogPageInventoryItemActionDispatcher(const boost::weak_ptr<WanderTrailScene>& scene,
                                            const std::string& item_name)
        : DialogPageSceneActionDispatcher(scene), item_name_(item_name) {}

    // A 4-byte version 0, the scene's record, the item name and whether it was handed over.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;
    // The page's actions, then "take_inventory_item_from_dialog" with the item, once: at the
    // first dispatch that finds the dialog with two pages left.
    void dispatch(const kestrel_game::logic::ActionList& actions) override;

    const std::string& item_name() const { return item_name_; }
    bool handed_over() const { return handed_over_; }

private:
    std::string item_name_;
    bool handed_over_ = false;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::DialogPageSceneActionDispatcher,
                "class quill::wander_trail::DialogPageSceneActionDispatcher")
QUILL_TYPE_NAME(quill::wander_trail::DialogPageInventoryItemActionDispatcher,
                "class quill::wander_trail::DialogPageInventoryItemActionDispatcher")
