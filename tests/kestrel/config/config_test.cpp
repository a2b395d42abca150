// Configuration stores, their files and the typed configuration values.
#include "kestrel/config/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "../log_capture.h"
#include "kestrel/config/config_value.h"
#include "kestrel/config/configuration_files.h"
#include "kestrel/io/damaged_file.h"
#include "support/open_fifo.h"
#include "support/scratch_folder.h"

using namespace quill::kestrel;
using sunvale_test::file_bytes;
using sunvale_test::write_bytes;

namespace {

// Each test gets a fresh fixture and so its own scratch folder; files written by one test are not
// seen by another. The write helper returns the full path, ready for load.
class ConfigTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = temp.at(name);
        write_bytes(path, bytes);
        return path;
    }
    sunvale_test::ScratchFolder temp;
};

// Saving writes this same declaration, and SavedFilesReadBackTheSame compares the output with it
// byte for byte, so the two have to change together.
constexpr char kHeader[] = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

}  // namespace

TEST_F(ConfigTest, KeysAddressSectionsReadFromTheFile) {
    Config config;
    // A key is the path of elements below the root, then @ and the attribute. The root's own name
    // does not appear: "outer/inner/@x" reaches the x of inner.
    ASSERT_TRUE(config.load(write("a.cfg.xml", std::string(kHeader) + "<root>\n"
                                                                      "  <app dt=\"0.01\" title=\"Sun Vale\"/>\n"
                                                                      "  <outer>\n"
                                                                      "    <inner x=\"1\"/>\n"
                                                                      "  </outer>\n"
                                                                      "  <twice a=\"1\"/>\n"
                                                                      "  <twice a=\"2\"/>\n"
                                                                      "</root>")));
    EXPECT_EQ(config.get("app/@dt", 0.0f), 0.01f);
    EXPECT_EQ(config.get("app/@title", ""), "Sun Vale");
    EXPECT_EQ(config.get("outer/inner/@x", 0), 1) << "an element without attributes still leads to its children";
    // Sections come from attributes. outer has none, so it gets no entry of its own, though its
    // name is part of the path to inner.
    EXPECT_EQ(config.sections().count("outer"), 0u);
    EXPECT_EQ(config.get("twice/@a", 0), 1) << "the first entry of a repeated name counts";
    EXPECT_EQ(config.sections().at("twice").size(), 2u);
    EXPECT_EQ(config.get("app/@missing", 7), 7);
    // A failed load also empties the store: the settings read from a.cfg.xml are gone, not kept as
    // a fallback.
    EXPECT_FALSE(config.load(temp.at("absent.xml")));
    EXPECT_TRUE(config.sections().empty());
}

TEST_F(ConfigTest, ConversionsAcceptWholeNumbersOnly) {
    Config config;
    const struct {
        const char* text;
        bool as_bool;
    } bools[] = {{"true", true}, {"1", true}, {"True", false}, {"yes", false}, {"", false}};
    for (const auto& c : bools) {
        config.set("b/@v", c.text);
        // The default passed is the opposite of the expected answer, so a pass shows that the
        // stored text was converted and the default not used. Text other than "true" and "1" reads
        // as false here, where the number types below throw.
        EXPECT_EQ(config.get("b/@v", !c.as_bool), c.as_bool) << c.text;
    }
    // The last two are the limits of a 32-bit int; the bad list has the numbers one step beyond
    // each.
    for (const char* good : {"5", "-5", "+5", "2147483647", "-2147483648"}) {
        config.set("i/@v", good);
        EXPECT_NO_THROW(config.get("i/@v", 0)) << good;
    }
    for (const char* bad : {" 5", "5 ", "abc", "", "5x", "2147483648", "-2147483649", "1.5"}) {
        config.set("i/@v", bad);
        EXPECT_THROW(config.get("i/@v", 0), std::domain_error) << bad;
    }
    config.set("u/@v", "4294967295");
    EXPECT_EQ(config.get("u/@v", 0u), 4294967295u);
    // "-1" has to throw: a plain strtoul would wrap it to a huge number without complaint.
    for (const char* bad : {"-1", "4294967296", " 1"}) {
        config.set("u/@v", bad);
        EXPECT_THROW(config.get("u/@v", 0u), std::domain_error) << bad;
    }
    // 1e99 is a valid number but lies beyond the largest float, about 3.4e38. Infinity and NaN are
    // refused as well, although the usual parsing functions accept them.
    for (const char* bad : {" 1.5", "1.5 ", "inf", "nan", "1e99", "x"}) {
        config.set("f/@v", bad);
        EXPECT_THROW(config.get("f/@v", 0.0f), std::domain_error) << bad;
    }
    // Floats are stored as text and must come back as the identical value, hence EXPECT_EQ and no
    // tolerance.
    for (const float value : {0.032f, 1.0f, -3.25e-7f, 123456.789f}) {
        config.set("f/@v", value);
        EXPECT_EQ(config.get("f/@v", 0.0f), value);
    }
    config.set("f/@v", 0.032f);
    // Nine significant digits are enough to restore any float exactly, and they show that 0.032f
    // is not quite 0.032. Trailing zeros are dropped, so 1.0f is just "1".
    EXPECT_EQ(config.get("f/@v", ""), "0.0320000015");
    config.set("f/@v", 1.0f);
    EXPECT_EQ(config.get("f/@v", ""), "1");
}

