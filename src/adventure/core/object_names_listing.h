// The designers' listing of the objects collected by name in every scene: their pictures under
// "object_names/images" and the page "object_names/object_names.html", in the current folder.
#pragma once

#include <string>
#include <vector>

namespace quill::wander_trail {

// Walks the level documents "xml/levels/*.xml" (through the archive layer when it is published).
// Scene, sub-scene and object names come from data, so a name that is empty, "." or "..", or
// holds a separator, a ':' or a control character is left out: every file written stays inside
// "object_names". Writes no page when no scene has an "item_by_name" object; the images folder is
// made anyway. Answers the number of objects listed.
int make_scene_objects_name_html();

// The file names of "xml/levels/*.xml": through the process's archive layer when it is published
// (archive entries and loose files), else the folder scan (any letter case); in search order.
std::vector<std::string> level_file_names();

// A name that may stand as one folder or file name of the listing.
bool is_plain_listing_name(const std::string& name);

}  // namespace quill::wander_trail
