// The pages and windows outside a farm day as a scenario's notes write them.
#include "farm/app/scenario_pages.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "farm/base/user_options.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/sv_string_button.h"
#include "farm/hud/sv_text_button_spot.h"
#include "farm/minigames/fly_catcher/fly_cathcer_mini_game_control.h"
#include "farm/minigames/fly_catcher/fly_cathcer_parts.h"
#include "farm/minigames/mini_game_screen.h"
#include "farm/screens/front_end/champings_screen.h"
#include "farm/screens/front_end/game_menu_screen.h"
#include "farm/screens/front_end/how_to_play_screen.h"
#include "farm/screens/front_end/load_game_screen.h"
#include "farm/screens/front_end/message_screen.h"
#include "farm/screens/front_end/options_screen.h"
#include "farm/screens/front_end/save_game_screen.h"
#include "farm/screens/front_end/saved_slot_list.h"
#include "farm/screens/front_end/trophy_room_screen.h"
#include "farm/screens/how_to_play_control.h"
#include "farm/screens/trophy_screen.h"
#include "farm/towns/trophy_manager.h"
#include "kestrel/gui/controls/slidebar.h"
#include "kestrel/gui/screens/screen_system.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/tooltip.h"
#include "platform/text/conversion.h"

namespace sun_vale {

namespace {

const char* on_off(bool on) { return on ? "on" : "off"; }

std::string joined(const std::vector<std::string>& items) {
    if (items.empty()) return "-";
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// Each trophy where its picture stands, its middle in window coordinates as a `move` aims at it,
// and whether the cursor points at it with its balloon shown.
// Sorted by name: the room keeps them in the order of the profile's trophy set, which follows
// their addresses.
void write_trophy_room(std::ostream& out, const TrophyRoomScreen& room) {
    std::vector<std::string> lines;
    for (const auto& image : room.trophies()) {
        if (!image) continue;
        std::ostringstream line;
        line << image->name << " level " << image->level;
        if (const auto& area = image->hover_area) {
            const auto at = area->absolute_position();
            const auto size = area->dimensions();
            line << " at (" << at.x + size.width / 2 << ", " << at.y + size.height / 2 << ")";
        }
        if (image->hovered) line << ", pointed at";
        if (image->tooltip && image->tooltip->is_visible()) line << ", balloon shown";
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    out << "trophy room:\n";
    for (const std::string& line : lines) out << "  " << line << "\n";
}

// A row's button caption as the list draws it, "<number>. <description>", without the save's
// date and time at its end (in brackets), which are the file's by the real calendar; the
// difficulty in small letters, as the dump writes it.
std::string slot_caption_text(const std::u16string& caption) {
    std::string text = platform::text::wide_to_utf8(caption);
    const std::size_t date = text.rfind(" (");
    if (date != std::string::npos && !text.empty() && text.back() == ')') text.erase(date);
    const std::size_t dot = text.find(". ");
    std::string number = dot == std::string::npos ? std::string("?") : text.substr(0, dot);
    std::string words = dot == std::string::npos ? text : text.substr(dot + 2);
    if (platform::text::utf8_to_wide(words) == quill::kestrel::skin_text("root/save_slot/@empty_text")) words = "empty";
    else if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
    return "slot " + number + ": " + words;
}

// The rows of a save or load list as they are drawn, each with its middle as a click aims at it:
// the autosave's row, or a slot's caption (empty, or its game's difficulty and day, never the
// date) and the row's own line above it, which says where the game was saved.
void write_slot_rows(std::ostream& out, const char* screen, SavedSlotList& list) {
    out << screen << ":\n";
    for (std::size_t row = 0; row < list.row_count(); ++row) {
        const SVStringButton& button = list.row_button(row);
        out << "  ";
        if (!list.row_text(row)) {
            out << "autosave";
        } else {
            out << slot_caption_text(button.caption()->markup(quill::kestrel::BasicButton::normal).text());
            const std::u16string line = list.row_line(row);
            if (!line.empty()) out << ": \"" << platform::text::wide_to_utf8(line) << "\"";
        }
        const auto at = button.absolute_position();
        const auto size = button.dimensions();
        out << " at (" << at.x + size.width / 2 << ", " << at.y + size.height / 2 << ")\n";
    }
    if (list.row_count() == 0) out << "  no rows\n";
}

const char* plant_state(int state) {
    using Ridge = FlyCathcerMiniGameControl::RidgeControl;
    switch (state) {
    case Ridge::kWaiting: return "waiting";
    case Ridge::kCatching: return "catching";
    case Ridge::kReturning: return "eating";
    case Ridge::kBadTarget: return "spitting out";
    default: return "other";
    }
}

// The level's wanted bugs, the progress gauge as the last frame drew it ("hidden" while it draws
// nothing), the bugs clicked and on their way to the plant, and what the plant does.
void write_fly_catcher(std::ostream& out, FlyCathcerMiniGameControl& game) {
    out << "fly-catcher:";
    if (const auto* want = game.want_control()) {
        const auto& levels = want->levels();
        if (want->level_index() < levels.size())
            out << " level " << want->level_index() + 1 << " of " << levels.size() << " wants "
                << joined(levels[want->level_index()].names) << ",";
        else out << " every level done,";
    }
    const auto* progress = game.progress();
    out << " progress ";
    if (progress && shown_up_to_root(*progress) && progress->drawn_share() >= 0.0f)
        out << std::lround(100.0f * progress->drawn_share()) << "%";
    else out << "hidden";
    out << "\n";
    std::vector<std::string> flying;
    for (const auto& bug : game.bugs())
        if (bug && bug->mode() == FlyCathcerMiniGameControl::Bug::kFlying) flying.push_back(bug->bug_name());
    std::sort(flying.begin(), flying.end());
    out << "  flying to the plant: " << joined(flying) << "\n";
    if (const auto* ridge = game.ridge()) {
        out << "  the plant: " << plant_state(ridge->state());
        if (!ridge->caught_name().empty()) out << " " << ridge->caught_name();
        out << "\n";
    }
}

}  // namespace

bool shown_up_to_root(const quill::kestrel::Control& control) {
    for (const quill::kestrel::Control* at = &control; at; at = at->parent())
        if (!at->is_visible()) return false;
    return true;
}

void write_front_end_state(std::ostream& out, const quill::screens::ScreenSystem& screens) {
    std::vector<std::string> names;
    for (const quill::screens::Screen* screen : screens.stack())
        if (screen) names.push_back(screen->name());
    out << "screens: " << joined(names) << "\n";
    out << "options stored: music " << music_volume_option() << "%, sound " << sound_volume_option()
        << "%, full screen " << on_off(full_screen_option()) << ", game's cursor " << on_off(custom_cursor_option())
        << ", game warnings " << on_off(game_warnings_option()) << "\n";
}

// The championship screen: the one selected, and the goal its page shows beside its high scores.
void write_championships(std::ostream& out, const ChampingsScreen& screen) {
    const int selected = screen.selected_index();
    out << "championships: ";
    if (selected < 0 || selected >= static_cast<int>(screen.entries().size())) {
        out << "none selected\n";
        return;
    }
    out << screen.entries()[static_cast<std::size_t>(selected)].name << " selected\n";
    if (const SVStaticTextMarkup* goal = screen.goal())
        out << "  goal: \"" << platform::text::wide_to_utf8(goal->text()) << "\"\n";
}

void write_page_aims(std::ostream& out, quill::screens::Screen& screen) {
    if (const auto* options = dynamic_cast<const OptionsScreen*>(&screen)) {
        out << "options shown: music " << options->music_slider().percent() << "%, sound "
            << options->sound_slider().percent() << "%\n";
    } else if (auto* help = dynamic_cast<HowToPlayScreen*>(&screen)) {
        out << "how to play: page " << help->page() + 1 << " of " << help->pages().pages_count() << "\n";
    } else if (const auto* room = dynamic_cast<const TrophyRoomScreen*>(&screen)) {
        write_trophy_room(out, *room);
    } else if (auto* window = dynamic_cast<TrophyScreen*>(&screen)) {
        // The trophy, the level whose picture the window drew, and the name it draws.
        if (const Trophy* trophy = window->trophy()) {
            const int level = window->drawer().drawn_level();
            out << "trophy window: " << trophy->name() << ", "
                << (level > 0 ? "picture of level " + std::to_string(level) : std::string("no picture")) << ": \""
                << platform::text::wide_to_utf8(window->name_text().text()) << "\"\n";
        }
    } else if (auto* save = dynamic_cast<SaveGameScreen*>(&screen)) {
        write_slot_rows(out, "save screen", save->slots());
    } else if (auto* load = dynamic_cast<LoadGameScreen*>(&screen)) {
        write_slot_rows(out, "load screen", load->slots());
    } else if (auto* message = dynamic_cast<MessageScreen*>(&screen)) {
        // The words and the buttons the message shows.
        std::string words = platform::text::wide_to_utf8(message->text().text_spot().text());
        // A line break as the text holds it, or as the skin's documents write it.
        for (const std::string& breaker : {std::string("\n"), std::string("\\n")})
            for (std::size_t at = words.find(breaker); at != std::string::npos; at = words.find(breaker, at + 3))
                words.replace(at, breaker.size(), " / ");
        out << "message: \"" << words << "\"";
        if (message->ok_button().is_visible()) out << ", OK";
        if (message->yes_button().is_visible() && message->no_button().is_visible()) out << ", yes and no";
        out << "\n";
    } else if (const auto* cups = dynamic_cast<const ChampingsScreen*>(&screen)) {
        write_championships(out, *cups);
    } else if (dynamic_cast<const GameMenuScreen*>(&screen)) {
        out << "in-game menu\n";
    } else if (const auto* mini_game = dynamic_cast<const MiniGameScreen*>(&screen)) {
        if (auto* fly_catcher = dynamic_cast<FlyCathcerMiniGameControl*>(mini_game->mini_game_control()))
            write_fly_catcher(out, *fly_catcher);
    }
}

}  // namespace sun_vale
