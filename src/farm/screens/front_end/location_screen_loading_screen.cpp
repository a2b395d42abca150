// The location loading screen.
#include "farm/screens/front_end/location_screen_loading_screen.h"

#include <algorithm>
#include <cctype>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/product.h"
#include "farm/plants/vegetation.h"
#include "framework/services/pak_interface.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

namespace {

// Gathers what a location needs before it opens and reports how much of it has arrived. The
// constructor walks the location's plants, products and creatures into preload_, a map from name
// to kind, and loads nothing yet. The first call of total_count or all_loaded turns that map into
// requests_ and hands every entry to the threaded loader. The counting methods then ask the loader
// about that same list and combine the result with the base screen's own.
std::vector<std::string> split_list(const std::string& text) {
    std::vector<std::string> names;
    split_semicolon_list(names, text.c_str());
    return names;
}

// Takes its own copy of the text and changes it in place. The unsigned char parameter matters:
// std::tolower is undefined for a negative char value.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// location_ must be set before fill_preload_map runs, because the walk builds its property paths
// from it.
LocationScreenLoadingScreen::LocationScreenLoadingScreen(quill::kestrel::ScreenSystem& system,
                                                         const std::string& location,
                                                         const std::set<std::string>& creatures, bool change_mode,
                                                         const std::string& groups)
    : LoadingScreen(system, groups, change_mode, nullptr), location_(location) {
    fill_preload_map(creatures);
    set_name(kName);
}

LocationScreenLoadingScreen::~LocationScreenLoadingScreen() = default;

// Walks the plants in rounds: each round takes the names in pending and collects their upgrades
// for the next. If "a;b" is on sale and a upgrades to c, round one handles a and b, round two
// handles c.
void LocationScreenLoadingScreen::fill_preload_map(const std::set<std::string>& creatures) {
    const std::string& l = location_;
    quill::kestrel::KestrelPropertyHolder shop("root/locations/" + l + "/farm/buy_vegetation_set", l);
    std::string pending = shop.get_string("vegetations", "");
    while (!pending.empty()) {
        const std::vector<std::string> names = split_list(pending);
        // Emptied before the loop because the loop appends the next round's names to it; names
        // already holds this round's.
        pending.clear();
        for (const std::string& plant : names) {
            // A plant walked already (listed twice, or reached again through a cycle of upgrades)
            // is not walked again, so the walk always ends.
            const auto known = preload_.find(plant);
            // The kind is compared too, so a name known so far only as a product is still walked
            // as a plant.
            if (known != preload_.end() && known->second == plant_type) continue;
            const std::string node = "root/vegetations/" + plant;
            quill::kestrel::KestrelPropertyHolder settings(node, true);
            const std::string functions = settings.get_string("functions", "normal; producing");
            const std::string upgrades = settings.get_string("upgrade_to_vegetation", "");
            // A plain substring test. The default text contains the word, so a plant without a
            // functions entry counts as producing.
            if (functions.find("producing") != std::string::npos) {
                quill::kestrel::KestrelPropertyHolder products(node + "/products", true);
                const int count = products.get_int("available_products", 0);
                // Product nodes are numbered from 1: a count of 2 reads product_1 and product_2.
                for (int i = 1; i <= count; ++i) {
                    quill::kestrel::KestrelPropertyHolder product(node + "/products/product_" + std::to_string(i),
                                                                  true);
                    const std::string type = product.get_string("product", "");
                    if (!type.empty()) preload_[type] = product_type;
                }
            }
            // The closing ";" keeps lists of different plants apart: "b" followed by "c;d" gives
            // "b;c;d;".
            for (const std::string& upgrade : split_list(upgrades)) pending += upgrade + ";";
            preload_[plant] = plant_type;
        }
    }
    preload_["data/game/farms/a3d/" + l + "/" + l + ".a3d"] = resource_path;
    preload_["data/game/towns/a3d/" + l + "/" + l + ".a3d"] = resource_path;
    for (const std::string& creature : creatures) preload_[creature] = creature_name;
}

// The Vegetation is temporary: its resource names are read after its functions are created and
// copied into requests_ before it goes.
void LocationScreenLoadingScreen::add_plant_requests(const std::string& plant) {
    Vegetation vegetation;
    vegetation.init(plant, location_);
    vegetation.create_functions();
    for (const std::string& name : vegetation.resources()) requests_.push_back(name);
}

// Only the file part is lowered; the creature's name keeps its case in the folder.
void LocationScreenLoadingScreen::add_creature_requests(const std::string& creature) {
    const std::string folder = "data/bugs/" + creature + "/";
    for (const std::string& file : PakFilesMatching(folder + "*.a3d")) requests_.push_back(folder + lower(file));
}

// requested_ lets this run once. Both total_count and all_loaded call it, and a second pass would
// append every name again and raise the total.
void LocationScreenLoadingScreen::build_requests() {
    if (requested_) return;
    requested_ = true;
    for (const auto& [name, kind] : preload_) {
        switch (kind) {
        case resource_path: requests_.push_back(name); break;
        case product_type: {
            Product product;
            product.init(name, location_);
            requests_.push_back(product.a3d_path());
            break;
        }
        case plant_type: add_plant_requests(name); break;
        case creature_name: add_creature_requests(name); break;
        default: break;
        }
    }
    const auto threaded = thread_resources::instance();
    // Loading and the later is_loaded checks must derive the key in the same way. A name listed
    // twice counts twice in both the total and the loaded count, so the two still meet.
    for (const std::string& name : requests_)
        threaded->load_resource(SVResourceManager::resource_key(name), thread_resources::animation,
                                SVResourceManager::kPriorityCritical);
    SVResourceManager::instance().load_group(location_, SVResourceManager::kPriorityCritical);
}

int LocationScreenLoadingScreen::total_count() {
    build_requests();
    return static_cast<int>(requests_.size()) + LoadingScreen::total_count();
}

// Does not build the list: until total_count or all_loaded has run, only the base screen's count
// is returned.
int LocationScreenLoadingScreen::loaded_count() {
    int count = 0;
    const auto threaded = thread_resources::instance();
    for (const std::string& name : requests_)
        if (threaded->is_loaded(SVResourceManager::resource_key(name))) ++count;
    return count + LoadingScreen::loaded_count();
}

// Stops at the first missing resource; the base screen is asked only once all of this list is
// there.
bool LocationScreenLoadingScreen::all_loaded() {
    build_requests();
    const auto threaded = thread_resources::instance();
    for (const std::string& name : requests_)
        if (!threaded->is_loaded(SVResourceManager::resource_key(name))) return false;
    return LoadingScreen::all_loaded();
}

}  // namespace sun_vale
