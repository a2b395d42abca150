// The object-name listing of the level documents.
#include "adventure/core/object_names_listing.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include "adventure/core/adventure_files.h"
#include "adventure/core/scene_paths.h"
#include "adventure/objects/object_names_page.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "game_base/effects/image_effects.h"
#include "game_base/resources/language_id.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/xml/document.h"
#include "kestrel/xml/node.h"
#include "platform/text/conversion.h"
#include "quill/file.h"

namespace quill::wander_trail {

namespace {

// Goes through the level documents, picks the picture resources whose object record has the type
// "item_by_name", saves their pictures as PNG files and gathers their names and texts for one HTML
// page. make_scene_objects_name_html works file by file and, within a file, sub-scene by
// sub-scene, and hands the collected groups to the page writer at the end. Names taken from files
// and documents pass the plain-name checks before they become part of a path to write. The
// process's image host loads the pictures, or a local one when there is none.
constexpr char kListingFolder[] = "object_names";

// A resource name is one or more plain names joined by '/'.
bool is_plain_listing_path(const std::string& path) {
    // Each part between slashes is checked alone: "a/b" passes, while "/a", "a//b", "a/" and
    // "a/.." fail on an empty or ".." part.
    std::string::size_type start = 0;
    for (;;) {
        const auto slash = path.find('/', start);
        if (!is_plain_listing_name(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start)))
            return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

boost::shared_ptr<Brio::Image> listing_image(const std::string& path) {
    static Brio::ImageHost fallback;
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return boost::shared_ptr<Brio::Image>((host ? *host : fallback).ImageFromFile(path, true));
}

}  // namespace

std::vector<std::string> level_file_names() { return ::PakFilesMatching(xml_folder() + "/levels/*.xml"); }

bool is_plain_listing_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters. The music player applies this check to its mode names too.
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

int make_scene_objects_name_html() {
    const std::string images_root = std::string(kListingFolder) + "/images";
    // The path ends in a file name because only the folders before it are wanted, as with `target`
    // further down.
    create_path_folders((images_root + "/fake.txt").c_str());
    std::vector<ObjectNamesGroup> groups;
    int listed = 0;
    for (const std::string& file : level_file_names()) {
        const auto dot = file.rfind('.');
        const std::string scene = dot == std::string::npos ? file : file.substr(0, dot);
        if (!is_plain_listing_name(scene) || !is_plain_listing_name(file)) continue;
        kestrel::xml::Document level;
        if (!level.load(xml_folder() + "/levels/" + file)) continue;
        // The empty name stands for the scene itself, so its group comes before those of its
        // sub-scenes.
        std::vector<std::string> sub_scenes{std::string()};
        if (const kestrel::xml::NodePtr node = kestrel::xml::find_node(level.roots, scene_sub_scenes_path(scene))) {
            std::vector<std::string> named;
            for (const kestrel::xml::NodePtr& child : node->children)
                if (child && is_plain_listing_name(child->name)) named.push_back(child->name);
            // std::unique drops only neighbouring duplicates, so the sort must come first; a
            // sub-scene named by two nodes would otherwise be listed twice.
            std::sort(named.begin(), named.end());
            named.erase(std::unique(named.begin(), named.end()), named.end());
            sub_scenes.insert(sub_scenes.end(), named.begin(), named.end());
        }
        for (const std::string& sub_scene : sub_scenes) {
            ObjectNamesGroup group;
            // Scene "forest" with sub-scene "cave" makes the group "forest::cave"; the scene's own
            // group is just "forest".
            group.name = sub_scene.empty() ? scene : scene + "::" + sub_scene;
            const std::string objects = scene_objects_path(scene, sub_scene);
            if (kestrel::xml::find_node(level.roots, objects)) {
                kestrel_game::ResourcesWalkerUseLang walker(scene_folder(scene, sub_scene), data_folder(),
                                                            language_data_folder());
                walker.walk("", "", "*");
                for (const kestrel_game::ResourcesWalker::Resource& resource : walker.resources()) {
                    if (resource.type != kestrel_game::ResourcesWalker::image || !is_plain_listing_path(resource.name))
                        continue;
                    // Resource and object record are matched by name under the objects node, so a
                    // resource "box/key" looks for a node "key" inside "box". A picture without a
                    // record, or with one of another type, is not listed.
                    const kestrel::xml::NodePtr object =
                        kestrel::xml::find_node(level.roots, objects + "/" + resource.name);
                    const kestrel::xml::Attribute* type = object ? object->attribute("object_type") : nullptr;
                    if (!type || kestrel::xml::attribute_text(*type) != u"item_by_name") continue;
                    // Resource "key" gives "forest/cave/key.png" in a sub-scene and
                    // "forest/key.png" in the scene itself.
                    const std::string relative =
                        scene + "/" + (sub_scene.empty() ? std::string() : sub_scene + "/") + resource.name + ".png";
                    // A picture that cannot be loaded is not written, but its object is still
                    // listed and counted below.
                    if (const auto image = listing_image(resource.path)) {
                        const std::string target = images_root + "/" + relative;
                        create_path_folders(target.c_str());
                        kestrel_game::save_image_png(target, *image);
                    }
                    ObjectNameEntry entry;
                    // Relative to the folder of the page, which lies beside "images"; `target` is
                    // the same file seen from the current folder.
                    entry.image_path = "images/" + relative;
                    entry.object_name = resource.name;
                    entry.text_key = object_name_text_key(scene, sub_scene, resource.name);
                    // Without a skin the entry goes to the page with the text it was constructed
                    // with.
                    if (kestrel::Skin* skin = kestrel::skin()) entry.text = skin->string_value(entry.text_key);
                    group.entries.push_back(entry);
                    ++listed;
                }
            }
            // Groups without entries are dropped here, which is why an empty `groups` below means
            // that nothing was listed.
            if (!group.entries.empty()) groups.push_back(std::move(group));
        }
    }
    if (!groups.empty()) write_object_names_page(std::string(kListingFolder) + "/object_names.html", groups);
    return listed;
}

}  // namespace quill::wander_trail
