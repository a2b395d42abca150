// The skin module's process-wide settings: file names, the language and the screen size.
#pragma once

#include <string>

#include "quill/math/point2.h"

namespace quill::kestrel {

// Set by the application's start-up before the skins are made; read when a skin is built.
void set_skin_file(const std::string& path);
void set_secondary_skin_file(const std::string& path);
void set_skin_language(const std::string& language);
void set_skin_strings_file(const std::string& path);
void set_skin_resources_file(const std::string& path);

const std::string& skin_file();
const std::string& secondary_skin_file();
// The language id ("en"); game code builds language file names with it.
std::string& skin_language();
const std::string& skin_strings_file();
// "properties/resources.xml" until set.
const std::string& skin_resources_file();
// "data/": the folder that skin paths are relative to.
const std::string& skin_data_folder();

// The game's logical screen size, set once at start-up; screens centre themselves with it.
void set_screen_size(int width, int height);
math::Dimensions2<int> screen_size();

}  // namespace quill::kestrel
