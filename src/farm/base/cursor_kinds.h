// The kinds of the game's mouse cursor: one table of numbers, content names and the framework's
// cursor numbers, read by the cursor manager and by whatever chooses a kind.
#pragma once

#include <string>

namespace sun_vale {

// Kind 0 shows no cursor of the game's own; the others name their pictures and animations.
constexpr int kCursorNone = 0;
constexpr int kCursorNormal = 1;
constexpr int kCursorGatherProduct = 2;
constexpr int kCursorSelect = 3;
constexpr int kCursorSelectHelper = 4;
constexpr int kCursorPour = 5;
constexpr int kCursorAttack = 6;
constexpr int kCursorBuy = 7;
constexpr int kCursorSell = 8;
constexpr int kCursorTalk = 9;
constexpr int kCursorHelperPour = 10;
constexpr int kCursorUpgrade = 11;
constexpr int kCursorEnciting = 12;
constexpr int kCursorWaterFromWell = 13;
constexpr int kCursorUse = 14;
constexpr int kCursorTake = 15;
constexpr int kCursorKirka = 16;
constexpr int kCursorExit = 17;
constexpr int kCursorExitRightTop = 18;
constexpr int kCursorSkipDialogPage = 19;
constexpr int kCursorKindCount = 20;

// The name of a kind 0 to 19; empty for any other number.
std::string cursor_kind_name(int kind);
// The kind of exactly that name; 0 for an empty or unknown name.
int cursor_kind_of_name(const std::string& name);
// The framework's cursor number that goes with a kind (0 arrow, 1 hand, 2 drag, 5 move, 11 none);
// 11 outside the table.
int framework_cursor_of_kind(int kind);

}  // namespace sun_vale
