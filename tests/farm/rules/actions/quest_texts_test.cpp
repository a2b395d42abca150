// The quest texts a location keeps: the keys its quests' dialogs, tasks and headers refer to, and
// the skin's section of the location cleared down to them.
#include "farm/rules/actions/quest_texts.h"

#include <gtest/gtest.h>

#include "farm/towns/town.h"
#include "farm/towns/town_fixtures.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"

namespace {

namespace pq = quill::kestrel::properties_quests;

// Node path of the quest. The header keys expected below drop the second "quests" segment, as in
// root/quests/location_1/main/@quest_header, so this prefix cannot build them; the tasks' title
// key does start with it.
constexpr char kMain[] = "root/quests/location_1/quests/main";

// A test writes dialog and task nodes first, then has the game made from them and compares the
// collected keys. The quest "main" and its sub-quest "side" are listed for every test.
class QuestTextsTest : public towns_test::TownTest {
protected:
    QuestTextsTest() {
        // The skin is one global object that both the tests and text() reach through skin(), so it
        // is made here and destroyed again after each test.
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::create_skin(nullptr);
        quest_set(towns_test::kQuestList, "quests", "main");
        quest_set(std::string(kMain) + "/sub_quests", "sub_quests", "side");
    }
    ~QuestTextsTest() override {
        // Members are destroyed only after this body has run, so without the reset the game would
        // still be alive when the skin goes.
        game_.reset();
        quill::kestrel::destroy_skin();
    }
    static std::string dialog(const std::string& rest) { return std::string(kMain) + "/dialogs/" + rest; }
    std::set<std::string> keys_of_main() {
        // The game is made here and not in the constructor, so that it comes after the nodes the
        // test has set.
        game_ = new_game();
        const boost::shared_ptr<sun_vale::Town> town = game_->town("location_1");
        std::set<std::string> keys;
        // The quest pointer is dereferenced unchecked, so "main" has to stay in the quest list.
        sun_vale::collect_quest_text_keys(*town->quest_manager()->quest_by_path("main"), *town, keys);
        return keys;
    }
    static std::u16string text(const std::string& key) { return quill::kestrel::skin()->string_value(key); }

