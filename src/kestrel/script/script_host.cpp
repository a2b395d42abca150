// The game's script state, its boot script and script texts.
#include "kestrel/script/script_host.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "kestrel/script/debug_hook.h"
#include "kestrel/script/script_output.h"
#include "kestrel/script/script_registration.h"
#include "platform/os/debug_output.h"
#include "platform/os/file.h"
#include "quill/wired_slot.h"

namespace quill::sun_vale {

namespace {

std::vector<ScriptBindings>& bindings_hooks() {
    static std::vector<ScriptBindings>* hooks = new std::vector<ScriptBindings>();
    return *hooks;
}

// The game layers' classes and functions; the adventure's wiring adds the first.
const WiredSlot bindings_slot("add_script_bindings", "wire_adventure", [] { return !bindings_hooks().empty(); });

// Compiled script texts by text: conditions evaluate the same few texts every update, and a
// chunk without upvalues of its own runs the same from one closure as from a fresh one. Bounded,
// so texts built at run time cannot grow it without end.
struct CompiledText {
    int chunk = LUA_NOREF;
    // For a text that only returns what a global function gives when called without arguments
    // ("return ready()"), the global's name as a string of the state: the function is called
    // without the chunk's frame, found without making the name a string again.
    int called_global = LUA_NOREF;
};
constexpr std::size_t kMaxCachedTexts = 1024;

// The cache's table: open addressing over twice as many slots as texts, so a probe stays short and
// always meets an empty slot; a cheap word-wise hash, as the texts are short and asked every update.
class TextCache {
public:
    const CompiledText* find(const std::string& text) const {
        if (slots_.empty()) return nullptr;
        const std::uint64_t hash = hash_of(text);
        for (std::size_t i = hash & kMask;; i = (i + 1) & kMask) {
            const Slot& slot = slots_[i];
            if (!slot.used) return nullptr;
            if (slot.hash == hash && same_text(slot.text, text)) return &slot.compiled;
        }
    }
    // Files a text the cache lacks; the caller keeps the count under kMaxCachedTexts.
    void insert(const std::string& text, const CompiledText& compiled) {
        if (slots_.empty()) slots_.resize(kSlots);
        const std::uint64_t hash = hash_of(text);
        std::size_t i = hash & kMask;
        while (slots_[i].used) i = (i + 1) & kMask;
        slots_[i] = Slot{text, hash, compiled, true};
        ++count_;
    }
    std::size_t size() const { return count_; }
    template <class Visit>
    void for_each(Visit&& visit) const {
        for (const Slot& slot : slots_)
            if (slot.used) visit(slot.compiled);
    }
    void clear() {
        for (Slot& slot : slots_) slot = Slot{};
        count_ = 0;
    }

private:
    static constexpr std::size_t kSlots = kMaxCachedTexts * 2;
    static constexpr std::size_t kMask = kSlots - 1;
    struct Slot {
        std::string text;
        std::uint64_t hash = 0;
        CompiledText compiled;
        bool used = false;
    };
    static std::uint64_t load_word(const char* p) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        return word;
    }
    static std::uint64_t hash_of(const std::string& text) {
        const char* p = text.data();
        const std::size_t size = text.size();
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
        std::uint64_t word = 0;
        if (size > 16) {
            // Whole words, then the last eight bytes (overlapping the words before when the size
            // is not a multiple of eight): fixed-size reads only.
            for (std::size_t at = 0; at + 8 < size; at += 8) {
                h = (h ^ load_word(p + at)) * 0xBF58476D1CE4E5B9ull;
                h ^= h >> 29;
            }
            word = load_word(p + size - 8);
        } else if (size >= 8) {
            // Most condition texts: the first and the last eight bytes, mixed side by side
            // rather than one after the other, as the texts are asked every update.
            h ^= load_word(p) * 0xBF58476D1CE4E5B9ull;
            word = load_word(p + size - 8);
        } else {
            // Four to seven bytes as two overlapping halves, fewer one byte at a time.
            std::uint32_t low = 0, high = 0;
            if (size >= 4) {
                std::memcpy(&low, p, 4);
                std::memcpy(&high, p + size - 4, 4);
            } else {
                for (std::size_t at = 0; at < size; ++at) low |= std::uint32_t(std::uint8_t(p[at])) << (8 * at);
            }
            word = (std::uint64_t{high} << 32) | low;
        }
        h = (h ^ word) * 0x94D049BB133111EBull;
        return h ^ (h >> 32);
    }
    // Whether two texts are the same: texts of eight bytes or more compare their first and last
    // words inline, which settles the short texts asked every update without a call.
    static bool same_text(const std::string& a, const std::string& b) {
        const std::size_t size = a.size();
        if (size != b.size()) return false;
        if (size < 8) return std::memcmp(a.data(), b.data(), size) == 0;
        const char* x = a.data();
        const char* y = b.data();
        if (load_word(x) != load_word(y) || load_word(x + size - 8) != load_word(y + size - 8)) return false;
        return size <= 16 || std::memcmp(x + 8, y + 8, size - 16) == 0;
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// Made at first use and kept to the end (the script state is one thread's); a plain pointer, so
// the texts asked every update reach it without a guarded static.
TextCache* text_cache_made = nullptr;

inline TextCache& text_cache() {
    if (!text_cache_made) text_cache_made = new TextCache();
    return *text_cache_made;
}

void clear_text_cache(lua_State* state) {
    if (state) {
        text_cache().for_each([state](const CompiledText& compiled) {
            luaL_unref(state, LUA_REGISTRYINDEX, compiled.chunk);
            luaL_unref(state, LUA_REGISTRYINDEX, compiled.called_global);
        });
    }
    text_cache().clear();
}

bool is_name_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }
bool is_lua_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The NAME of a text "return NAME()" (spaces allowed between the words, a ';' at the end), else
// empty. Only texts that compiled are asked, so NAME is never a keyword.
std::string called_global_of(const std::string& text) {
    std::size_t at = 0;
    auto skip_spaces = [&] {
        while (at < text.size() && is_lua_space(text[at])) ++at;
    };
    skip_spaces();
    if (text.compare(at, 6, "return") != 0) return {};
    at += 6;
    const std::size_t after_return = at;
    skip_spaces();
    if (at == after_return || at >= text.size() || !is_name_start(text[at])) return {};
    const std::size_t name_start = at;
    while (at < text.size() && is_name_char(text[at])) ++at;
    const std::size_t name_end = at;
    skip_spaces();
    if (at >= text.size() || text[at++] != '(') return {};
    skip_spaces();
    if (at >= text.size() || text[at++] != ')') return {};
    skip_spaces();
    if (at < text.size() && text[at] == ';') ++at;
    skip_spaces();
    if (at != text.size()) return {};
    return text.substr(name_start, name_end - name_start);
}

// Pushes what runs `text`, the compiled chunk or the global function it calls (true), or the
// compiler's message (false). A global function is pushed above the globals table, left there for
// the caller's reset of the stack (one call fewer on the path every condition takes): `below` is
// then 1, the slots under the function that are not the caller's.
bool push_text_chunk(lua_State* state, const std::string& text, int& below) {
    if (const CompiledText* found = text_cache().find(text)) {
        const CompiledText& compiled = *found;
        if (compiled.called_global != LUA_NOREF) {
            // A raw read gives what the chunk's would whenever the global is there. Anything but a
            // plain function (nil, a table with __call) goes through the chunk, which calls it or
            // words the error as the text would.
            lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
            lua_rawgeti(state, LUA_REGISTRYINDEX, compiled.called_global);
            lua_rawget(state, -2);
            if (lua_type(state, -1) == LUA_TFUNCTION) {
                below = 1;
                return true;
            }
            lua_pop(state, 2);
        }
        lua_rawgeti(state, LUA_REGISTRYINDEX, compiled.chunk);
        return true;
    }
    if (luaL_loadbuffer(state, text.data(), text.size(), text.c_str()) != LUA_OK) return false;
    if (text_cache().size() >= kMaxCachedTexts) clear_text_cache(state);
    lua_pushvalue(state, -1);
    CompiledText compiled;
    compiled.chunk = luaL_ref(state, LUA_REGISTRYINDEX);
    const std::string name = called_global_of(text);
    if (!name.empty()) {
        lua_pushlstring(state, name.data(), name.size());
        compiled.called_global = luaL_ref(state, LUA_REGISTRYINDEX);
    }
    text_cache().insert(text, compiled);
    return true;
}

// The error value on top of the stack as text (a non-text error gives its type name).
std::string error_text(lua_State* state) {
    const char* text = lua_tostring(state, -1);
    return text ? std::string(text) : std::string(luaL_typename(state, -1));
}

// Reads the boot script from the disk (never from the archives).
bool read_boot_script(std::string& bytes) {
    platform::os::File file;
    if (!file.open(kBootScript, platform::os::FileAccess::read, platform::os::FileCreation::open_existing))
        return false;
    char buffer[16384];
    for (;;) {
        const std::int64_t got = file.read(buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void run_boot_script(lua_State* state) {
    const int top = lua_gettop(state);
    std::string bytes;
    std::string error;
    bool failed = true;
    if (!read_boot_script(bytes)) {
        error = std::string("cannot open ") + kBootScript;
    } else if (luaL_loadbuffer(state, bytes.data(), bytes.size(), (std::string("@") + kBootScript).c_str()) != LUA_OK ||
               lua_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK) {
        error = error_text(state);
    } else {
        failed = false;
    }
    // The chunk's results are of no use; leaving them would grow the stack with every reload.
    lua_settop(state, top);
    if (!failed) return;
    const std::string plain = "Error reloading script make.lua:" + error + "\n";
    log_script_error(plain);
    platform::os::debug_output(plain);
    lua_debug_wnd::debug_hook().print_html("<FONT color='red'><b>Error reloading script make.lua:</b></FONT>" + error +
                                           "\n");
}

}  // namespace

void add_script_bindings(ScriptBindings bindings) {
    auto& hooks = bindings_hooks();
    if (bindings && std::find(hooks.begin(), hooks.end(), bindings) == hooks.end()) hooks.push_back(bindings);
}

void remove_script_bindings(ScriptBindings bindings) {
    auto& hooks = bindings_hooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), bindings), hooks.end());
}

void script_init() {
    if (script_detail::open_state) script_close();
    lua_State* state = luaL_newstate();
    if (!state) throw std::bad_alloc();
    script_detail::open_state = state;
    ++script_detail::open_serial;
    luaL_openlibs(state);

    lua_debug_wnd::debug_hook().set_lua_state(state);
    detail::register_host_help();
    detail::register_host_bindings(state);
    // A copy: a hook may add or remove hooks.
    const std::vector<ScriptBindings> hooks = bindings_hooks();
    for (ScriptBindings hook : hooks) hook(state);
    detail::register_script_values(state);

    lua_pushstring(state, "Main Thread");
    lua_setglobal(state, "decoda_name");

    run_boot_script(state);
}

void script_close() {
    if (!script_detail::open_state) return;
    clear_text_cache(nullptr);
    lua_close(script_detail::open_state);
    script_detail::open_state = nullptr;
    lua_debug_wnd::debug_hook().set_lua_state(nullptr);
}

void reload_scripts() {
    if (script_detail::open_state) run_boot_script(script_detail::open_state);
}

bool script_run_text(const std::string& text) {
    lua_State* state = script_detail::open_state;
    if (!state) return false;
    const int top = lua_gettop(state);
    int below = 0;
    if (push_text_chunk(state, text, below) && lua_pcall(state, 0, LUA_MULTRET, 0) == LUA_OK) {
        const bool result = lua_gettop(state) > top + below && lua_toboolean(state, -1);
        lua_settop(state, top);
        return result;
    }
    const std::string error = error_text(state);
    lua_settop(state, top);
    const std::string plain = "Lua error:" + error + "\n";
    log_script_error(plain);
    lua_debug_wnd::debug_hook().print_html(plain);
    return false;
}

bool script_call_global_bool(const std::string& name, bool& result, std::string& error) {
    lua_State* state = script_detail::open_state;
    if (!state) {
        error = "no script state";
        return false;
    }
    const int top = lua_gettop(state);
    lua_getglobal(state, name.c_str());
    bool called = false;
    if (lua_pcall(state, 0, 1, 0) != LUA_OK) {
        error = error_text(state);
    } else if (!lua_isboolean(state, -1)) {
        error = name + " returned " + luaL_typename(state, -1) + ", not a boolean";
    } else {
        result = lua_toboolean(state, -1) != 0;
        called = true;
    }
    lua_settop(state, top);
    return called;
}

int script_pcall_error(lua_State* state) {
    const std::string text = error_text(state);
    platform::os::debug_output(text);
    lua_debug_wnd::debug_hook().print_html(text);
    return 0;
}

void script_clear_global(const char* name) {
    if (!script_detail::open_state) return;
    lua_pushnil(script_detail::open_state);
    lua_setglobal(script_detail::open_state, name);
}

void script_clear_game() { script_clear_global(kGameGlobal); }
void script_clear_bouquets_screen() { script_clear_global(kBouquetsScreenGlobal); }
void script_clear_town_screen() { script_clear_global(kTownScreenGlobal); }
void script_clear_shop_screen_farm() { script_clear_global(kShopScreenFarmGlobal); }

}  // namespace quill::sun_vale
