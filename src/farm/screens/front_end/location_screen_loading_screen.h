// The loading screen shown on entering a location's farm or town: besides the location's
// resource groups it waits for the single animations the location needs (its farm and town
// scenes, the plants its farm shop sells with all they upgrade to, their products, and the
// animation folders of the creatures that will come), requested when the screen is activated.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "farm/screens/front_end/loading_screen.h"

namespace sun_vale {

class LocationScreenLoadingScreen : public LoadingScreen {
public:
    static constexpr char kName[] = "location_screen_loading_screen";

    // What a preload map entry stands for.
    enum ItemKind : int { resource_path = 0, product_type = 1, plant_type = 2, creature_name = 3 };

    // `groups`: names separated by ";", as for every loading screen. The town passes no
    // creatures and change mode off.
    LocationScreenLoadingScreen(quill::kestrel::ScreenSystem& system, const std::string& location,
                                const std::set<std::string>& creatures, bool change_mode, const std::string& groups);
    ~LocationScreenLoadingScreen() override;

    // Before the first total_count the groups alone are counted.
    int loaded_count() override;
    // Builds and requests the list on first need.
    int total_count() override;
    bool all_loaded() override;

    const std::string& location() const { return location_; }
    const std::map<std::string, int>& preload_map() const { return preload_; }
    // The names requested, built on first need; empty before.
    const std::vector<std::string>& requests() const { return requests_; }
    // Builds and requests the list when it is still empty.
    void build_requests();

private:
    void fill_preload_map(const std::set<std::string>& creatures);
    void add_plant_requests(const std::string& plant);
    void add_creature_requests(const std::string& creature);

    std::string location_;
    std::map<std::string, int> preload_;
    std::vector<std::string> requests_;
    bool requested_ = false;
};

}  // namespace sun_vale
