// Resource walkers: a folder tree of game content, with its resource lists and language
// overlay, turned into a flat list of typed, named resources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quill::kestrel_game {

// The names of the files a "*" and "?" pattern finds: through the process's archive layer (its
// entries, then the disk) when one is published, else on the disk, whose letter case is ignored.
std::vector<std::string> find_matching_names(const std::string& pattern);

class ResourcesWalker {
public:
    enum Type : std::int32_t { other = 0, image = 1, animation = 2, font = 3, sound = 4, music = 5 };

    struct Resource {
        std::int32_t type = other;
        std::string name;  // folder path below the root, "/", file name without extension; lower case
        std::string path;  // what the loader opens; lower case
        bool delay_load = false;
    };

    // The root is lower-cased.
    explicit ResourcesWalker(const std::string& root);
    virtual ~ResourcesWalker() = default;

    // Replaces `resources` with the walk of `folder` (below the root; empty for the root),
    // skipping names that contain one of the ";"-separated exclusions, listing by `mask`.
    // Folders that cannot be listed and lists that cannot be read add nothing.
    virtual void walk(const std::string& folder, const std::string& exclusions, const std::string& mask);

    const std::vector<Resource>& resources() const { return resources_; }
    std::vector<Resource>& resources() { return resources_; }
    const std::string& root() const { return root_; }

    // The type of a file name or list value, from its lower-cased extension.
    static std::int32_t type_of(const std::string& text);

private:
    void walk_folder(const std::string& folder, const std::string& mask, const std::vector<std::string>& exclusions,
                     int depth);
    void read_list(const std::string& folder, const std::string& full_path);

    std::string root_;
    std::vector<Resource> resources_;
};

// Walks a default tree, then lays the same walk of the language tree over it: the language
// folder replaces entries of the same name and adds its own.
class ResourcesWalkerUseLang : public ResourcesWalker {
public:
    // The prefixes are kept as given (not lower-cased).
    ResourcesWalkerUseLang(const std::string& root, const std::string& default_prefix,
                           const std::string& language_prefix);

    void walk(const std::string& folder, const std::string& exclusions, const std::string& mask) override;

    const std::string& default_prefix() const { return default_prefix_; }
    const std::string& language_prefix() const { return language_prefix_; }

private:
    std::string default_prefix_;
    std::string language_prefix_;
};

}  // namespace quill::kestrel_game
