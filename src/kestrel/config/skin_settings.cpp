// The skin module's settings.
#include "kestrel/config/skin_settings.h"

namespace quill::kestrel {

namespace {

struct Settings {
    std::string skin_file;
    std::string secondary_skin_file;
    std::string language;
    std::string strings_file;
    std::string resources_file = "properties/resources.xml";
    std::string data_folder = "data/";
    int screen_width = 0;
    int screen_height = 0;
};

Settings& settings() {
    static Settings instance;
    return instance;
}

}  // namespace

void set_skin_file(const std::string& path) { settings().skin_file = path; }
void set_secondary_skin_file(const std::string& path) { settings().secondary_skin_file = path; }
void set_skin_language(const std::string& language) { settings().language = language; }
void set_skin_strings_file(const std::string& path) { settings().strings_file = path; }
void set_skin_resources_file(const std::string& path) { settings().resources_file = path; }

const std::string& skin_file() { return settings().skin_file; }
const std::string& secondary_skin_file() { return settings().secondary_skin_file; }
std::string& skin_language() { return settings().language; }
const std::string& skin_strings_file() { return settings().strings_file; }
const std::string& skin_resources_file() { return settings().resources_file; }
const std::string& skin_data_folder() { return settings().data_folder; }

void set_screen_size(int width, int height) {
    settings().screen_width = width;
    settings().screen_height = height;
}
math::Dimensions2<int> screen_size() { return {settings().screen_width, settings().screen_height}; }

}  // namespace quill::kestrel
