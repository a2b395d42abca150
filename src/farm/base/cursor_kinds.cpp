// The cursor kinds' table.
#include "farm/base/cursor_kinds.h"

namespace sun_vale {

namespace {

// A fixed table ties each cursor kind to its content name and the framework's cursor number.
// Lookups by kind are range-checked and fall back to an empty name or to this number, and the
// lookup by name scans the table.
constexpr int kNoFrameworkCursor = 11;

struct CursorKindEntry {
    const char* name;
    int framework_cursor;
};

// The row's position is the kind, so rows must keep the order of the header's constants: "attack"
// is row 6 and gives framework cursor 5.
constexpr CursorKindEntry kCursorKinds[kCursorKindCount] = {
    {"", 11},
    {"normal", 0},
    {"gather_product", 1},
    {"select", 1},
    {"select_helper", 1},
    {"pour", 1},
    {"attack", 5},
    {"buy", 1},
    {"sell", 1},
    {"talk", 1},
    {"helper_pour", 1},
    {"upgrade", 1},
    {"enciting", 2},
    {"cursor_water_from_well", 11},
    {"use", 1},
    {"take", 1},
    {"kirka", 1},
    {"exit", 1},
    {"exit_right_top", 1},
    {"skip_dialog_page", 1},
};

bool is_cursor_kind(int kind) { return kind >= 0 && kind < kCursorKindCount; }

}  // namespace

std::string cursor_kind_name(int kind) { return is_cursor_kind(kind) ? kCursorKinds[kind].name : std::string(); }

int cursor_kind_of_name(const std::string& name) {
    if (name.empty()) return kCursorNone;
    // Starts at 1 because row 0 has the empty name, already answered above.
    for (int kind = 1; kind < kCursorKindCount; ++kind) {
        if (name == kCursorKinds[kind].name) return kind;
    }
    return kCursorNone;
}

int framework_cursor_of_kind(int kind) {
    return is_cursor_kind(kind) ? kCursorKinds[kind].framework_cursor : kNoFrameworkCursor;
}

}  // namespace sun_vale
