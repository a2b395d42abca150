// sample_assets: the binary parts of the sample content, made from scratch.
//
//   sample_assets OUT_FOLDER [LANGUAGE_FOLDER]
//
// Writes OUT_FOLDER/common/{panel,button,progress_bar}.png (with a "_button" alpha image),
// OUT_FOLDER/common/click.ogg, OUT_FOLDER/common/tooltip.png from its text description
// tooltip.frame.txt beside it; the menu music OUT_FOLDER/music/menu_theme.ogg that the checked-in
// playlist music/menu_list.txt names, and the farm day's and the town's, game_theme.ogg and
// town_theme.ogg, that music/game_list.txt and music/global_map_town_shop_list.txt name; the main menu's button sounds
// OUT_FOLDER/sounds/main_menu/button_{selected,activated}.wav; the start-up logos OUT_FOLDER/logos/logo_{0,1}.png; the
// program's icon OUT_FOLDER/icons/sunvale_{48,256}.png; the game
// resource set's OUT_FOLDER/gui/{title,badge}.png, the dialog balloon's frame
// OUT_FOLDER/gui/dialog_baloon.png from common/dialog_baloon.frame.txt (the walked gui folder holds
// pictures only), and OUT_FOLDER/sounds/{coin.wav,music_theme.ogg,dialog_page.wav}; the farm's rain
// drop OUT_FOLDER/game/rain_drop.png; the game's scroll faces
// OUT_FOLDER/scroll_bar/{up,down,left,right,thumb,thumb_hor}_{normal,active,selected,disabled}.png
// and the heart of the heart rows OUT_FOLDER/progresses/heart.png; the game's cursor pictures
// OUT_FOLDER/cursors/<kind>.png (every kind the cursor manager names but the two animated ones); the farm's button
// backs OUT_FOLDER/interface/buttons/{back,wide,slot}_{normal,active,selected,disabled}.png and, for the other sizes,
// back_<width>x<height>_{normal,active,selected,disabled}.png, the faces of a Buy short of money
// {back,wide}_no_money_<state>.png and of a switch that is on back_on_<state>.png, window frame
// OUT_FOLDER/interface/window_frame.png, tooltip frame OUT_FOLDER/tooltip/tooltip.png, the farm shop's buy popup
// frame OUT_FOLDER/interface/buy_popup_frame.png from common/buy_popup.frame.txt and the championships' lock
// OUT_FOLDER/interface/lock.png; the items'
// OUT_FOLDER/products/apple.png and pear.png, OUT_FOLDER/quest_items/key.png and OUT_FOLDER/shop_items/water.png; the
// running game's event sounds OUT_FOLDER/sounds/<event sound>.wav (bug_ant_die, day_end, no_water ...); the first
// farm's ground OUT_FOLDER/game/farms/location_1.png, the farm day's night OUT_FOLDER/game/farms/night/location_1.png
// and sounds OUT_FOLDER/sounds/{day_start,night, ridge_install,ambients/farm/wind,ambients/farm/birds}.wav; the plants'
// pour masks OUT_FOLDER/vegetations/masks/{rose,rose2,crimson_rose,golden_rose,sunflower,carrot,dionaea,waterlily,
// nettle,thistle,marigold,sprinkler_rose}.png, upgrade icon OUT_FOLDER/game/upgrade_vegetation.png and sounds
// OUT_FOLDER/sounds/{vegetation_pour, die_vegetation,vegetation_upgrade,vegetation_degrade}.wav; the field's hit, drop,
// bouquet and helper sounds OUT_FOLDER/sounds/{bug_hit,drop_bug_prize,whistle_to_helper ...}.wav; the helper's task
// icons OUT_FOLDER/bugs/helper/<task>_icon.png, breath particle OUT_FOLDER/particles/helper_breath.png and sounds, and
// the boss's OUT_FOLDER/bugs/king/bug_mask.png; and, when given, the language overlay's
// LANGUAGE_FOLDER/gui/{title,flag}.png; the hall's curios and the find-by-name panel's pictures (WriteFindByName); the
// tutorial's hole OUT_FOLDER/game/tutorial/hole.png; the quest result page's plate, result pictures and sounds
// (OUT_FOLDER/game/towns/quests/{interface/back,result_images/coins,result_images/star}.png,
// OUT_FOLDER/sounds/result_screen_{0,1}.wav); the storage buildings' sounds
// OUT_FOLDER/sounds/{change_capacity/location_1/buy_<building>,well_use,sell_one,buy_water,buy_water_all}.wav and the
// fountain's purchase OUT_FOLDER/sounds/decorations/location_1/on_buy_fountain.wav; the adventure's
// menu button OUT_FOLDER/gui/buttons/menu_button_{normal,active,selected,disabled}.png, the plain
// strip_button_{normal,active,selected,disabled}.png of the mini-game's labelled buttons, its interface
// panel LANGUAGE_FOLDER/gui/interface/background.png and the item in hand's target hint
// LANGUAGE_FOLDER/gui/game/item_in_hand_target_hint.png (OUT_FOLDER without a language folder), the
// inventory's LANGUAGE_FOLDER/gui/interface/{inventory,inventory_slot_back}.png, its button
// OUT_FOLDER/gui/buttons/inventory_button_{normal,active}.png and the hall's door key and door; the
// options' and high scores' pictures and the slider's sound and test music. The bitmap fonts come
// from font_maker. The bouquet shop's boxes and masks
// OUT_FOLDER/bouquets_shop/location_1/storadge_<n>[_mask].png, its medals
// OUT_FOLDER/bouquets_shop/medals/medal_<n>.png and its placing and sell-all sounds. The fly-catcher's
// hint OUT_FOLDER/mini_games/flycatcherminigame/hint.png and its sounds
// OUT_FOLDER/sounds/mini_games/flycatcherminigame/{select_bug,flycathcer_eat_bug,...}.wav. Last, what
// the code names that nothing above makes (WriteCodeNamedAssets): button sounds, gathering sounds,
// the edit box, the quest cards' check mark, the menu's title and a few plates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "framework/imagelib/image_lib.h"
#include "pictures.h"
#include "platform/os/safe_save.h"
#include "sound_gen.h"

namespace {

int fail(const std::string& text) {
    std::fprintf(stderr, "sample_assets: %s\n", text.c_str());
    return 1;
}

// A framed panel: a light inside, a darker two-pixel border.
template <typename Pixel>
bool write_png(const std::string& path, int32_t width, int32_t height, Pixel pixel) {
    ImageLib::Image image;
    if (!image.Allocate(width, height)) return false;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.mBits[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y, width, height);
    return ImageLib::WritePngImage(path, &image);
}

// Words laid over a picture: centred in a band of the picture, in a colour, with a dark rim.
struct Words {
    std::string text;
    int32_t x, y, width, height;  // the band
    int32_t pixel_height;
    uint32_t colour;
};

// Straight-alpha "over" of one pixel onto another.
uint32_t over_pixel(uint32_t below, uint32_t above) {
    const float sa = float(above >> 24) / 255.0f, da = float(below >> 24) / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return 0u;
    uint32_t result = uint32_t(std::lround(oa * 255.0f)) << 24;
    for (const int shift : {16, 8, 0}) {
        const float channel =
            (float((above >> shift) & 0xFFu) * sa + float((below >> shift) & 0xFFu) * da * (1.0f - sa)) / oa;
        result |= uint32_t(std::lround(channel)) << shift;
    }
    return result;
}

template <typename Pixel>
bool write_png_with_words(const std::string& path, int32_t width, int32_t height, Pixel pixel,
                          const std::vector<Words>& words) {
    pictures::Canvas canvas(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            canvas.pixels[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y, width, height);
    for (const Words& line : words) {
        pictures::Canvas band(line.width, line.height);
        if (!pictures::draw_words(band, line.text, line.pixel_height, line.colour, 0xFF1A120Au, 2)) return false;
        for (int32_t y = 0; y < line.height; ++y)
            for (int32_t x = 0; x < line.width; ++x) {
                const int32_t cx = line.x + x, cy = line.y + y;
                if (cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
                uint32_t& target = canvas.pixels[size_t(cy) * size_t(width) + size_t(cx)];
                target = over_pixel(target, band.at(x, y));
            }
    }
    return write_png(path, width, height,
                     [&canvas](int32_t x, int32_t y, int32_t, int32_t) { return canvas.at(x, y); });
}

// A picture drawn by tools/pictures, written as it is.
bool write_named_picture(const std::string& path, int32_t width, int32_t height, const std::string& name,
                         const std::map<std::string, std::string>& options) {
    pictures::Canvas canvas(width, height);
    if (!pictures::draw_named(canvas, name, options)) return false;
    return write_png(path, width, height,
                     [&canvas](int32_t x, int32_t y, int32_t, int32_t) { return canvas.at(x, y); });
}

uint32_t panel(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    return border ? 0xFF6B4A2Bu : 0xFFF2E3C6u;
}

uint32_t button(int32_t x, int32_t y, int32_t w, int32_t h) {
    const uint32_t shade = uint32_t(0x60 + 0x80 * (h - y) / h);
    return 0xFF000000u | (shade / 3) << 16 | shade << 8 | (shade / 4);
}

// Round corners through the alpha image: white where the button shows.
uint32_t button_alpha(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t r = 6;
    const int32_t cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int32_t cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    const int32_t dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r ? 0xFFFFFFFFu : 0xFF000000u;
}

// Two frames side by side: empty and full.
uint32_t progress_bar(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool full = x >= w / 2;
    const bool border = y == 0 || y == h - 1 || x % (w / 2) == 0 || x % (w / 2) == w / 2 - 1;
    if (border) return 0xFF303030u;
    return full ? 0xFF3FA34Du : 0xFF8A8A8Au;
}

// A tooltip frame: a rounded fill inside a one-pixel edge, with a pointer wedge in the right-bottom
// (or, with "pointer_corner left_top", the left-top) corner piece, as its description says; with
// "pointer_corner none", a plain frame for a window that points nowhere.
struct FrameDescription {
    int32_t width = 32;
    int32_t height = 32;
    int32_t border = 8;
    uint32_t fill = 0xF0FFFFE1u;
    uint32_t edge = 0xFF6B4A2Bu;
    uint32_t pointer = 0xFF6B4A2Bu;
    bool pointer_left_top = false;
    bool pointer_none = false;
};

bool read_frame_description(const std::string& path, FrameDescription& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        if (key == "size") {
            words >> out.width >> out.height;
        } else if (key == "border") {
            words >> out.border;
        } else if (key == "pointer_corner") {
            std::string corner;
            words >> corner;
            if (corner != "left_top" && corner != "right_bottom" && corner != "none") return false;
            out.pointer_left_top = corner == "left_top";
            out.pointer_none = corner == "none";
        } else if (key == "fill" || key == "edge" || key == "pointer") {
            uint32_t value = 0;
            words >> std::hex >> value;
            (key == "fill" ? out.fill : key == "edge" ? out.edge : out.pointer) = value;
        } else {
            return false;
        }
        if (!words && !words.eof()) return false;
    }
    return out.width > 2 * out.border && out.height > 2 * out.border && out.border > 1 && out.width <= 4096 &&
           out.height <= 4096;
}

uint32_t frame_pixel(const FrameDescription& d, int32_t x, int32_t y) {
    if (d.pointer_left_top) {
        // The same frame turned half way round.
        x = d.width - 1 - x;
        y = d.height - 1 - y;
    }
    // The pointer: a wedge from the inner corner to the image's corner.
    const int32_t px = x - (d.width - d.border);
    const int32_t py = y - (d.height - d.border);
    if (!d.pointer_none && px >= 0 && py >= 0)
        return (px - py >= -1 && px - py <= 1) || (px < 2 && py < 2) ? d.pointer : 0u;
    const int32_t inset = d.border / 2;
    const bool inside = x >= inset && y >= inset && x < d.width - inset && y < d.height - inset;
    if (!inside) return 0u;
    const bool edge = x == inset || y == inset || x == d.width - inset - 1 || y == d.height - inset - 1;
    return edge ? d.edge : d.fill;
}

// The frame described by the text file, as a PNG.
bool write_frame(const std::string& description, const std::string& png) {
    FrameDescription frame;
    if (!read_frame_description(description, frame)) return false;
    return write_png(png, frame.width, frame.height,
                     [&frame](int32_t x, int32_t y, int32_t, int32_t) { return frame_pixel(frame, x, y); });
}

// Flat pictures of one colour, told apart by their size and colour in the resource-set tests.
uint32_t title_default(int32_t, int32_t, int32_t, int32_t) { return 0xFF2B5F8Au; }
uint32_t title_language(int32_t, int32_t, int32_t, int32_t) { return 0xFF8A2B2Bu; }
uint32_t badge(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1;
    return dx * dx + dy * dy <= w * h ? 0xFFE0B030u : 0x00000000u;
}

// A rain streak: white, fading in from the top and out at the bottom; the rain tints it.
uint32_t rain_drop(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t edge = std::min(y + 1, h - y);
    const uint32_t alpha = uint32_t(std::min<int32_t>(255, 255 * edge * 4 / h));
    const bool inside = 2 * x + 1 >= w / 2 && 2 * x + 1 <= w + w / 2;
    return (inside ? alpha : alpha / 3) << 24 | 0xFFFFFFu;
}

// The cursor pictures: a dark-edged shape on transparent ground, its point at the top left.
// The arrow: a right triangle along the left edge.
uint32_t cursor_arrow(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t reach = w * y / h;  // the hypotenuse from the point down to the right
    if (x > reach || y >= h) return 0u;
    const bool edge = x == 0 || x == reach || y == h - 1;
    return edge ? 0xFF202020u : 0xFFF8F8F0u;
}

// The hand that selects: a finger up from a round palm.
uint32_t cursor_hand(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t finger_right = w / 3;
    const bool finger = x < finger_right && y < h / 2;
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - (3 * h) / 2;
    const bool palm = y >= h / 3 && dx * dx + dy * dy <= w * w;
    if (!finger && !palm) return 0u;
    const bool edge = (finger && (x == 0 || x == finger_right - 1 || y == 0)) || (palm && y == h - 1);
    return edge ? 0xFF5A3A1Au : 0xFFF0C89Au;
}

// The picking basket: a wicker basket with a red apple in it under its handle; the game
// centres it on the pointer.
uint32_t cursor_basket(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t rim = h / 2;
    if (y >= rim) {
        const int32_t inset = (y - rim) * w / (3 * h);
        if (x < inset || x >= w - inset) return 0u;
        const bool edge = x == inset || x == w - inset - 1 || y == rim || y == h - 1;
        return edge || (y - rim) % 3 == 2 ? 0xFF5A3A1Au : 0xFFC8924Au;
    }
    const int32_t ax = 2 * x - w, ay = 2 * (y - rim + h / 6), ar = w / 3;
    if (ax * ax + ay * ay <= ar * ar) return ax * ax + ay * ay > (ar - 2) * (ar - 2) ? 0xFF7A1A1Au : 0xFFD83A30u;
    const int32_t hx = 2 * x - w + 1, hy = 2 * (y - rim), outer = w - 2, inner = w - 6;
    const int32_t d = hx * hx + hy * hy;
    return d <= outer * outer && d >= inner * inner ? 0xFF5A3A1Au : 0u;
}

// The fly-swatter that hits pests: a square mesh at the top left, where the point is, on a
// handle running down to the right; it turns while the button is down, as a swing.
uint32_t cursor_swatter(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t head = (w * 11) / 20;
    if (x < head && y < head) {
        const bool rim = x == 0 || y == 0 || x == head - 1 || y == head - 1;
        if (rim) return 0xFF1F3F7Fu;
        return x % 3 == 0 || y % 3 == 0 ? 0xFF3F6FBFu : 0xFFBFD7F7u;
    }
    const int32_t along = x - y;  // the handle follows the diagonal from the head's corner
    const bool handle = x >= head - 2 && y >= head - 2 && along >= -1 && along <= 1;
    return handle ? 0xFF6A4A2Au : 0u;
}

// The cursor kinds drawn by tools/pictures, under the kinds' names: the watering can over a
// thirsty plant and a thirsty helper, the badges beside the leaf where a click upgrades, buys,
// talks, lures or turns a page, and the manor's hands, arrows and tools.
bool write_drawn_cursors(const std::string& cursors) {
    const struct {
        const char* kind;
        const char* picture;
        int32_t width, height;
    } drawn[] = {
        {"pour", "pour_can", 32, 28},
        {"helper_pour", "pour_can", 32, 28},
        {"upgrade", "upgrade_cursor", 32, 32},
        {"skip_dialog_page", "skip_page_cursor", 32, 32},
        {"buy", "buy_cursor", 32, 32},
        {"talk", "talk_cursor", 32, 32},
        {"enciting", "enticing_cursor", 32, 32},
        {"take", "take_cursor", 28, 28},
        {"use", "use_cursor", 24, 28},
        {"kirka", "pickaxe_cursor", 28, 28},
        {"cursor_water_from_well", "bucket_cursor", 28, 28},
        {"exit", "exit_cursor", 24, 28},
        {"exit_right_top", "exit_up_cursor", 28, 28},
    };
    for (const auto& cursor : drawn) {
        if (!write_named_picture(cursors + "/" + cursor.kind + ".png", cursor.width, cursor.height, cursor.picture, {}))
            return false;
    }
    return true;
}

// A sun over a field: the first start-up logo.
uint32_t sun_logo(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = x - w / 2, dy = y - h * 2 / 5, r = h / 4;
    if (dx * dx + dy * dy <= r * r) return 0xFFF6C83Eu;
    return y > h * 2 / 3 ? 0xFF4E9A3Bu : 0xFF9CCFEAu;
}

// The program's icon: the first logo's sun and field on a rounded square, clear outside it.
uint32_t icon(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t r = w / 6;
    const int32_t cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int32_t cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) return 0x00000000u;
    const int32_t dx = x - w / 2, dy = y - h * 2 / 5, sun = w * 7 / 24;
    if (dx * dx + dy * dy <= sun * sun) return 0xFFF6C83Eu;
    // The vale: a field that dips towards the middle.
    const int32_t edge = h * 2 / 3 + (w / 2 - (dx < 0 ? -dx : dx)) * h / (5 * w);
    return y > edge ? 0xFF4E9A3Bu : 0xFF9CCFEAu;
}

// Three bands of the publisher's colours: the second start-up logo.
uint32_t bands_logo(int32_t /*x*/, int32_t y, int32_t /*w*/, int32_t h) {
    const uint32_t bands[3] = {0xFF2B4A6Bu, 0xFFE3E3E3u, 0xFF8A3B2Bu};
    return bands[std::min<int32_t>(2, 3 * y / h)];
}

// The game's scroll faces, 16 by 16: a rounded wooden plate, lighter when active, pressed in when
// selected, grey when disabled; an arrow on the step buttons, grooves on the thumbs.
uint32_t scroll_plate(int32_t x, int32_t y, int32_t state) {
    static const uint32_t fills[4] = {0xFFB07840u, 0xFFD09858u, 0xFF906030u, 0xFF9A9A9Au};
    const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
    if (corner) return 0u;
    const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
    return edge ? (state == 3 ? 0xFF606060u : 0xFF5A3A1Au) : fills[state];
}

// direction 0 up, 1 down, 2 left, 3 right.
uint32_t scroll_arrow(int32_t x, int32_t y, int32_t direction, int32_t state) {
    // The arrow points up in (u, v); the other directions turn the square under it.
    const int32_t u = direction < 2 ? x : y;
    const int32_t v = direction == 0 ? y : direction == 1 ? 15 - y : direction == 2 ? x : 15 - x;
    const bool arrow = v >= 4 && v <= 10 && u >= 8 - (v - 3) && u <= 7 + (v - 3);
    if (arrow) return state == 3 ? 0xFFD0D0D0u : 0xFFFFF4D8u;
    return scroll_plate(x, y, state);
}

uint32_t scroll_thumb(int32_t x, int32_t y, bool horizontal, int32_t state) {
    const int32_t across = horizontal ? x : y;
    const int32_t along = horizontal ? y : x;
    if ((across == 5 || across == 8 || across == 11) && along >= 4 && along <= 11) return 0xFF5A3A1Au;
    return scroll_plate(x, y, state);
}

bool write_scroll_faces(const std::string& folder) {
    static const char* const states[4] = {"normal", "active", "selected", "disabled"};
    static const char* const arrows[4] = {"up", "down", "left", "right"};
    for (int32_t state = 0; state < 4; ++state) {
        const std::string suffix = std::string("_") + states[state] + ".png";
        for (int32_t direction = 0; direction < 4; ++direction) {
            if (!write_png(
                    folder + "/" + arrows[direction] + suffix, 16, 16,
                    [=](int32_t x, int32_t y, int32_t, int32_t) { return scroll_arrow(x, y, direction, state); }))
                return false;
        }
        for (const bool horizontal : {false, true}) {
            if (!write_png(
                    folder + (horizontal ? "/thumb_hor" : "/thumb") + suffix, 16, 16,
                    [=](int32_t x, int32_t y, int32_t, int32_t) { return scroll_thumb(x, y, horizontal, state); }))
                return false;
        }
    }
    return true;
}

// Two round lobes over a point (the curve (x^2 + y^2 - 1)^3 = x^2 y^3), red with a darker rim.
bool inside_heart(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const float fx = ((float(x) + 0.5f) / float(w) * 2 - 1) * 1.2f;
    const float fy = 1.3f - (float(y) + 0.5f) / float(h) * 2.45f;
    const float a = fx * fx + fy * fy - 1;
    return a * a * a - fx * fx * fy * fy * fy <= 0;
}

uint32_t heart(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!inside_heart(x, y, w, h)) return 0u;
    const bool rim = !inside_heart(x - 1, y, w, h) || !inside_heart(x + 1, y, w, h) || !inside_heart(x, y - 1, w, h) ||
                     !inside_heart(x, y + 1, w, h);
    return rim ? 0xFF901020u : 0xFFE02838u;
}

