// The farm game's names without its weight: forward declarations of the game's classes and the
// small value types that its interface hands out. A header that only names the game, a farm, a
// town or an item includes this one; a source that calls the game includes game.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quill::kestrel_game::logic {
class Action;
class ActionConnections;
class ActionDispatcher;
class ActionId;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace sun_vale {

class BonusCreator;
class ChangeValueEffect;
class CursorManager;
class Farm;
class FlyingTextSink;
class Game;
struct GameBonuses;
class GameEvents;
class GameHolder;
class GameHost;
class GameViews;
class GuiHost;
class Helper;
class InventoryItem;
class InventoryManager;
class ItemCreator;
class ItemStatSink;
class Perk;
class QuestsInfo;
class Ridge;
class SetMarkByDay;
class ShopItemRegistry;
class Skills;
class SkillEvents;
class SVTutorialManager;
class Town;
class Trophy;
class TutorialTracker;
class User;
class Vegetation;
class Weapon;
class WhetherKoefs;
struct DelayedAction;

// An action and the conditions under which it runs (game_views.h).
struct ConditionalAction;
using ConditionalActions = std::vector<ConditionalAction>;

// A combo length and its damage factor.
struct ComboEntry {
    std::int32_t count = 0;
    float damage = 1.0f;
};

// Where the player is: the location and whether in its farm, town or shop.
struct LocationState {
    std::string name;
    bool in_shop = false;
    bool in_farm = false;
    bool in_town = false;
};

}  // namespace sun_vale
