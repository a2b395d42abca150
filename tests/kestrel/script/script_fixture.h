// A game script state opened on a boot script of the test's own, with its log, debugger output
// and stack at hand.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <string>

#include "../log_capture.h"
#include "kestrel/script/script_host.h"
#include "kestrel/script/script_output.h"
#include "platform/os/debug_output.h"
#include "support/scratch_folder.h"

namespace script_test {

class ScriptState : public ::testing::Test {
protected:
    ScriptState() : log(temp) {
        platform::os::set_debug_sink([this](const std::string& text) { debug_output += text; });
    }
    ~ScriptState() override {
        quill::sun_vale::script_close();
        platform::os::set_debug_sink({});
        std::error_code ignored;
        std::filesystem::remove_all(quill::sun_vale::kScriptsFolder, ignored);
    }

    // Writes the boot script into the current folder, where the host looks for it.
    static void write_boot_script(const std::string& text) {
        std::filesystem::create_directories(quill::sun_vale::kScriptsFolder);
        sunvale_test::write_bytes(quill::sun_vale::kBootScript, text);
    }
    void open(const std::string& boot_script) {
        write_boot_script(boot_script);
        quill::sun_vale::script_init();
        state = quill::sun_vale::script_lua_state();
    }
    // The global's value as print shows it.
    std::string global(const char* name) {
        lua_getglobal(state, name);
        std::string out = quill::sun_vale::script_value_text(state, -1);
        lua_pop(state, 1);
        return out;
    }
    // Runs a chunk that must succeed.
    void run(const std::string& chunk) {
        ASSERT_EQ(luaL_dostring(state, chunk.c_str()), LUA_OK) << lua_tostring(state, -1);
    }

    sunvale_test::ScratchFolder temp;
    kestrel_test::LogCapture log;
    std::string debug_output;
    lua_State* state = nullptr;
};

}  // namespace script_test