TEST_F(ConfigTest, SavedFilesReadBackTheSame) {
    Config config;
    config.set("zeta/@b", 2);
    config.set("alpha/@a", true);
    // The value holds quotes, angle brackets, an ampersand, an apostrophe and a line break.
    // Written raw, several of them would end the attribute or break the markup, so the writer must
    // escape what the reader then restores.
    config.set("mid/@text", std::string("a \"quoted\" <tag> & 'apostrophe'\nsecond line"));
    config.set("outer/inner/@x", 3);
    // set_value adds a second entry under the same key where set would replace the first. The file
    // therefore gets two alpha elements, and reading yields two entries again.
    config.set_value("alpha/@a", ConfigAttribute("second"));
    const std::string path = temp.at("sub/saved.cfg.xml");
    ASSERT_TRUE(config.save(path));
    const std::string text = file_bytes(path);
    // Elements are written in the order of their names, not the order they were set: zeta was set
    // first and comes last. Each attribute has a line of its own.
    EXPECT_EQ(text.substr(0, text.find("  <mid")), std::string(kHeader) +
                                                       "<root>\n"
                                                       "  <alpha\n"
                                                       "    a=\"true\"/>\n"
                                                       "  <alpha\n"
                                                       "    a=\"second\"/>\n");
    EXPECT_LT(text.find("<mid"), text.find("<outer"));
    EXPECT_LT(text.find("<outer"), text.find("<zeta"));

    Config reread;
    ASSERT_TRUE(reread.load(path));
    EXPECT_EQ(reread.get("mid/@text", ""), "a \"quoted\" <tag> & 'apostrophe'\nsecond line");
    EXPECT_EQ(reread.get("outer/inner/@x", 0), 3);
    EXPECT_EQ(reread.sections().at("alpha").size(), 2u);
    EXPECT_EQ(reread.get("zeta/@b", 0), 2);
    ASSERT_TRUE(reread.save(temp.at("again.xml")));
    // Loading and saving once more must give the same bytes, so a file does not drift with each
    // run of the program.
    EXPECT_EQ(file_bytes(temp.at("again.xml")), text);

    // A folder standing where the file should be: nothing is written and the caller hears of it.
    std::filesystem::create_directories(temp.at("blocked.xml/x"));
    EXPECT_FALSE(config.save(temp.at("blocked.xml")));
}

// A name that the writer could not put back as it was read (the reader lets more through than
// a name) makes the file damaged: saved, it would read back as other settings.
TEST_F(ConfigTest, ANameThatCannotBeWrittenBackMakesTheFileDamaged) {
    for (const std::string& body : {std::string("<p \"=\"\nr=\"\"/>"), std::string("<app a@b=\"1\"/>")}) {
        const std::string path = write("odd.cfg.xml", std::string(kHeader) + "<root>\n  " + body + "\n</root>\n");
        // Both bodies use the same path, so the copy set aside in the first round would satisfy
        // the second round's check if it stayed.
        std::filesystem::remove(path + ".damaged");
        Config config;
        EXPECT_FALSE(config.load(path)) << body;
        EXPECT_TRUE(std::filesystem::exists(path + ".damaged")) << body;
    }
    // The counterpart: ordinary names, a space before the closing slash and an element without
    // attributes must load, save and load again.
    Config plain;
    const std::string path =
        write("plain.cfg.xml", std::string(kHeader) + "<root>\n  <app volume=\"80\" />\n  <empty />\n</root>\n");
    ASSERT_TRUE(plain.load(path));
    EXPECT_EQ(plain.get("app/@volume", 0), 80);
    ASSERT_TRUE(plain.save(temp.at("again.cfg.xml")));
    Config again;
    ASSERT_TRUE(again.load(temp.at("again.cfg.xml")));
    EXPECT_EQ(again.get("app/@volume", 0), 80);
}

