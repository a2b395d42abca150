// The adventure's debug switches in the application configuration.
#include "adventure/core/debug_values.h"

#include <gtest/gtest.h>

#include "kestrel/config/config.h"
#include "kestrel/config/configuration_files.h"
#include "support/scratch_folder.h"

namespace wt = quill::wander_trail;

namespace {

// Starts from an application file with an empty root, so every answer must be a default and every
// attribute found in the file afterwards was written by the code under test.
TEST(AdventureDebugValues, MissingKeysAreWrittenBackWithTheirDefaults) {
    sunvale_test::ScratchFolder temp;
    quill::kestrel::ConfigurationFiles files;
    files.application = temp.put("game.cfg.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root/>\n");
    files.user = temp.at("user.cfg.xml");
    quill::kestrel::Config user;
    // The application configuration is shared by the whole process, while the user one is local to
    // this test.
    quill::kestrel::load_configuration(files, quill::kestrel::app_config(), user);

    EXPECT_EQ(wt::min_free_memory_size(), 300u);
    EXPECT_FALSE(wt::is_saved_game_mailer_enabled());
    EXPECT_FALSE(wt::is_design_mode());
    EXPECT_FALSE(wt::is_cheat_enabled());
    EXPECT_TRUE(wt::is_pause_on_lost_focus());
    EXPECT_FALSE(wt::is_collect_whole_group());
    EXPECT_FALSE(wt::is_unlimit_hint());
    // The file is read only after the accessors have answered, so the check does not depend on
    // whether loading or the first reading writes a default.
    const std::string written = sunvale_test::file_bytes(files.application);
    EXPECT_NE(written.find("min_free_memory_size=\"300\""), std::string::npos) << written;
    EXPECT_NE(written.find("saved_game_mailer=\"false\""), std::string::npos) << written;
    // The interface's nine, readers or not.
    for (const char* pair :
         {"cheat_enabled=\"false\"", "design_mode=\"false\"", "pause_on_lost_focus=\"true\"",
          "collect_whole_group=\"false\"", "show_all_diary_records=\"false\"", "unlimit_hint=\"false\"",
          "show_logo=\"true\"", "fast_start=\"false\"", "start_level=\"\""})
        EXPECT_NE(written.find(pair), std::string::npos) << pair << " in " << written;
    EXPECT_FALSE(wt::is_show_all_diary_records());
    EXPECT_TRUE(wt::is_show_logo());
    EXPECT_FALSE(wt::is_fast_start());
    EXPECT_EQ(wt::start_level(), "");
}

// Each value set here is the opposite of its default, or differs from it (0 against 300), so an
// accessor that ignored the stored value would be caught.
TEST(AdventureDebugValues, StoredValuesAnswerThroughTheAccessors) {
    quill::kestrel::Config& app = quill::kestrel::app_config();
    for (const char* key : {"debug/@design_mode", "debug/@cheat_enabled", "debug/@collect_whole_group",
                            "debug/@unlimit_hint", "debug/@saved_game_mailer"})
        app.set(key, true);
    app.set("debug/@pause_on_lost_focus", false);
    app.set("debug/@min_free_memory_size", 0u);
    // The new values are applied before any accessor is asked.
    app.apply_values();
    EXPECT_TRUE(wt::is_design_mode());
    EXPECT_TRUE(wt::is_cheat_enabled());
    EXPECT_FALSE(wt::is_pause_on_lost_focus());
    EXPECT_TRUE(wt::is_collect_whole_group());
    EXPECT_TRUE(wt::is_unlimit_hint());
    EXPECT_TRUE(wt::is_saved_game_mailer_enabled());
    EXPECT_EQ(wt::min_free_memory_size(), 0u);

    // The defaults are put back because the shared configuration outlives this test, and design
    // mode or cheats left on could change tests that run later in the same process.
    for (const char* key : {"debug/@design_mode", "debug/@cheat_enabled", "debug/@collect_whole_group",
                            "debug/@unlimit_hint", "debug/@saved_game_mailer"})
        app.set(key, false);
    app.set("debug/@pause_on_lost_focus", true);
    app.set("debug/@min_free_memory_size", 300u);
    app.apply_values();
}

}  // namespace
