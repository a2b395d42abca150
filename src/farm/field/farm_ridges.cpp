// The farm's ridges: their lists, their installation, planting and the shop's plant list.
#include "farm/field/farm.h"

#include <algorithm>
#include <vector>

#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"

namespace sun_vale {

namespace {

// The first free ridge of the candidates, picked at random without repetition, that the test
// accepts; null when none.
Ridge* pick_free_ridge(std::vector<Ridge*> candidates, const std::function<bool(const Ridge&)>& accept) {
    // A refused ridge leaves the list, so the loop runs at most once per candidate and cannot draw
    // the same one twice. The list is passed by value, which lets plant_on_random_ridge search its
    // full list a second time.
    while (!candidates.empty()) {
        const std::size_t at = static_cast<std::size_t>(platform::rand()) % candidates.size();
        Ridge* ridge = candidates[at];
        if (!ridge->vegetation() && accept(*ridge)) return ridge;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return nullptr;
}

}  // namespace

// The callback looks up ridge_moved_handler_ at the moment of the move, so the handler may be set
// or replaced after the ridge is attached.
void Farm::attach_ridge(const RidgePtr& ridge) {
    ridge->set_on_moved([this] {
        if (ridge_moved_handler_) ridge_moved_handler_();
    });
    ridges_.push_back(ridge);
}

void Farm::mark_ridge_obstacle(const RidgePtr& ridge) {
    if (ridge->obstacle()) grid_map_.add_obstacle(ridge->obstacle());
}

// Works only for a ridge waiting in not_installed_ridges_. Any other is ignored, without a sound
// or a change.
void Farm::install_ridge(const RidgePtr& ridge) {
    const auto found = std::find(not_installed_ridges_.begin(), not_installed_ridges_.end(), ridge);
    if (found == not_installed_ridges_.end()) return;
    quill::kestrel::play_sound_by_name("data/sounds/ridge_install", false, false);
    attach_ridge(ridge);
    mark_ridge_obstacle(ridge);
    ridge->set_installed(true);
    // Erased last because the argument may refer to this very list element, which the lines above
    // still use.
    not_installed_ridges_.erase(found);
}

// Deals all ridges out again among the installed, for-sale and removed lists. Negative numbers
// count as 0, and perk_ridges_ takes no part.
void Farm::set_ridges(std::int32_t installed, std::int32_t for_sale) {
    installed = std::max(installed, 0);
    for_sale = std::max(for_sale, 0);
    const std::size_t all = ridges_.size() + removed_ridges_.size() + not_installed_ridges_.size();
    // With 4 ridges in the three lists, a request for 3 installed and 2 for sale needs 5, so
    // nothing changes.
    if (all < static_cast<std::size_t>(installed) + static_cast<std::size_t>(for_sale)) return;
    // Every installed ridge leaves the grid first. Those chosen again are marked by install, and
    // the rest no longer block their cells.
    for (const RidgePtr& ridge : ridges_) {
        if (ridge->obstacle()) grid_map_.remove_obstacle(*ridge->obstacle());
    }
    // Splicing empties the three lists, and the order here decides who is served first: installed
    // ridges, then removed, then those for sale.
    RidgeList working;
    working.splice(working.end(), ridges_);
    working.splice(working.end(), removed_ridges_);
    working.splice(working.end(), not_installed_ridges_);

    std::int32_t count = 0;
    const auto install = [this, &count](const RidgePtr& ridge) {
        attach_ridge(ridge);
        mark_ridge_obstacle(ridge);
        ++count;
    };
    // Planted ridges are installed first so that their plants survive, and the next loop fills up
    // from the front. With A empty, B planted, C empty and 2 wanted, B and then A are installed,
    // and C is left over.
    for (auto it = working.begin(); it != working.end() && count < installed;) {
        if (!(*it)->vegetation()) {
            ++it;
            continue;
        }
        install(*it);
        it = working.erase(it);
    }
    while (count < installed && !working.empty()) {
        install(working.front());
        working.pop_front();
    }
    std::int32_t placed = 0;
    for (const RidgePtr& ridge : working) {
        // Any ridge left over loses its plant. With for_sale at 1 and three left, the first goes
        // on sale and two go to the removed list.
        ridge->remove_vegetation();
        (placed++ < for_sale ? not_installed_ridges_ : removed_ridges_).push_back(ridge);
    }
    game_->refresh_inventories();
}

bool Farm::plant_on_random_ridge(const boost::shared_ptr<InventoryItem>& item) {
    const boost::shared_ptr<Vegetation> plant = boost::dynamic_pointer_cast<Vegetation>(item);
    if (!plant) return false;
    std::vector<Ridge*> candidates;
    for (const RidgePtr& ridge : ridges_) {
        // A plant already marked as removed would still make its ridge look taken, so it is
        // cleared before the search.
        if (ridge->vegetation() && ridge->vegetation()->is_removed()) ridge->remove_vegetation();
        candidates.push_back(ridge.get());
    }
    const std::string& name = plant->name();
    // A free ridge whose veg_name() equals the plant's name is preferred; only when there is none
    // does any free ridge do.
    Ridge* chosen = pick_free_ridge(candidates, [&name](const Ridge& ridge) { return ridge.veg_name() == name; });
    if (!chosen) chosen = pick_free_ridge(candidates, [](const Ridge&) { return true; });
    if (!chosen) return false;
    chosen->set_vegetation(plant);
    plant->set_ridge(chosen);
    plant->set_farm(this);
    return true;
}

void Farm::add_buyable_vegetation(const std::string& name) {
    // Removing the name first keeps it in the list once and moves it to the end when it was
    // already there.
    remove_buyable_vegetation(name);
    buy_vegetation_set_.push_back(name);
}

void Farm::remove_buyable_vegetation(const std::string& name) {
    const auto found = std::find(buy_vegetation_set_.begin(), buy_vegetation_set_.end(), name);
    if (found != buy_vegetation_set_.end()) buy_vegetation_set_.erase(found);
}

void Farm::new_product_on_all_plants() {
    for (const RidgePtr& ridge : ridges_) {
        const auto& plant = ridge->vegetation();
        if (!plant) continue;
        // A negative slot means the plant has no room, and it is skipped. Each other plant gets
        // one product.
        const std::int32_t slot = plant->first_free_slot();
        if (slot >= 0) plant->add_product(std::string(), slot);
    }
}

}  // namespace sun_vale