TEST_F(ConfigTest, ADamagedFileIsSetAsideNotOverwritten) {
    // The capture has to exist before the load, or the message it looks for would already be gone.
    kestrel_test::LogCapture log(temp);
    const std::string damaged = std::string(kHeader) + "<root>\n  <app volume=\"80\"/>\n  <user name=\"Ann";
    const std::string path = write("user.cfg.xml", damaged);
    Config config;
    EXPECT_FALSE(config.load(path));
    // The app element before the cut was complete, yet its volume is not taken over: a damaged
    // file yields no settings at all, not the part that could be read.
    EXPECT_FALSE(config.has_value("app/@volume")) << "read as a missing file";
    EXPECT_EQ(file_bytes(path + ".damaged"), damaged);
    // The file has been moved, not copied, so a later save to this path cannot destroy the user's
    // damaged original.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(log.text().find("Damaged configuration file " + path), std::string::npos) << log.text();

    // Unclosed elements are a cut-off file too.
    const std::string cut = write("cut.cfg.xml", std::string(kHeader) + "<root>\n  <app volume=\"80\"/>\n");
    EXPECT_FALSE(config.load(cut));
    EXPECT_TRUE(std::filesystem::exists(cut + ".damaged"));

    // A pipe read as a document is never moved away.
    sunvale_test::OpenFifo fifo(temp.at("pipe.cfg.xml"));
    EXPECT_FALSE(set_aside_damaged_file(temp.at("pipe.cfg.xml"), "configuration file", "empty"));
    EXPECT_TRUE(fifo.in_place());
    EXPECT_FALSE(std::filesystem::exists(temp.at("pipe.cfg.xml.damaged")));
    EXPECT_NE(log.text().find("not a file, left in place"), std::string::npos) << log.text();
}

TEST_F(ConfigTest, ValuesWriteMissingDefaultsAndReadStoredOnes) {
    Config store;
    // The values register with the store when constructed, and apply_values fills them in that
    // order. Until then they hold a zero value, not their default.
    ConfigValueReadOnly<bool> flag(store, "debug/@flag", true);
    ConfigValueReadOnly<int> count(store, "app/@count", 4);
    ConfigValueReadOnly<float> dt(store, "app/@dt", 0.01f);
    ConfigValueReadOnly<std::string> name(store, "app/@name", "x");
    ConfigValueReadOnly<int> count_again(store, "app/@count", 9);
    UserConfigValue<unsigned int> volume(store, "sound/@volume", 80u);
    EXPECT_EQ(count.value(), 0) << "zero until applied";

    store.set("app/@name", "stored");
    // True means that at least one default was written into the store, which tells the caller that
    // the file is worth saving.
    EXPECT_TRUE(store.apply_values());
    EXPECT_TRUE(flag.value());
    EXPECT_EQ(count.value(), 4);
    // The first of the two writes 4 because the key is missing; the second then finds it and reads
    // 4, so its own default of 9 has no effect.
    EXPECT_EQ(count_again.value(), 4) << "the first registered value wrote the key";
    // count, dt and name, one entry each: the second value on app/@count did not add a duplicate.
    EXPECT_EQ(store.sections().at("app").size(), 3u);
    EXPECT_EQ(dt.value(), 0.01f);
    EXPECT_EQ(name.value(), "stored");
    EXPECT_EQ(store.get("sound/@volume", 0u), 80u);

    Config stored;
    ConfigValueReadOnly<int> only(stored, "app/@count", 4);
    stored.set("app/@count", "12");
    // The key was present, so nothing had to be added and there is no need to save.
    EXPECT_FALSE(stored.apply_values());
    EXPECT_EQ(only.value(), 12);
    stored.set("app/@count", "twelve");
    // Text that does not convert is an error and is not replaced by the default, so a typing
    // mistake in the file is not silently overwritten.
    EXPECT_THROW(stored.apply_values(), std::domain_error);

    Config empty;
    EXPECT_FALSE(empty.apply_values());
}

