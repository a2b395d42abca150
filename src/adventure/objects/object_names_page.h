// The designers' page of the objects collected by name: one table per scene (or sub-scene), a
// row per object with its picture, name, text key and the text the player sees.
#pragma once

#include <string>
#include <vector>

namespace quill::wander_trail {

struct ObjectNameEntry {
    std::string image_path;  // relative to the page
    std::string object_name;
    std::string text_key;
    std::u16string text;
};

struct ObjectNamesGroup {
    std::string name;
    std::vector<ObjectNameEntry> entries;
};

// Writes the page as UTF-8 HTML, every text escaped; false when it cannot be saved.
bool write_object_names_page(const std::string& file_name, const std::vector<ObjectNamesGroup>& groups);

}  // namespace quill::wander_trail
