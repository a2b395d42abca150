// A snapshot of the player's progress flags that quest data sets aside and brings back later.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

// The five locations a snapshot always covers, "location_1" first.
constexpr int kStoredStateLocations = 5;

struct TownStoredState {
    bool valid = false;
    std::string pests_key;
    std::vector<std::string> buyable_vegetations;
    bool has_helper = false;
    std::array<bool, kStoredStateLocations> farm_enabled{};
    std::array<bool, kStoredStateLocations> town_enabled{};
    bool manual_work = false;
    std::string weapon_name;
    std::int32_t water_count = 0;
};

// Version 0, valid, manual work, pests key, the plants, helper, the two flag rows, weapon, water.
void write_town_stored_state(quill::io::OStream& out, const TownStoredState& state);
void read_town_stored_state(quill::io::IStream& in, TownStoredState& state);

}  // namespace sun_vale
