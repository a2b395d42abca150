// Script debug drawing: colour, lines, rectangles and texts.
#include "adventure/script/lua_graphics_wrapper.h"

#include <luabind/lua_include.hpp>

#include <map>
#include <memory>

#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/rect.h"
#include "framework/host/image_host.h"
#include "platform/text/conversion.h"

namespace quill::wander_trail {

namespace {

// Lets a script draw debug shapes and text through a table of C functions that share one userdata
// handle on the C++ wrapper. A call reads its numbers from the Lua stack, reaches the wrapper
// through the closure's upvalue and forwards to the graphics context. The table is pushed before
// the script runs and released afterwards, which clears the handle and turns the functions into
// no-ops. Fonts outlive the wrappers in a process-wide cache keyed by size.
constexpr std::int32_t kDebugAnsiCharset = 0;
constexpr int kDebugDefaultTextSize = 12;
constexpr int kDebugDefaultWidth = 1024;
constexpr int kDebugDefaultHeight = 768;

// Bound to no application and kept until exit, as the fonts of the placeholder mini-game.
std::map<int, std::shared_ptr<Brio::SysFont>>& debug_font_cache() {
    // The map is allocated once and not deleted, so no font destructor runs during static
    // destruction.
    static auto* cache = new std::map<int, std::shared_ptr<Brio::SysFont>>();
    return *cache;
}

// All the closures of one table hold this same userdata, so clearing the one pointer disables them
// together.
struct GraphicsHandle {
    LuaGraphicsWrapper* wrapper;
};

LuaGraphicsWrapper* script_wrapper(lua_State* state) {
    auto* handle = static_cast<GraphicsHandle*>(lua_touserdata(state, lua_upvalueindex(1)));
    return handle ? handle->wrapper : nullptr;
}

// Lua also accepts numeric strings here, so "12" reads as 12, while a missing or non-numeric
// argument gives the fallback rather than a script error.
int script_int(lua_State* state, int index, int fallback = 0) {
    return lua_isnumber(state, index) ? static_cast<int>(lua_tointeger(state, index)) : fallback;
}

int script_set_color(lua_State* state) {
    if (LuaGraphicsWrapper* wrapper = script_wrapper(state)) {
        // The argument count picks the overload: three values give an opaque colour, and a fourth
        // that is present but not a number reads as alpha 0.
        if (lua_gettop(state) >= 4)
            wrapper->set_color(script_int(state, 1), script_int(state, 2), script_int(state, 3), script_int(state, 4));
        else wrapper->set_color(script_int(state, 1), script_int(state, 2), script_int(state, 3));
    }
    return 0;
}

// Arguments start at index 1 because these functions are called with a dot and take no self.
template <void (LuaGraphicsWrapper::*Draw)(int, int, int, int)>
int script_draw_four(lua_State* state) {
    if (LuaGraphicsWrapper* wrapper = script_wrapper(state))
        (wrapper->*Draw)(script_int(state, 1), script_int(state, 2), script_int(state, 3), script_int(state, 4));
    return 0;
}

int script_draw_text(lua_State* state) {
    LuaGraphicsWrapper* wrapper = script_wrapper(state);
    // This is null for anything but a string or a number, and then nothing is drawn.
    const char* text = lua_tostring(state, 3);
    if (wrapper && text)
        wrapper->draw_text(script_int(state, 1), script_int(state, 2), text,
                           script_int(state, 4, kDebugDefaultTextSize));
    return 0;
}

}  // namespace

void LuaGraphicsWrapper::set_color(int red, int green, int blue) { set_color(red, green, blue, 255); }

void LuaGraphicsWrapper::set_color(int red, int green, int blue, int alpha) {
    graphics_->SetColor(Brio::Color(red & 255, green & 255, blue & 255, alpha & 255));
}

void LuaGraphicsWrapper::draw_line(int x1, int y1, int x2, int y2) { graphics_->DrawLine(x1, y1, x2, y2); }

void LuaGraphicsWrapper::draw_rect(int x, int y, int width, int height) { graphics_->DrawRect(x, y, width, height); }

void LuaGraphicsWrapper::fill_rect(int x, int y, int width, int height) { graphics_->FillRect(x, y, width, height); }

void LuaGraphicsWrapper::draw_text(int x, int y, const std::string& text, int size) {
    // A new size inserts an empty pointer, and the reference lets the next step fill the cache
    // entry in place.
    std::shared_ptr<Brio::SysFont>& font = debug_font_cache()[size];
    if (!font)
        font = std::make_shared<Brio::SysFont>(nullptr, "Courier New", size, kDebugAnsiCharset, false, false, false);
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    const Brio::Rect clip(0, 0, host ? host->GetAppWidth() : kDebugDefaultWidth,
                          host ? host->GetAppHeight() : kDebugDefaultHeight);
    // Adding the ascent turns the caller's top edge into a baseline: y 100 with an ascent of 10
    // draws at 110.
    font->DrawString(graphics_, x, y + font->GetAscent(), platform::text::narrow_to_wide(text), graphics_->GetColor(),
                     clip);
}

std::size_t LuaGraphicsWrapper::cached_font_count() { return debug_font_cache().size(); }

void LuaGraphicsWrapper::push_script_table(lua_State* state) {
    lua_newtable(state);
    auto* handle = static_cast<GraphicsHandle*>(lua_newuserdata(state, sizeof(GraphicsHandle)));
    handle->wrapper = this;
    lua_pushvalue(state, -1);
    // The registry reference keeps the handle from being collected, so the release can still find
    // it after the script has dropped the table.
    handle_ = luaL_ref(state, LUA_REGISTRYINDEX);
    const struct {
        const char* name;
        lua_CFunction function;
    } operations[] = {
        {"set_color", &script_set_color},
        {"draw_line", &script_draw_four<&LuaGraphicsWrapper::draw_line>},
        {"draw_rect", &script_draw_four<&LuaGraphicsWrapper::draw_rect>},
        {"fill_rect", &script_draw_four<&LuaGraphicsWrapper::fill_rect>},
        {"draw_text", &script_draw_text},
    };
    for (const auto& operation : operations) {
        // With the closure on top the stack is table, handle, closure, which is why the field is
        // set at -3. The final pop removes the handle and leaves just the table for the caller.
        lua_pushvalue(state, -1);
        lua_pushcclosure(state, operation.function, 1);
        lua_setfield(state, -3, operation.name);
    }
    lua_pop(state, 1);
}

void LuaGraphicsWrapper::release_script_table(lua_State* state) {
    // Still negative when no table was pushed, for example because the script has no debug-draw
    // method.
    if (handle_ < 0) return;
    lua_rawgeti(state, LUA_REGISTRYINDEX, handle_);
    if (auto* handle = static_cast<GraphicsHandle*>(lua_touserdata(state, -1))) handle->wrapper = nullptr;
    lua_pop(state, 1);
    luaL_unref(state, LUA_REGISTRYINDEX, handle_);
    handle_ = -2;
}

}  // namespace quill::wander_trail
