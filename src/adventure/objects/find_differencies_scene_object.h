// A find-by-name item whose title shows the progress of the find-the-differences mini-game its
// group names ("%found%" of "%total%"). The mini-game lives in a GUI folder, so the item finds
// it through the small progress interface below, which the mini-game implements.
#pragma once

#include "adventure/objects/item_by_name_scene_object.h"

namespace quill::wander_trail {

// What a find-the-differences mini-game tells the items that show its progress.
class FindDifferenciesProgress {
public:
    virtual ~FindDifferenciesProgress() = default;
    virtual const std::string& progress_name() const = 0;
    virtual std::int32_t found_count() const = 0;
    virtual std::int32_t total_count() const = 0;
};

class FindDifferenciesSceneObject : public ItemByNameSceneObject {
public:
    FindDifferenciesSceneObject() = default;
    FindDifferenciesSceneObject(const std::string& name, std::int32_t deep_level)
        : ItemByNameSceneObject(name, deep_level) {}

    // A 4-byte version 0, then the item-by-name record.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // The item's text with "%found%" and "%total%" of the scene's first mini-game named as the
    // item's group; the plain text when the scene has none (it may have left already).
    std::u16string title() override;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::FindDifferenciesSceneObject,
                "class quill::wander_trail::FindDifferenciesSceneObject")
