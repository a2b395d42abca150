// A takeable object of a find-by-contour task: its contour group and how the contour panel
// pictures it.
#pragma once

#include "adventure/objects/takeable_scene_object.h"

namespace quill::wander_trail {

class ItemByContourSceneObject : public TakeableSceneObject {
public:
    using TakeableSceneObject::TakeableSceneObject;

    // A 4-byte version 0, then the takeable record; the settings come from the document.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Binds "contour_group" (default "default_contour"), "contour_image_id" and "use_orig_image".
    void on_game_attached() override;
    void on_game_detached() override;

    const std::string& contour_group() const { return contour_group_; }
    // Empty: the panel takes the item's own picture.
    const std::string& contour_image_id() const { return contour_image_id_; }
    // The panel shows the picture itself rather than its silhouette.
    bool use_orig_image() const { return use_orig_image_; }

private:
    std::string contour_group_;
    std::string contour_image_id_;
    bool use_orig_image_ = false;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ItemByContourSceneObject, "class quill::wander_trail::ItemByContourSceneObject")
