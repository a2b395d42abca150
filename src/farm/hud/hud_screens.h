// The screens the HUD's controls open. The screens are built on the HUD, so the farm's wiring
// (`wire_farm`) fills these makers and the HUD never includes a screen; without them (a test that
// wires nothing) nothing opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill::kestrel {
class BasicScreen;
class ScreenSystem;
}  // namespace quill::kestrel

namespace sun_vale {

class Game;
class GuiHost;
class Trophy;

struct HudScreens {
    using ScreenPtr = std::unique_ptr<quill::kestrel::BasicScreen>;

    // The game's quest list.
    static inline ScreenPtr (*make_quest_screen)(GuiHost& host, Game& game) = nullptr;
    // The level-up screen of the player or of the helper.
    static inline ScreenPtr (*make_level_up_screen)(GuiHost& host, bool for_helper, bool closable_by_key) = nullptr;
    // The water purchase of the game's current farm.
    static inline ScreenPtr (*make_buy_water_screen)(quill::kestrel::ScreenSystem& screens, Game& game) = nullptr;
    // The trophy that is ready.
    static inline ScreenPtr (*make_trophy_screen)(GuiHost& host, Trophy& trophy) = nullptr;
    // The results screen: one slot per name, each showing `count`, pictures from `folder`.
    static inline ScreenPtr (*make_result_screen)(GuiHost& host, const std::vector<std::string>& names,
                                                  std::int32_t count, const std::string& folder) = nullptr;
};

}  // namespace sun_vale
