// The translators' page of the objects collected by name: one table per scene (or sub-scene)
// with a title row and a header row, then a row per object with its picture, the name the player
// sees and the text key that name is stored under.
#pragma once

#include <string>
#include <vector>

namespace quill::wander_trail {

struct ObjectNameEntry {
    std::string image_path;   // relative to the page
    std::string object_name;  // not on the page
    std::string text_key;
    std::u16string text;
};

struct ObjectNamesGroup {
    std::string name;
    std::vector<ObjectNameEntry> entries;
};

// The page: its texts in the documents' code page (windows-1251, as the level texts), every value
// escaped. An empty list gives the opening and closing tags alone.
std::string object_names_page(const std::vector<ObjectNamesGroup>& groups);
// Saves the page; false when it cannot be saved.
bool write_object_names_page(const std::string& file_name, const std::vector<ObjectNamesGroup>& groups);

}  // namespace quill::wander_trail