// The farm's button backs, 120 by 32: a rounded green plate, lighter when hovered and darker
// when pressed, with a transparent outside so the spot's hit test follows the round corners. A
// button that cannot be pressed is the same plate in grey, so it never looks like one that can.
// The plate of one look: its fills by state (normal, hovered, pressed) and its rim; a rim of
// "width" pixels.
struct PlateLook {
    uint32_t fills[3];
    uint32_t rim;
    int32_t rim_width;
};

uint32_t plate(int32_t x, int32_t y, int32_t w, int32_t h, int32_t state, const PlateLook& look) {
    const int32_t r = 10;
    const int32_t cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int32_t cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    const int32_t dx = x - cx, dy = y - cy;
    if (dx * dx + dy * dy > r * r) return 0u;
    const int32_t inner = r - look.rim_width;
    const bool rim = dx * dx + dy * dy > inner * inner || y < look.rim_width || y >= h - look.rim_width;
    if (state == 3) return rim ? 0xFF484A44u : 0xFF707468u;
    return rim ? look.rim : look.fills[state];
}

uint32_t button_back(int32_t x, int32_t y, int32_t w, int32_t h, int32_t state) {
    static const PlateLook green = {{0xFF4C8C3Cu, 0xFF64A850u, 0xFF3A6E2Eu}, 0xFF2A4A1Eu, 2};
    return plate(x, y, w, h, state, green);
}

// A Buy the money does not reach: the same plate in a brick red, so it reads as "not yet" before
// it is pressed (pressing it still tells why, by the price's blinking).
uint32_t no_money_back(int32_t x, int32_t y, int32_t w, int32_t h, int32_t state) {
    static const PlateLook brick = {{0xFF9A4034u, 0xFFB4503Eu, 0xFF7C3028u}, 0xFF4A1E18u, 2};
    return plate(x, y, w, h, state, brick);
}

// A switch that is on (the bouquet shop's "Sell one" and "Sell all"): a pressed-in dark green
// plate inside a wide golden rim, unlike any plate that is only hovered.
uint32_t switched_on_back(int32_t x, int32_t y, int32_t w, int32_t h, int32_t state) {
    static const PlateLook on = {{0xFF2A5220u, 0xFF30602Au, 0xFF244A1Cu}, 0xFFE8C040u, 4};
    return plate(x, y, w, h, state, on);
}

// A window frame, 48 by 48, cut at 12 on every side: a dark wooden border around a parchment
// centre, with a lighter bevel along the border's inside.
uint32_t window_frame(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
    if (edge < 9) return edge == 0 ? 0xFF3A2410u : 0xFF6B4A2Bu;
    if (edge < 12) return 0xFFB08850u;
    return 0xFFF2E3C6u;
}

// The lock on a championship's button while the player does not meet its conditions: a grey
// shackle over a golden body with a dark keyhole.
uint32_t lock(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t cx = w / 2;
    const int32_t body_top = h * 2 / 5;
    if (y >= body_top) {
        if (x < 1 || x >= w - 1 || y >= h - 1) return 0xFF5A3A10u;
        const bool hole = std::abs(x - cx) <= 1 && y >= body_top + 3 && y < h - 4;
        return hole ? 0xFF2A1A08u : 0xFFD8A830u;
    }
    // The shackle: a ring of two pixels around (cx, body_top).
    const int32_t dx = x - cx, dy = y - body_top, outer = w / 2 - 2, inner = outer - 2;
    const int32_t d2 = dx * dx + dy * dy;
    return d2 <= outer * outer && d2 > inner * inner ? 0xFF808890u : 0u;
}

// The farm's buttons and frames.
bool write_farm_panels(const std::string& out) {
    std::error_code error;
    const std::string buttons = out + "/interface/buttons";
    const std::string tooltip = out + "/tooltip";
    for (const std::string& folder : {buttons, tooltip}) std::filesystem::create_directories(folder, error);
    static const char* const states[4] = {"normal", "active", "selected", "disabled"};
    for (int32_t state = 0; state < 4; ++state) {
        if (!write_png(buttons + "/back_" + states[state] + ".png", 120, 32,
                       [=](int32_t x, int32_t y, int32_t w, int32_t h) { return button_back(x, y, w, h, state); }))
            return false;
        // The same for the buttons 140 wide, whose captions need the room.
        if (!write_png(buttons + "/wide_" + states[state] + ".png", 140, 32,
                       [=](int32_t x, int32_t y, int32_t w, int32_t h) { return button_back(x, y, w, h, state); }))
            return false;
        // The Buy buttons' faces while the money does not reach the price, and the sell
        // switches' face while they are on.
        if (!write_png(buttons + "/back_no_money_" + states[state] + ".png", 120, 32,
                       [=](int32_t x, int32_t y, int32_t w, int32_t h) { return no_money_back(x, y, w, h, state); }) ||
            !write_png(buttons + "/wide_no_money_" + states[state] + ".png", 140, 32,
                       [=](int32_t x, int32_t y, int32_t w, int32_t h) { return no_money_back(x, y, w, h, state); }) ||
            !write_png(buttons + "/back_on_" + states[state] + ".png", 120, 32,
                       [=](int32_t x, int32_t y, int32_t w, int32_t h) { return switched_on_back(x, y, w, h, state); }))
            return false;
        // The plant window's Upgrade while the money does not reach it, as wide as its neighbours,
        // and the storage counters' small buttons (the tank's "+", the barn's "Sell") in both looks.
        if (!write_png(buttons + "/back_no_money_110x32_" + states[state] + ".png", 110, 32,
                       [=](int32_t x, int32_t y, int32_t w, int32_t h) { return no_money_back(x, y, w, h, state); }) ||
            !write_png(buttons + "/back_no_money_40x24_" + states[state] + ".png", 40, 24,
                       [=](int32_t x, int32_t y, int32_t w, int32_t h) { return no_money_back(x, y, w, h, state); }) ||
            !write_png(buttons + "/back_40x24_" + states[state] + ".png", 40, 24,
                       [=](int32_t x, int32_t y, int32_t w, int32_t h) { return button_back(x, y, w, h, state); }))
            return false;
        // The saved-game rows' buttons, wide enough for a slot's description.
        if (!write_png(buttons + "/slot_" + states[state] + ".png", 380, 32,
                       [=](int32_t x, int32_t y, int32_t w, int32_t h) { return button_back(x, y, w, h, state); }))
            return false;
        // The other sizes of string buttons get their own faces, so none is stretched or cut:
        // the message boxes' 160, the difficulty's 150, the profiles' 130, the saved games' 110,
        // 120 by 36, the game menu's 160 by 36, the farm shop's 100 by 28 and its up button's 100
        // by 32, and the main menu's version line, 120 by 24.
        static const int32_t sizes[][2] = {{160, 32}, {150, 32}, {130, 32}, {110, 32}, {120, 36},
                                           {160, 36}, {100, 28}, {100, 32}, {120, 24}};
        for (const auto& size : sizes) {
            const std::string name = "/back_" + std::to_string(size[0]) + "x" + std::to_string(size[1]) + "_";
            if (!write_png(buttons + name + states[state] + ".png", size[0], size[1],
                           [=](int32_t x, int32_t y, int32_t w, int32_t h) { return button_back(x, y, w, h, state); }))
                return false;
        }
    }
    return write_png(out + "/interface/window_frame.png", 48, 48, window_frame) &&
           write_frame(out + "/common/tooltip.frame.txt", tooltip + "/tooltip.png") &&
           write_frame(out + "/common/buy_popup.frame.txt", out + "/interface/buy_popup_frame.png") &&
           write_png(out + "/interface/lock.png", 20, 24, lock);
}

// The items' pictures. An apple: a red disc with a lighter spot, a brown stalk at the top.
uint32_t apple_pixel(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t cx = w / 2, cy = h / 2 + 2, r = w / 2 - 2;
    const int32_t dx = x - cx, dy = y - cy;
    if (x == cx && y < cy - r + 2 && y >= 1) return 0xFF5A3A1Au;
    if (dx * dx + dy * dy > r * r) return 0u;
    const int32_t sx = x - (cx - r / 3), sy = y - (cy - r / 3);
    return sx * sx + sy * sy <= (r * r) / 9 ? 0xFFF08070u : 0xFFC8281Eu;
}

// A pear: a yellow-green body narrowing to the top, a brown stalk.
uint32_t pear(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t cx = w / 2;
    if (x == cx && y >= 1 && y < 5) return 0xFF5A3A1Au;
    // A small disc over a large one.
    const int32_t r_top = w / 4, top_y = h / 3;
    const int32_t r_bottom = w / 2 - 1, bottom_y = h - r_bottom - 1;
    const int32_t tx = x - cx, ty = y - top_y, bx = x - cx, by = y - bottom_y;
    const bool body = tx * tx + ty * ty <= r_top * r_top || bx * bx + by * by <= r_bottom * r_bottom ||
                      (y >= top_y && y <= bottom_y && 2 * std::abs(tx) <= r_top + r_bottom);
    if (!body) return 0u;
    return x < cx - 2 && y > bottom_y - 2 ? 0xFFE8E070u : 0xFFB8C840u;
}

// The first town's gathering task in the quest list: a pear behind an apple, the first harvest.
uint32_t first_harvest(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t apple_w = w * 3 / 5, apple_h = h * 3 / 5;
    const uint32_t apple = apple_pixel(x, y - (h - apple_h), apple_w, apple_h);
    if (x < apple_w && y >= h - apple_h && apple) return apple;
    const int32_t pear_w = w / 2, pear_h = h * 4 / 5;
    return x >= w - pear_w && y < pear_h ? pear(x - (w - pear_w), y, pear_w, pear_h) : 0u;
}

// A key: a brass ring on the left, a bar with two teeth to the right.
uint32_t key_pixel(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t r = h / 2, dx = x - r, dy = y - r;
    const int32_t d = dx * dx + dy * dy;
    if (d <= r * r && d >= (r - 3) * (r - 3)) return 0xFFB08A30u;
    const bool bar = x >= 2 * r - 2 && y >= r - 1 && y <= r + 1;
    const bool teeth = (x >= w - 6 && x < w - 4) || (x >= w - 10 && x < w - 8);
    return bar || (teeth && y > r + 1 && y < h - 1) ? 0xFFD8B050u : 0u;
}

// The water the shop sells: a blue drop.
uint32_t water_drop(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t cx = w / 2, cy = (2 * h) / 3, r = w / 2 - 1;
    const int32_t dx = x - cx, dy = y - cy;
    const bool ball = dx * dx + dy * dy <= r * r;
    const bool tip = y < cy && 2 * std::abs(dx) * cy <= r * 2 * y;
    return ball || tip ? 0xFF3C8CDCu : 0u;
}

// The adventure's hall (data/objects/manor_hall): a papered wall over wooden panels and a floor
// of boards, a standing lamp with its shadow and its lit look, the cupboard's inside as a
// sub-scene with a jar, and a soft dot for the candle smoke's particles. The hall's things are
// drawn by write_manor_pictures.
uint32_t hall_background(int32_t x, int32_t y, int32_t /*w*/, int32_t h) {
    const int32_t floor = (h * 3) / 4, panels = floor - 120;
    if (y > floor) {  // boards running away from the viewer, their seams darker
        const bool seam = (x + (y - floor) / 3) % 64 < 2 || y == floor + 1;
        return seam ? 0xFF3E2614u : ((x / 64) % 2 ? 0xFF5C3A22u : 0xFF664228u);
    }
    if (y > panels) {  // the wainscot: panels framed by lighter rails
        const bool rail = y < panels + 6 || y > floor - 8 || x % 128 < 6;
        return rail ? 0xFF7A5030u : 0xFF5E3C22u;
    }
    const uint32_t shade = uint32_t(110 + (40 * y) / h) - ((x / 24) % 2 ? 6u : 0u);  // striped paper
    return 0xFF000000u | (shade << 16) | ((shade * 3 / 4) << 8) | (shade / 2);
}

uint32_t hall_lamp(int32_t x, int32_t y, int32_t w, int32_t h, bool lit) {
    const int32_t cx = w / 2;
    if (y < h / 3) {  // the shade: a trapezoid
        const int32_t half = 8 + (y * (w / 2 - 8)) / (h / 3);
        if (std::abs(x - cx) <= half) return lit ? 0xFFF8E070u : 0xFFB89848u;
        return 0u;
    }
    if (y > h - 6) return std::abs(x - cx) <= w / 3 ? 0xFF3A2A1Au : 0u;  // the foot
    return std::abs(x - cx) <= 2 ? 0xFF3A2A1Au : 0u;                     // the stem
}
uint32_t hall_lamp_dark(int32_t x, int32_t y, int32_t w, int32_t h) { return hall_lamp(x, y, w, h, false); }
// Where a click hits the lamp: its shape, a little wider than its thin stem.
uint32_t hall_lamp_input(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (hall_lamp(x, y, w, h, false) != 0u) return 0xFF000000u;
    return y >= h / 3 && std::abs(x - w / 2) <= 6 ? 0xFF000000u : 0u;
}
uint32_t hall_lamp_lit(int32_t x, int32_t y, int32_t w, int32_t h) { return hall_lamp(x, y, w, h, true); }

uint32_t hall_shadow(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w, dy = 2 * y - h;
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h ? 0x60000000u : 0u;
}

uint32_t hall_cupboard_inside(int32_t x, int32_t y, int32_t /*w*/, int32_t h) {
    if (y % (h / 3) < 8) return 0xFF5A3A20u;  // shelves
    return ((x / 16 + y / 16) % 2) ? 0xFF3A2818u : 0xFF34241Au;
}

uint32_t hall_jar(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (y < 6) return std::abs(x - w / 2) < w / 3 ? 0xFF8A6A4Au : 0u;  // the lid
    const int32_t dx = 2 * x - w;
    return dx * dx <= (w - 2) * (w - 2) ? 0xC070A0D0u : 0u;
}

uint32_t hall_smoke(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1, r = w;
    const int32_t d = dx * dx + dy * dy;
    return d >= r * r ? 0u : (uint32_t(255 - (255 * d) / (r * r)) << 24) | 0x00D0D0D0u;
}

bool write_manor_hall(const std::string& out) {
    const std::string hall = out + "/objects/manor_hall";
    std::error_code error;
    for (const std::string& folder :
         {hall + "/shadows", hall + "/sub_scenes/cupboard", hall + "/anims", hall + "/inputs"})
        std::filesystem::create_directories(folder, error);
    return write_png(hall + "/background.png", 1024, 768, hall_background) &&
           write_png(hall + "/lamp.png", 48, 96, hall_lamp_dark) &&
           write_png(hall + "/lamp_glow.png", 48, 96, hall_lamp_lit) &&
           write_png(hall + "/inputs/lamp_input.png", 48, 96, hall_lamp_input) &&
           write_png(hall + "/shadows/lamp_shadow.png", 48, 16, hall_shadow) &&
           write_png(hall + "/smoke.png", 8, 8, hall_smoke) &&
           write_png(hall + "/sub_scenes/cupboard/inside.png", 640, 480, hall_cupboard_inside) &&
           write_png(hall + "/sub_scenes/cupboard/jar.png", 32, 40, hall_jar);
}

// The adventure's cellar (data/objects/manor_cellar): stone walls and the dark that covers them
// until the lantern is lit (a power-of-two picture, as the darkness is drawn); its shrine, keys,
// vase and doors are drawn by write_manor_pictures. Beside them the game's pictures of the ring's
// circles and the lantern's ray.
uint32_t cellar_wall(int32_t x, int32_t y, int32_t /*w*/, int32_t /*h*/) {
    const bool mortar = y % 48 < 3 || (x + (y / 48 % 2) * 40) % 80 < 3;
    return mortar ? 0xFF3A3630u : 0xFF6A645Au;
}

uint32_t cellar_dark(int32_t /*x*/, int32_t /*y*/, int32_t /*w*/, int32_t /*h*/) { return 0xE0080810u; }

uint32_t disc(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1;
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h ? colour : 0u;
}

uint32_t circle_ring(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1, d = dx * dx + dy * dy;
    if (d > w * w) return 0u;
    return d > (w - 6) * (w - 6) ? 0xFFC8B070u : 0xA0302820u;
}

uint32_t circle_shadow(int32_t x, int32_t y, int32_t w, int32_t h) { return disc(x, y, w, h, 0x50000000u); }

// The ray: opaque in the middle, fading to nothing at its rim.
uint32_t lantern_ray(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1, r = w;
    const int32_t d = dx * dx + dy * dy;
    return d >= r * r ? 0u : (uint32_t(255 - (255 * d) / (r * r)) << 24) | 0x00FFFFFFu;
}

bool write_manor_cellar(const std::string& out) {
    const std::string cellar = out + "/objects/manor_cellar";
    std::error_code error;
    for (const std::string& folder : {cellar, out + "/gui/circles", out + "/gui/lantern"})
        std::filesystem::create_directories(folder, error);
    return write_png(cellar + "/background.png", 1024, 768, cellar_wall) &&
           write_png(cellar + "/dark.png", 1024, 1024, cellar_dark) &&
           write_png(out + "/gui/circles/circle.png", 64, 64, circle_ring) &&
           write_png(out + "/gui/circles/circle_shadow.png", 64, 64, circle_shadow) &&
           write_png(out + "/gui/lantern/lantern_ray.png", 256, 256, lantern_ray);
}

// The garden (data/objects/garden): grass under a dusk sky behind a hedge, the painted sign's
// stand-in picture, writing in ultraviolet ink, the dusk over everything (a power-of-two
// picture), the lawn and the mower's cutting stamp, and the sounds of the wind and two birds;
// its cat, mower, tools, coins and ways out are drawn by write_manor_pictures.
uint32_t garden_background(int32_t x, int32_t y, int32_t /*w*/, int32_t h) {
    if (y < h / 3) return 0xFF000000u | uint32_t(40 + y / 4) << 16 | uint32_t(60 + y / 4) << 8 | 120u;
    if (y < h / 3 + 40 + (x / 30) % 3 * 4) return (x / 7 + y / 5) % 3 ? 0xFF1E4A22u : 0xFF24582Au;  // the hedge
    return ((x / 6 + y / 9) % 7) ? 0xFF2E6A2Au : 0xFF38763Au;                                       // grass
}
uint32_t garden_nothing(int32_t, int32_t, int32_t, int32_t) { return 0u; }
uint32_t garden_ghost_writing(int32_t x, int32_t y, int32_t /*w*/, int32_t h) {
    const bool stroke = (x / 6) % 3 != 2 && std::abs(y - h / 2 - ((x / 12) % 5 - 2) * 3) < 4;
    return stroke ? 0xFFB060FFu : 0u;
}
uint32_t garden_dusk(int32_t, int32_t, int32_t, int32_t) { return 0xD0101828u; }
// The lawn's long grass: blades a shade greener than the garden's short grass around it, thinning
// out over its last 20 pixels (ragged tufts along the top), so it lies in the garden as a patch
// of grass rather than a picture with edges; the mower's cuts show the short grass beneath.
uint32_t garden_lawn(int32_t x, int32_t y, int32_t w, int32_t h) {
    constexpr int32_t kFade = 20;
    const int32_t tuft = (x * 37 / 5) % 9;  // how far a blade's tip reaches above the top's fade
    const int32_t edge = std::min({x, w - 1 - x, y + tuft - 8, h - 1 - y});
    if (edge <= 0) return 0u;
    const uint32_t alpha = edge >= kFade ? 255u : uint32_t(edge * 255 / kFade);
    const uint32_t colour = (x * 7 + y / 3) % 5 == 0 ? 0x3E8238u : (x * 3 + y / 2) % 7 == 0 ? 0x28602Au : 0x33742Fu;
    return alpha << 24 | colour;
}
uint32_t garden_stamp(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1;
    return dx * dx + dy * dy <= w * w ? 0xFF000000u : 0u;
}

