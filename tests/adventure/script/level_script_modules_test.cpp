// Level script modules: the list from a level folder, and dropping and requiring them by name.
#include "adventure/script/level_script_modules.h"

#include <gtest/gtest.h>

#include <luabind/lua_include.hpp>

#include "kestrel/script/script_host.h"
#include "support/scratch_folder.h"

namespace {

namespace wt = quill::wander_trail;

class LevelScripts : public sunvale_test::ScratchFolderTest {
protected:
    // The module list is one shared object that outlives a test, so it is emptied before and after
    // each one; otherwise names from one test would show up in the next.
    LevelScripts() {
        quill::sun_vale::script_init();
        wt::level_script_modules().clear();
    }
    ~LevelScripts() override {
        wt::level_script_modules().clear();
        quill::sun_vale::script_close();
    }
    lua_State* state() const { return quill::sun_vale::script_lua_state(); }
    // Reads a global and leaves the Lua stack as it was. A global that was never set reads as 0,
    // so a counter needs no starting value.
    double global_number(const char* name) {
        lua_getglobal(state(), name);
        const double value = lua_tonumber(state(), -1);
        lua_pop(state(), 1);
        return value;
    }
    // A module in package.preload that counts its loads in the global `name`.
    void preload(const std::string& module, const std::string& counter) {
        // For the module "levels/forest/a" and the counter "a_loads" the chunk makes a loader that
        // adds 1 to a_loads. Lua's require remembers a loaded module and does not run its loader
        // again until that record is dropped, so the counter tells real loads from repeated
        // requests.
        const std::string text = "package.preload['" + module + "'] = function() " + counter + " = (" + counter +
                                 " or 0) + 1; return true end";
        ASSERT_EQ(luaL_dostring(state(), text.c_str()), 0);
    }
};

TEST_F(LevelScripts, TheMainScriptComesFirstThenTheFolder) {
    // The files are created out of order, and two of them must not be listed: notes.txt has
    // another extension and deeper/c.lua lies in a subfolder. The main script goes ahead of a and
    // is not repeated in its alphabetical place.
    for (const char* file : {"levels/forest/b.lua", "levels/forest/main.lua", "levels/forest/a.lua",
                             "levels/forest/notes.txt", "levels/forest/deeper/c.lua"})
        put(file, "");
    wt::rebuild_level_scripts("levels/forest", "main.lua", root());
    EXPECT_EQ(wt::level_script_modules(),
              (std::vector<std::string>{"levels/forest/main", "levels/forest/a", "levels/forest/b"}));

    wt::rebuild_level_scripts("", "main.lua", root() + "/levels/forest");
    EXPECT_EQ(wt::level_script_modules().front(), "main") << "no folder, no prefix";

    // The main script is listed without looking for its file, so a folder that does not exist
    // still gives one name.
    wt::rebuild_level_scripts("levels/none", "main.lua", root());
    EXPECT_EQ(wt::level_script_modules(), std::vector<std::string>{"levels/none/main"}) << "an unlisted folder";
}

TEST_F(LevelScripts, ANameThatCouldBreakOutOfItsStringIsLeftOut) {
    // A quote in a name would end the Lua string literal that the name is placed in, so the file
    // is dropped from the list. The hyphen and digit of ok-1 are allowed.
    put("levels/x/it's.lua", "");
    put("levels/x/ok-1.lua", "");
    wt::rebuild_level_scripts("levels/x", "main.lua", root());
    EXPECT_EQ(wt::level_script_modules(), (std::vector<std::string>{"levels/x/main", "levels/x/ok-1"}));
    for (const char* name : {"a'] = nil os.exit() --", "a b", "", "a\n"})
        EXPECT_FALSE(wt::is_level_script_module_name(name)) << name;
}

TEST_F(LevelScripts, ReloadingDropsAndRequiresEveryModuleAgain) {
    preload("levels/forest/main", "main_loads");
    preload("levels/forest/a", "a_loads");
    // Nothing provides the module "missing". Its failed require must not keep the others from
    // loading or escape to the caller.
    wt::level_script_modules() = {"levels/forest/main", "levels/forest/a", "levels/forest/missing"};
    wt::require_level_scripts();
    wt::require_level_scripts();
    EXPECT_EQ(global_number("main_loads"), 1) << "required once while loaded";
    // Reloading forgets each listed module before requiring it again, so both loaders run a second
    // time and the counters go from 1 to 2.
    wt::reload_level_scripts();
    EXPECT_EQ(global_number("main_loads"), 2);
    EXPECT_EQ(global_number("a_loads"), 2);

    wt::level_script_modules().clear();
    wt::reload_level_scripts();
    EXPECT_EQ(global_number("main_loads"), 2) << "an empty list runs nothing";
}

}  // namespace