    // A member, so that a test can still look into the game after keys_of_main has returned.
    std::unique_ptr<sun_vale::Game> game_;
};

TEST_F(QuestTextsTest, TheSpotsOfEachPageGiveTheirKeys) {
    quest_set(dialog("talk"), "pages_count", "4");
    // Three kinds of spot on one page: the text gives its key as it stands, the button balloon
    // gives keys below its own, and the person gives none.
    quest_set(dialog("talk/page_1"), "spots", "text_10; buttons_baloon; person");
    quest_set(dialog("talk/page_1/text_10"), "text_key", "k/text");
    quest_set(dialog("talk/page_1/buttons_baloon"), "text_key", "k/ask");
    // Buttons count from zero: 3 gives @button_0 to @button_2 beside @caption, and the bare
    // "k/ask" is not a key.
    quest_set(dialog("talk/page_1/buttons_baloon"), "button_count", "3");
    // The person has a text_key too, yet "k/person" is absent from the expected set.
    quest_set(dialog("talk/page_1/person"), "text_key", "k/person");
    // A balloon of page 2 that stays to page 4, and one of page 1 that stays to the last page.
    quest_set(dialog("talk/page_2"), "spots", "sv_baloon_1");
    // Later texts of the balloon replace the last two segments of its key: a/b/c/d becomes
    // a/b/page_3/@text on page 3.
    quest_set(dialog("talk/page_2/sv_baloon_1"), "text_key", "a/b/c/d");
    // The last page is included, so page 4 still gives a key.
    quest_set(dialog("talk/page_2/sv_baloon_1"), "die_on_page", "4");
    for (int page = 1; page <= 4; ++page)
        quest_set(dialog("talk/page_2/sv_baloon_1/page_" + std::to_string(page) + "_actions"), "actions",
                  "show; next_person_" + std::to_string(page));
    // No page actions are set for this balloon, so it gives its own key alone.
    quest_set(dialog("talk/page_3"), "spots", "sv_baloon");
    quest_set(dialog("talk/page_3/sv_baloon"), "text_key", "x/y/z");
    quest_set(dialog("talk/page_3/sv_baloon"), "die_on_page", "-3");
    quest_set(dialog("talk/page_4"), "spots", "sv_baloon");
    quest_set(dialog("talk/page_4/sv_baloon"), "text_key", "p/q/r/s");
    // Far past the four pages of the dialog; the key of page 4 is still collected.
    quest_set(dialog("talk/page_4/sv_baloon"), "die_on_page", "2000000000");
    quest_set(dialog("talk/page_4/sv_baloon/page_4_actions"), "actions", "next_person");
    quest_set(dialog("letter"), "pages_count", "2");
    quest_set(dialog("letter/page_1"), "spots", "sv_baloon");
    quest_set(dialog("letter/page_1/sv_baloon"), "text_key", "m/n/o/p");
    // With two pages, 0 lets the balloon reach page 2. The action on page 1 adds no key, although
    // the balloon is shown there.
    quest_set(dialog("letter/page_1/sv_baloon"), "die_on_page", "0");
    quest_set(dialog("letter/page_1/sv_baloon/page_1_actions"), "actions", "next_person");
    quest_set(dialog("letter/page_1/sv_baloon/page_2_actions"), "actions", "next_person");

    // The whole set is compared, so a surplus key fails as well as a missing one. "side" has no
    // own_title here and gives no header.
    const std::set<std::string> expected{
        "k/text",
        "k/ask/@caption",
        "k/ask/@button_0",
        "k/ask/@button_1",
        "k/ask/@button_2",
        "a/b/c/d",
        "a/b/page_2/@text",
        "a/b/page_3/@text",
        "a/b/page_4/@text",
        "x/y/z",
        "p/q/r/s",
        "p/q/page_4/@text",
        "m/n/o/p",
        "m/n/page_2/@text",
        "root/quests/location_1/main/@quest_header",
    };
    EXPECT_EQ(keys_of_main(), expected);
}

TEST_F(QuestTextsTest, TasksAreLoadedAfreshAndSubQuestsTakeTheirHeaders) {
    // The test never starts this task; collecting the keys is what makes it available to the
    // lookup at the end.
    quest_set(std::string(kMain) + "/tasks/gather", "holder", "farmer");
    quest_set(std::string(kMain) + "/sub_quests/side", "own_title", "true");
    const std::set<std::string> keys = keys_of_main();
    // The title key belongs to the "tasks" node, not to "gather".
    EXPECT_EQ(keys.count(std::string(kMain) + "/tasks/@title"), 1u);
    EXPECT_EQ(keys.count("root/quests/location_1/main/side/@quest_header"), 1u);
    EXPECT_NE(game_->town("location_1")->tasks().task_by_path("main/gather"), nullptr);
}

TEST_F(QuestTextsTest, ClearingKeepsOnlyTheReferencedTextsOfTheLocation) {
    quest_set(dialog("talk"), "pages_count", "1");
    quest_set(dialog("talk/page_1"), "spots", "text");
    // The text_key points into the location's own section, which makes @text a referenced key and
    // leaves @old beside it unreferenced.
    quest_set(dialog("talk/page_1/text"), "text_key", dialog("talk/page_1/@text"));
    quill::kestrel::Skin& skin = *quill::kestrel::skin();
    skin.set_string_value(dialog("talk/page_1/@text"), u"Hello");
    skin.set_string_value(dialog("talk/page_1/@old"), u"Gone");
    skin.set_string_value("root/quests/location_1/stale/@text", u"Gone too");
    skin.set_string_value("root/quests/location_2/other/@text", u"Kept");
    // Written once before, so it can be emptied.
    skin.set_string_value("root/quests/location_1/main/@quest_header", u" ");
    // The quest refers to its header, so this key must outlive the clearing even with nothing in
    // it.
    skin.set_string_value("root/quests/location_1/main/@quest_header", u"");
    game_ = new_game();
    // The result is dropped: the call is there so that location_1 has a town, without which the
    // action does nothing.
    game_->town("location_1");
    sun_vale::clear_quests_texts_action("location_9", *game_);
    EXPECT_EQ(text("root/quests/location_1/stale/@text"), u"Gone too") << "no town there: nothing happens";

    sun_vale::clear_quests_texts_action("location_1", *game_);
    EXPECT_EQ(text(dialog("talk/page_1/@text")), u"Hello");
    EXPECT_FALSE(skin.string_value_exists(dialog("talk/page_1/@old")));
    EXPECT_FALSE(skin.string_value_exists("root/quests/location_1/stale/@text"));
    EXPECT_EQ(text("root/quests/location_2/other/@text"), u"Kept");
    // An empty text and a removed key are different results, so existence is checked apart from
    // the value.
    EXPECT_TRUE(skin.string_value_exists("root/quests/location_1/main/@quest_header"));
    EXPECT_EQ(text("root/quests/location_1/main/@quest_header"), u"") << "an empty text stays empty";
}

}  // namespace
