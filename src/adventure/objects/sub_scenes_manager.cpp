// Grouping by sub-scene and switching the shown group.
#include "adventure/objects/sub_scenes_manager.h"

#include <algorithm>
#include <cstdint>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/renderable_scene_object.h"
#include "quill/io/container_io.h"

namespace quill::wander_trail {

// Files the scene's renderables under their sub-scene names and swaps which group is on screen.
// Groups are built once, from the scene, or come from a saved record, and later switches work on
// the stored entries alone. An entry holds its object weakly, so grouping keeps nothing alive and
// an entry can outlast its object. Its flag matters while the group is away: it is taken just
// before the group is hidden and applied when the group returns.
void SubScenesManager::build_groups() {
    if (!groups_.empty() || !scene_) return;
    std::vector<boost::shared_ptr<RenderableSceneObject>> objects;
    scene_->collect_renderables(objects);
    for (const auto& object : objects) {
        Entry entry;
        entry.object = object;
        entry.visible = object->visible_flag();
        groups_[object->sub_scene()].push_back(entry);
        if (object->sub_scene() != current_) object->hide();
    }
}

void SubScenesManager::show_sub_scene(const std::string& name) {
    if (name == current_) return;
    // An object counts as gone once it is destroyed or no longer has a scene, even if some other
    // owner still holds it.
    const auto gone = [](const Entry& entry) {
        const auto object = entry.object.lock();
        return !object || !object->scene();
    };
    const auto current = groups_.find(current_);
    if (current != groups_.end()) {
        std::vector<Entry>& entries = current->second;
        for (Entry& entry : entries) {
            if (gone(entry)) continue;
            const auto object = entry.object.lock();
            // Objects may have been shown or hidden while their group was current, so the flag is
            // refreshed here, before hide() can change it.
            entry.visible = object->visible_flag();
            object->hide();
        }
        entries.erase(std::remove_if(entries.begin(), entries.end(), gone), entries.end());
    }
    const auto next = groups_.find(name);
    if (next != groups_.end()) {
        std::vector<Entry>& entries = next->second;
        entries.erase(std::remove_if(entries.begin(), entries.end(), gone), entries.end());
        // The lock needs no test because the gone entries were erased just above.
        for (const Entry& entry : entries)
            if (entry.visible) entry.object.lock()->set_visible(true);
    }
    current_ = name;
}

io::OStream& SubScenesManager::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(current_);
    out.write_int(static_cast<std::int32_t>(groups_.size()));
    for (const auto& group : groups_) {
        out.write_std_string(group.first);
        out.write_int(static_cast<std::int32_t>(group.second.size()));
        for (const Entry& entry : group.second) {
            out.write_int(std::int32_t{0});
            io::write_item(out, entry.object);
            out.write_bool(entry.visible);
        }
    }
    return out;
}

io::IStream& SubScenesManager::load(io::IStream& in) {
    // Groups restored here make a later build_groups return at once, so the loaded visibilities
    // are not replaced by freshly collected ones.
    groups_.clear();
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(current_);
    std::int32_t group_count = 0;
    in.read_count(group_count, false);
    if (!in) return in;
    for (std::int32_t g = 0; g < group_count; ++g) {
        std::string name;
        std::int32_t count = 0;
        in.read_string(name);
        in.read_count(count, false);
        if (!in) return in;
        std::vector<Entry>& entries = groups_[name];
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t entry_version = 0;
            Entry entry;
            in.read_int(entry_version);
            io::read_item(in, entry.object);
            in.read_bool(entry.visible);
            if (!in) return in;
            entries.push_back(entry);
        }
    }
    return in;
}

}  // namespace quill::wander_trail
