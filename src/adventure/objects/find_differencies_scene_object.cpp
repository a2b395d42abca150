// The find-the-differences progress item's title and record.
#include "adventure/objects/find_differencies_scene_object.h"

#include <cstdint>
#include <string>

#include "game_base/logic/base_scene.h"
#include "kestrel/text/placeholders.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Fills the mini-game's counts into the item's title each time the title is asked for, matching
// the item's group against the progress names in the scene. Nothing is cached, so each call shows
// the counts of that moment.
QUILL_REGISTER_FACTORY(quill::wander_trail::FindDifferenciesSceneObject)

namespace quill::wander_trail {

namespace {

// Widens char by char, which suits the digits of std::to_string but would not decode UTF-8.
std::u16string widened(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

io::OStream& FindDifferenciesSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return ItemByNameSceneObject::save(out);
}

io::IStream& FindDifferenciesSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // Read to move the stream on to the base record; the value decides nothing.
    in.read_int(version);
    return ItemByNameSceneObject::load(in);
}

std::u16string FindDifferenciesSceneObject::title() {
    std::u16string text = ItemByNameSceneObject::title();
    if (!scene()) return text;
    for (std::int32_t i = 0; i < scene()->object_count(); ++i) {
        // The interface is no scene object, so the cast goes across from the object's real type;
        // others give null and are skipped.
        const auto* progress = dynamic_cast<const FindDifferenciesProgress*>(scene()->object_at(i).get());
        if (!progress || progress->progress_name() != group()) continue;
        kestrel::replace_placeholders(text, {{u"%found%", widened(std::to_string(progress->found_count()))},
                                             {u"%total%", widened(std::to_string(progress->total_count()))}});
        break;
    }
    return text;
}

}  // namespace quill::wander_trail
