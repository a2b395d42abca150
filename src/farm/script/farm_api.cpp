// The farm and its ridges in the scripts.
#include "farm/script/farm_api.h"

#include <luabind/luabind.hpp>

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/bouquet_item.h"
#include "kestrel/script/script_host.h"

namespace sun_vale {

// Exposes the farm, its ridges, its bouquets with their items and the automatic bouquet level to
// Lua. Most entries bind C++ members directly; two free functions taking the farm as first
// argument stand in as methods where a shared pointer has to become a plain one. A script starts
// from a farm object, reaches a bouquet by index or the level record by the farm's location, and
// works on the live objects, so its setters act on the running game. Null results arrive as nil.
AutoBouquetLevel* farm_auto_bouquet_level(Farm& farm) {
    // A farm may have no game and a game no user. Either case leaves the pointer empty, and the
    // next line turns that into null.
    const boost::shared_ptr<User> player = farm.game() ? farm.game()->user() : boost::shared_ptr<User>();
    // The local share of the user is released on return, so the raw pointer is valid only while
    // the user and its record are kept elsewhere.
    return player ? player->auto_bouquet_level(farm.location()).get() : nullptr;
}

namespace {

// Gives the script a plain pointer that does not keep the order alive. An index whose order is
// empty becomes nil.
Bouquet* farm_script_bouquet(const Farm& farm, std::int32_t index) { return farm.bouquet(index).get(); }

}  // namespace

void register_farm_api(lua_State* state) {
    using luabind::class_;
    // Several script names differ from the members behind them: "count" is what is left to the
    // next level, "levels" the number of levels, and "level_complete_percent" is progress().
    // Scripts depend on the quoted names, odd spellings included, so a C++ member can be renamed
    // freely but its string cannot. No class here names a base, and luabind resolves argument and
    // result types at the call, so the order of the classes does not matter.
    luabind::module(state)[class_<AutoBouquetLevel>("AutoBouquetLevel")
                               .def("inc", &AutoBouquetLevel::inc)
                               .def("level", &AutoBouquetLevel::level)
                               .def("levels", &AutoBouquetLevel::levels_count)
                               .def("count", &AutoBouquetLevel::left_to_next_level)
                               .def("complete", &AutoBouquetLevel::is_completed)
                               .def("level_complete_percent", &AutoBouquetLevel::progress),
                           class_<BouquetItem>("BouquetItem")
                               .def("position", &BouquetItem::position)
                               .def("inventory_name", &BouquetItem::inventory_name)
                               .def("product_storadge_index", &BouquetItem::storage_index)
                               .def("radius", &BouquetItem::radius)
                               .def("scale_k", &BouquetItem::scale_k)
                               .def("equal", &BouquetItem::equal)
                               .def("price", &BouquetItem::price)
                               .def("need_for_bouquet", &BouquetItem::need_for_bouquet)
                               .def("inventory_item_name", &BouquetItem::inventory_item_name),
                           class_<Bouquet>("Bouquet")
                               .def("n_places", &Bouquet::n_places)
                               .def("place_position", &Bouquet::place_position)
                               .def("global_place_position", &Bouquet::global_place_position)
                               .def("placed_item", &Bouquet::placed_item)
                               .def("request", &Bouquet::request)
                               .def("can_be_salled", &Bouquet::can_be_salled)
                               .def("dimensions", &Bouquet::dimensions)
                               .def("position", &Bouquet::position)
                               .def("absolute_position", &Bouquet::absolute_position),
                           class_<Ridge>("Ridge")
                               .def("center_position", &Ridge::center_position)
                               .def("center_position_f", &Ridge::center_position_f),
                           class_<Farm>("Farm")
                               .def("bouquets_count", &Farm::bouquets_count)
                               .def("bouquet", &farm_script_bouquet)
                               .def("time_left", &Farm::time_left)
                               .def("set_time_left", &Farm::set_time_left)
                               .def("total_time", &Farm::total_time)
                               .def("bouquet_targets_count", &Farm::bouquet_targets_count)
                               .def("set_disable_grab_product", &Farm::set_disable_grab_product)
                               .def("set_disable_pour_vegetation", &Farm::set_disable_pour_vegetation)
                               .def("set_disable_attack_bug", &Farm::set_disable_attack_bug)
                               .def("set_disable_grab_prize", &Farm::set_disable_grab_prize)
                               .def("set_disable_grab_bug_item", &Farm::set_disable_grab_bug_item)
                               .def("autobouquet_level", &farm_auto_bouquet_level)
                               .def("add_to_quality_increse", &Farm::add_to_quality_increse)
                               .def("set_quality_increse", &Farm::set_quality_increse)
                               .def("quality_increser", &Farm::quality_increser)
                               .def("quality", &Farm::quality)];
}

}  // namespace sun_vale
