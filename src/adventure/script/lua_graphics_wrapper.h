// The drawing surface a scripted scene object's debug drawing gets in the designer mode: a thin
// wrapper over one drawing context, made for one draw, with a shared cache of fixed-pitch fonts
// by size for its texts.
#pragma once

#include <cstddef>
#include <string>

struct lua_State;

namespace Brio {
class Graphics;
}

namespace quill::wander_trail {

class LuaGraphicsWrapper {
public:
    explicit LuaGraphicsWrapper(Brio::Graphics& graphics) : graphics_(&graphics) {}

    // Each component keeps its low 8 bits (300 gives 44); the first form is opaque.
    void set_color(int red, int green, int blue);
    void set_color(int red, int green, int blue, int alpha);
    void draw_line(int x1, int y1, int x2, int y2);
    void draw_rect(int x, int y, int width, int height);
    void fill_rect(int x, int y, int width, int height);
    // "Courier New" of the size (12 by default), y the top of the text, in the current colour,
    // clipped to the application's screen.
    void draw_text(int x, int y, const std::string& text, int size = 12);

    // The fonts made so far, one per size, kept until exit.
    static std::size_t cached_font_count();

    // Pushes a table of the operations for a script ("set_color", "draw_line", "draw_rect",
    // "fill_rect", "draw_text"); `release` must follow the script's call, after which the
    // table's functions do nothing, since the wrapper lives for one draw only.
    void push_script_table(lua_State* state);
    void release_script_table(lua_State* state);

private:
    Brio::Graphics* graphics_;
    int handle_ = -2;
};

}  // namespace quill::wander_trail
