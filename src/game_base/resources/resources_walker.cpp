// Resource walkers: folder listings, resource lists and the language overlay.
#include "game_base/resources/resources_walker.h"

#include <cctype>
#include <map>

#include "framework/services/pak_interface.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/xml/document.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_scan.h"
#include "quill/log/log_channel.h"
#include "quill/wide_to_narrow.h"

namespace quill::kestrel_game {

namespace {

// Folders nest no deeper than this: a link cycle must not recurse forever.
constexpr int kMaxWalkDepth = 32;

// Common form for results from the archive layer and from the disk, so the walk need not know
// which one answered.
struct ListedEntry {
    std::string name;
    bool directory = false;
    bool hidden = false;
};

std::string walker_lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The text cut at its last ".", whole when it has none.
std::string without_extension(const std::string& text) {
    const std::size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(0, dot);
}

// Lists by a pattern through the archive layer when one is registered, else the disk.
void list_matching(const std::string& pattern, std::vector<ListedEntry>& out) {
    // Cleared first, so callers can reuse one vector and a missing folder ends as an empty list.
    out.clear();
    if (PakInterface* pak = GetPakInterface()) {
        PakFindData data;
        PakFindState* state = pak->FindFirst(pattern, &data);
        // Without a state nothing matched, and there is no search to close.
        if (!state) return;
        do {
            // FindFirst has already filled data, hence the do loop; continue jumps to its
            // condition, so FindNext still runs.
            if (data.mFileName == "." || data.mFileName == "..") continue;
            out.push_back({data.mFileName, (data.mAttributes & PakFindData::kDirectory) != 0,
                           (data.mAttributes & PakFindData::kHidden) != 0});
        } while (pak->FindNext(state, &data));
        pak->FindClose(state);
        return;
    }
    std::vector<platform::os::FolderEntry> found;
    if (!platform::os::scan_folder(pattern, found)) return;
    for (const platform::os::FolderEntry& entry : found) {
        out.push_back({entry.name, entry.info.directory, entry.info.hidden});
    }
}

bool any_match(const std::string& pattern) {
    std::vector<ListedEntry> found;
    list_matching(pattern, found);
    return !found.empty();
}

bool resource_file_exists(const std::string& path) {
    // Asks the same source that list_matching lists from; with an archive layer registered, its
    // answer is final.
    if (PakInterface* pak = GetPakInterface()) return pak->FileExists(path);
    return platform::os::file_exists(path);
}

// A path from a resource list stays below the folder the game runs in: no absolute path, no
// drive, no control byte and no ".." climbing above its start.
bool stays_in_data_root(const std::string& path) {
    if (path.empty()) return true;
    if (path[0] == '/' || path[0] == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    // Counts the folders entered so far: "gui/../menu" goes 1, 0, 1 and passes, while
    // "gui/../../menu" goes 1, 0, -1 and is refused. Empty pieces and "." leave the depth alone.
    int depth = 0;
    std::size_t start = 0;
    // The bound includes the size so that the last piece is checked too; start then becomes size +
    // 1 and ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        const std::string piece = path.substr(start, end - start);
        for (char c : piece) {
            if (static_cast<unsigned char>(c) < 32) return false;
        }
        if (piece == "..") {
            if (--depth < 0) return false;
        } else if (!piece.empty() && piece != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

// `text` begins with `prefix` followed by "/", "\" or its end.
bool begins_with_folder(const std::string& text, const std::string& prefix) {
    if (text.compare(0, prefix.size(), prefix) != 0) return false;
    // The character after the prefix decides: "data/gui" is below "data", but "data_en/gui" is
    // not. A shorter text has already failed the comparison, so the index stays in range.
    return text.size() == prefix.size() || text[prefix.size()] == '/' || text[prefix.size()] == '\\';
}

// Whether the language copy of an entry exists, by the formats its type loads.
bool language_copy_exists(const std::string& path, std::int32_t type) {
    // Image paths carry no extension, so each candidate has to be tried.
    if (type == ResourcesWalker::image) {
        return resource_file_exists(path + ".png") || resource_file_exists(path + ".jpg") ||
               resource_file_exists(path + ".gif");
    }
    // Sounds from a resource list come without an extension as well.
    if (type == ResourcesWalker::sound) {
        return resource_file_exists(path + ".wav") || resource_file_exists(path + ".ogg") ||
               resource_file_exists(path + ".mp3");
    }
    // Other types, music included, already have their full file name.
    return resource_file_exists(path);
}

}  // namespace

// Returns bare names as listed, in their own letter case. Folders are left out, hidden files are
// not.
std::vector<std::string> find_matching_names(const std::string& pattern) {
    std::vector<ListedEntry> found;
    list_matching(pattern, found);
    std::vector<std::string> names;
    names.reserve(found.size());
    for (ListedEntry& entry : found) {
        if (!entry.directory) names.push_back(std::move(entry.name));
    }
    return names;
}

// The root is lowered like the folder and entry names, so paths built by the walk are lower-case
// throughout.
ResourcesWalker::ResourcesWalker(const std::string& root) : root_(walker_lower(root)) {}

std::int32_t ResourcesWalker::type_of(const std::string& text) {
    const std::size_t slash = text.find_last_of("/\\");
    // Only the last component is searched for a dot, so a dotted folder name is not mistaken for
    // an extension.
    const std::string component = slash == std::string::npos ? text : text.substr(slash + 1);
    const std::size_t dot = component.rfind('.');
    // Names without an extension count as images.
    if (dot == std::string::npos) return image;
    const std::string extension = walker_lower(component.substr(dot));
    if (extension == ".webp" || extension == ".ilnk" || extension == ".png" || extension == ".jpg" ||
        extension == ".gif") {
        return image;
    }
    if (extension == ".a3d") return animation;
    if (extension == ".txt") return font;
    if (extension == ".wav" || extension == ".ogg" || extension == ".mp3") {
        // Looks for "music" in the whole text, not just the file name: "music/theme.ogg" is music,
        // "sfx/click.ogg" is a sound.
        return walker_lower(text).find("music") == std::string::npos ? sound : music;
    }
    return other;
}

// Starts from an empty result, so a walker can be used again. Exclusions are lowered because they
// are compared with lower-case names.
void ResourcesWalker::walk(const std::string& folder, const std::string& exclusions, const std::string& mask) {
    resources_.clear();
    std::vector<std::string> pieces;
    sun_vale::split_semicolon_list(pieces, exclusions.c_str());
    // An empty piece (";;") would be contained in every name and exclude everything.
    std::vector<std::string> excluded;
    for (const std::string& piece : pieces) {
        if (!piece.empty()) excluded.push_back(walker_lower(piece));
    }
    walk_folder(walker_lower(folder), mask, excluded, 0);
}

void ResourcesWalker::walk_folder(const std::string& folder, const std::string& mask,
                                  const std::vector<std::string>& exclusions, int depth) {
    // The first folder has depth 0, so folders down to depth 32 are listed and deeper ones are
    // silently left out.
    if (depth > kMaxWalkDepth) return;
    std::string full = root_;
    if (!folder.empty()) full = full.empty() ? folder : full + "/" + folder;
    // With neither root nor folder the current directory is listed, while the resource paths get
    // no "./" in front.
    const std::string listed = full.empty() ? std::string(".") : full;
    // Paths under the folder; with an empty root the walk's paths stay relative.
    const auto under = [&full](const std::string& text) { return full.empty() ? text : full + "/" + text; };
    const auto relative = [&folder](const std::string& text) { return folder.empty() ? text : folder + "/" + text; };
    const auto basic_skip = [&exclusions](const std::string& name) {
        if (name == "." || name == ".." || name == "thumbs.db") return true;
        // A digit must follow the prefix: "texture_0.png" is skipped, "texture_wood.png" is kept.
        if (name.compare(0, 8, "texture_") == 0 && name.size() > 8 &&
            std::isdigit(static_cast<unsigned char>(name[8]))) {
            return true;
        }
        for (const std::string& excluded : exclusions) {
            // Exclusions match anywhere in the name, so "old" also drops "gold.png", and an
            // excluded folder is not entered.
            if (name.find(excluded) != std::string::npos) return true;
        }
        return false;
    };

    std::vector<ListedEntry> entries;
    list_matching(listed + "/*.a3d", entries);
    bool animation_folder = false;
    // One .a3d file, even a hidden one, makes this an animation folder. Such a folder yields its
    // visible animations only: the mask is not used, common.xml is not read and subfolders are not
    // entered.
    for (const ListedEntry& entry : entries) animation_folder = animation_folder || !entry.directory;
    if (animation_folder) {
        for (const ListedEntry& entry : entries) {
            if (entry.directory || entry.hidden) continue;
            const std::string name = walker_lower(entry.name);
            if (basic_skip(name)) continue;
            Resource resource;
            resource.type = animation;
            // The name is relative to the walk's root and the path includes it: "hero/walk" for
            // "data/gui/hero/walk.a3d".
            resource.name = relative(without_extension(name));
            resource.path = under(name);
            resources_.push_back(resource);
        }
        return;
    }

    // Subfolders come from this same listing, so only those that match the mask are entered.
    list_matching(listed + "/" + mask, entries);
    for (const ListedEntry& entry : entries) {
        if (entry.hidden) continue;
        const std::string name = walker_lower(entry.name);
        if (basic_skip(name)) continue;
        const std::size_t underscore_dot = name.find("_.");
        // "ok_.png" is left out when something matches "ok.*" beside it; alone, it becomes a
        // resource named "ok_".
        if (underscore_dot != std::string::npos && any_match(listed + "/" + name.substr(0, underscore_dot) + ".*")) {
            continue;
        }
        // Builds the descriptor name that an image may belong to: "_arial.png" and "arial_.png"
        // both give "arial.txt". If that exists, only the descriptor is listed, as the font.
        std::string descriptor = name;
        if (!descriptor.empty() && descriptor[0] == '_') descriptor.erase(0, 1);
        descriptor = without_extension(descriptor);
        if (!descriptor.empty() && descriptor.back() == '_') descriptor.pop_back();
        descriptor += ".txt";
        // The comparison keeps "arial.txt" from excluding itself.
        if (descriptor != name && any_match(listed + "/" + descriptor)) continue;

        if (entry.directory) {
            walk_folder(relative(name), mask, exclusions, depth + 1);
        } else if (name == "common.xml") {
            // A list file is not a resource itself; its entries take its place at this point of
            // the result.
            read_list(folder, listed);
        } else {
            Resource resource;
            resource.type = type_of(name);
            resource.name = relative(without_extension(name));
            // "menu/ok.png" becomes name "menu/ok" and path "data/gui/menu/ok" with root
            // "data/gui"; sounds and fonts keep the extension in the path.
            resource.path = under(resource.type == image ? without_extension(name) : name);
            resources_.push_back(resource);
        }
    }
}

void ResourcesWalker::read_list(const std::string& folder, const std::string& full_path) {
    kestrel::xml::Document document;
    // An unreadable list adds nothing and the walk goes on.
    if (!document.load(full_path + "/common.xml")) return;
    const auto relative = [&folder](const std::string& text) { return folder.empty() ? text : folder + "/" + text; };
    const auto refused = [&full_path](const std::string& value) {
        if (stays_in_data_root(value)) return false;
        log_warning().open() << "resource list " << full_path
                             << "/common.xml: path outside the data folder refused: " << value << '\n';
        return true;
    };

    // The order matters: delay_load is set from the index, so the delayed list must stay second.
    const char* const object_lists[] = {"root/objects", "root/delay_load_objects"};
    for (int list = 0; list < 2; ++list) {
        const kestrel::xml::NodePtr node = kestrel::xml::find_node(document.roots, object_lists[list]);
        if (!node) continue;
        for (const auto& attribute : node->attributes) {
            // The attribute's name gives the resource name and its value the path. The name gets
            // the list's folder in front, the path is used as written: ok="data/shared/ok.png" in
            // folder "menu" gives "menu/ok" with path "data/shared/ok".
            const std::string value = walker_lower(wide_to_narrow(attribute.second));
            if (refused(value)) continue;
            Resource resource;
            resource.type = type_of(value);
            resource.path = resource.type == image ? without_extension(value) : value;
            resource.name = relative(walker_lower(without_extension(attribute.first)));
            resource.delay_load = list == 1;
            resources_.push_back(resource);
        }
    }

    const char* const sound_lists[] = {"root/sounds", "root/delay_load_sounds"};
    for (int list = 0; list < 2; ++list) {
        const kestrel::xml::NodePtr node = kestrel::xml::find_node(document.roots, sound_lists[list]);
        if (!node) continue;
        for (const auto& attribute : node->attributes) {
            const std::string written = walker_lower(wide_to_narrow(attribute.second));
            // A refused path skips this one entry; the rest of the list is still read.
            if (refused(written)) continue;
            const std::string value = without_extension(written);
            Resource resource;
            resource.type = value.find("music") == std::string::npos ? sound : music;
            resource.name = relative(walker_lower(without_extension(attribute.first)));
            resource.path = value;
            if (resource.type == music) {
                const char* const extensions[] = {".wav", ".ogg", ".mp3"};
                std::string found;
                // Music needs a full file name, so the first existing extension wins: if only
                // theme.ogg and theme.mp3 are there, ".ogg" is taken. A sound's path stays without
                // one.
                for (const char* extension : extensions) {
                    if (resource_file_exists(value + extension)) {
                        found = extension;
                        break;
                    }
                }
                if (found.empty()) {
                    found = ".wav";
                    // The sound layer writes its placeholder there; its folders must exist.
                    const std::size_t slash = value.find_last_of("/\\");
                    // The value has passed the refused check, so these folders are created below
                    // the running folder only.
                    if (slash != std::string::npos) platform::os::create_folders(value.substr(0, slash));
                }
                resource.path += found;
            }
            resource.delay_load = list == 1;
            resources_.push_back(resource);
        }
    }
}

ResourcesWalkerUseLang::ResourcesWalkerUseLang(const std::string& root, const std::string& default_prefix,
                                               const std::string& language_prefix)
    : ResourcesWalker(root), default_prefix_(default_prefix), language_prefix_(language_prefix) {}

// Walks the default tree, then the same folder in the language tree, and merges by name. The
// default entries keep their positions, which matters to readers for whom a later duplicate name
// wins.
void ResourcesWalkerUseLang::walk(const std::string& folder, const std::string& exclusions, const std::string& mask) {
    ResourcesWalker::walk(folder, exclusions, mask);
    // Equal prefixes mean there is no separate language tree.
    if (default_prefix_ == language_prefix_) return;

    std::string language_root = root();
    if (begins_with_folder(language_root, default_prefix_)) {
        // Swaps the leading folder: root "data/gui" with prefixes "data" and "data_en" becomes
        // "data_en/gui".
        language_root = language_prefix_ + language_root.substr(default_prefix_.size());
    }
    // A plain walker, so the language tree gets no overlay of its own.
    ResourcesWalker language(language_root);
    language.walk(folder, exclusions, mask);
    std::map<std::string, Resource> index;
    for (const Resource& resource : language.resources()) index[resource.name] = resource;

    for (Resource& resource : resources()) {
        const auto found = index.find(resource.name);
        if (found != index.end()) {
            // The whole entry is replaced, including type and delay flag. Erasing it from the
            // index leaves there only the names that no default entry has used.
            resource = found->second;
            index.erase(found);
        }
        // Catches paths that still point into the default tree, such as those written in a
        // resource list: "data/shared/ok" becomes "data_en/shared/ok" if that copy exists. Paths
        // already below "data_en" do not match the prefix "data".
        if (begins_with_folder(resource.path, default_prefix_)) {
            const std::string copy = language_prefix_ + resource.path.substr(default_prefix_.size());
            if (language_copy_exists(copy, resource.type)) resource.path = copy;
        }
    }
    // What remains exists only in the language tree and is appended in name order.
    for (const auto& entry : index) resources().push_back(entry.second);
}

}  // namespace quill::kestrel_game