bool write_garden(const std::string& out) {
    const std::string garden = out + "/objects/garden";
    std::error_code error;
    std::filesystem::create_directories(garden + "/sounds", error);
    struct GardenSound {
        const char* name;
        double frequency;
        double seconds;
    };
    for (const GardenSound& sound :
         {GardenSound{"wind", 110, 1.0}, GardenSound{"blackbird", 1319, 0.3}, GardenSound{"sparrow", 1760, 0.2}}) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.2), 1, 22050);
        if (!platform::os::save_file(garden + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return write_png(garden + "/background.png", 1024, 768, garden_background) &&
           write_png(garden + "/sign.png", 1, 1, garden_nothing) &&
           write_png(garden + "/ghost_writing.png", 180, 40, garden_ghost_writing) &&
           write_png(garden + "/dark.png", 1024, 1024, garden_dusk) &&
           write_png(garden + "/lawn.png", 400, 200, garden_lawn) &&
           write_png(garden + "/dodge.png", 16, 16, garden_stamp);
}

// The 1 x 1 place of the hall's painted sign's text (its things are drawn by write_manor_pictures).
uint32_t hall_nothing(int32_t, int32_t, int32_t, int32_t) { return 0u; }
bool write_manor_hall_things(const std::string& out) {
    const std::string hall = out + "/objects/manor_hall";
    std::error_code error;
    std::filesystem::create_directories(hall + "/buttons", error);
    return write_png(hall + "/sign.png", 1, 1, hall_nothing);
}

// The find-by-name panel's strip and the mark between two names (OUT_FOLDER/gui/by_name), and the
// sparkle that trails a taken item (OUT_FOLDER/gui/particles/sick_star_2.png).
uint32_t by_name_strip(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool border = y < 2 || y >= h - 2 || x < 2 || x >= w - 2;
    return border ? 0xFF604020u : 0xC0E8D8B0u;
}
uint32_t by_name_delimiter(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1;
    return std::abs(dx) * h + std::abs(dy) * w <= w * h ? 0xFF806040u : 0u;
}
uint32_t sick_star(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = std::abs(2 * x - w + 1), dy = std::abs(2 * y - h + 1);
    if (dx * dy > w) return 0u;
    const int32_t a = 255 - (255 * (dx + dy)) / (w + h);
    return a <= 0 ? 0u : (uint32_t(a) << 24) | 0x00FFF0A0u;
}
bool write_find_by_name(const std::string& out) {
    const std::string hall = out + "/objects/manor_hall";
    std::error_code error;
    for (const std::string& folder : {hall, out + "/gui/by_name", out + "/gui/particles"})
        std::filesystem::create_directories(folder, error);
    return write_png(out + "/gui/by_name/background.png", 454, 56, by_name_strip) &&
           write_png(out + "/gui/by_name/delimiter.png", 12, 12, by_name_delimiter) &&
           write_png(out + "/gui/particles/sick_star_2.png", 16, 16, sick_star);
}

// The adventure's interface panel: its strip along the foot of the screen, the menu button's four
// looks (a bar of three lines, lighter as the button wakes) and the short glint an item in hand
// shows over a target it can be used on.
uint32_t adventure_panel_strip(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (y < 3) return 0xFF3A2A1Au;
    const uint32_t shade = uint32_t(0x50 + 0x30 * y / h + ((x / 16) % 2) * 6);
    return 0xFF000000u | shade << 16 | (shade * 3 / 4) << 8 | shade / 2;
}
uint32_t menu_button_look(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t back) {
    const bool line = (y == h / 4 || y == h / 2 || y == 3 * h / 4) && x > w / 5 && x < w - w / 5;
    return line ? 0xFFF0E6D0u : back;
}
// The plain plate of a labelled button on the strip (the hidden-object mini-game's hint and
// skip): the menu button's colour inside a light rim, so a label reads on it.
uint32_t strip_button_look(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t back) {
    const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
    return rim ? 0xFFC8A878u : back;
}
uint32_t target_glint(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = std::abs(2 * x - w + 1), dy = std::abs(2 * y - h + 1);
    if (dx < 3 || dy < 3) return 0xFFFFF4C0u;  // the cross of the glint
    return disc(x, y, w, h, 0x80FFE080u);
}

// The strip and the glint go to the language overlay's gui folder when there is one: the base
// folders "interface" and "game" hold animations, and a folder holding an animation lists nothing
// else.
bool write_adventure_interface(const std::string& out, const std::string& overlay) {
    std::error_code error;
    for (const std::string& folder : {out + "/gui/buttons", overlay + "/gui/interface", overlay + "/gui/game"})
        std::filesystem::create_directories(folder, error);
    const struct {
        const char* look;
        uint32_t back;
    } looks[] = {
        {"normal", 0xFF6B4A2Bu}, {"active", 0xFF8A6238u}, {"selected", 0xFF4E361Fu}, {"disabled", 0xFF606060u}};
    for (const auto& look : looks)
        if (!write_png(out + "/gui/buttons/menu_button_" + look.look + ".png", 64, 40,
                       [&look](int32_t x, int32_t y, int32_t w, int32_t h) {
                           return menu_button_look(x, y, w, h, look.back);
                       }) ||
            !write_png(out + "/gui/buttons/strip_button_" + look.look + ".png", 64, 40,
                       [&look](int32_t x, int32_t y, int32_t w, int32_t h) {
                           return strip_button_look(x, y, w, h, look.back);
                       }))
            return false;
    return write_png(overlay + "/gui/interface/background.png", 1024, 64, adventure_panel_strip) &&
           write_png(overlay + "/gui/game/item_in_hand_target_hint.png", 32, 32, target_glint);
}

// The hint and the other searches: the hint's sparkle and the find-by-contour panel's back (in the
// language overlay, beside the strip); the garden's coins and things to find are drawn by
// write_manor_pictures.
uint32_t hint_sparkle(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = std::abs(2 * x - w + 1), dy = std::abs(2 * y - h + 1);
    if (dx * dy < w) return 0xFFFFF8D0u;  // the four rays
    return disc(x, y, w, h, 0x60FFE890u);
}
uint32_t contours_back(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    return edge ? 0xFF5A4630u : 0xC0302418u;
}

bool write_hints_and_searches(const std::string& out, const std::string& overlay) {
    const std::string garden = out + "/objects/garden";
    std::error_code error;
    for (const std::string& folder : {overlay + "/gui/interface", overlay + "/gui/game", garden + "/inventory"})
        std::filesystem::create_directories(folder, error);
    return write_png(overlay + "/gui/game/hint.png", 32, 32, hint_sparkle) &&
           write_png(overlay + "/gui/interface/contours_back.png", 280, 64, contours_back);
}

// The adventure's inventory: the panel that hangs above the top edge (rounded lower corners left
// clear, so the cursor passes through them), the slot back of the dock-style panel (both in the
// language overlay's "gui/interface", as the strip is) and the inventory button's two looks (a
// bag, lighter while hovered) on the strip. The panel is opaque: the words beneath an open bag
// do not show through it.
uint32_t inventory_panel(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t r = 16;
    const int32_t cx = x < r ? r - x : (x >= w - r ? x - (w - r - 1) : 0);
    const int32_t cy = y >= h - r ? y - (h - r - 1) : 0;
    if (cx * cx + cy * cy > r * r) return 0u;
    if (y >= h - 3 || x < 3 || x >= w - 3) return 0xFF3A2A1Au;
    return 0xFF000000u | uint32_t(0x60 + (y * 0x20) / h) << 16 | 0x4030u;
}
uint32_t inventory_slot_back(int32_t x, int32_t y, int32_t w, int32_t h) {
    return x < 2 || y < 2 || x >= w - 2 || y >= h - 2 ? 0xFF806040u : 0x60402010u;
}
uint32_t inventory_bag(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t cloth) {
    if (y < h / 4) return std::abs(2 * x - w) < w / 4 ? 0xFF5A3A1Au : 0u;  // the tied neck
    return disc(x, y - h / 4, w, h - h / 4, cloth);
}

bool write_inventory_assets(const std::string& out, const std::string& overlay) {
    const std::string hall = out + "/objects/manor_hall";
    std::error_code error;
    for (const std::string& folder : {out + "/gui/buttons", overlay + "/gui/interface", hall + "/inventory"})
        std::filesystem::create_directories(folder, error);
    return write_png(overlay + "/gui/interface/inventory.png", 640, 96, inventory_panel) &&
           write_png(overlay + "/gui/interface/inventory_slot_back.png", 64, 64, inventory_slot_back) &&
           write_png(
               out + "/gui/buttons/inventory_button_normal.png", 48, 48,
               [](int32_t x, int32_t y, int32_t w, int32_t h) { return inventory_bag(x, y, w, h, 0xFF8A6A3Au); }) &&
           write_png(out + "/gui/buttons/inventory_button_active.png", 48, 48,
                     [](int32_t x, int32_t y, int32_t w, int32_t h) { return inventory_bag(x, y, w, h, 0xFFC09A5Au); });
}

// The adventure's game menu and options: their backgrounds (a dark panel with a lighter rim), the
// check box in its four looks, the sliders' thumb, the text cursor's pointer hand and the picture
// of the dialog's skip-page cursor (an arrow to the right).
uint32_t menu_panel(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool rim = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
    return rim ? 0xFFC8A060u : 0xE0302418u;
}
uint32_t check_box_look(int32_t x, int32_t y, int32_t w, int32_t h, bool checked, bool active) {
    const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    if (edge) return active ? 0xFFFFE080u : 0xFFC8A060u;
    const bool tick = checked && (std::abs(x - y) < 2 || std::abs(x + y - w + 1) < 2) && x > 4 && x < w - 5;
    return tick ? 0xFFFFF4C0u : 0xFF302418u;
}
uint32_t slider_thumb(int32_t x, int32_t y, int32_t w, int32_t h) { return disc(x, y, w, h, 0xFFE0B040u); }
uint32_t pointer_hand(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool finger = x >= w / 2 - 3 && x < w / 2 + 3 && y < h / 2;
    const bool palm = x >= w / 4 && x < 3 * w / 4 && y >= h / 2 && y < h - 4;
    return finger || palm ? 0xFFF0D0B0u : 0u;
}
uint32_t skip_page_arrow(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t half = h / 2;
    return std::abs(y - half) * w <= (w - x) * half ? 0xFFFFF0C0u : 0u;
}

// The find-the-differences game's second cursor: a red ring.
uint32_t second_cursor_ring(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w + 1, dy = 2 * y - h + 1, d = dx * dx + dy * dy;
    return d <= w * w && d >= (w - 6) * (w - 6) ? 0xFFFF4040u : 0u;
}

bool write_adventure_menus(const std::string& out) {
    std::error_code error;
    for (const std::string& folder : {out + "/gui/game_menu", out + "/gui/options", out + "/gui/cursors"})
        std::filesystem::create_directories(folder, error);
    const struct {
        const char* name;
        bool checked;
        bool active;
    } boxes[] = {{"normal", false, false},
                 {"active", false, true},
                 {"checked_normal", true, false},
                 {"checked_active", true, true}};
    for (const auto& box : boxes)
        if (!write_png(out + "/gui/buttons/checkbox_" + box.name + ".png", 24, 24,
                       [&box](int32_t x, int32_t y, int32_t w, int32_t h) {
                           return check_box_look(x, y, w, h, box.checked, box.active);
                       }))
            return false;
    return write_png(out + "/gui/game_menu/background.png", 480, 360, menu_panel) &&
           write_png(out + "/gui/options/background.png", 520, 420, menu_panel) &&
           write_png(out + "/gui/options/slider.png", 20, 20, slider_thumb) &&
           write_png(out + "/gui/cursors/hand.png", 24, 32, pointer_hand) &&
           write_png(out + "/gui/cursors/skip_dialog_page.png", 24, 20, skip_page_arrow) &&
           write_png(out + "/gui/cursors/find_differencies_second_cursor.png", 24, 24, second_cursor_ring);
}

// The running game's event sounds: a short tone each, pitched apart so they can be told apart.
bool write_game_event_sounds(const std::string& sounds) {
    struct EventSound {
        const char* name;
        double frequency;
        double seconds;
    };
    const EventSound event_sounds[] = {
        {"bug_ant_die", 330, 0.15},
        {"boss_bug_hit", 196, 0.1},
        {"boss_bug_die", 147, 0.3},
        {"product_appear", 784, 0.1},
        {"product_harvest", 1047, 0.08},
        {"gather_dropped_item", 1175, 0.08},
        {"dropped_bug_item_harvest", 988, 0.08},
        {"vegetation_die", 220, 0.3},
        {"vegetation_hunger", 440, 0.12},
        {"day_end", 262, 0.4},
        {"buy_water_in_game", 698, 0.1},
        {"no_room", 175, 0.15},
        {"no_room_water", 185, 0.15},
        {"no_water", 165, 0.15},
        {"critial_attack", 1319, 0.1},
        // A thing on an adventure's find list flying to its name.
        {"take_item_by_name", 880, 0.12},
    };
    for (const EventSound& sound : event_sounds) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(sounds + "/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return true;
}

// The pests' sounds (bites, deaths, a change of form) and the click marker drawn on a pest: a
// red ring with a cross, transparent around it.
uint32_t pest_target(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w;
    const int32_t dy = 2 * y + 1 - h;
    const int32_t d2 = dx * dx + dy * dy;
    const int32_t outer = w * w;
    const int32_t inner = (w - 4) * (w - 4);
    const bool ring = d2 <= outer && d2 >= inner;
    const bool cross = (dx == 0 || dx == 1 || dy == 0 || dy == 1) && d2 <= inner;
    return ring || cross ? 0xFFE02020u : 0x00000000u;
}

bool write_pest_assets(const std::string& data) {
    struct PestSound {
        const char* name;
        double frequency;
        double seconds;
    };
    const PestSound pest_sounds[] = {
        {"bug_attack_ant", 740, 0.08},
        {"bug_attack_beetle", 622, 0.1},
        {"bug_beetle_die", 294, 0.2},
        {"bug_changing", 880, 0.25},
    };
    for (const PestSound& sound : pest_sounds) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(data + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    std::error_code error;
    std::filesystem::create_directories(data + "/bugs", error);
    return write_png(data + "/bugs/target.png", 16, 16, pest_target);
}

// The farm day's dusk: a deep blue wash, a little lighter at the top.
uint32_t farm_night(int32_t /*x*/, int32_t y, int32_t /*w*/, int32_t h) {
    const uint32_t alpha = 160 + uint32_t(80 * y / (h > 1 ? h - 1 : 1));
    return alpha << 24 | 0x101838u;
}

// The farm day's pictures and sounds: the first farm's night over the field, the chime of a new
// day, the dusk, the thud of a bed put in place and the farm's soundscape (wind and birds).
// The head-up display's plates: a rounded wooden plate with a darker rim.
uint32_t hud_plate(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t r = 8;
    const int32_t cx = x < r ? r - x : (x >= w - r ? x - (w - r - 1) : 0);
    const int32_t cy = y < r ? r - y : (y >= h - r ? y - (h - r - 1) : 0);
    if (cx * cx + cy * cy > r * r) return 0u;
    const bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3 || cx * cx + cy * cy > (r - 3) * (r - 3);
    return rim ? 0xFF5A3A1Au : 0xE0A87A48u;
}

// The bouquet shop's purse: the plate's shape in parchment, so its dark amount reads on it.
uint32_t parchment_plate(int32_t x, int32_t y, int32_t w, int32_t h) {
    const uint32_t plate = hud_plate(x, y, w, h);
    return plate == 0xE0A87A48u ? 0xFFF2E3C6u : plate;
}

// A coin: a golden disc with a lighter ring.
uint32_t hud_coin(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w, dy = 2 * y + 1 - h, r = w - 2;
    const int32_t d = dx * dx + dy * dy;
    if (d > r * r) return 0u;
    return d > (r - 6) * (r - 6) ? 0xFFF8E070u : 0xFFD8A820u;
}

// A portrait on a coloured round-cornered back: the player's head and shoulders (a farmer in a
// straw hat), or the helper whole.
bool write_portrait(const std::string& path, int32_t w, int32_t h, uint32_t back, bool helper) {
    pictures::Canvas figure(w, helper ? h : h * 5 / 2);
    const bool drawn = helper
                           ? pictures::draw_named(figure, "helper", {})
                           : pictures::draw_named(
                                 figure, "person",
                                 pictures::parse_options({"shirt=3a8a4a", "legs=3a5a8a", "hair=7a4a20", "hat=straw"}));
    if (!drawn) return false;
    return write_png(path, w, h, [&figure, back](int32_t x, int32_t y, int32_t pw, int32_t ph) {
        const int32_t r = pw / 5;
        const int32_t cx = x < r ? r : (x >= pw - r ? pw - r - 1 : x);
        const int32_t cy = y < r ? r : (y >= ph - r ? ph - r - 1 : y);
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) return 0u;
        // The figure over the back, drawn with its own edge.
        const uint32_t over = figure.at(x, y + (figure.height - ph) / 8);
        const uint32_t a = over >> 24;
        auto mix = [&](int shift) {
            return (((over >> shift) & 0xFFu) * a + ((back >> shift) & 0xFFu) * (255u - a)) / 255u << shift;
        };
        return 0xFF000000u | mix(16) | mix(8) | mix(0);
    });
}

// The head-up display's pictures and its tick.
bool write_hud_assets(const std::string& data) {
    std::error_code error;
    const std::string interface = data + "/interface";
    const std::string levels = data + "/game/level_exp_control";
    for (const std::string& folder : {interface + "/money", levels, data + "/a3dinterface", data + "/sounds"})
        std::filesystem::create_directories(folder, error);
    const std::string tick = sound_gen::Wave(sound_gen::Tone(1568, 0.04, 22050, 1, 0.3), 1, 22050);
    std::filesystem::create_directories(interface + "/bouquet_screen", error);
    return write_png(interface + "/money_holder.png", 180, 40, hud_plate) &&
           // The bouquet shop's purse, as large as its place on that screen.
           write_png(interface + "/bouquet_screen/money_holder.png", 180, 36, parchment_plate) &&
           write_png(interface + "/money/location_1.png", 28, 28, hud_coin) &&
           write_png(interface + "/days_holder.png", 110, 36, hud_plate) &&
           // The levels corner's plate holds the player's row only, its lower half left clear: the
           // helper's row has a plate of its own, drawn with the helper's experience bar, so a game
           // without the helper shows no empty half.
           write_png(
               levels + "/corner.png", 300, 112,
               [](int32_t x, int32_t y, int32_t w, int32_t h) { return y < h / 2 ? hud_plate(x, y, w, h / 2) : 0u; }) &&
           write_png(levels + "/helper_plate.png", 300, 56, hud_plate) &&
           write_portrait(levels + "/hero.png", 44, 44, 0xFF3070C0u, false) &&
           write_portrait(levels + "/helper.png", 44, 44, 0xFFE08030u, true) &&
           write_png(data + "/a3dinterface/left_coner.png", 150, 96, hud_plate) &&
           platform::os::save_file(data + "/sounds/tick.wav", tick.data(), tick.size());
}

bool write_farm_day_assets(const std::string& data) {
    std::error_code error;
    const std::string night = data + "/game/farms/night";
    std::filesystem::create_directories(night, error);
    // Drawn unscaled from the top-left corner: as large as the screen.
    if (!write_named_picture(data + "/game/farms/location_1.png", 1024, 768, "farm_ground", {})) return false;
    if (!write_png(night + "/location_1.png", 1024, 768, farm_night)) return false;
    struct DaySound {
        const char* name;
        double frequency;
        double seconds;
    };
    const DaySound day_sounds[] = {{"day_start", 523, 0.3},
                                   {"night", 131, 0.6},
                                   {"ridge_install", 110, 0.12},
                                   {"ambients/farm/wind", 98, 1.5},
                                   {"ambients/farm/birds", 1760, 0.4}};
    std::filesystem::create_directories(data + "/sounds/ambients/farm", error);
    for (const DaySound& sound : day_sounds) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(data + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return true;
}

// A plant's pour mask: an opaque oval where a pour counts, the rest clear. The mask's top-left
// lies at the ridge centre less the type's "mask_offset".
uint32_t plant_pour_mask(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w;
    const int32_t dy = 2 * y + 1 - h;
    return int64_t(dx) * dx * h * h + int64_t(dy) * dy * w * w <= int64_t(w) * w * h * h ? 0xFF000000u : 0u;
}

// The icon over a plant whose upgrade the player is to choose: a green arrow up on a pale disc.
uint32_t plant_upgrade_icon(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w;
    const int32_t dy = 2 * y + 1 - h;
    if (dx * dx + dy * dy > w * w) return 0;
    const bool head = y < h / 2 && std::abs(dx) <= 2 * (y + 1);
    const bool shaft = y >= h / 2 && std::abs(dx) <= w / 5;
    return head || shaft ? 0xFF2E9E3Eu : 0xFFF4F0D8u;
}

// The plants' pictures and sounds: the pour masks of the sample types, the upgrade icon, the
// pour, the looping cry of a plant about to dry out, and the upgrade and degrade.
bool write_plant_assets(const std::string& data) {
    std::error_code error;
    const std::string masks = data + "/vegetations/masks";
    std::filesystem::create_directories(masks, error);
    if (!write_png(masks + "/rose.png", 40, 70, plant_pour_mask)) return false;
    if (!write_png(masks + "/rose2.png", 50, 90, plant_pour_mask)) return false;
    // The two roses a rose in bloom grows into.
    for (const char* finer : {"crimson_rose", "golden_rose"})
        if (!write_png(masks + "/" + finer + ".png", 50, 96, plant_pour_mask)) return false;
    // The first farm's plants.
    if (!write_png(masks + "/sunflower.png", 50, 110, plant_pour_mask)) return false;
    if (!write_png(masks + "/carrot.png", 30, 44, plant_pour_mask)) return false;
    // The special plants' masks.
    const struct {
        const char* name;
        int32_t width;
        int32_t height;
    } special_masks[] = {{"dionaea", 40, 60}, {"waterlily", 60, 40}, {"nettle", 40, 50},
                         {"thistle", 40, 50}, {"marigold", 40, 50},  {"sprinkler_rose", 40, 50}};
    for (const auto& mask : special_masks) {
        if (!write_png(masks + "/" + mask.name + ".png", mask.width, mask.height, plant_pour_mask)) return false;
    }
    if (!write_png(data + "/game/upgrade_vegetation.png", 24, 24, plant_upgrade_icon)) return false;
    struct PlantSound {
        const char* name;
        double frequency;
        double seconds;
    };
    const PlantSound plant_sounds[] = {{"vegetation_pour", 784, 0.2},
                                       {"die_vegetation", 147, 0.8},
                                       {"vegetation_upgrade", 880, 0.3},
                                       {"vegetation_degrade", 196, 0.3}};
    for (const PlantSound& sound : plant_sounds) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(data + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return true;
}

// The farm's pictures of the things it sells, drawn in unit coordinates (u to the right, v
// down, both 0 to 1) so one drawing serves every size; the first shape that holds a point
// gives its colour, the rest is clear.
struct UnitPoint {
    float u;
    float v;
};

UnitPoint to_unit(int32_t x, int32_t y, int32_t w, int32_t h) {
    return {(float(x) + 0.5f) / float(w), (float(y) + 0.5f) / float(h)};
}

bool in_oval(UnitPoint p, float cu, float cv, float ru, float rv) {
    const float du = (p.u - cu) / ru;
    const float dv = (p.v - cv) / rv;
    return du * du + dv * dv <= 1.0f;
}

bool in_box(UnitPoint p, float u0, float v0, float u1, float v1) {
    return p.u >= u0 && p.u < u1 && p.v >= v0 && p.v < v1;
}

// A flower head of n petals round (cu, cv): petal tips at `outer`, the gaps at `inner`.
bool in_petals(UnitPoint p, float cu, float cv, float inner, float outer, int petals) {
    const float du = p.u - cu;
    const float dv = p.v - cv;
    const float r = std::sqrt(du * du + dv * dv);
    const float reach = inner + (outer - inner) * std::fabs(std::cos(float(petals) * 0.5f * std::atan2(dv, du)));
    return r <= reach;
}

constexpr uint32_t kStemGreen = 0xFF33691Eu;
constexpr uint32_t kLeafGreen = 0xFF43802Au;

// A stem from the foot up to `top` with a leaf on each side.
uint32_t stem_and_leaves(UnitPoint p, float top, float half_width) {
    if (in_oval(p, 0.34f, 0.70f, 0.15f, 0.05f) || in_oval(p, 0.66f, 0.62f, 0.15f, 0.05f)) return kLeafGreen;
    if (in_box(p, 0.5f - half_width, top, 0.5f + half_width, 0.98f)) return kStemGreen;
    return 0;
}

// The sunflower: a brown heart in a ring of yellow petals on a tall stem.
uint32_t sunflower_picture(int32_t x, int32_t y, int32_t w, int32_t h) {
    const UnitPoint p = to_unit(x, y, w, h);
    if (in_oval(p, 0.5f, 0.3f, 0.11f, 0.11f)) return (x + y) % 3 ? 0xFF5D3A1Au : 0xFF6D4524u;
    if (in_petals(p, 0.5f, 0.3f, 0.17f, 0.28f, 12))
        return in_oval(p, 0.5f, 0.3f, 0.2f, 0.2f) ? 0xFFF9C21Au : 0xFFFFD740u;
    return stem_and_leaves(p, 0.4f, 0.035f);
}

// The carrot: an orange root narrowing downwards with fine rings, under a tuft of leaves.
uint32_t carrot_picture(int32_t x, int32_t y, int32_t w, int32_t h) {
    const UnitPoint p = to_unit(x, y, w, h);
    if (p.v >= 0.3f && p.v <= 0.95f) {
        const float half = 0.17f * (0.95f - p.v) / 0.65f + 0.01f;
        if (std::fabs(p.u - 0.5f) <= half) return y % 7 == 0 ? 0xFFC85A10u : 0xFFEF7A1Au;
    }
    if (in_oval(p, 0.4f, 0.18f, 0.05f, 0.15f) || in_oval(p, 0.6f, 0.18f, 0.05f, 0.15f)) return kLeafGreen;
    if (in_oval(p, 0.5f, 0.15f, 0.05f, 0.16f)) return kStemGreen;
    return 0;
}

// The young rose: a closed red bud with a darker fold, on a thin stem.
uint32_t rose_picture(int32_t x, int32_t y, int32_t w, int32_t h) {
    const UnitPoint p = to_unit(x, y, w, h);
    if (in_oval(p, 0.5f, 0.28f, 0.15f, 0.18f))
        return in_oval(p, 0.46f, 0.24f, 0.07f, 0.09f) ? 0xFF8E0A20u : 0xFFC8102Eu;
    if (in_oval(p, 0.5f, 0.42f, 0.16f, 0.05f)) return kLeafGreen;
    return stem_and_leaves(p, 0.42f, 0.025f);
}

// The rose in bloom: an open pink flower of five petals with a deep heart.
uint32_t rose2_picture(int32_t x, int32_t y, int32_t w, int32_t h) {
    const UnitPoint p = to_unit(x, y, w, h);
    if (in_oval(p, 0.5f, 0.3f, 0.08f, 0.08f)) return 0xFFA3174Au;
    if (in_petals(p, 0.5f, 0.3f, 0.18f, 0.28f, 5))
        return in_oval(p, 0.5f, 0.3f, 0.17f, 0.17f) ? 0xFFE0457Bu : 0xFFF27AA0u;
    return stem_and_leaves(p, 0.45f, 0.025f);
}

// The farm shop's goods. A plant bed: dark furrows in brown earth with a sprout.
uint32_t ridge_icon(int32_t x, int32_t y, int32_t w, int32_t h) {
    const UnitPoint p = to_unit(x, y, w, h);
    if (in_oval(p, 0.5f, 0.38f, 0.05f, 0.14f)) return kLeafGreen;
    if (!in_oval(p, 0.5f, 0.66f, 0.46f, 0.24f)) return 0;
    return int32_t(p.v * 12.0f) % 2 ? 0xFF5A3A1Eu : 0xFF8A5A2Eu;
}

// The fountain: a grey stone basin of blue water with a jet; `tiers` basins, one over the other.
uint32_t fountain_icon(int32_t x, int32_t y, int32_t w, int32_t h, int tiers) {
    const UnitPoint p = to_unit(x, y, w, h);
    if (in_oval(p, 0.5f, 0.64f, 0.36f, 0.07f)) return 0xFF4A90D9u;
    if (in_box(p, 0.1f, 0.64f, 0.9f, 0.92f)) return p.u < 0.14f || p.u >= 0.86f ? 0xFF7A7A7Au : 0xFF9E9E9Eu;
    if (tiers > 1) {
        if (in_oval(p, 0.5f, 0.4f, 0.2f, 0.05f)) return 0xFF4A90D9u;
        if (in_box(p, 0.3f, 0.4f, 0.7f, 0.5f)) return 0xFF9E9E9Eu;
        if (in_box(p, 0.46f, 0.5f, 0.54f, 0.64f)) return 0xFF7A7A7Au;
    }
    if (in_oval(p, 0.5f, tiers > 1 ? 0.22f : 0.38f, 0.06f, tiers > 1 ? 0.16f : 0.24f)) return 0xFFBFE3FFu;
    return 0;
}

// The water tank: a blue barrel with two iron bands.
uint32_t water_storage_icon(int32_t x, int32_t y, int32_t w, int32_t h) {
    const UnitPoint p = to_unit(x, y, w, h);
    if (!in_box(p, 0.2f, 0.12f, 0.8f, 0.92f) && !in_oval(p, 0.5f, 0.12f, 0.3f, 0.06f)) return 0;
    if (std::fabs(p.v - 0.3f) < 0.04f || std::fabs(p.v - 0.74f) < 0.04f) return 0xFF4B4B55u;
    return p.u < 0.35f ? 0xFF3A78C0u : 0xFF4A90D9u;
}

// The barn: a red house under a dark roof with a white-crossed door.
uint32_t product_storage_icon(int32_t x, int32_t y, int32_t w, int32_t h) {
    const UnitPoint p = to_unit(x, y, w, h);
    const float roof = 0.12f + 0.6f * std::fabs(p.u - 0.5f);
    if (p.v >= roof - 0.08f && p.v < roof && p.u > 0.04f && p.u < 0.96f) return 0xFF5A2A1Au;
    if (in_box(p, 0.36f, 0.58f, 0.64f, 0.92f)) {
        const float du = (p.u - 0.5f) / 0.28f;
        const float dv = (p.v - 0.75f) / 0.34f;
        return std::fabs(du - dv) < 0.12f || std::fabs(du + dv) < 0.12f ? 0xFFF4F0E8u : 0xFF7A1A12u;
    }
    if (p.v >= roof && in_box(p, 0.12f, 0.0f, 0.88f, 0.92f)) return 0xFFB8322Au;
    return 0;
}

// The well: a ring of grey stones with dark water, under a little roof on two posts.
uint32_t well_icon(int32_t x, int32_t y, int32_t w, int32_t h) {
    const UnitPoint p = to_unit(x, y, w, h);
    const float roof = 0.1f + 0.4f * std::fabs(p.u - 0.5f);
    if (p.v >= roof - 0.1f && p.v < roof && p.u > 0.08f && p.u < 0.92f) return 0xFF8A3A22u;
    if (in_oval(p, 0.5f, 0.62f, 0.28f, 0.06f)) return 0xFF20354Au;
    if (in_box(p, 0.2f, 0.62f, 0.8f, 0.92f))
        return (int32_t(p.u * 8.0f) + int32_t(p.v * 10.0f)) % 2 ? 0xFF8C8C8Cu : 0xFFA8A8A8u;
    if (in_box(p, 0.2f, 0.2f, 0.26f, 0.62f) || in_box(p, 0.74f, 0.2f, 0.8f, 0.62f)) return 0xFF6B4A2Bu;
    return 0;
}

// The farm's modal screens: a parchment window title, the buy window's back and front, a
// picture of each sample plant, the rank star, the perks' and skills' icons, the two avatars, and
// the screens' sounds.
uint32_t screen_window_title(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    return edge ? 0xFF6B4A22u : 0xFFE8D6A8u;
}

uint32_t screen_buy_back(int32_t /*x*/, int32_t y, int32_t /*w*/, int32_t h) {
    const uint32_t shade = 0xC0u + uint32_t(0x30 * y / (h > 1 ? h - 1 : 1));
    return 0xFF000000u | shade << 16 | (shade - 0x10u) << 8 | (shade - 0x40u);
}

uint32_t screen_buy_front(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool frame = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
    return frame ? 0xFF8A5A2Au : 0u;
}

// A five-pointed gold star.
uint32_t screen_rank_star(int32_t x, int32_t y, int32_t w, int32_t h) {
    const double cx = (w - 1) / 2.0;
    const double cy = (h - 1) / 2.0;
    const double dx = x - cx;
    const double dy = y - cy;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx) + 3.14159265 / 2;
    const double spike = 0.5 + 0.5 * std::cos(5 * angle);
    return r <= (w / 2.0) * (0.45 + 0.55 * spike) ? 0xFFF0C020u : 0u;
}

// The backdrop behind a trophy: a dark green plate, lighter towards its middle.
uint32_t progress_trophy_back(int32_t x, int32_t y, int32_t w, int32_t h) {
    const double dx = (x - w / 2.0) / w;
    const double dy = (y - h / 2.0) / h;
    const auto shade = static_cast<uint32_t>(120 - std::min(100.0, 200 * std::sqrt(dx * dx + dy * dy)));
    return 0xFF000000u | (shade / 3) << 16 | shade << 8 | (shade / 3);
}

// The trophies' pictures of each level with their backdrop, and the global shop's items.
bool write_progress_assets(const std::string& data) {
    std::error_code error;
    for (const char* folder : {"/trophy_room_a3d/trophys_in_game", "/global_shop_items"})
        std::filesystem::create_directories(data + folder, error);
    const std::string trophies = data + "/trophy_room_a3d/trophys_in_game/";
    if (!write_png(trophies + "back.png", 200, 160, progress_trophy_back)) return false;
    if (!write_named_picture(trophies + "bug_hunter_1.png", 80, 100, "cup", {})) return false;
    if (!write_named_picture(trophies + "bug_hunter_2.png", 100, 124, "cup", {})) return false;
    if (!write_named_picture(trophies + "florist_1.png", 80, 100, "bouquet", {})) return false;
    if (!write_named_picture(trophies + "florist_2.png", 100, 124, "bouquet", {})) return false;
    for (const char* item : {"can", "wings"}) {
        pictures::Canvas canvas(64, 64);
        if (!pictures::draw_named(canvas, item, {})) return false;
        const std::string file =
            std::string(item) == "can" ? "/global_shop_items/golden_can.png" : "/global_shop_items/swift_wings.png";
        if (!write_png(data + file, 64, 64,
                       [&canvas](int32_t x, int32_t y, int32_t, int32_t) { return canvas.at(x, y); }))
            return false;
    }
    return true;
}

// The player's progress on screen: the level-up ring's place and empty place, the skill tiles'
// backs, the two portraits, and the trophy room's pictures of the sample trophy.
uint32_t progress_place(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w;
    const int32_t dy = 2 * y + 1 - h;
    const int32_t r2 = dx * dx + dy * dy;
    if (r2 > w * w) return 0;
    return r2 > (w - 6) * (w - 6) ? 0xFF8A5A2Au : 0x60302010u;
}

bool write_level_up_assets(const std::string& data) {
    std::error_code error;
    for (const char* folder : {"/perks", "/game/level_up", "/trophy_room_a3d/trophys"})
        std::filesystem::create_directories(data + folder, error);
    if (!write_png(data + "/perks/perks_holder.png", 56, 56, progress_place)) return false;
    if (!write_png(data + "/perks/no_perk.png", 40, 40, screen_window_title)) return false;
    if (!write_png(data + "/game/level_up/back.png", 72, 72, screen_buy_back)) return false;
    if (!write_png(data + "/game/level_up/back_skill_level.png", 28, 20, screen_window_title)) return false;
    if (!write_portrait(data + "/game/level_up/hero_avatar.png", 120, 120, 0xFF3070C0u, false)) return false;
    if (!write_portrait(data + "/game/level_up/helper_avatar.png", 122, 122, 0xFFE08030u, true)) return false;
    // Level 0 stands for a trophy not yet earned: the trophy in plain grey.
    const std::string room = data + "/trophy_room_a3d/trophys/";
    for (int level = 0; level <= 2; ++level) {
        const std::map<std::string, std::string> look = {{"earned", level > 0 ? "1" : "0"}};
        const std::string name = room + "bug_hunter_" + std::to_string(level) + ".png";
        if (!write_named_picture(name, 60 + 10 * level, 76 + 12 * level, "cup", look)) return false;
        const std::string florist = room + "florist_" + std::to_string(level) + ".png";
        if (!write_named_picture(florist, 60 + 10 * level, 76 + 12 * level, "bouquet", look)) return false;
    }
    // The round plate of a skill or perk to choose, in each state of its button.
    for (const char* state : {"normal", "active", "selected", "checked"})
        if (!write_named_picture(data + "/game/level_up/choice_" + state + ".png", 80, 80, "slot", {{"state", state}}))
            return false;
    return true;
}

// Keeping and pausing a game: the in-game menu's parchment with a darker border and the pause
// plate.
uint32_t keep_game_menu(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
    return edge ? 0xFF5A3C1Au : 0xF0E4CFA0u;
}

uint32_t keep_pause_back(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
    return edge ? 0xFFE8D6A8u : 0xC0302010u;
}

bool write_keep_game_assets(const std::string& data) {
    std::error_code error;
    std::filesystem::create_directories(data + "/game", error);
    if (!write_png(data + "/game/game_menu.png", 400, 480, keep_game_menu)) return false;
    return write_png(data + "/game/pause_back.png", 400, 100, keep_pause_back);
}

bool write_farm_screen_assets(const std::string& data) {
    std::error_code error;
    for (const char* folder : {"/game/buy_vegetation", "/game/level_up", "/vegetations", "/perks", "/sounds/perks"})
        std::filesystem::create_directories(data + folder, error);
    if (!write_png(data + "/game/window_title.png", 300, 48, screen_window_title)) return false;
    if (!write_png(data + "/game/buy_vegetation/b_buy_veg.png", 200, 200, screen_buy_back)) return false;
    if (!write_png(data + "/game/buy_vegetation/f_buy_veg.png", 200, 200, screen_buy_front)) return false;
    if (!write_png(data + "/vegetations/rose.png", 60, 60, rose_picture)) return false;
    if (!write_png(data + "/vegetations/rose2.png", 60, 60, rose2_picture)) return false;
    if (!write_png(data + "/vegetations/sunflower.png", 60, 60, sunflower_picture)) return false;
    if (!write_png(data + "/vegetations/carrot.png", 60, 60, carrot_picture)) return false;
    for (const char* plant :
         {"marigold", "dionaea", "waterlily", "nettle", "thistle", "sprinkler_rose", "crimson_rose", "golden_rose"})
        if (!write_named_picture(data + "/vegetations/" + plant + ".png", 60, 60, std::string(plant) + "_plant", {}))
            return false;
    if (!write_png(data + "/perks/rang_star.png", 16, 16, screen_rank_star)) return false;
    // Each perk its own badge, inside the level-up sheet's holder and the choice plate's face.
    for (const char* perk : {"quick_hands", "sharp_beak"})
        if (!write_named_picture(data + "/perks/" + perk + ".png", 48, 48, std::string("perk_") + perk, {}))
            return false;
    // Each skill its own badge, inside the choice plate's face.
    for (const char* skill : {"attack", "trade", "helper_attack", "gardening"})
        if (!write_named_picture(data + "/game/level_up/" + skill + ".png", 56, 56, std::string("skill_") + skill, {}))
            return false;
    if (!write_portrait(data + "/game/hero_avatar.png", 96, 96, 0xFF3070C0u, false)) return false;
    if (!write_portrait(data + "/game/helper_avatar.png", 98, 98, 0xFFE08030u, true)) return false;
    struct ScreenSound {
        const char* name;
        double frequency;
        double seconds;
    };
    const ScreenSound screen_sounds[] = {{"vegetation_buy", 660, 0.15},
                                         {"vegetation_sell", 440, 0.15},
                                         {"perks_screen", 587, 0.4},
                                         {"skills_screen", 698, 0.4},
                                         {"perks/perk_button_activated", 1046, 0.05},
                                         {"perks/perk_button_deactivated", 932, 0.05},
                                         {"perks/perk_button_selected", 1175, 0.08},
                                         {"perks/perk_button_deselected", 880, 0.05}};
    for (const ScreenSound& sound : screen_sounds) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(data + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return true;
}

// The field's sounds: hits on pests (a plain one and the sample weapons'), drops falling, a sold
// bouquet, the helper's click and the player's whistle.
bool write_field_sounds(const std::string& data) {
    struct FieldSound {
        const char* name;
        double frequency;
        double seconds;
    };
    const FieldSound field_sounds[] = {
        {"bug_hit", 330, 0.06},           {"bug_simple_sword_hit", 392, 0.06}, {"bug_axe_hit", 349, 0.08},
        {"drop_bug_items", 587, 0.12},    {"drop_bug_bugitems", 659, 0.12},    {"drop_bug_prize", 784, 0.12},
        {"bouquet_submited", 1047, 0.25}, {"helper_click", 1175, 0.06},        {"whistle_to_helper", 1568, 0.3},
    };
    for (const FieldSound& sound : field_sounds) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(data + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return true;
}

// The helper's task icons (a coloured disc each), its breath's flame particle, its sounds, and
// the boss's click mask: an opaque oval body over a half-clear rim.
uint32_t helper_icon_attack(int32_t x, int32_t y, int32_t w, int32_t h) { return disc(x, y, w, h, 0xFFD03020u); }
uint32_t helper_icon_prize(int32_t x, int32_t y, int32_t w, int32_t h) { return disc(x, y, w, h, 0xFFE0C030u); }
uint32_t helper_icon_product(int32_t x, int32_t y, int32_t w, int32_t h) { return disc(x, y, w, h, 0xFF40B040u); }
uint32_t helper_icon_home(int32_t x, int32_t y, int32_t w, int32_t h) { return disc(x, y, w, h, 0xFF8060C0u); }
uint32_t helper_icon_pour(int32_t x, int32_t y, int32_t w, int32_t h) { return disc(x, y, w, h, 0xFF3070E0u); }
uint32_t helper_flame(int32_t x, int32_t y, int32_t w, int32_t h) { return disc(x, y, w, h, 0xFFFFA030u); }
uint32_t boss_mask(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w;
    const int32_t dy = 2 * y + 1 - h;
    const int64_t d = int64_t(dx) * dx * h * h + int64_t(dy) * dy * w * w;
    const int64_t r = int64_t(w) * w * h * h;
    if (d > r) return 0;
    return d * 4 > r * 3 ? 0x80FFFFFFu : 0xFFFFFFFFu;
}

bool write_helper_and_boss_assets(const std::string& data) {
    std::error_code error;
    std::filesystem::create_directories(data + "/bugs/helper", error);
    std::filesystem::create_directories(data + "/bugs/king", error);
    std::filesystem::create_directories(data + "/particles", error);
    const std::string icons = data + "/bugs/helper/";
    if (!write_png(icons + "attack_icon.png", 16, 16, helper_icon_attack) ||
        !write_png(icons + "prize_icon.png", 16, 16, helper_icon_prize) ||
        !write_png(icons + "product_icon.png", 16, 16, helper_icon_product) ||
        !write_png(icons + "gohome_icon.png", 16, 16, helper_icon_home) ||
        !write_png(icons + "pour_icon.png", 16, 16, helper_icon_pour) ||
        !write_png(data + "/particles/helper_breath.png", 16, 16, helper_flame) ||
        !write_png(data + "/bugs/king/bug_mask.png", 80, 40, boss_mask))
        return false;
    struct HelperSound {
        const char* name;
        double frequency;
        double seconds;
    };
    const HelperSound helper_sounds[] = {
        {"helper_targets_product", 880, 0.08}, {"helper_targets_pour", 932, 0.08},   {"helper_targets_bug", 988, 0.08},
        {"robin_fire_attack", 262, 0.3},       {"robin_fire_breath_hit", 233, 0.25},
    };
    for (const HelperSound& sound : helper_sounds) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(data + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return true;
}

// The tutorial's hole: an opaque disc with a soft rim, clear around it, so the dimming overlay
// opens a round window where the disc lies.
uint32_t tutorial_hole(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w;
    const int32_t dy = 2 * y + 1 - h;
    const int32_t d2 = dx * dx + dy * dy;
    const int32_t outer = w * w;
    const int32_t inner = (w - 8) * (w - 8);
    if (d2 > outer) return 0;
    if (d2 <= inner) return 0xFF000000u;
    return uint32_t(255 * (outer - d2) / (outer - inner)) << 24;
}

// The quest result page's plate: a light rounded panel with a darker edge.
uint32_t result_plate(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    return edge ? 0xFF8A6A3Au : 0xFFF2E6C8u;
}

// The sample quest's results: a gold coin and a star.
uint32_t result_coin(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w;
    const int32_t dy = 2 * y + 1 - h;
    const int32_t d2 = dx * dx + dy * dy;
    if (d2 > w * w) return 0;
    return d2 > (w - 6) * (w - 6) ? 0xFFB8860Bu : 0xFFFFD700u;
}

uint32_t result_star(int32_t x, int32_t y, int32_t w, int32_t h) {
    // A five-pointed star by its polar outline: the radius swings between the points and the dips.
    const double dx = x + 0.5 - w / 2.0;
    const double dy = y + 0.5 - h / 2.0;
    const double angle = std::atan2(dy, dx) + 3.14159265358979 / 2;
    const double swing = 0.5 + 0.5 * std::cos(5 * angle);
    const double reach = (0.45 + 0.55 * swing * swing) * (w / 2.0);
    return std::sqrt(dx * dx + dy * dy) <= reach ? 0xFFFFC83Cu : 0u;
}

// The tutorial's hole and the quest result page's plate, results and its two fanfares.
bool write_tutorial_and_result_assets(const std::string& data) {
    std::error_code error;
    const std::string tutorial = data + "/game/tutorial";
    const std::string quests = data + "/game/towns/quests";
    for (const std::string& folder : {tutorial, quests + "/interface", quests + "/result_images"})
        std::filesystem::create_directories(folder, error);
    if (!write_png(tutorial + "/hole.png", 96, 96, tutorial_hole)) return false;
    if (!write_png(quests + "/interface/back.png", 120, 100, result_plate)) return false;
    if (!write_png(quests + "/result_images/coins.png", 64, 64, result_coin)) return false;
    if (!write_png(quests + "/result_images/star.png", 160, 160, result_star)) return false;
    const double fanfares[][2] = {{523, 659}, {587, 784}};
    for (int n = 0; n < 2; ++n) {
        std::vector<int16_t> tone = sound_gen::Tone(fanfares[n][0], 0.4, 22050, 1, 0.25);
        const std::vector<int16_t> upper = sound_gen::Tone(fanfares[n][1], 0.4, 22050, 1, 0.15);
        for (size_t i = 0; i < tone.size() && i < upper.size(); ++i) tone[i] = int16_t(tone[i] + upper[i]);
        const std::string wave = sound_gen::Wave(tone, 1, 22050);
        const std::string name = data + "/sounds/result_screen_" + std::to_string(n) + ".wav";
        if (!platform::os::save_file(name, wave.data(), wave.size())) return false;
    }
    return true;
}

// --- The bouquet shop ---

// A wooden crate seen from above: a dark rim, lighter boards.
uint32_t bouquet_box(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (x < 6 || y < 6 || x >= w - 6 || y >= h - 6) return 0xFF6A4424u;
    return (y / 20) % 2 ? 0xFFB88A52u : 0xFFC89A62u;
}

// Where items may lie: the boards inside the rim, less a margin of half an item's picture as
// the shop draws it round the item's point, enlarged when it is pointed at.
uint32_t bouquet_box_mask(int32_t x, int32_t y, int32_t w, int32_t h) {
    constexpr int32_t kMargin = 30;
    return x >= kMargin && y >= kMargin && x < w - kMargin && y < h - kMargin ? 0xFFFFFFFFu : 0u;
}

// The bouquet shop's boxes of the first farm with their masks, the medals' pictures for the
// result screen (the medals the shop hangs up, larger), and the sounds of placing and selling.
bool write_bouquet_shop_assets(const std::string& data) {
    std::error_code error;
    const std::string shop = data + "/bouquets_shop";
    std::filesystem::create_directories(shop + "/location_1", error);
    std::filesystem::create_directories(shop + "/medals", error);
    std::filesystem::create_directories(data + "/sounds/bouquet_shop", error);
    for (int n = 1; n <= 3; ++n) {
        const std::string box = shop + "/location_1/storadge_" + std::to_string(n);
        if (!write_png(box + ".png", 300, 180, bouquet_box) ||
            !write_png(box + "_mask.png", 300, 180, bouquet_box_mask) ||
            !write_named_picture(shop + "/medals/medal_" + std::to_string(n) + ".png", 128, 128, "medal",
                                 {{"rank", std::to_string(n)}}))
            return false;
    }
    const struct {
        const char* name;
        double frequency;
    } sounds[] = {{"bouquet_shop/place_in_bouquet_product", 784},
                  {"bouquet_shop/place_in_bouquet_bug_item", 880},
                  {"sell_all", 1175}};
    for (const auto& sound : sounds) {
        const std::string wave = sound_gen::Wave(sound_gen::Tone(sound.frequency, 0.1, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(data + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return true;
}

// The farm shop's items panel: its shelf (tools/pictures), the round button faces (red ones for a price out of
// reach) and the small icons of the first location's entries.
uint32_t shop_face(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    const int32_t dx = 2 * x + 1 - w;
    const int32_t dy = 2 * y + 1 - h;
    const int32_t r2 = dx * dx + dy * dy;
    if (r2 > w * w) return 0;
    return r2 > (w - 6) * (w - 6) ? 0xFF5A3C1Au : colour;
}

bool write_farm_shop_panel_assets(const std::string& data) {
    std::error_code error;
    for (const char* folder : {"/buttons", "/interface", "/shop_items/small_icons/location_1"})
        std::filesystem::create_directories(data + folder, error);
    const struct {
        const char* name;
        uint32_t colour;
    } faces[] = {
        {"normal", 0xFFD8C8A0u}, {"active", 0xFFF0E0B0u}, {"red_normal", 0xFFC05040u}, {"red_active", 0xFFE07060u}};
    for (const auto& face : faces) {
        const uint32_t colour = face.colour;
        const auto pixel = [colour](int32_t x, int32_t y, int32_t w, int32_t h) {
            return shop_face(x, y, w, h, colour);
        };
        if (!write_png(data + "/buttons/round_medival_button_" + face.name + ".png", 64, 64, pixel)) return false;
    }
    if (!write_named_picture(data + "/interface/shop_items_menu.png", 600, 140, "shelf", {})) return false;
    // Each entry under the key it is sold by: the fountain's level on sale, a storage building
    // by its name. The small icons sit on the strip's buttons; the large pictures in the popups.
    const auto fountain_1 = [](int32_t x, int32_t y, int32_t w, int32_t h) { return fountain_icon(x, y, w, h, 1); };
    const auto fountain_2 = [](int32_t x, int32_t y, int32_t w, int32_t h) { return fountain_icon(x, y, w, h, 2); };
    using Picture = uint32_t (*)(int32_t, int32_t, int32_t, int32_t);
    // A storage building's popup shows its level's own art, so it has no large picture.
    const struct {
        const char* key;
        Picture picture;
        bool large;
    } goods[] = {{"ridge", ridge_icon, true},
                 {"fountain_1", fountain_1, true},
                 {"fountain_2", fountain_2, true},
                 {"water_storage_2", water_storage_icon, false},
                 {"product_storage_2", product_storage_icon, false},
                 {"well_1", well_icon, false}};
    std::filesystem::create_directories(data + "/shop_items/location_1", error);
    for (const auto& item : goods) {
        if (!write_png(data + "/shop_items/small_icons/location_1/" + item.key + ".png", 36, 36, item.picture))
            return false;
        if (item.large && !write_png(data + "/shop_items/location_1/" + item.key + ".png", 96, 96, item.picture))
            return false;
    }
    return true;
}

// A tick mark: a green check on a light disc.
uint32_t check_mark(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
    if (dx * dx + dy * dy > w * w) return 0u;
    // The two strokes of the check: down to the lower third, then up to the right corner.
    const int32_t knee_x = w * 2 / 5, knee_y = h * 3 / 4;
    const bool down = x <= knee_x && std::abs((y - h / 2) - (x - w / 5)) <= 2 && y >= h / 2 - 2;
    const bool up = x >= knee_x && std::abs((knee_y - y) - (x - knee_x) * 3 / 2) <= 2 && y <= knee_y + 1;
    return down || up ? 0xFF208030u : 0xFFF0F0D8u;
}

// A picture frame: a dark wooden edge round a clear middle (the zoomed object shows through).
uint32_t zoom_frame(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
    if (edge >= 10) return 0u;
    return edge < 2 || edge >= 8 ? 0xFF3A2410u : 0xFF8A5A2Au;
}

// The main menu's title: the game's name in painted letters, the logotype over the menu's scene.
bool write_menu_title(const std::string& path) {
    pictures::Canvas canvas(320, 80);
    if (!pictures::draw_named(canvas, "logo", {{"words", "Sun Vale"}})) return false;
    return write_png(path, 320, 80, [&canvas](int32_t x, int32_t y, int32_t, int32_t) { return canvas.at(x, y); });
}

// The pictures the resource group lists name: the panel and water of the common interface,
// the loading screen's background and bar, the main menu's background.
bool write_resource_group_pictures(const std::string& data) {
    std::error_code error;
    for (const char* folder : {"/interface", "/loading", "/main_menu"})
        std::filesystem::create_directories(data + folder, error);
    return write_png(data + "/interface/top_panel.png", 1024, 64, hud_plate) &&
           write_png(data + "/interface/water.png", 32, 32, water_drop) &&
           write_named_picture(data + "/loading/background.png", 1024, 768, "country", {}) &&
           write_png(data + "/loading/progress_bar.png", 400, 24, progress_bar) &&
           write_named_picture(data + "/main_menu/background.png", 1024, 768, "country", {});
}

// What the code names that no other part draws or plays: the buttons' and check boxes' state
// sounds (main menu, global map, option check boxes, the adventure's menu and interface
// buttons), the sounds of gathered prizes and quest items, the new player's edit box, the
// bouquet shop's corner plate and sell-all face, the quest cards' check mark, the main menu's
// title and the zoomed object's frame.
bool write_code_named_assets(const std::string& data) {
    std::error_code error;
    for (const char* folder :
         {"/sounds/main_menu", "/sounds/global_map", "/sounds/checkbox_button", "/sounds/gather_prize_items",
          "/game/towns/quests/miniimages/need", "/a3dinterface", "/bouquets_shop", "/main_menu", "/gui/tooltips"})
        std::filesystem::create_directories(data + folder, error);
    // One pitch per family, a state a step higher or lower: hover up, leave down, press bright,
    // release soft.
    struct ButtonFamily {
        const char* pattern;
        double base;
    };
    const ButtonFamily families[] = {{"main_menu/button_", 1046.5},      {"global_map/button_", 880.0},
                                     {"checkbox_button/button_", 987.8}, {"options_checkbox_", 987.8},
                                     {"in_game_menu_button_", 784.0},    {"default_button_", 932.3},
                                     {"game_menu_button_", 830.6}};
    const std::pair<const char*, double> states[] = {
        {"selected", 1.0}, {"deselected", 0.84}, {"activated", 1.5}, {"deactivated", 0.75}};
    for (const ButtonFamily& family : families) {
        for (const auto& [state, step] : states) {
            // The main menu's hover and press ticks are made with the menu's music.
            const std::string name = std::string(family.pattern) + state;
            if (name == "main_menu/button_selected" || name == "main_menu/button_activated") continue;
            const std::string path = data + "/sounds/" + name + ".wav";
            const std::string tick =
                sound_gen::Wave(sound_gen::Tone(family.base * step, 0.05, 22050, 1, 0.3), 1, 22050);
            if (!platform::os::save_file(path, tick.data(), tick.size())) return false;
        }
    }
    // Gathering: a rising pair of notes, the last quest item a longer third.
    struct GatherSound {
        const char* name;
        double low;
        double high;
        double seconds;
    };
    const GatherSound gather_sounds[] = {{"gather_prize_items/exp", 784, 1175, 0.2},
                                         {"gather_prize_items/money", 1319, 1760, 0.15},
                                         {"gather_prize_items/water", 523, 659, 0.2},
                                         {"gather_quest_item", 659, 880, 0.15},
                                         {"gather_quest_item_last_item", 659, 988, 0.35}};
    for (const GatherSound& sound : gather_sounds) {
        std::vector<int16_t> notes = sound_gen::Tone(sound.low, sound.seconds / 2, 22050, 1, 0.3);
        const std::vector<int16_t> second = sound_gen::Tone(sound.high, sound.seconds / 2, 22050, 1, 0.3);
        notes.insert(notes.end(), second.begin(), second.end());
        const std::string wave = sound_gen::Wave(notes, 1, 22050);
        if (!platform::os::save_file(data + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return write_png(data + "/game/edit_box.png", 340, 44, parchment_plate) &&
           write_png(data + "/a3dinterface/coner_one_button.png", 120, 60, hud_plate) &&
           write_png(data + "/bouquets_shop/sell_all_bi.png", 120, 32,
                     [](int32_t x, int32_t y, int32_t w, int32_t h) { return button_back(x, y, w, h, 0); }) &&
           write_png(data + "/game/towns/quests/miniimages/need/check.png", 24, 24, check_mark) &&
           write_png(data + "/game/towns/quests/miniimages/need/first_harvest.png", 44, 44, first_harvest) &&
           // The farmer's errands: water in the tank (the shop's drop) and a young rose.
           write_png(data + "/game/towns/quests/miniimages/need/water.png", 44, 44, water_drop) &&
           write_named_picture(data + "/game/towns/quests/miniimages/need/rose.png", 40, 44, "rose_bud", {}) &&
           write_png(data + "/gui/tooltips/zoomed_object_frame.png", 64, 64, zoom_frame) &&
           write_menu_title(data + "/main_menu/title.png") && write_resource_group_pictures(data);
}

}  // namespace

// The adventure tutorial's container lesson: the darkening laid over the scene and the mask
// whose alpha cuts a soft round hole into it over the container (the game's "tutorial" pictures).
uint32_t adventure_tutorial_black(int32_t, int32_t, int32_t, int32_t) { return 0xB4000000u; }

bool write_adventure_tutorial_assets(const std::string& data) {
    std::error_code error;
    const std::string tutorial = data + "/gui/tutorial";
    std::filesystem::create_directories(tutorial, error);
    return write_png(tutorial + "/black.png", 1024, 768, adventure_tutorial_black) &&
           write_png(tutorial + "/container_hint_dodger.png", 160, 160, tutorial_hole);
}

// The storage buildings' sounds: a level bought for each building of the first farm, the well's
// splash and the coin of a product sold from the game screen.
bool write_storage_sounds(const std::string& data) {
    struct StorageSound {
        const char* name;
        double frequency;
        double seconds;
    };
    const StorageSound storage_sounds[] = {
        {"change_capacity/location_1/buy_water_storage", 392, 0.2},
        {"change_capacity/location_1/buy_product_storage", 440, 0.2},
        {"change_capacity/location_1/buy_well", 349, 0.2},
        {"well_use", 196, 0.3},
        {"sell_one", 1047, 0.08},
        // The buy-water screen's single unit and its fill-up.
        {"buy_water", 784, 0.1},
        {"buy_water_all", 880, 0.25},
        {"decorations/location_1/on_buy_fountain", 659, 0.25},
    };
    std::error_code error;
    std::filesystem::create_directories(data + "/sounds/change_capacity/location_1", error);
    std::filesystem::create_directories(data + "/sounds/decorations/location_1", error);
    for (const StorageSound& sound : storage_sounds) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(data + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return true;
}

// The adventure's music of the mode "game": data/musics/game.ogg and game_1.ogg, two short
// tunes a fourth apart, which the music mode player plays one after the other.
bool write_adventure_music(const std::string& out) {
    const std::string musics = out + "/musics";
    std::error_code error;
    std::filesystem::create_directories(musics, error);
    if (error) return false;
    const double roots[] = {294, 392};
    for (int song = 0; song < 2; ++song) {
        const std::string ogg = sound_gen::OggVorbis(sound_gen::Tone(roots[song], 1.5, 22050, 2, 0.2), 2, 22050);
        const std::string name = musics + (song == 0 ? "/game.ogg" : "/game_1.ogg");
        if (!platform::os::save_file(name, ogg.data(), ogg.size())) return false;
    }
    return true;
}

// The main menu's other doors: the options' slider thumb, bar and check boxes with the slider's
// sound and its test music (OUT_FOLDER/options/*.png, OUT_FOLDER/sounds/slider.{wav,ogg}); the
// high-score medals, row lines and paging arrows (OUT_FOLDER/highscores/*.png).
// The knob: a golden plate with round ends, a dark rim and a groove across its middle to grip.
uint32_t doors_thumb(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t r = w / 2;
    const int32_t cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
    const int32_t dx = 2 * x + 1 - w, dy = 2 * (y - cy);
    const int32_t d2 = dx * dx + dy * dy;
    if (d2 > w * w) return 0u;
    if (d2 > (w - 4) * (w - 4)) return 0xFF4A2A10u;
    if (std::abs(2 * y + 1 - h) <= 2) return 0xFF8A5A20u;
    return x < w / 2 ? 0xFFF0CC70u : 0xFFD8A848u;
}

// The bar the knob slides on: a sunken wooden groove, clear outside its rounded ends, with a
// wedge that widens to the right (louder), so the bar shows the scale and the knob the value.
uint32_t doors_bar(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t groove = h / 3;  // the groove's height, centred
    const int32_t top = (h - groove) / 2, bottom = top + groove;
    const int32_t r = groove / 2;
    const int32_t cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
    const int32_t cy = (top + bottom) / 2;
    const int32_t dx = x - cx, dy = y - cy;
    if (dx * dx + dy * dy > r * r + r) {
        // The wedge behind the groove: from nothing at the left to the bar's height at the right.
        const int32_t half = (h / 2) * x / (w > 1 ? w - 1 : 1);
        return std::abs(2 * y + 1 - h) <= 2 * half ? 0x70A07840u : 0u;
    }
    if (y <= top + 1) return 0xFF4A3018u;  // the groove's shadowed top edge
    return 0xFF7A5A32u;
}

uint32_t doors_box(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    return edge ? 0xFF6B4A22u : 0xFFF2E3C6u;
}

uint32_t doors_checked_box(int32_t x, int32_t y, int32_t w, int32_t h) {
    // A tick: down from the left third, then up to the top right.
    const int32_t low = h * 3 / 4;
    const bool tick = (x >= w / 5 && x < w / 2 && std::abs(y - (h / 2 + (x - w / 5))) <= 1) ||
                      (x >= w / 2 && x < w - 4 && std::abs(y - (low - (x - w / 2) * 2)) <= 1);
    return tick ? 0xFF2A7A2Au : doors_box(x, y, w, h);
}

uint32_t doors_line_passive(int32_t /*x*/, int32_t y, int32_t /*w*/, int32_t h) {
    return y == h - 1 ? 0xFF6B4A22u : 0x40FFFFFFu;
}

uint32_t doors_line_active(int32_t /*x*/, int32_t y, int32_t /*w*/, int32_t h) {
    return y == h - 1 ? 0xFF6B4A22u : 0x80F0C040u;
}

uint32_t doors_arrow(int32_t x, int32_t y, int32_t w, int32_t h, bool right) {
    const int32_t along = right ? x : w - 1 - x;
    const int32_t half = h / 2;
    return std::abs(y - half) <= half - along * half / (w > 0 ? w : 1) ? 0xFFD8B060u : 0u;
}

// The tower (data/objects/tower): stone walls, the computer's zoomed keypad screen and its two
// messages; its plates, lock, computer, note pad and dial are drawn by write_manor_pictures.
uint32_t tower_wall(int32_t x, int32_t y, int32_t /*w*/, int32_t /*h*/) {
    const bool joint = y % 48 < 3 || (x + (y / 48 % 2) * 40) % 80 < 3;
    return joint ? 0xFF3A3430u : 0xFF6E655Au;
}
uint32_t tower_screen(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool border = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
    return border ? 0xFFC8C8C0u : ((y / 2) % 2 ? 0xFF103020u : 0xFF143826u);
}
uint32_t tower_message(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
    return border ? 0xFF40FF80u : 0xE0082010u;
}

// The tower's find-the-differences mirror: a seascape in two frames, a sun and a boat that only
// the left copy has, each piece with a soft shadow; the mirror that opens it and its progress
// token.
uint32_t mirror_seascape(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4) return 0xFF604020u;     // the frame
    if (y < h * 3 / 5) return 0xFF80B8E8u - uint32_t(y / 8) * 0x00010100u;  // the sky
    return (x + y / 3) % 17 == 0 ? 0xFFE0F0FFu : 0xFF2060A0u;               // the sea
}
uint32_t mirror_sun(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w, dy = 2 * y - h;
    return dx * dx + dy * dy <= w * w ? 0xFFFFD040u : 0u;
}
uint32_t mirror_boat(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (y >= h / 2) return std::abs(2 * x - w) <= w - (y - h / 2) * 2 ? 0xFF703818u : 0u;  // the hull
    return std::abs(x - w / 2) <= (h / 2 - y) && x >= w / 2 ? 0xFFF8F8F0u : 0u;            // the sail
}
uint32_t mirror_shadow(int32_t x, int32_t y, int32_t w, int32_t h) {
    const double dx = double(2 * x - w) / w, dy = double(2 * y - h) / h;
    return dx * dx + dy * dy <= 1.0 ? 0x50000000u : 0u;
}
uint32_t mirror_frame(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool frame = x < 8 || y < 8 || x >= w - 8 || y >= h - 8;
    return frame ? 0xFFB08830u : ((x + y) % 23 < 2 ? 0xFFE8F0F8u : 0xFFA8C0D8u);
}
uint32_t mirror_token(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool left = x<w / 2 - 2, right = x> w / 2 + 1;
    return (left || right) && y > 2 && y < h - 2 ? 0xFFA8C0D8u : 0u;
}

bool write_tower_differences(const std::string& tower) {
    const std::string game = tower + "/mini_games/mirrors";
    std::error_code error;
    std::filesystem::create_directories(game + "/shadows", error);
    const std::string chime = sound_gen::Wave(sound_gen::Tone(880.0, 0.2, 22050, 1, 0.3), 1, 22050);
    return platform::os::save_file(tower + "/sounds/find_differencies.wav", chime.data(), chime.size()) &&
           write_png(tower + "/mirror.png", 90, 110, mirror_frame) &&
           write_png(tower + "/mirror_progress.png", 40, 30, mirror_token) &&
           write_png(game + "/left.png", 400, 300, mirror_seascape) &&
           write_png(game + "/right.png", 400, 300, mirror_seascape) &&
           write_png(game + "/sun.png", 40, 40, mirror_sun) && write_png(game + "/boat.png", 60, 40, mirror_boat) &&
           write_png(game + "/shadows/left_shadow.png", 400, 300, mirror_shadow) &&
           write_png(game + "/shadows/right_shadow.png", 400, 300, mirror_shadow) &&
           write_png(game + "/shadows/sun_shadow.png", 40, 40, mirror_shadow) &&
           write_png(game + "/shadows/boat_shadow.png", 60, 40, mirror_shadow);
}

// The tower's board games. A sliding-tile picture (a sunrise over hills in nine tiles, one of
// them lying in the room to be brought back), a box of logs that block the key's way out, and the
// bee rondo's plate with its rolls and eight bees; each with the object that opens it.
uint32_t tiles_sunrise(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t hill = h * 2 / 3 + int32_t(18 * std::sin(x / 40.0));
    if (y > hill) return 0xFF3C8C3Cu - uint32_t((y - hill) / 6) * 0x00000100u;  // the hills
    const int32_t dx = x - w / 2, dy = y - h * 2 / 3;
    if (dx * dx + dy * dy < (w / 6) * (w / 6)) return 0xFFFFC040u;     // the sun
    return 0xFFF0A070u - uint32_t(std::min(y / 6, 60)) * 0x00010100u;  // the sky
}
// One tile of the sunrise: tile n (1 to 9, row by row) of a 360-pixel picture.
uint32_t tiles_tile(int32_t n, int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
    return edge ? 0xFF503020u : tiles_sunrise(x + ((n - 1) % 3) * w, y + ((n - 1) / 3) * h, 3 * w, 3 * h);
}
uint32_t board_game_back(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = std::abs(2 * x - w), dy = std::abs(2 * y - h);
    // The room shows around the panel; the game names the strip that leaves the puzzle.
    if (dx > w * 3 / 4 || dy > h * 7 / 8) return 0u;
    const bool rim = dx > w * 3 / 4 - 12 || dy > h * 7 / 8 - 12;
    return rim ? 0xFF6A4424u : 0xF0302418u;
}
uint32_t slider_block(uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
    return edge ? 0xFF201008u : colour - uint32_t(((x / 7) % 2) * 0x00080808u);
}
uint32_t slider_key(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = x - h / 2, dy = y - h / 2;
    if (dx * dx + dy * dy < (h / 3) * (h / 3)) return 0xFFE8C040u;  // the bow
    return y > h * 2 / 5 && y < h * 3 / 5 && x > h / 2 && x < w - 6 ? 0xFFE8C040u : 0u;
}
uint32_t rondo_plate(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w, dy = 2 * y - h, d = dx * dx + dy * dy;
    if (d > w * w) return 0u;
    if (d > w * w * 81 / 100) return 0xFF8A5A20u;
    return ((std::abs(dx) < 4) || (std::abs(dy) < 4)) ? 0xFFB07830u : 0xFFD8A850u;
}
uint32_t rondo_roll(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool band = (x / 6) % 2 == 0;
    return y < 2 || y >= h - 2 ? 0xFF806020u : (band ? 0xFFF0D070u : 0xFFE0B850u);
}
uint32_t rondo_decor(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w, dy = 2 * y - h;
    return dx * dx + dy * dy <= w * w ? 0xFF604018u : 0u;
}
uint32_t rondo_bee(bool active, int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w, dy = 2 * y - h;
    const int32_t body = dx * dx * 4 + dy * dy * 9;
    if (body <= w * w * 4) return (x / 6) % 2 ? 0xFF202020u : (active ? 0xFFFFE040u : 0xFFE0B020u);
    const int32_t wx = dx, wy = 2 * y - h / 3;
    return wx * wx + wy * wy * 4 <= w * w / 4 ? 0xC0E8F0FFu : 0u;  // the wings
}

bool write_tower_board_games(const std::string& out) {
    const std::string tower = out + "/objects/tower";
    const std::string tiles = tower + "/mini_games/tiles";
    const std::string slider = tower + "/mini_games/slider";
    const std::string rondo = tower + "/mini_games/rondo";
    std::error_code error;
    for (const std::string& folder : {tiles, slider, rondo, tower + "/inventory", tower + "/sounds"})
        std::filesystem::create_directories(folder, error);
    const std::string slide = sound_gen::Wave(sound_gen::Tone(392.0, 0.15, 22050, 1, 0.3), 1, 22050);
    const std::string click = sound_gen::Wave(sound_gen::Tone(1046.5, 0.05, 22050, 1, 0.3), 1, 22050);
    bool ok = platform::os::save_file(tower + "/sounds/swap_blocks.wav", slide.data(), slide.size()) &&
              platform::os::save_file(tower + "/sounds/move_blocks_click.wav", click.data(), click.size());
    const auto tile = [](int32_t n) {
        return [n](int32_t x, int32_t y, int32_t w, int32_t h) { return tiles_tile(n, x, y, w, h); };
    };
    ok = ok && write_png(tower + "/tiles_frame.png", 100, 100, tiles_sunrise) &&
         write_png(tower + "/tile_5.png", 36, 36, tile(5)) &&
         write_png(tower + "/inventory/tile_5.png", 48, 48, tile(5)) &&
         write_png(tiles + "/background.png", 1024, 768, board_game_back);
    for (int32_t n = 1; n <= 9 && ok; ++n)
        ok = write_png(tiles + "/tile_" + std::to_string(n) + ".png", 120, 120, tile(n));
    const auto block = [](uint32_t colour) {
        return [colour](int32_t x, int32_t y, int32_t w, int32_t h) { return slider_block(colour, x, y, w, h); };
    };
    ok = ok && write_png(slider + "/background.png", 1024, 768, board_game_back) &&
         write_png(slider + "/key_2.png", 160, 80, slider_key) &&
         write_png(slider + "/log_2.png", 160, 80, block(0xFF8A5A2Au)) &&
         write_png(slider + "/plank_2.png", 160, 80, block(0xFFC09060u));
    ok = ok && write_png(rondo + "/background.png", 1024, 768, board_game_back) &&
         write_png(rondo + "/circle.png", 300, 300, rondo_plate) &&
         write_png(rondo + "/roll.png", 40, 24, rondo_roll) &&
         write_png(rondo + "/circle_decor.png", 40, 40, rondo_decor);
    for (int32_t n = 1; n <= 8 && ok; ++n) {
        const std::string bee = rondo + "/bee_" + std::to_string(n);
        ok = write_png(bee + "_normal.png", 60, 60,
                       [](int32_t x, int32_t y, int32_t w, int32_t h) { return rondo_bee(false, x, y, w, h); }) &&
             write_png(bee + "_active.png", 60, 60,
                       [](int32_t x, int32_t y, int32_t w, int32_t h) { return rondo_bee(true, x, y, w, h); });
    }
    return ok;
}

// The tower's scales (shyup): the scales that open it, a dimming fader over the room, the table
// with its three pans and the meter's dish, and three brass weights of growing size.
uint32_t weights_fader(int32_t, int32_t, int32_t, int32_t) { return 0xA0000000u; }
uint32_t weights_table(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool rim = x < 8 || y < 8 || x >= w - 8 || y >= h - 8;
    if (rim) return 0xFF6A4424u;
    // The pans (three at 60, 260 and 460 across, 200 down) and the meter's dish at (460, 40).
    for (const int32_t px : {100, 300, 500}) {
        const int32_t dx = x - px, dy = y - 240;
        if (dx * dx + dy * dy < 44 * 44) return 0xFFB08838u;
    }
    const int32_t mx = x - 500, my = y - 80;
    if (mx * mx + my * my < 44 * 44) return 0xFF909090u;
    return y >= 320 ? 0xFF4A3420u : 0xFF5A4028u;
}
uint32_t weights_weight(int32_t n, int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t half = 12 + 8 * n, top = h - 2 * half + 10;
    if (y < top || y >= h - 4 || std::abs(x - w / 2) > half) return 0u;
    return y < top + 8 && std::abs(x - w / 2) > half / 3 ? 0u : 0xFFC09030u - uint32_t((x * 3 / w) * 0x00101000u);
}

bool write_tower_weights(const std::string& out) {
    const std::string tower = out + "/objects/tower";
    const std::string weights = tower + "/mini_games/weights";
    std::error_code error;
    std::filesystem::create_directories(weights, error);
    // Each pan is named by the number of the weight it takes (1, 2 and 5, as the meter weighs them).
    const auto pan = [](const char* number, int32_t x) { return Words{number, x - 30, 292, 60, 40, 28, 0xFFFFECB4u}; };
    bool ok = write_png(weights + "/fader.png", 1024, 768, weights_fader) &&
              write_png_with_words(weights + "/background.png", 600, 500, weights_table,
                                   {pan("1", 100), pan("2", 300), pan("5", 500)});
    for (int32_t n = 1; n <= 3 && ok; ++n)
        ok = write_png(weights + "/weight_" + std::to_string(n) + ".png", 80, 80,
                       [n](int32_t x, int32_t y, int32_t w, int32_t h) { return weights_weight(n, x, y, w, h); });
    return ok;
}

// The tower's belfry corner: the bell rope (the two bats it sets flying are drawn by
// write_manor_pictures, their flight is data/objects/tower/bats/*.a3d.txt).
uint32_t belfry_rope(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (y >= h - 16) return std::abs(x - w / 2) < w / 2 - 1 ? 0xFFB08850u : 0u;  // the tassel
    return std::abs(x - w / 2) < 4 ? ((x + y) % 6 < 3 ? 0xFFC8A060u : 0xFF987040u) : 0u;
}

bool write_tower_belfry(const std::string& out) {
    const std::string tower = out + "/objects/tower";
    return write_png(tower + "/rope.png", 24, 120, belfry_rope);
}

bool write_tower(const std::string& out) {
    const std::string tower = out + "/objects/tower";
    std::error_code error;
    for (const char* folder : {"/inventory", "/mini_games/lock", "/zoom", "/sounds"})
        std::filesystem::create_directories(tower + folder, error);
    struct TowerSound {
        const char* name;
        double frequency;
    };
    // Each plate sounds its own note; a wrong plate a low one.
    for (const TowerSound& sound : {TowerSound{"plate_a", 523.25}, TowerSound{"plate_b", 659.25},
                                    TowerSound{"plate_c", 783.99}, TowerSound{"miss_plate", 130.81}}) {
        const std::string wave = sound_gen::Wave(sound_gen::Tone(sound.frequency, 0.3, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(tower + "/sounds/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    // The tower's things (the plates, the lock's door, key and gear, the computer, the note pad, the
    // dial) are drawn by write_manor_pictures.
    const bool ok = write_png(tower + "/background.png", 1024, 768, tower_wall) &&
                    write_png(tower + "/zoom/computer_screen.png", 400, 300, tower_screen) &&
                    write_png(tower + "/zoom/print_done.png", 300, 60, tower_message) &&
                    write_png(tower + "/zoom/wrong.png", 300, 60, tower_message);
    return ok && write_tower_differences(tower);
}

// The tower's pipes valve (data/objects/tower/mini_games/pipes): four 80 px pipe pieces drawn
// once each (the game turns them), a dark backdrop with a frame where the 4 x 3 board stands,
// a hint ring and the submit button's looks; the valve that opens it and the turn's click.
uint32_t pipes_piece(int32_t x, int32_t y, int32_t w, bool top, bool right, bool bottom, bool left) {
    const int32_t c = w / 2, half = w / 8;
    const bool across = std::abs(y - c) <= half, along = std::abs(x - c) <= half;
    const bool hub = across && along;
    const bool pipe =
        hub || (across && ((left && x < c) || (right && x > c))) || (along && ((top && y < c) || (bottom && y > c)));
    if (!pipe) return x < 2 || y < 2 || x >= w - 2 || y >= w - 2 ? 0xFF503820u : 0xFF806040u;
    const bool rim = std::abs(y - c) == half || std::abs(x - c) == half;
    return rim ? 0xFF404850u : 0xFF98A8B8u;
}
// The chains' ends stand in cells of their own, which the game does not draw: each is a tap, blue
// for the top row's chain and green for the other, its pipe stub pointing into the board.
uint32_t pipes_tap(int32_t x, int32_t y) {
    struct Tap {
        int32_t column, row;
        bool inward_right;
        uint32_t colour;
    };
    for (const Tap& tap : {Tap{0, 0, true, 0xFF3C8CDCu}, Tap{3, 0, false, 0xFF3C8CDCu}, Tap{0, 2, true, 0xFF50B040u},
                           Tap{3, 1, false, 0xFF50B040u}}) {
        const int32_t cx = 352 + 80 * tap.column + 40, cy = 264 + 80 * tap.row + 40;
        const int32_t dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy <= 20 * 20) return dx * dx + dy * dy >= 16 * 16 ? 0xFF1A120Au : tap.colour;
        const bool stub = std::abs(dy) <= 8 && (tap.inward_right ? dx > 0 && dx < 40 : dx < 0 && dx > -40);
        if (stub) return std::abs(dy) >= 6 ? 0xFF1A120Au : 0xFFC8C8D0u;
    }
    return 0u;
}
uint32_t pipes_backdrop(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool board = x >= 342 && x < 682 && y >= 254 && y < 514;
    if (board) {
        if (const uint32_t tap = pipes_tap(x, y)) return tap;
        return x < 352 || x >= 672 || y < 264 || y >= 504 ? 0xFF604020u : 0xFF302010u;
    }
    return 0xC0101820u;
}
uint32_t pipes_hint(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x - w, dy = 2 * y - h, d = dx * dx + dy * dy;
    return d <= w * w && d >= (w - 10) * (w - 10) ? 0xFFFFE060u : 0u;
}
uint32_t pipes_button(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t face) {
    return x < 2 || y < 2 || x >= w - 2 || y >= h - 2 ? 0xFF202020u : face;
}

bool write_tower_pipes(const std::string& out) {
    const std::string tower = out + "/objects/tower";
    const std::string game = tower + "/mini_games/pipes";
    std::error_code error;
    std::filesystem::create_directories(game, error);
    std::filesystem::create_directories(tower + "/sounds", error);
    std::filesystem::create_directories(out + "/gui/buttons", error);
    struct Piece {
        const char* name;
        bool top, right, bottom, left;
    };
    for (const Piece& piece : {Piece{"lr", false, true, false, true}, Piece{"lrb", false, true, true, true},
                               Piece{"ltrb", true, true, true, true}, Piece{"rb", false, true, true, false}}) {
        const auto draw = [piece](int32_t x, int32_t y, int32_t w, int32_t) {
            return pipes_piece(x, y, w, piece.top, piece.right, piece.bottom, piece.left);
        };
        if (!write_png(game + "/" + piece.name + ".png", 80, 80, draw)) return false;
    }
    struct Look {
        const char* name;
        uint32_t face;
    };
    for (const Look& look : {Look{"normal", 0xFF4080C0u}, Look{"active", 0xFF60A0E0u}, Look{"selected", 0xFF2060A0u}}) {
        const auto draw = [look](int32_t x, int32_t y, int32_t w, int32_t h) {
            return pipes_button(x, y, w, h, look.face);
        };
        if (!write_png_with_words(out + "/gui/buttons/pipes_" + std::string(look.name) + ".png", 120, 36, draw,
                                  {Words{"Done", 0, 0, 120, 36, 20, 0xFFFFFFFFu}}))
            return false;
    }
    const std::string turn = sound_gen::Wave(sound_gen::Tone(330.0, 0.1, 22050, 1, 0.3), 1, 22050);
    return platform::os::save_file(tower + "/sounds/pipe_rotate.wav", turn.data(), turn.size()) &&
           write_png(game + "/background.png", 1024, 768, pipes_backdrop) &&
           write_png(game + "/hint.png", 80, 80, pipes_hint);
}

// The tower's telescope (data/objects/tower/mini_games/sky): six stars of two constellations in
// their own folder (its layer_positions.xml is checked in), the night sky behind them, the dot
// the lines are drawn of, the selected star's glow and each constellation's thumb, plain and
// complete; the telescope that opens it.
uint32_t sky_night(int32_t x, int32_t y, int32_t w, int32_t h) {
    const uint32_t hash = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    if (hash % 997u == 0) return 0xFFB0B0C0u;  // faint stars that are not part of the game
    return 0xF0000000u | (uint32_t(10 + y * 30 / h) << 8) | uint32_t(30 + y * 40 / h);
}
uint32_t sky_star(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = std::abs(2 * x + 1 - w), dy = std::abs(2 * y + 1 - h);
    if (dx <= 2 || dy <= 2) return std::max(dx, dy) < w - 2 ? 0xFFFFF8D0u : 0u;  // the rays
    return dx * dx + dy * dy <= w * w / 4 ? 0xFFFFF0A0u : 0u;
}
uint32_t sky_dot(int32_t x, int32_t y, int32_t w, int32_t h) { return 0xFFFFFFFFu; }
uint32_t sky_glow(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w, dy = 2 * y + 1 - h, d = dx * dx + dy * dy;
    return d <= w * w && d >= (w - 8) * (w - 8) ? 0xC0FFE080u : 0u;
}
// A constellation's thumb: its stars (their places in the sky, fitted into the thumb) joined in
// the order the player joins them.
struct SkyChain {
    int32_t x[3];
    int32_t y[3];
};
uint32_t sky_thumb(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t ink, const SkyChain& chain) {
    if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) return ink;
    const int32_t left = *std::min_element(chain.x, chain.x + 3), right = *std::max_element(chain.x, chain.x + 3);
    const int32_t top = *std::min_element(chain.y, chain.y + 3), bottom = *std::max_element(chain.y, chain.y + 3);
    const float scale = std::min(float(w - 24) / float(right - left), float(h - 24) / float(bottom - top));
    const auto place = [&](int32_t i) {
        return std::pair<float, float>{
            12 + (float(chain.x[i] - left)) * scale + (float(w - 24) - float(right - left) * scale) / 2,
            12 + (float(chain.y[i] - top)) * scale + (float(h - 24) - float(bottom - top) * scale) / 2};
    };
    for (int32_t i = 0; i < 3; ++i) {
        const auto [sx, sy] = place(i);
        if ((float(x) - sx) * (float(x) - sx) + (float(y) - sy) * (float(y) - sy) <= 12) return 0xFFFFF4C0u;
    }
    for (int32_t i = 0; i < 2; ++i) {
        const auto [ax, ay] = place(i);
        const auto [bx, by] = place(i + 1);
        const float dx = bx - ax, dy = by - ay;
        const float t = std::clamp(((float(x) - ax) * dx + (float(y) - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float ex = float(x) - (ax + t * dx), ey = float(y) - (ay + t * dy);
        if (ex * ex + ey * ey <= 1.2f) return ink;
    }
    return 0xE0101828u;
}

bool write_tower_stars(const std::string& out) {
    const std::string tower = out + "/objects/tower";
    const std::string game = tower + "/mini_games/sky";
    std::error_code error;
    std::filesystem::create_directories(game + "/stars", error);
    std::filesystem::create_directories(game + "/thumbs", error);
    for (const char* star : {"dubhe", "merak", "phecda", "sheliak", "sulafat", "vega"})
        if (!write_png(game + "/stars/" + star + ".png", 24, 24, sky_star)) return false;
    // The stars' places as stars/layer_positions.xml lays them out (their centres).
    const std::pair<const char*, SkyChain> constellations[] = {{"bear", {{232, 342, 472}, {192, 262, 222}}},
                                                               {"lyra", {{612, 712, 812}, {432, 512, 412}}}};
    for (const auto& [constellation, chain] : constellations) {
        const std::string thumb = game + "/thumbs/" + constellation;
        const SkyChain stars = chain;
        if (!write_png(thumb + ".png", 100, 60,
                       [stars](int32_t x, int32_t y, int32_t w, int32_t h) {
                           return sky_thumb(x, y, w, h, 0xFF8090B0u, stars);
                       }) ||
            !write_png(thumb + "_complete.png", 100, 60, [stars](int32_t x, int32_t y, int32_t w, int32_t h) {
                return sky_thumb(x, y, w, h, 0xFFFFE070u, stars);
            }))
            return false;
    }
    return write_png(game + "/background.png", 1024, 768, sky_night) && write_png(game + "/dot.png", 2, 2, sky_dot) &&
           write_png(game + "/active.png", 40, 40, sky_glow);
}

bool write_front_end_doors_assets(const std::string& data) {
    std::error_code error;
    for (const char* folder : {"/options", "/highscores", "/sounds"})
        std::filesystem::create_directories(data + folder, error);
    if (!write_png(data + "/options/thumb.png", 16, 28, doors_thumb)) return false;
    if (!write_png(data + "/options/sound_progress_bar.png", 240, 24, doors_bar)) return false;
    if (!write_png(data + "/options/normal-normal.png", 28, 28, doors_box)) return false;
    if (!write_png(data + "/options/checked-normal.png", 28, 28, doors_checked_box)) return false;
    const std::string slider = sound_gen::Wave(sound_gen::Tone(740, 0.12, 22050, 1, 0.3), 1, 22050);
    if (!platform::os::save_file(data + "/sounds/slider.wav", slider.data(), slider.size())) return false;
    const std::string music = sound_gen::OggVorbis(sound_gen::Tone(330, 1.0, 22050, 2, 0.2), 2, 22050);
    if (!platform::os::save_file(data + "/sounds/slider.ogg", music.data(), music.size())) return false;
    const uint32_t medals[] = {0xFFE0B030u, 0xFFC0C0C8u, 0xFFB07040u};
    for (int place = 1; place <= 3; ++place) {
        const uint32_t colour = medals[place - 1];
        const auto medal = [colour](int32_t x, int32_t y, int32_t w, int32_t h) {
            const int32_t dx = 2 * x + 1 - w;
            const int32_t dy = 2 * y + 1 - h;
            return dx * dx + dy * dy <= w * w ? colour : 0u;
        };
        if (!write_png(data + "/highscores/medal_" + std::to_string(place) + ".png", 28, 28, medal)) return false;
    }
    if (!write_png(data + "/highscores/player_passive.png", 600, 40, doors_line_passive)) return false;
    if (!write_png(data + "/highscores/player_active.png", 600, 40, doors_line_active)) return false;
    if (!write_png(data + "/highscores/arrow_next.png", 32, 40,
                   [](int32_t x, int32_t y, int32_t w, int32_t h) { return doors_arrow(x, y, w, h, true); }))
        return false;
    return write_png(data + "/highscores/arrow_prev.png", 32, 40,
                     [](int32_t x, int32_t y, int32_t w, int32_t h) { return doors_arrow(x, y, w, h, false); });
}

// The first town: its three quest holders' small pictures and card minis (drawn people, dressed as
// their large figures in the town's animations), and its two hidden items with their big
// pictures for the reward screen.
bool write_person(const std::string& path, int32_t width, int32_t height, const std::vector<std::string>& look) {
    pictures::Canvas canvas(width, height);
    if (!pictures::draw_named(canvas, "person", pictures::parse_options(look))) return false;
    return write_png(path, width, height,
                     [&canvas](int32_t x, int32_t y, int32_t, int32_t) { return canvas.at(x, y); });
}
const std::vector<std::string> farmer_look{"shirt=c84a3a", "legs=3a5a8a", "hair=7a4a20", "hat=straw"};
const std::vector<std::string> baker_look{"shirt=e8d8b8", "legs=6a5a4a", "hair=8a5a2a", "hat=toque", "apron=fafaf4"};
const std::vector<std::string> apothecary_look{"shirt=4e8a3e", "dress=3e7a32", "hair=3a2a1a", "apron=f4f4ec"};
bool write_town_assets(const std::string& data) {
    std::error_code error;
    const std::string quests = data + "/game/towns/quests";
    const std::string hidden = data + "/game/towns/hidden_items/location_1";
    for (const std::string& folder :
         {quests + "/small_talkers/location_1", quests + "/miniimages", hidden + "/big_items"})
        std::filesystem::create_directories(folder, error);
    return write_person(quests + "/small_talkers/location_1/main_farmer.png", 64, 96, farmer_look) &&
           write_person(quests + "/small_talkers/location_1/baker.png", 64, 96, baker_look) &&
           write_person(quests + "/miniimages/main_farmer.png", 32, 40, farmer_look) &&
           write_person(quests + "/miniimages/baker.png", 32, 40, baker_look) &&
           write_person(quests + "/small_talkers/location_1/apothecary.png", 64, 96, apothecary_look) &&
           write_person(quests + "/miniimages/apothecary.png", 32, 40, apothecary_look) &&
           write_named_picture(hidden + "/ring.png", 24, 24, "ring", {}) &&
           write_named_picture(hidden + "/bell.png", 28, 32, "bell", {}) &&
           write_named_picture(hidden + "/big_items/ring.png", 96, 96, "ring", {}) &&
           write_named_picture(hidden + "/big_items/bell.png", 96, 110, "bell", {});
}

// The second location, Willowford by the river: its people (the miller in flour grey, the
// manor's keeper in a dark coat), a farm ground of darker green with a river along its top, a
// silver coin for its money, and its own copies of the first location's shop icons, bouquet
// boxes and purchase sounds (the code finds them by location).
const std::vector<std::string> miller_look{"shirt=b8b0a0", "legs=5a4a3a", "hair=d8d0c0", "hat=cap", "apron=e8e4dc"};
const std::vector<std::string> keeper_look{"shirt=304868", "legs=2a2a34", "hair=3a3a3a"};
uint32_t silver_coin(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dx = 2 * x + 1 - w, dy = 2 * y + 1 - h, r = w - 2;
    const int32_t d = dx * dx + dy * dy;
    if (d > r * r) return 0u;
    return d > (r - 6) * (r - 6) ? 0xFFF0F0F8u : 0xFFB0B4C0u;
}

// Copies every file of the first location's folder FROM into TO, keeping the names.
bool copy_location_folder(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::create_directories(to, error);
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
        if (!entry.is_regular_file()) continue;
        std::filesystem::copy_file(entry.path(), to + "/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) return false;
    }
    return !error;
}

bool write_second_location_assets(const std::string& data) {
    std::error_code error;
    const std::string quests = data + "/game/towns/quests";
    std::filesystem::create_directories(quests + "/small_talkers/location_2", error);
    std::filesystem::create_directories(quests + "/miniimages", error);
    std::filesystem::create_directories(data + "/game/farms/night", error);
    std::filesystem::create_directories(data + "/interface/money", error);
    if (!write_person(quests + "/small_talkers/location_2/miller.png", 64, 96, miller_look) ||
        !write_person(quests + "/small_talkers/location_2/keeper.png", 64, 96, keeper_look) ||
        !write_person(quests + "/miniimages/miller.png", 32, 40, miller_look) ||
        !write_person(quests + "/miniimages/keeper.png", 32, 40, keeper_look) ||
        !write_named_picture(data + "/game/farms/location_2.png", 1024, 768, "river_farm_ground", {}) ||
        !write_png(data + "/game/farms/night/location_2.png", 1024, 768, farm_night) ||
        !write_png(data + "/interface/money/location_2.png", 28, 28, silver_coin) ||
        !write_png(quests + "/result_images/silver.png", 64, 64, silver_coin))
        return false;
    for (const char* folder : {"/shop_items/small_icons/", "/shop_items/", "/bouquets_shop/",
                               "/sounds/change_capacity/", "/sounds/decorations/"})
        if (!copy_location_folder(data + folder + "location_1", data + folder + "location_2")) return false;
    return true;
}

// The fly-catcher's hint panel (a pale card with a green rim) and its four sounds: a bug picked,
// eaten right or wrong, and the wanted bugs shown.
uint32_t fly_catcher_hint_card(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool rim = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
    return rim ? 0xFF558B2Fu : 0xE0F1F8E9u;
}

bool write_fly_catcher_assets(const std::string& data) {
    const std::string pictures = data + "/mini_games/flycatcherminigame";
    const std::string sounds = data + "/sounds/mini_games/flycatcherminigame";
    std::error_code error;
    std::filesystem::create_directories(pictures, error);
    std::filesystem::create_directories(sounds, error);
    struct FlyCatcherSound {
        const char* name;
        double frequency;
        double seconds;
    };
    for (const FlyCatcherSound& sound :
         {FlyCatcherSound{"select_bug", 1568, 0.08}, FlyCatcherSound{"flycathcer_eat_bug", 523, 0.25},
          FlyCatcherSound{"flycathcer_eat_wrong_bug", 147, 0.35}, FlyCatcherSound{"start_show_want_bugs", 880, 0.3}}) {
        const std::string wave =
            sound_gen::Wave(sound_gen::Tone(sound.frequency, sound.seconds, 22050, 1, 0.2), 1, 22050);
        if (!platform::os::save_file(sounds + "/" + sound.name + ".wav", wave.data(), wave.size())) return false;
    }
    return write_png(pictures + "/hint.png", 360, 84, fly_catcher_hint_card);
}

// The global map's town buttons (tools/pictures): a roofed house, lit when hovered or pressed,
// grey when closed.
bool write_global_map_assets(const std::string& data) {
    std::error_code error;
    const std::string map = data + "/game/global_map";
    std::filesystem::create_directories(map, error);
    return write_named_picture(map + "/town_normal.png", 64, 64, "village_normal", {}) &&
           write_named_picture(map + "/town_active.png", 64, 64, "village_active", {}) &&
           write_named_picture(map + "/town_selected.png", 64, 64, "village_selected", {}) &&
           write_named_picture(map + "/town_disabled.png", 64, 64, "village_disabled", {});
}

// The global shop (its item icons are the progress pictures above): the check mark of a bought
// item, the slots of the grid (greyed while the money is short), and the buy screen's back and
// front frames around the picture.
uint32_t global_shop_check(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Two strokes: down to the lower third, then up to the top-right corner.
    const int32_t low = x < w / 3 ? y - (h / 2 + x) : y - (h * 5 / 6 - (x - w / 3) * 3 / 2);
    return low >= -2 && low <= 2 ? 0xFF30B040u : 0u;
}
uint32_t global_shop_slot(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
    return edge < 3 ? 0xFF8A5A2Au : 0xFFF0DCA8u;
}
uint32_t global_shop_slot_no_money(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
    return edge < 3 ? 0xFF707070u : 0xFFB8B0A0u;
}
// The picture's back: sunlit cream in the middle, warming to tan at the edges, so an item of any
// colour reads on it.
uint32_t global_shop_back_frame(int32_t x, int32_t y, int32_t w, int32_t h) {
    const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.42;
    const double t = std::min(1.0, std::sqrt(dx * dx + dy * dy) * 1.6);
    const auto channel = [t](int inner, int outer) { return uint32_t(inner + (outer - inner) * t + 0.5); };
    return 0xFF000000u | channel(0xF8, 0xDC) << 16 | channel(0xEA, 0xB8) << 8 | channel(0xC8, 0x78);
}
uint32_t global_shop_front_frame(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
    return edge < 6 ? 0xFFC89040u : edge < 8 ? 0xFF7A5020u : 0u;
}

bool write_global_shop_assets(const std::string& data) {
    std::error_code error;
    const std::string items = data + "/global_shop_items";
    std::filesystem::create_directories(items + "/interface", error);
    return write_png(items + "/interface/check.png", 20, 20, global_shop_check) &&
           write_png(items + "/interface/slot.png", 80, 80, global_shop_slot) &&
           write_png(items + "/interface/slot_no_money.png", 80, 80, global_shop_slot_no_money) &&
           write_png(items + "/interface/b_buy_item.png", 160, 160, global_shop_back_frame) &&
           write_png(items + "/interface/f_buy_item.png", 160, 160, global_shop_front_frame);
}

// The farm's hidden-object mini-game: the pantry it starts in (tools/pictures: a shelved wall and
// floor, a basket and a jar to find by their outlines) and, in the language overlay beside the contour panel's
// back, the task line's strip and the back of one contour cell.
uint32_t task_line_strip(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    return edge ? 0xFF5A4630u : 0xD0403020u;
}
uint32_t contour_slot_back(int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool edge = x < 1 || y < 1 || x >= w - 1 || y >= h - 1;
    return edge ? 0xFF806040u : 0x80201810u;
}

bool write_hidden_mini_game_assets(const std::string& out, const std::string& overlay) {
    const std::string pantry = out + "/objects/pantry";
    std::error_code error;
    for (const std::string& folder : {pantry, overlay + "/gui/interface"})
        std::filesystem::create_directories(folder, error);
    return write_named_picture(pantry + "/background.png", 1024, 768, "pantry", {}) &&
           write_named_picture(pantry + "/basket.png", 64, 56, "pantry_basket", {}) &&
           write_named_picture(pantry + "/jar.png", 40, 56, "pantry_jar", {}) &&
           write_png(overlay + "/gui/interface/tasks.png", 226, 56, task_line_strip) &&
           write_png(overlay + "/gui/interface/by_contour_slot_back.png", 60, 60, contour_slot_back);
}

// The old manor's things drawn by tools/pictures (manor.h), each at the size its scene shows it,
// and the pictures of earlier samples that a scene would still list as objects of its own.
struct ManorPicture {
    const char* path;  // under OUT_FOLDER
    int32_t width;
    int32_t height;
    const char* name;  // the picture's name in tools/pictures
};

constexpr ManorPicture kManorPictures[] = {
    {"objects/manor_hall/camera.png", 40, 30, "camera"},
    {"objects/manor_hall/book.png", 36, 48, "book"},
    {"objects/manor_hall/vase.png", 32, 56, "vase"},
    {"objects/manor_hall/clock.png", 40, 40, "clock"},
    {"objects/manor_hall/cup.png", 30, 24, "teacup"},
    {"objects/manor_hall/hat.png", 44, 30, "hat"},
    {"objects/manor_hall/scroll.png", 26, 44, "scroll"},
    {"objects/manor_hall/coin_1.png", 18, 18, "coin"},
    {"objects/manor_hall/coin_2.png", 18, 18, "coin"},
    {"objects/manor_hall/key.png", 40, 16, "brass_key"},
    {"objects/manor_hall/door_key.png", 40, 16, "iron_key"},
    {"objects/manor_hall/inventory/door_key.png", 48, 20, "iron_key"},
    {"objects/manor_hall/door.png", 96, 200, "door"},
    {"objects/manor_hall/states/door_open.png", 96, 200, "door_open"},
    {"objects/manor_hall/cupboard.png", 120, 160, "cupboard"},
    {"objects/manor_hall/cupboard_close.png", 24, 24, "cross"},
    {"objects/manor_hall/candles.png", 12, 40, "candle"},
    {"objects/manor_hall/painting.png", 60, 44, "painting"},
    {"objects/manor_hall/zoom/painting.png", 300, 220, "painting"},
    {"objects/manor_hall/bell.png", 32, 32, "bell"},
    {"objects/manor_hall/buttons/bell_active.png", 32, 32, "bell_lit"},
    {"objects/manor_hall/buttons/bell_selected.png", 32, 32, "bell_pressed"},
    {"objects/manor_hall/to_town_sign.png", 200, 32, "sign_board"},
    {"objects/manor_cellar/shrine.png", 80, 120, "shrine"},
    {"objects/manor_cellar/candle_stub.png", 16, 36, "candle_stub"},
    {"objects/manor_cellar/coin.png", 20, 20, "coin"},
    {"objects/manor_cellar/key_1.png", 36, 16, "iron_key"},
    {"objects/manor_cellar/key_2.png", 36, 16, "iron_key"},
    {"objects/manor_cellar/key_3.png", 36, 16, "iron_key"},
    {"objects/manor_cellar/vase_1.png", 48, 64, "amphora"},
    {"objects/manor_cellar/vase_2.png", 48, 64, "amphora_cracked"},
    {"objects/manor_cellar/vase_3.png", 48, 64, "amphora_broken"},
    {"objects/manor_cellar/up_stairs.png", 80, 240, "stairs_up"},
    {"objects/manor_cellar/garden_door.png", 96, 200, "garden_door"},
    {"objects/manor_cellar/states/garden_door_open.png", 96, 200, "garden_door_open"},
    {"objects/manor_cellar/to_town_sign.png", 200, 32, "sign_board"},
    {"objects/garden/watering_can.png", 40, 32, "watering_can"},
    {"objects/garden/rake.png", 30, 60, "rake"},
    {"objects/garden/shovel.png", 24, 64, "shovel"},
    {"objects/garden/flower_pot.png", 40, 36, "flower_pot"},
    {"objects/garden/bucket.png", 40, 44, "bucket"},
    {"objects/garden/glove.png", 30, 36, "glove"},
    {"objects/garden/coin_1.png", 24, 24, "coin"},
    {"objects/garden/coin_2.png", 24, 24, "coin"},
    {"objects/garden/coin_3.png", 24, 24, "coin"},
    {"objects/garden/inventory/coin.png", 48, 48, "coin"},
    {"objects/garden/inventory/coin_collected.png", 48, 48, "purse"},
    {"objects/garden/cat_gate.png", 48, 40, "cat"},
    {"objects/garden/cat_bench.png", 48, 40, "cat"},
    {"objects/garden/cat_curtain.png", 48, 40, "cat"},
    {"objects/garden/mower.png", 32, 40, "mower"},
    {"objects/garden/cellar_door.png", 80, 200, "cellar_door"},
    {"objects/garden/tower_gate.png", 90, 210, "tower_gate"},
    {"objects/garden/states/tower_gate_open.png", 90, 210, "tower_gate_open"},
    {"objects/garden/to_town_sign.png", 200, 32, "sign_board"},
    {"objects/tower/plate_a.png", 96, 96, "standing_stone"},
    {"objects/tower/plate_b.png", 96, 96, "standing_stone"},
    {"objects/tower/plate_c.png", 96, 96, "standing_stone"},
    {"objects/tower/plate_a_shine.png", 96, 96, "stone_glow"},
    {"objects/tower/plate_b_shine.png", 96, 96, "stone_glow"},
    {"objects/tower/plate_c_shine.png", 96, 96, "stone_glow"},
    {"objects/tower/bat_1.png", 48, 24, "bat"},
    {"objects/tower/bat_2.png", 48, 24, "bat"},
    {"objects/tower/scales.png", 80, 80, "scales"},
    {"objects/tower/slider_box.png", 100, 100, "crate"},
    {"objects/tower/hive.png", 80, 80, "hive"},
    {"objects/tower/telescope.png", 70, 100, "telescope"},
    {"objects/tower/pipes_valve.png", 70, 100, "valve"},
    {"objects/tower/computer.png", 140, 110, "computer"},
    {"objects/tower/dial.png", 80, 80, "dial"},
    {"objects/tower/lock_door.png", 110, 180, "small_door"},
    {"objects/tower/key.png", 40, 20, "tower_key"},
    {"objects/tower/inventory/key.png", 48, 24, "tower_key"},
    {"objects/tower/mini_games/lock/key.png", 40, 20, "tower_key"},
    {"objects/tower/gear.png", 40, 40, "gear"},
    {"objects/tower/inventory/gear.png", 48, 48, "gear"},
    {"objects/tower/mini_games/lock/gear.png", 40, 40, "gear"},
    {"objects/tower/note_pad.png", 48, 56, "note_pad"},
    {"objects/tower/inventory/note_pad.png", 48, 56, "note_pad"},
    {"objects/tower/down_stairs.png", 56, 200, "stairs_down"},
    {"objects/tower/to_town_sign.png", 200, 32, "sign_board"},
    {"game/towns/quests/result_images/exp.png", 96, 96, "experience"},
    {"gui/buttons/info_normal.png", 40, 40, "info_button"},
    {"gui/buttons/info_active.png", 40, 40, "info_button_lit"},
    {"gui/buttons/info_disabled.png", 40, 40, "info_button_dim"},
};

// Where a click takes the things drawn with gaps (a telescope on its legs, a rake's teeth, a
// gate's bars): their whole picture, so a click between the strokes still reaches them. A scene
// object looks for its mask as "inputs/<name>_input" in its scene's folder.
constexpr ManorPicture kManorInputMasks[] = {
    {"objects/manor_hall/inputs/cup_input.png", 30, 24, ""},
    {"objects/manor_cellar/inputs/shrine_input.png", 80, 120, ""},
    {"objects/garden/inputs/tower_gate_input.png", 90, 210, ""},
    {"objects/garden/inputs/rake_input.png", 30, 60, ""},
    {"objects/garden/inputs/shovel_input.png", 24, 64, ""},
    {"objects/garden/inputs/watering_can_input.png", 40, 32, ""},
    {"objects/garden/inputs/bucket_input.png", 40, 44, ""},
    {"objects/garden/inputs/glove_input.png", 30, 36, ""},
    {"objects/tower/inputs/telescope_input.png", 70, 100, ""},
    {"objects/tower/inputs/scales_input.png", 80, 80, ""},
    {"objects/tower/inputs/rope_input.png", 24, 120, ""},
    {"objects/tower/inputs/pipes_valve_input.png", 70, 100, ""},
};

// Earlier samples' pictures a scene no longer names: left in a scene's folder, each would show
// as an object of its own in the scene's corner.
constexpr const char* kRetiredManorPictures[] = {
    "objects/manor_hall/painting_zoomed.png",
    "objects/manor_hall/mouse.png",
    "objects/manor_hall/ring.png",
    "objects/manor_hall/jug.png",
    "objects/manor_hall/silver_spoon.png",
    "objects/manor_hall/iron_key.png",
    "objects/manor_hall/door_lock.png",
    "objects/tower/kite_table.png",
    "objects/manor_hall/door_open.png",
    "objects/manor_cellar/garden_door_open.png",
    "objects/garden/tower_gate_open.png",
};

bool write_manor_pictures(const std::string& out) {
    std::error_code error;
    for (const char* retired : kRetiredManorPictures) std::filesystem::remove(out + "/" + retired, error);
    const std::string buttons = out + "/gui/buttons";
    for (const char* folder : {"/objects/manor_hall/zoom", "/objects/manor_hall/states", "/objects/manor_cellar/states",
                               "/objects/garden/states", "/objects/garden/inventory", "/objects/tower/inventory",
                               "/objects/tower/mini_games/lock", "/gui/buttons", "/game/towns/quests/result_images"})
        std::filesystem::create_directories(out + folder, error);
    const auto draw = [](const std::string& path, int32_t width, int32_t height, const std::string& name) {
        pictures::Canvas canvas(width, height);
        if (!pictures::draw_named(canvas, name, {})) return false;
        return write_png(path, width, height,
                         [&canvas](int32_t x, int32_t y, int32_t, int32_t) { return canvas.at(x, y); });
    };
    for (const ManorPicture& picture : kManorPictures)
        if (!draw(out + "/" + picture.path, picture.width, picture.height, picture.name)) return false;
    for (const ManorPicture& mask : kManorInputMasks) {
        std::filesystem::create_directories(std::filesystem::path(out + "/" + mask.path).parent_path(), error);
        if (!write_png(out + "/" + mask.path, mask.width, mask.height,
                       [](int32_t, int32_t, int32_t, int32_t) { return 0xFF000000u; }))
            return false;
    }
    // The tower's keypad and the close-up's close button in the four looks of a push button.
    const struct {
        const char* look;
        const char* suffix;
    } looks[] = {{"normal", ""}, {"active", "_lit"}, {"selected", "_pressed"}, {"disabled", ""}};
    for (const auto& look : looks) {
        for (int digit = 0; digit < 10; ++digit)
            if (!draw(buttons + "/number_button_" + std::to_string(digit) + "_" + look.look + ".png", 60, 30,
                      "keypad_" + std::to_string(digit) + look.suffix))
                return false;
        if (!draw(buttons + "/submit_" + look.look + ".png", 60, 30, std::string("keypad_submit") + look.suffix) ||
            !draw(buttons + "/backspace_" + look.look + ".png", 60, 30, std::string("keypad_erase") + look.suffix) ||
            !draw(buttons + "/close_" + look.look + ".png", 28, 28, std::string("close_button") + look.suffix))
            return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return fail("usage: sample_assets OUT_FOLDER [LANGUAGE_FOLDER]");
    const std::string common = std::string(argv[1]) + "/common";
    std::error_code error;
    std::filesystem::create_directories(common, error);
    if (error) return fail("cannot make " + common);
    if (!write_png(common + "/panel.png", 96, 64, panel)) return fail("cannot write the panel");
    if (!write_png(common + "/button.png", 80, 24, button)) return fail("cannot write the button");
    if (!write_png(common + "/_button.png", 80, 24, button_alpha)) return fail("cannot write the button's alpha");
    if (!write_png(common + "/progress_bar.png", 128, 12, progress_bar)) return fail("cannot write the progress bar");
    if (!write_frame(common + "/tooltip.frame.txt", common + "/tooltip.png"))
        return fail("cannot write the tooltip frame");
    const std::string logos = std::string(argv[1]) + "/logos";
    std::filesystem::create_directories(logos, error);
    if (error) return fail("cannot make " + logos);
    if (!write_png(logos + "/logo_0.png", 256, 192, sun_logo)) return fail("cannot write the first logo");
    if (!write_png(logos + "/logo_1.png", 256, 192, bands_logo)) return fail("cannot write the second logo");
    const std::string icons = std::string(argv[1]) + "/icons";
    std::filesystem::create_directories(icons, error);
    if (error) return fail("cannot make " + icons);
    for (const int32_t size : {48, 256}) {
        if (!write_png(icons + "/sunvale_" + std::to_string(size) + ".png", size, size, icon))
            return fail("cannot write the icon");
    }
    const std::string click = sound_gen::OggVorbis(sound_gen::Tone(880, 0.08, 22050, 1, 0.4), 1, 22050);
    if (!platform::os::save_file(common + "/click.ogg", click.data(), click.size()))
        return fail("cannot write the click");
    // Two seconds of a fifth: long enough to hear the cross-fades.
    const std::string music = std::string(argv[1]) + "/music";
    std::filesystem::create_directories(music, error);
    if (error) return fail("cannot make " + music);
    std::vector<int16_t> theme = sound_gen::Tone(262, 2.0, 22050, 2, 0.2);
    const std::vector<int16_t> fifth = sound_gen::Tone(392, 2.0, 22050, 2, 0.15);
    for (size_t i = 0; i < theme.size() && i < fifth.size(); ++i) theme[i] = int16_t(theme[i] + fifth[i]);
    const std::string ogg = sound_gen::OggVorbis(theme, 2, 22050);
    if (!platform::os::save_file(music + "/menu_theme.ogg", ogg.data(), ogg.size()))
        return fail("cannot write the menu music");
    // The farm day's music (music/game_list.txt) and the town and shop's
    // (music/global_map_town_shop_list.txt): a second each of a lower and a higher third.
    for (const auto& [name, low, high] : {std::tuple<const char*, double, double>{"game_theme", 196, 247},
                                          std::tuple<const char*, double, double>{"town_theme", 330, 415}}) {
        std::vector<int16_t> tune = sound_gen::Tone(low, 1.0, 22050, 2, 0.2);
        const std::vector<int16_t> third = sound_gen::Tone(high, 1.0, 22050, 2, 0.15);
        for (size_t i = 0; i < tune.size() && i < third.size(); ++i) tune[i] = int16_t(tune[i] + third[i]);
        const std::string encoded = sound_gen::OggVorbis(tune, 2, 22050);
        if (!platform::os::save_file(music + "/" + name + ".ogg", encoded.data(), encoded.size()))
            return fail(std::string("cannot write ") + name);
    }
    // The main menu's buttons: a soft tick on hover, a brighter one on a press.
    const std::string menu_sounds = std::string(argv[1]) + "/sounds/main_menu";
    std::filesystem::create_directories(menu_sounds, error);
    if (error) return fail("cannot make " + menu_sounds);
    for (const auto& [state, frequency] :
         {std::pair<const char*, double>{"selected", 1046.5}, std::pair<const char*, double>{"activated", 1568.0}}) {
        const std::string tick = sound_gen::Wave(sound_gen::Tone(frequency, 0.05, 22050, 1, 0.3), 1, 22050);
        if (!platform::os::save_file(menu_sounds + "/button_" + state + ".wav", tick.data(), tick.size()))
            return fail("cannot write the menu's button sounds");
    }

    const std::string gui = std::string(argv[1]) + "/gui";
    const std::string sounds = std::string(argv[1]) + "/sounds";
    std::filesystem::create_directories(gui, error);
    std::filesystem::create_directories(sounds, error);
    if (!write_png(gui + "/title.png", 120, 30, title_default)) return fail("cannot write the title");
    if (!write_png(gui + "/badge.png", 24, 24, badge)) return fail("cannot write the badge");
    if (!write_frame(common + "/dialog_baloon.frame.txt", gui + "/dialog_baloon.png"))
        return fail("cannot write the dialog balloon's frame");
    const std::string coin = sound_gen::Wave(sound_gen::Tone(1320, 0.06, 22050, 1, 0.4), 1, 22050);
    if (!platform::os::save_file(sounds + "/coin.wav", coin.data(), coin.size())) return fail("cannot write the coin");
    // A soft rising chime as a dialog page opens.
    std::vector<int16_t> chime = sound_gen::Tone(660, 0.25, 22050, 1, 0.3);
    const std::vector<int16_t> upper = sound_gen::Tone(990, 0.25, 22050, 1, 0.15);
    for (size_t i = 0; i < chime.size() && i < upper.size(); ++i) chime[i] = int16_t(chime[i] + upper[i]);
    const std::string page_sound = sound_gen::Wave(chime, 1, 22050);
    if (!platform::os::save_file(sounds + "/dialog_page.wav", page_sound.data(), page_sound.size()))
        return fail("cannot write the dialog page sound");
    const std::string sound_theme = sound_gen::OggVorbis(sound_gen::Tone(220, 0.5, 22050, 1, 0.3), 1, 22050);
    if (!platform::os::save_file(sounds + "/music_theme.ogg", sound_theme.data(), sound_theme.size()))
        return fail("cannot write the theme");

    const std::string game = std::string(argv[1]) + "/game";
    std::filesystem::create_directories(game, error);
    if (!write_png(game + "/rain_drop.png", 4, 24, rain_drop)) return fail("cannot write the rain drop");
    const std::string scroll_bar = std::string(argv[1]) + "/scroll_bar";
    const std::string progresses = std::string(argv[1]) + "/progresses";
    std::filesystem::create_directories(scroll_bar, error);
    std::filesystem::create_directories(progresses, error);
    if (!write_scroll_faces(scroll_bar)) return fail("cannot write the scroll faces");
    if (!write_png(progresses + "/heart.png", 16, 14, heart)) return fail("cannot write the heart");

    const std::string cursors = std::string(argv[1]) + "/cursors";
    std::filesystem::create_directories(cursors, error);
    if (!write_png(cursors + "/normal.png", 16, 24, cursor_arrow)) return fail("cannot write the arrow cursor");
    if (!write_png(cursors + "/select.png", 18, 24, cursor_hand)) return fail("cannot write the hand cursor");
    if (!write_png(cursors + "/gather_product.png", 24, 24, cursor_basket))
        return fail("cannot write the picking cursor");
    if (!write_png(cursors + "/attack.png", 24, 24, cursor_swatter)) return fail("cannot write the attack cursor");
    // Over the helper creature: the hand that selects it, and the can while it asks for water.
    if (!write_png(cursors + "/select_helper.png", 18, 24, cursor_hand)) return fail("cannot write the helper cursor");
    if (!write_drawn_cursors(cursors)) return fail("cannot write the drawn cursors");

    if (!write_farm_panels(argv[1])) return fail("cannot write the farm's buttons and frames");
    const std::string products = std::string(argv[1]) + "/products";
    const std::string quest_items = std::string(argv[1]) + "/quest_items";
    const std::string shop_items = std::string(argv[1]) + "/shop_items";
    for (const std::string& folder : {products, quest_items, shop_items})
        std::filesystem::create_directories(folder, error);
    if (!write_png(products + "/apple.png", 24, 26, apple_pixel)) return fail("cannot write the apple");
    if (!write_png(products + "/pear.png", 40, 30, pear)) return fail("cannot write the pear");
    if (!write_png(products + "/dew.png", 16, 20, water_drop)) return fail("cannot write the dew");
    if (!write_png(quest_items + "/key.png", 32, 12, key_pixel)) return fail("cannot write the key");
    if (!write_png(shop_items + "/water.png", 20, 26, water_drop)) return fail("cannot write the water");

    if (!write_manor_hall(argv[1])) return fail("cannot write the adventure's hall");
    if (!write_manor_cellar(argv[1])) return fail("cannot write the adventure's cellar");
    if (!write_manor_hall_things(argv[1])) return fail("cannot write the things of the adventure's hall");
    if (!write_garden(argv[1])) return fail("cannot write the hall's camera and the garden");
    if (!write_find_by_name(argv[1])) return fail("cannot write the find-by-name pictures");
    if (!write_game_event_sounds(sounds)) return fail("cannot write the game events' sounds");
    if (!write_adventure_interface(argv[1], argc > 2 ? argv[2] : argv[1]))
        return fail("cannot write the adventure's interface panel");
    if (!write_inventory_assets(argv[1], argc > 2 ? argv[2] : argv[1]))
        return fail("cannot write the adventure's inventory pictures");
    if (!write_hints_and_searches(argv[1], argc > 2 ? argv[2] : argv[1]))
        return fail("cannot write the hint's and the garden's searches' pictures");
    if (!write_adventure_menus(argv[1])) return fail("cannot write the adventure's menus and cursors");
    if (!write_farm_day_assets(argv[1])) return fail("cannot write the farm day's pictures and sounds");
    if (!write_hud_assets(argv[1])) return fail("cannot write the head-up display's pictures and tick");
    if (!write_plant_assets(argv[1])) return fail("cannot write the plants' pictures and sounds");
    if (!write_pest_assets(argv[1])) return fail("cannot write the pests' sounds and marker");
    if (!write_farm_screen_assets(argv[1])) return fail("cannot write the farm screens' pictures and sounds");
    if (!write_tutorial_and_result_assets(argv[1])) return fail("cannot write the tutorial's and result page's assets");
    if (!write_field_sounds(argv[1])) return fail("cannot write the field's sounds");
    if (!write_helper_and_boss_assets(argv[1])) return fail("cannot write the helper's and the boss's assets");
    if (!write_progress_assets(argv[1])) return fail("cannot write the trophies' and the global shop's pictures");
    if (!write_storage_sounds(argv[1])) return fail("cannot write the storage buildings' sounds");
    if (!write_adventure_music(argv[1])) return fail("cannot write the adventure's music");
    if (!write_adventure_tutorial_assets(argv[1])) return fail("cannot write the adventure tutorial's pictures");
    if (!write_front_end_doors_assets(argv[1])) return fail("cannot write the options' and high scores' pictures");
    if (!write_tower(argv[1])) return fail("cannot write the adventure's tower");
    if (!write_tower_board_games(argv[1])) return fail("cannot write the tower's board games");
    if (!write_tower_pipes(argv[1])) return fail("cannot write the tower's pipes valve");
    if (!write_tower_stars(argv[1])) return fail("cannot write the tower's star sky");
    if (!write_tower_weights(argv[1])) return fail("cannot write the tower's scales");
    if (!write_tower_belfry(argv[1])) return fail("cannot write the tower's belfry");
    if (!write_keep_game_assets(argv[1])) return fail("cannot write the in-game menu's and the pause's pictures");
    if (!write_bouquet_shop_assets(argv[1])) return fail("cannot write the bouquet shop's boxes, medals and sounds");
    if (!write_town_assets(argv[1])) return fail("cannot write the town's holders and hidden items");
    if (!write_farm_shop_panel_assets(argv[1])) return fail("cannot write the farm shop's panel, faces and icons");
    if (!write_second_location_assets(argv[1])) return fail("cannot write the second location's pictures");
    if (!write_level_up_assets(argv[1])) return fail("cannot write the level-up ring's and the trophies' pictures");
    if (!write_global_map_assets(argv[1])) return fail("cannot write the global map's town buttons");
    if (!write_global_shop_assets(argv[1])) return fail("cannot write the global shop's pictures");
    if (!write_fly_catcher_assets(argv[1])) return fail("cannot write the fly-catcher's hint and sounds");
    if (!write_hidden_mini_game_assets(argv[1], argc > 2 ? argv[2] : argv[1]))
        return fail("cannot write the farm's hidden-object mini-game's pictures");
    if (!write_code_named_assets(argv[1]))
        return fail("cannot write the buttons' sounds and the pictures the code names");
    if (!write_manor_pictures(argv[1])) return fail("cannot write the manor's things");

    if (argc > 2) {
        const std::string language_gui = std::string(argv[2]) + "/gui";
        std::filesystem::create_directories(language_gui, error);
        if (!write_png(language_gui + "/title.png", 140, 30, title_language)) return fail("cannot write the title");
        if (!write_png(language_gui + "/flag.png", 30, 20, title_language)) return fail("cannot write the flag");
    }
    return 0;
}