TEST_F(ConfigTest, MissingFilesAtAFirstStartAreNoErrorButUnreadableOnesAre) {
    Config app;
    Config user;
    ConfigurationFiles files;
    files.application = temp.at("first/game.cfg.xml");
    files.user = temp.at("first/game_user.cfg.xml");
    files.user_fallback = temp.at("first/beside_the_program_user.cfg.xml");
    {
        // The block ends this capture before the next one starts, so the error lines of the second
        // load cannot mix with the check that this log has none.
        kestrel_test::LogCapture log(temp);
        load_configuration(files, app, user);
        EXPECT_NE(log.text().find("] Cannot load application configuration file\n"), std::string::npos) << log.text();
        EXPECT_NE(log.text().find("] Cannot load user configuration file\n"), std::string::npos) << log.text();
        EXPECT_EQ(log.text().find("error"), std::string::npos) << log.text();
    }
    // A file that is there and cannot be read is an error.
    write("first/game.cfg.xml", std::string(kHeader) + "<root>\n  <app");
    // The load above has already saved a user file here; this write replaces it with one cut off
    // in the middle of a tag. Without it the second load would find a readable file and log no
    // error.
    write("first/game_user.cfg.xml", std::string(kHeader) + "<root>\n  <sound");
    kestrel_test::LogCapture log(temp);
    load_configuration(files, app, user);
    EXPECT_NE(log.text().find("error: Cannot load application configuration file\n"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("error: Cannot load user configuration file\n"), std::string::npos) << log.text();
}

TEST_F(ConfigTest, ApplicationAndUserValuesComeFromTheirOwnFiles) {
    Config app;
    Config user;
    ConfigValueReadOnly<bool> design(app, "debug/@design_mode", false);
    ConfigValueReadOnly<int> width(app, "app/@width", 1024);
    UserConfigValue<int> music(user, "sound/@music", 70);
    ConfigurationFiles files;
    files.application = write("game.cfg.xml", std::string(kHeader) + "<root>\n  <debug design_mode=\"1\"/>\n</root>\n");
    files.user = temp.at("home/user.cfg.xml");
    // The fallback lies beside the application file, with _user put before the .cfg.xml:
    // game.cfg.xml gives game_user.cfg.xml.
    files.user_fallback = user_fallback_path(files.application);
    EXPECT_EQ(files.user_fallback, temp.at("game_user.cfg.xml"));
    write("game_user.cfg.xml", std::string(kHeader) + "<root>\n  <sound music=\"30\"/>\n</root>\n");

    load_configuration(files, app, user);
    EXPECT_TRUE(design.value());
    EXPECT_EQ(width.value(), 1024);
    EXPECT_NE(file_bytes(files.application).find("width=\"1024\""), std::string::npos) << "a default was written";
    // files.user does not exist yet, so the fallback is read. The next check shows that its values
    // are then saved to files.user, the place later runs read first.
    EXPECT_EQ(user.get("sound/@music", 0), 30) << "read from the fallback";
    EXPECT_NE(file_bytes(files.user).find("music=\"30\""), std::string::npos);
    EXPECT_EQ(app.has_value("sound/@music"), false);

    // With nothing missing the application file is left alone; the user file is always saved.
    const auto stamp = std::filesystem::last_write_time(files.application);
    std::filesystem::remove(files.user);
    load_configuration(files, app, user);
    // The width written by the first load is now in the file, so applying adds no default and the
    // file is not rewritten; an unchanged time stamp proves it.
    EXPECT_EQ(std::filesystem::last_write_time(files.application), stamp);
    user.set("sound/@music", 55);
    // The changed value goes to files.user, which is why it is read back from there; the fallback
    // beside the program is a source to read from.
    EXPECT_TRUE(save_user_configuration(files, user));
    Config reread;
    reread.load(files.user);
    EXPECT_EQ(reread.get("sound/@music", 0), 55);
}
