// The farm game's resource manager: resource groups over the engine's threaded resource manager,
// images, 3D animations and fonts by name, the font list and the loading animation.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "farm/base/sv_resources_loader.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel::a3d {
class Animation;
}

namespace quill::kestrel::xml {
class Document;
}

namespace sun_vale {

// The game's handles. One over a resource of the threaded resource manager shares it, so the
// manager does not unload it while the game holds it; one over a skin's resource leaves it to
// the skin.
using ImageHandle = boost::shared_ptr<Brio::Image>;
using AnimationHandle = boost::shared_ptr<quill::kestrel::a3d::Animation>;
using FontHandle = boost::shared_ptr<Brio::Font>;

class CreatureAnimationSet;

// Main thread only; the threaded resource manager's worker never touches it. Every name it keeps
// is a key (resource_key).
class SVResourceManager {
public:
    // Priorities: 0 needed now and never unloaded for memory, 2 first fetched on demand, 4 being
    // left (first to go).
    static constexpr int kPriorityCritical = 0;
    static constexpr int kPriorityOnDemand = 2;
    static constexpr int kPriorityReplaced = 3;
    static constexpr int kPriorityLeaving = 4;

    // One group: its list document as read, a second copy that recorded uses are merged into at
    // the end, and the resources game code used under the group (key -> "image" or
    // "a3d_animation"). Both documents are there exactly when the list file existed and could be
    // read; a list that could not be read leaves an empty group and no copy to write back.
    struct ResourceGroup {
        std::shared_ptr<quill::kestrel::xml::Document> list;
        std::shared_ptr<quill::kestrel::xml::Document> recording;
        std::map<std::string, std::string> uses;
    };

    // Reads the group "common" when its list exists, then registers this game's loader with the
    // threaded resource manager and has its instance made (which starts its worker). Every
    // operation below asks the process's threaded manager of the moment.
    SVResourceManager();
    // Writes recorded uses into the list documents; they reach the disk in designer mode only,
    // and never while "app/@resources_on_need" is on.
    ~SVResourceManager();
    SVResourceManager(const SVResourceManager&) = delete;
    SVResourceManager& operator=(const SVResourceManager&) = delete;

    // The process's manager, made on the first call and kept until the process ends, or until
    // release_instance (which runs the write-back then, for an orderly shut-down).
    static SVResourceManager& instance();
    static void release_instance();
    // Whether instance() has made the manager (and it was not released since).
    static bool has_instance();

    // Backslashes to "/", white space trimmed at both ends, lower case.
    static std::string resource_key(const std::string& name);
    // "xml/group_" + group + "_resources.xml".
    static std::string group_list_path(const std::string& group);

    // Groups.
    // Queues the group's listed images and animations, then its extra images and animations.
    void load_group(const std::string& group, int priority);
    // Forgets the group's extra names; its record and recorded uses stay, nothing is unloaded.
    void release_group(const std::string& group);
    // Every picture and animation but those the kept groups list is left, their extra ones
    // (used on the way) too: each becomes an on-demand one, unloaded now when nothing else holds
    // it, whatever group asked for it, or none.
    void leave_groups_except(const std::set<std::string>& kept);
    // Every listed entry is loaded (true for a group without a list).
    bool is_group_loaded(const std::string& group);
    // The threaded manager's records of the group's extra images, then its extra animations.
    std::vector<ThreadResources::Request> group_resource_records(const std::string& group);
    void note_resource_use(const std::string& group, const std::string& name, const std::string& type);
    const std::map<std::string, ResourceGroup>& groups() const { return groups_; }

    const std::string& current_location() const { return current_location_; }
    void set_current_location(const std::string& location) { current_location_ = location; }
    // The creature animations of one kind ("move", "stand" ...), made empty on the first request.
    CreatureAnimationSet& animation_set(const std::string& kind);
    // Drops the sets, then lowers the group "bugs" to priority 4.
    void release_creature_animations();
    // Empties the extra names, the font list and the creature sets and drops the loading
    // animation; groups and recorded uses stay.
    void clear();

    // Images, animations and fonts.
    // The skin's loaded image of that id first (not recorded); else the image by key, fetched
    // at once when not loaded and recorded under the group, even when there is none.
    ImageHandle get_image(const std::string& group, const std::string& name);
    // The animation by key (with ".a3d"), recorded under the group; the skin is not asked.
    AnimationHandle get_animation(const std::string& group, const std::string& name);
    // The skin's loaded font of the path's key first; else the font at priority 0, kept among the
    // group's extra fonts when there is one.
    FontHandle get_group_font(const std::string& group, const std::string& path);
    // By short name under "common" (the list filled first when empty), falling back to the font
    // "default".
    FontHandle get_font(const std::string& short_name);
    // Short font name -> descriptor path; filled from "data/fonts" and the data root's
    // "data/fonts" by the first call that finds it empty.
    const std::map<std::string, std::string>& font_list();
    void scan_font_folder(const std::string& folder);
    void queue_font(const std::string& path, int priority);

    // Loading animation and progress.
    // Lowers the animation on show to priority 3 and queues a newly drawn one at priority 0.
    void prefetch_loading_animation();
    // Draws the loading animation to show now, fetched under "loading"; the manager keeps it.
    AnimationHandle create_loading_animation();
    int loading_animation_index() const { return loading_index_; }
    // Entries of the group's list (0 for a group not read yet or without a list).
    int group_resource_count(const std::string& group) const;
    int group_loaded_count(const std::string& group) const;
    // Resources at priority 0, and how many of them are loaded.
    int critical_resource_count();
    int critical_loaded_count();

    // "data/load_a3d/load_" + index + ".a3d".
    static std::string loading_animation_path(int index);

private:
    static std::shared_ptr<ThreadResources> threaded();
    ResourceGroup& group_record(const std::string& group);
    // The keys of the group's list entries, whatever their type.
    std::vector<std::string> list_keys(const std::string& group) const;
    int loading_animation_count() const;
    void write_back();

    std::map<std::string, ResourceGroup> groups_;
    std::map<std::string, std::set<std::string>> extra_images_;
    std::map<std::string, std::set<std::string>> extra_fonts_;
    std::map<std::string, std::string> font_list_;
    std::map<std::string, std::set<std::string>> extra_animations_;
    std::string current_location_;
    std::map<std::string, std::unique_ptr<CreatureAnimationSet>> creature_sets_;
    AnimationHandle loading_animation_;
    int loading_index_ = -1;
};

}  // namespace sun_vale
