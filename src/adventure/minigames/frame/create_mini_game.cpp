// The mini-games by type name, registered as the scene's factory.
#include "adventure/minigames/frame/create_mini_game.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/minigames/bee_rondo/bee_rondo_mini_game_scene_object.h"
#include "adventure/minigames/default/default_mini_game_scene_object.h"
#include "adventure/minigames/find_differencies/find_differencies_mini_game_scene_object.h"
#include "adventure/minigames/lock/inventory_item_lock_mini_game_scene_object.h"
#include "adventure/minigames/monolith/monolith_mini_game_scene_object.h"
#include "adventure/minigames/move_blocks/move_blocks_mini_game_scene_object.h"
#include "adventure/minigames/pipes/pipes_mini_game_scene_object.h"
#include "adventure/minigames/shoot_bats/shoot_bats_mini_game_scene_object.h"
#include "adventure/minigames/shyup/shyup_mini_game_scene_object.h"
#include "adventure/minigames/star_sky/star_sky_mini_game_scene_object.h"
#include "adventure/minigames/swap_blocks/swap_blocks_mini_game_scene_object.h"
#include "adventure/objects/mini_game_factory.h"

namespace quill::wander_trail {

namespace {

using ObjectPtr = boost::shared_ptr<kestrel_game::logic::BaseSceneObject>;

// Holds the extra creator in a function-local static, built on the first call, so a creator can be
// registered even during static initialisation of another source file. Both the setter and the
// factory reach it through this reference.
MiniGameCreator& extra_mini_game_creator() {
    static MiniGameCreator creator;
    return creator;
}

// Gives each scene object class a maker of one and the same signature, so that the table can hold
// plain function pointers; the result converts to the base pointer on return.
template <class MiniGame>
ObjectPtr make_mini_game(const std::string& name) {
    return boost::make_shared<MiniGame>(name);
}

struct MiniGameType {
    const char* type;
    ObjectPtr (*make)(const std::string& name);
};

// The type strings are all different, so the order of the rows does not affect which one matches.
// A new mini-game needs a row here and the include of its scene object.
const MiniGameType kMiniGameTypes[] = {
    {"find_differencies", &make_mini_game<FindDifferenciesMiniGameSceneObject>},
    {"pipes", &make_mini_game<PipesMiniGameSceneObject>},
    {"monolith_plate", &make_mini_game<MonolithMiniGameSceneObject>},
    {"star_sky", &make_mini_game<StarSkyMiniGameSceneObject>},
    {"shoot_bats", &make_mini_game<ShootBatsMiniGameSceneObject>},
    {"shyup", &make_mini_game<ShyupMiniGameSceneObject>},
    {"bee_rondo", &make_mini_game<BeeRondoMiniGameSceneObject>},
    {"swap_blocks", &make_mini_game<SwapBlocksMiniGameSceneObject>},
    {"move_blocks", &make_mini_game<MoveBlocksMiniGameSceneObject>},
    {"inventory_item_lock", &make_mini_game<InventoryItemLockMiniGameSceneObject>},
};

}  // namespace

// Tries the table, then the extra creator, then the placeholder. For example "pipes" is made from
// its row, while "Pipes" matches no row and goes on to the extra creator.
ObjectPtr create_mini_game(const std::string& type, const std::string& name) {
    if (name.empty()) return nullptr;
    for (const MiniGameType& entry : kMiniGameTypes)
        if (type == entry.type) return entry.make(name);
    // Asked only after the table has found nothing, so an extra creator cannot replace a type
    // listed there. It may decline a type by returning an empty pointer.
    if (const MiniGameCreator& extra = extra_mini_game_creator())
        if (ObjectPtr made = extra(type, name)) return made;
    // An unknown type still gives an object, which leaves the empty name as the factory's own
    // reason to return null.
    return boost::make_shared<DefaultMiniGameSceneObject>(name);
}

void set_mini_game_creator(MiniGameCreator creator) { extra_mini_game_creator() = std::move(creator); }

}  // namespace quill::wander_trail
