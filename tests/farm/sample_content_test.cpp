// The sample content in data/ gives the farm game its roots, settings, default scores and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/smart_ptr/make_shared.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/farm_fixtures.h"
#include "app/sample_data_test.h"
#include "farm/base/common_param.h"
#include "farm/base/cursor_kinds.h"
#include "farm/base/cursor_manager.h"
#include "farm/base/difficulty_table.h"
#include "farm/base/game_config_values.h"
#include "farm/base/game_paths.h"
#include "farm/base/score_table.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/sv_resources_loader.h"
#include "farm/base/visuals/animation3d_spot.h"
#include "farm/base/visuals/aura.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/base/visuals/effects_object.h"
#include "farm/base/visuals/heart_progress.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/field/bug_arriver.h"
#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/field/rain.h"
#include "farm/field/ridge.h"
#include "farm/field/way_map.h"
#include "farm/field/whether_koefs.h"
#include "farm/hud/farm_tooltip.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/levels_exp_control.h"
#include "farm/hud/money_holder_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/shop_control.h"
#include "farm/hud/sv_text_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/hud/time_control.h"
#include "farm/pests/bug.h"
#include "farm/pests/bug_behaviour.h"
#include "farm/pests/helper.h"
#include "farm/plants/change_capacity_state_renderable.h"
#include "farm/plants/cover_vegetation_function.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/enticing_vegetation_function.h"
#include "farm/plants/fly_catcher_vegetation_function.h"
#include "farm/plants/fly_catcher_vegetation_state_renderable.h"
#include "farm/plants/hydro_vegetation_function.h"
#include "farm/plants/items_document_values.h"
#include "farm/plants/product.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/shield_vegetation_function.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/plants/weapon.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/screens/ambient_audio_player.h"
#include "farm/screens/game_screen.h"
#include "farm/screens/how_to_play_control.h"
#include "farm/script/vegetation_function_script.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/decoration.h"
#include "farm/shop/ridges_shop_item.h"
#include "farm/towns/global_shop_items_manager.h"
#include "farm/towns/trophy_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/rect.h"
#include "framework/host/image_host.h"
#include "game_base/effects/image_effects.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/render/layer_positions.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/resource_manager.h"
#include "kestrel/script/script_host.h"
#include "kestrel/xml/document.h"

using namespace farm_test;

// Loads the sample documents, pictures, animations and sounds through the game's own classes and
// compares the results with the values the content is meant to give. A test opens the extra
// documents it needs, builds its game objects in an inner block, reads them, and then tears down
// what it brought up. The order matters because the property managers, the skins, the resource
// manager and the script host are shared by the whole process: art and texts are released while
// the host that made them still exists, and documents are closed after the objects that read them.
// Many expected numbers are tied to one another, so a changed document may need several tests
// changed with it.
class SampleContent : public SampleDataTest {};

TEST_F(SampleContent, GivesTheGamesRootsSettingsAndDefaultScores) {
    EXPECT_EQ(sun_vale::publisher_folder(), "Sun Vale Sample");
    EXPECT_EQ(sun_vale::language_id(), "en");

    {
        const sun_vale::CommonParam common;
        EXPECT_EQ(common.gold_at_start(), 150);
        EXPECT_EQ(common.vegetations_at_start(), (std::vector<std::string>{"sunflower", "carrot"}));
        sun_vale::DifficultyTable table;
        table.set_level(sun_vale::hardcore);
        // Compared exactly, without a tolerance: the text in the document has to parse to the very
        // float the literal gives. For 0.8, which has no exact binary form, that means the nearest
        // float on both sides.
        EXPECT_EQ(table.buy_price_factor(), 1.5f);
        EXPECT_EQ(table.sell_price_factor(), 0.8f);
    }

    // The tables are fetched by a name made of the mode and the difficulty. They stay in memory
    // after the call, so the release below drops them and a later test reads its own.
    EXPECT_EQ(sun_vale::score_table("adventure_casual").size(), 5);
    EXPECT_EQ(sun_vale::score_table("adventure_hardcore").at(0).name, u"Thistle");
    sun_vale::release_score_tables();
}

TEST_F(SampleContent, GivesTheFieldItsWeatherRainAndNamedObstacles) {
    // The obstacles below are looked up in the document of this name, so it has to be open before
    // they are made. It is erased only after the inner block has destroyed them.
    managers.create_manager("location_1", sun_vale::location_document_path("location_1"));
    {
        const sun_vale::WhetherKoefs koefs;
        EXPECT_EQ(koefs.product_k(sun_vale::whether_normal), 1.0f);
        EXPECT_EQ(koefs.hungry_k(sun_vale::whether_sun), 0.75f);
        EXPECT_EQ(koefs.bug_arrive_k(sun_vale::whether_rain), 1.25f);

        const auto well = boost::make_shared<sun_vale::Obstacle>("well", "location_1");
        const auto oak = boost::make_shared<sun_vale::Obstacle>("old_oak", "location_1");
        EXPECT_EQ(well->position(), sun_vale::Obstacle::Point(96, 120));
        EXPECT_EQ(well->dimensions(), sun_vale::Obstacle::Dimensions(72, 60));
        EXPECT_EQ(oak->position(), sun_vale::Obstacle::Point(840, 90));
        sun_vale::WayMap map;
        // A field of 1024 by 768 in cells 24 wide and 15 high. Cell (5, 10) starts at (120, 150),
        // inside the well, which spans x 96 to 168 and y 120 to 180. Cell (36, 7) starts at (864,
        // 105), on the oak placed at (840, 90). Cell (20, 30) starts at (480, 450), far from both.
        map.init(1024, 768, 24, 15);
        map.add_obstacle(well);
        map.add_obstacle(oak);
        EXPECT_FALSE(map.is_free(5, 10));
        EXPECT_FALSE(map.is_free(36, 7));
        EXPECT_TRUE(map.is_free(20, 30));

        sun_vale::Rain rain("root/rain");
        rain.start();
        // The rain fills up over several updates. The limit of 1000 steps of 0.01, 10 seconds in
        // all, keeps the loop from running for ever if starting() never ends; the full count of
        // 300 is due only once it has.
        for (int step = 0; step < 1000 && rain.starting(); ++step) rain.update(0.01f);
        EXPECT_EQ(rain.drop_count(), 300u);
    }
    sun_vale::SVResourceManager::release_instance();
    managers.erase("location_1");

    // Pictures are named without a file extension here, as elsewhere when this loader is used; the
    // image host's ImageFromFile, in other tests, is given the extension.
    const auto drop = sun_vale::SVResourcesLoader().load_image("data/game/rain_drop");
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->GetWidth(), 4);
    EXPECT_EQ(drop->GetHeight(), 24);
}

TEST_F(SampleContent, GivesTheFieldItsEffectsAurasPestsHeartsScrollFacesAndNumbers) {
    managers.create_manager("bugs", "xml/bugs.xml");
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    quill::kestrel::set_secondary_skin_file("xml/common_skin.xml");
    {
        Brio::ImageHost host;
        // Declared after the host and so destroyed before it, as it keeps working with the host it
        // was given. The secondary skin in turn uses this manager, so both skins must be destroyed
        // before the block ends.
        quill::kestrel::ResourceManager resources(&host);
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::create_secondary_skin(&resources);

        for (const char* name : {"water", "prizes", "product"}) {
            sun_vale::EffectsObject effect(name);
            // A positive time alone would not show that the effect can be seen: the emitter comes
            // from the secondary skin, so this fails as well when that skin's file or its particle
            // entry is wrong.
            EXPECT_GT(effect.time(), 0) << name;
            EXPECT_NE(effect.emitter(), nullptr) << name << ": its particles are in the common skin";
        }

        sun_vale::Aura aura;
        aura.set_aura_id(1);
        const std::shared_ptr<sun_vale::Animation3dSpot> ring = aura.make_animation();
        ASSERT_TRUE(ring);
        EXPECT_GT(ring->animation()->play_time(), 0);
        EXPECT_EQ(aura.offset(), (quill::math::Vector2<float>(0, 8)));

        EXPECT_TRUE(quill::kestrel::a3d::load_animation("data/bugs/ant/move_right.a3d", 0));
        // The fallback "false" differs from the expected value on purpose: a property absent from
        // the document gives the fallback and fails. The reads in the other tests pass a fallback
        // for the same reason, so keep it unlike the expected value.
        quill::kestrel::KestrelPropertyHolder ant("root/bugs/ant/anims/move", "bugs");
        EXPECT_EQ(ant.get_string("anim_one", "false"), "true");

        EXPECT_EQ(sun_vale::delimiter_int(1234567), u"1,234,567");
        EXPECT_EQ(sun_vale::utils::location_names(), (std::set<std::string>{"location_1", "location_2"}));

        sun_vale::HeartProgress hearts("root/progresses/attack_bug");
        EXPECT_EQ(hearts.max_hearts(), 10);
        // Screen y grows downwards, so -30 puts the hearts' centre 30 pixels above the point they
        // belong to.
        EXPECT_EQ(hearts.center_offset(), (quill::math::Point2<int>(0, -30)));
        for (const char* picture : {"data/progresses/heart.png", "data/scroll_bar/up_normal.png",
                                    "data/scroll_bar/thumb_hor_disabled.png", "data/particles/drop.png"}) {
            // ImageFromFile hands over a plain pointer that the caller owns, so it goes into a
            // unique_ptr at once. A picture that can't be read gives null and must be tested
            // before its width.
            std::unique_ptr<Brio::MemoryImage> image(host.ImageFromFile(picture, true));
            EXPECT_TRUE(image && image->GetWidth() > 0) << picture;
        }
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
        quill::kestrel::destroy_secondary_skin();
    }
    // The file names are settings of the process and outlive the skins destroyed above. Left as
    // they are, the next test to create a skin would read this test's files.
    quill::kestrel::set_skin_strings_file("");
    quill::kestrel::set_secondary_skin_file("");
}

// Nothing a player points at or is told shows an empty place: every cursor kind the code names,
// and each weapon's own cursor, has an animation or a picture (a kind without either shows no
// pointer at all over its thing); the skill-up notice, the message of a pest beaten, has its
// panel (a frame and a size) and its picture; every framed panel the documents place has its
// frame and a size; and the loading screen has each of the animations it counts.
TEST_F(SampleContent, EveryPointerKindAndEveryPictureAMessageOrScreenNamesIsThere) {
    {
        // Made without a host and then enabled by hand; the test needs only its table of loaded
        // cursors.
        sun_vale::CursorManager cursors(nullptr);
        cursors.set_enabled(true);
        std::set<std::string> names;
        // Kind 0 is left out, so the walk starts at 1. The names go into a set because a weapon
        // may use the cursor of a kind, and each is then loaded and checked once.
        for (int kind = 1; kind < sun_vale::kCursorKindCount; ++kind) names.insert(sun_vale::cursor_kind_name(kind));
        const quill::kestrel::xml::NodePtr weapons = sun_vale::items_element("weapons");
        ASSERT_TRUE(weapons && !weapons->children.empty());
        for (const quill::kestrel::xml::NodePtr& node : weapons->children) {
            sun_vale::Weapon weapon;
            weapon.read(node->name);
            ASSERT_FALSE(weapon.cursor().empty()) << node->name;
            names.insert(weapon.cursor());
        }
        for (const std::string& name : names) {
            // Some cursors may be loaded already, so only the others are asked for. If load_cursor
            // adds no entry, at() throws and the test fails there; an entry with neither animation
            // nor image fails on the next check.
            if (!cursors.cursors().count(name)) cursors.load_cursor(name);
            const sun_vale::CursorManager::CursorData& shown = *cursors.cursors().at(name);
            EXPECT_TRUE(shown.render || shown.image) << "no picture for the cursor \"" << name << "\"";
        }
        // The resource group that keeps them lists each.
        quill::kestrel::xml::Document list;
        // A cursor that loads by its path can still be absent from the resource group, so the
        // group's list is read directly as a document and compared by name.
        ASSERT_TRUE(list.load(sun_vale::SVResourceManager::group_list_path("cursor")));
        const quill::kestrel::xml::NodePtr group = quill::kestrel::xml::find_node(list.roots, "root/cursor");
        ASSERT_TRUE(group);
        std::set<std::string> listed;
        for (const quill::kestrel::xml::NodePtr& node : group->children) {
            const std::u16string name = quill::kestrel::xml::attribute_text(*node->attribute("filename"));
            // Each UTF-16 unit is narrowed to one char. That is exact for ASCII paths such as
            // these; a name with other letters would no longer match the strings built below.
            listed.emplace(name.begin(), name.end());
        }
        for (const std::string& name : names)
            EXPECT_TRUE(listed.count("data/cursors/" + name) || listed.count("data/cursors_a3d/" + name + ".a3d"))
                << name;
        // The can's rose is its point, and it tips its spout down while the button is down.
        quill::kestrel::KestrelPropertyHolder pour("root/cursors/pour", true);
        // Angle and offset belong together: the offset puts the rose of the can on the pointed
        // spot, so redrawing the cursor means setting both anew.
        EXPECT_EQ(pour.get_float("angle", 0.0f), -0.5f);
        EXPECT_EQ(pour.get_point("offset", {}), quill::kestrel::KestrelPropertyHolder::Point(-3, -5));
    }

    // A framed panel shows its frame's picture at the size its node gives (made under an owner of
    // no size yet, as the notice makes it, a panel without one gets a small default).
    quill::kestrel::Control root;
    const auto expect_panel = [&root](const std::string& owner, const std::string& what,
                                      quill::kestrel::Control::Dimensions least) {
        // The panel finds its settings under the owner's path plus its own node name, so the owner
        // is passed without that last part. The style is tested before its frame picture, as it
        // may be null.
        sun_vale::ScreenBackGroundControl panel(&root, owner);
        EXPECT_TRUE(panel.style() && panel.style()->frame_image) << what << " (" << owner << "): no frame picture";
        EXPECT_TRUE(panel.dimensions().width >= least.width && panel.dimensions().height >= least.height)
            << what << " (" << owner << "): " << panel.dimensions().width << " x " << panel.dimensions().height
            << ", smaller than " << least.width << " x " << least.height;
    };
    // The notice stands on its panel whole.
    const std::string notice = sun_vale::GameScreen::SkillUpControl::kSkinPath;
    // The least size is the notice's own, not 1 by 1: a panel that exists but is smaller than the
    // notice would let its text and gauge stick out.
    expect_panel(notice, "the skill-up notice",
                 quill::kestrel::KestrelPropertyHolder(notice, true).get_dimensions("dimensions", {1, 1}));
    quill::kestrel::KestrelPropertyHolder picture(notice + "/a3d_progress", true);
    const std::string gauge = picture.get_string("animation", "");
    EXPECT_TRUE(sun_vale::SVResourceManager::instance().get_animation("common", gauge))
        << "the skill-up notice: no picture \"" << gauge << "\"";
    int panels = 0;
    std::vector<std::shared_ptr<quill::kestrel::KestrelPropertyManager>> documents;
    // Fills the list with the managers open at this moment, so a document is covered by the walk
    // below only if the fixture or the test has opened it.
    managers.managers(documents);
    static const std::string panel_node = "/sv_screen_tooltip_control";
    for (const auto& document : documents) {
        std::vector<std::string> owners;
        // The suffix starts with a slash, so it matches a whole node name and not the tail of a
        // longer one. For root/level_up/sv_screen_tooltip_control the owner kept is root/level_up;
        // the strict size comparison rules out an empty owner.
        for (const auto& [path, node] : document->nodes())
            if (path.size() > panel_node.size() &&
                path.compare(path.size() - panel_node.size(), panel_node.size(), panel_node) == 0)
                owners.push_back(path.substr(0, path.size() - panel_node.size()));
        // The owners were gathered first and the panels are made only now, so nothing a panel does
        // to the document while reading its settings can upset the walk over its nodes.
        for (const std::string& owner : owners) {
            expect_panel(owner, document->file_name(), {1, 1});
            ++panels;
        }
    }
    // Without this the test would also pass when the suffix matched nothing, for instance after
    // the panel's node was renamed.
    EXPECT_GT(panels, 10) << "the walk found the documents' panels";

    // The count is read from the document and then pinned to 3, so the loop checks the numbers 0,
    // 1 and 2. Raising anim_count calls for another animation as well as a new number here.
    const int loading = quill::kestrel::KestrelPropertyHolder("root/loading", true).get_int("anim_count", 0);
    EXPECT_EQ(loading, 3);
    for (int n = 0; n < loading; ++n) {
        const std::string path = sun_vale::SVResourceManager::loading_animation_path(n);
        EXPECT_TRUE(quill::kestrel::a3d::load_animation(path, 0)) << path;
    }
    sun_vale::SVResourceManager::release_instance();
}

// Farm buttons and panels: the quest button and the head-up display's gauges, the windows' frame style, the farm
// tooltip and the help pages, with their pictures, glow and fonts.
TEST_F(SampleContent, GivesTheFarmItsButtonsFramesTooltipAndHelpPages) {
    managers.create_manager("how_to_play", "xml/how_to_play_en.xml");
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::create_secondary_skin(nullptr);
        sun_vale::SVResourceManager::instance().font_list();  // as the start-up lists the fonts
        quill::kestrel::Control root;
        // The controls below are children of this root, so it gets the screen's size before any of
        // them is made.
        root.set_dimensions({1024, 768});

        sun_vale::SVUniversalSpotButton quest(&root, "root/game_screen/item_stat/left_buttons_control/quest_button",
                                              quill::kestrel::kCommonPropertyManagerId, true);
        // An assertion, not an expectation, since the walk over the entries below means little
        // with a different set of spots.
        ASSERT_EQ(quest.spot_entries().size(), 2u) << "the glow is the head-up display's own spot";
        EXPECT_EQ(quest.dimensions(), (quill::kestrel::Control::Dimensions{120, 32})) << "the green back's size";
        // The name still holds its %state% placeholder: the button keeps the pattern, and the
        // state is put in only when a sound is wanted.
        EXPECT_EQ(quest.sound(), "data/sounds/buttons/simple_button_%state%");
        for (const auto& entry : quest.spot_entries()) {
            // The spots are of different classes and only a text spot has markup, so the others
            // are passed over. The caption comes from the skin's strings, the font from the list
            // loaded above.
            if (auto* caption = dynamic_cast<sun_vale::SVTextButtonSpot*>(entry.spot.get())) {
                EXPECT_EQ(caption->markup(sun_vale::SVTextButtonSpot::State(0)).text(), u"Quests");
                EXPECT_TRUE(caption->markup(sun_vale::SVTextButtonSpot::State(0)).font()) << "main_font";
            }
        }
        for (const char* name :
             {"data/interface/a3d/glow.a3d", "data/game/whether_time_ctrl/a3dtimer/timer.a3d",
              "data/game/level_exp_control/exp_progress.a3d", "data/game/level_exp_control/exp_progress_robin.a3d",
              "data/interface/a3d/progress_fire.a3d", "data/interface/a3d/progress_gather.a3d"}) {
            // A file can load and still hold no motion, so the play time is checked too. The
            // assertion stops at a null animation before it is used.
            const auto animation = quill::kestrel::a3d::load_animation(name, 0);
            ASSERT_TRUE(animation) << name;
            EXPECT_GT(animation->play_time(), 0) << name;
        }

        // A sample node with no screen of its own. The border is the width cut from the frame's
        // picture and the padding the room kept inside; the nine pieces exist only if the picture
        // was large enough to be cut.
        sun_vale::ScreenBackGroundControl back(&root, "root/sample_window");
        ASSERT_TRUE(back.style());
        EXPECT_EQ(back.style()->border[0], 12);
        EXPECT_EQ(back.style()->padding[0], 16);
        for (const auto& piece : back.style()->pieces) EXPECT_TRUE(piece) << "the window frame is cut in nine";

        sun_vale::FarmTooltip tooltip("root/tooltip", "veg_name_tooltip", "root/item_names/@carrot");
        // The third argument is a key into the skin's strings and not the text itself, so the
        // tooltip can only be made while the skin exists.
        EXPECT_EQ(tooltip.text(), u"Carrot");
        EXPECT_EQ(tooltip.border_left(), 8.0f);

        sun_vale::HowToPlayControl help("root/screens/how_to_play_screen/how_to_play_control", "how_to_play");
        // The page count is asserted because at(2) would throw on a shorter list. The spot counts,
        // 5, 3 and 4, change with any picture or text added to those pages.
        ASSERT_EQ(help.pages_count(), 8);
        EXPECT_EQ(help.pages().at(0).spots.size(), 5u);
        EXPECT_EQ(help.pages().at(1).spots.size(), 3u);
        EXPECT_EQ(help.pages().at(2).spots.size(), 4u);
        EXPECT_EQ(help.shown_page(), 0);

        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
        quill::kestrel::destroy_secondary_skin();
    }
    quill::kestrel::set_skin_strings_file("");
    // Closed last, after the inner block has destroyed the help control that reads its pages from
    // this document.
    managers.erase("how_to_play");
}

// Items: the items document, the products, drops, prizes and storage levels of the common
// document, and the items' animations and pictures.
TEST_F(SampleContent, GivesTheItemsTheirDocumentsAnimationsAndPictures) {
    {
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location("location_1");
        // create_item knows a name only after this call, so it precedes every lookup in the test.
        // The location is set first, as the game has to know its current farm for the storage
        // checks further down.
        game.item_creator().register_all(game.game_holder());
        for (const char* name : {"water", "simple_sword", "axe", "fence", "apple", "shell", "well"})
            EXPECT_TRUE(game.item_creator().item_registered(name)) << name;
        EXPECT_EQ(sun_vale::Water::water_price(), 5);
        // The cast gives null when the name is unknown or is registered as another class, so the
        // assertion covers both before the attack is read.
        const auto axe = boost::dynamic_pointer_cast<sun_vale::Weapon>(game.item_creator().create_item("axe"));
        ASSERT_TRUE(axe);
        EXPECT_EQ(axe->attack(), 2.5f);
        EXPECT_EQ(game.item_creator().create_item("fence")->price(), 120);

        const auto apple = boost::dynamic_pointer_cast<sun_vale::Product>(game.item_creator().create_item("apple"));
        ASSERT_TRUE(apple);
        EXPECT_EQ(apple->price(), 4);
        // The radius is half the apple's height on the field: 36 / 2 = 18. The zoom below follows
        // from the same height, 36 / 24 = 1.5, so a picture drawn at another size changes the zoom
        // but not the radius.
        EXPECT_EQ(apple->node_radius("apple"), 18);
        ASSERT_TRUE(apple->a3d_image("apple"));
        EXPECT_TRUE(apple->a3d_image("apple")->animation()->tracks().count("node01"));
        EXPECT_GT(apple->field_zoom(), 1.0f) << "36 pixels high on the field, 24 drawn";
        const auto shell =
            boost::dynamic_pointer_cast<sun_vale::DroppedBugItem>(game.item_creator().create_item("shell"));
        ASSERT_TRUE(shell);
        EXPECT_EQ(shell->radius(), 22);
        EXPECT_TRUE(shell->animation_render());

        // The first pair spells out its type so that the type of the whole list can be deduced;
        // the bare braces after it then convert to the same pair.
        for (const auto& [name, value] :
             {std::pair<const char*, int>{"gold_small", 10}, {"exp_small", 5}, {"water_small", 1}}) {
            sun_vale::DroppedItem prize;
            prize.init(name);
            EXPECT_EQ(prize.value(), value) << name;
            EXPECT_TRUE(prize.render()) << name;
        }
        sun_vale::QuestItem key;
        key.set_identity("key", "location_1");
        EXPECT_TRUE(key.animation_render());

        sun_vale::Farm& farm = *game.current_farm();
        // Capacity follows the storage's level, so the levels are set by hand first: level 1 of
        // the water storage holds 10 and level 2 of the product storage 60.
        farm.water_storage().set_level(1);
        farm.product_storage().set_level(2);
        EXPECT_EQ(farm.water_capacity(), 10);
        EXPECT_EQ(farm.product_capacity(), 60);
        EXPECT_EQ(farm.well().level_count(), 1);
        // The storage buildings' looks, measured into their rectangles, and the well's refill.
        farm.well().set_level(1);
        // Loads the looks of the well's levels; the art and the measured size read in the loop
        // below depend on it.
        farm.well().load_levels();
        // The two buildings are of different classes, so each address is cast to their common base
        // to let one list hold both.
        for (sun_vale::ChangeCapacityObj* building :
             {static_cast<sun_vale::ChangeCapacityObj*>(&farm.well()),
              static_cast<sun_vale::ChangeCapacityObj*>(&farm.water_storage())}) {
            // The picture is asserted before the size is read: art_size is measured from the
            // loaded art, so a width of 0 here would mean that the measuring failed and not the
            // loading.
            ASSERT_TRUE(building->level_art(1).main) << building->name();
            EXPECT_GT(building->level_settings(1)->art_size.width, 0) << building->name();
        }
        EXPECT_EQ(farm.well().level_times().at(1).fill_time, 60.0f);
        sun_vale::SVResourceManager::release_instance();
    }

    sun_vale::SVResourcesLoader loader;
    for (const char* picture : {"data/products/apple", "data/quest_items/key", "data/shop_items/water"}) {
        const auto image = loader.load_image(picture);
        EXPECT_TRUE(image && image->GetWidth() > 0) << picture;
    }
    // The skin finds the pictures by their ids once the group "Items" is loaded.
    quill::kestrel::set_skin_file("xml/en/skin_en.xml");
    // The resource document maps ids to picture files. Both settings must be made before
    // load_skin, which reads them; after the block they are put back for the tests that follow.
    quill::kestrel::set_skin_resources_file("xml/resource.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::ResourceManager resources(&host);
        quill::kestrel::load_skin(&resources, "Items");
        // These are ids within the skin and not file paths: root/products/apple here against
        // data/products/apple above. The same three pictures are thus tested by both ways of
        // reaching them.
        for (const char* id : {"root/products/apple", "root/quest_items/key", "root/shop_items/water"})
            EXPECT_TRUE(quill::kestrel::skin()->load_image(id)) << id;
        quill::kestrel::destroy_skin();
    }
    quill::kestrel::set_skin_file("");
    quill::kestrel::set_skin_resources_file("properties/resources.xml");
}

TEST_F(SampleContent, GivesTheRunningGameItsLevelsSkillEventsPerksCombosMarksAndSounds) {
    {
        auto user = boost::make_shared<sun_vale::User>(u"Sample", "1");
        EXPECT_EQ(user->perks().size(), 2u);
        // The generic chain is there from construction, before any kill, so the profile loads its
        // skill events by itself.
        EXPECT_EQ(user->skill_events().chains().count("kill_bugs_specific"), 1u);
        EXPECT_TRUE(user->skills().can_level_up_hero());
        EXPECT_EQ(user->global_shop_items().items().size(), 2u);

        sun_vale::Game game(sun_vale::kAdventureMode);
        // The profile must be set before start(), as the experience levels, perks and combos
        // checked below come from the two working together.
        game.set_user(user);
        game.start(nullptr);
        // Compared with the common settings and not with a number, so a change of the starting
        // gold has to be made only in the test that pins it to 150.
        EXPECT_EQ(game.money(), sun_vale::common_param().gold_at_start());
        EXPECT_EQ(game.water_count(), 5);
        // The thresholds lie ever further apart: 100 for the first, then 140, 200 and 300 more. A
        // list that isn't rising would let a player pass two levels at once.
        EXPECT_EQ(user->exp_levels(), (std::vector<std::int32_t>{100, 240, 440, 740}));
        EXPECT_EQ(game.perk_count_for_level(4), 2);
        EXPECT_EQ(game.combos().size(), 2u);
        EXPECT_FLOAT_EQ(game.robin_fire_interval(), 30.0f);
        // The mark is set by the third change of day and gone after the fourth, so it lasts
        // exactly one day. Both sides are checked, as a mark that never ends would pass the first
        // check alone.
        for (int day = 0; day < 3; ++day) game.next_day();
        EXPECT_TRUE(game.has_mark("market_day"));
        game.next_day();
        EXPECT_FALSE(game.has_mark("market_day"));
        sun_vale::SVResourceManager::release_instance();
    }
    // The names must match the files letter by letter, the odd spellings included, because the
    // sounds are looked up by these strings.
    for (const char* sound : {"bug_ant_die", "day_end", "no_water", "critial_attack"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/sounds/") + sound + ".wav")) << sound;
}

TEST_F(SampleContent, GivesTheFarmItsDaysRidgesObstaclesDecorationPrizesWeatherAndStun) {
    {
        sun_vale::Game game(sun_vale::kAdventureMode);
        sun_vale::Farm& farm = *game.farm("location_1");
        EXPECT_FLOAT_EQ(farm.total_time(), 90.0f);
        EXPECT_FLOAT_EQ(farm.max_time(), 150.0f);
        EXPECT_FLOAT_EQ(farm.inc_time(), 15.0f);
        EXPECT_EQ(farm.buy_vegetation_set(), (std::list<std::string>{"sunflower", "carrot", "rose"}));
        // The beds come in three separate lists: 3 standing from the start, 2 still to be
        // installed and 1 that comes with a perk. Moving a bed between them in the document
        // changes two counts.
        ASSERT_EQ(farm.ridges().size(), 3u);
        EXPECT_EQ(farm.ridges().front()->position(), sun_vale::Ridge::Point(300, 300));
        EXPECT_EQ(farm.ridges().front()->veg_name(), "sunflower");
        EXPECT_EQ(farm.not_installed_ridges().size(), 2u);
        EXPECT_EQ(farm.perk_ridges().size(), 1u);
        ASSERT_EQ(farm.obstacle_entries().size(), 2u);
        // An entry without a name of its own gets one from its index, here obstacle_0, while the
        // second keeps the name the document gives it. Code that looks for the first by name
        // depends on its place in the list.
        EXPECT_EQ(farm.obstacle_entries()[0]->obstacle->name(), "obstacle_0");
        EXPECT_EQ(farm.obstacle_entries()[1]->obstacle->name(), "pond");
        EXPECT_EQ(farm.obstacle_entries()[1]->obstacle->position(), sun_vale::Obstacle::Point(880, 600));
        ASSERT_EQ(farm.decorations().size(), 2u);
        EXPECT_EQ(farm.decorations().front()->name(), "ridge");
        // The beds draw the ridge decoration's art; drawn by itself it would sit at the field's corner.
        EXPECT_FALSE(farm.decorations().front()->can_draw());
        for (const auto& decoration : farm.decorations()) {
            if (!decoration->can_draw()) continue;
            // Levels run from 0 to max_level inclusive. A level with no position of its own falls
            // back to (0, 0), the field's corner, so that value is treated as a gap in the
            // document.
            for (std::int32_t level = 0; level <= decoration->max_level(); ++level) {
                EXPECT_NE(decoration->level_data(level)->position, sun_vale::Decoration::Point(0, 0))
                    << decoration->name() << " level " << level;
            }
        }
        // The bonuses are worked out from the decorations' levels, so the level has to be raised
        // before they are read; level 1 of the ridge gives 0.1.
        farm.set_decoration_level("ridge", 1);
        EXPECT_FLOAT_EQ(farm.bonuses()->life_veg_per_add, 0.1f);
        ASSERT_EQ(farm.prize_entries().size(), 2u);
        EXPECT_FLOAT_EQ(farm.prize_entries()[0].prize_k, 3.0f);
        EXPECT_EQ(farm.prize_entries()[1].prize_names, "water_small");
        EXPECT_FLOAT_EQ(farm.bug_stun_time(false), 1.5f);
        EXPECT_FLOAT_EQ(farm.bug_stun_time(true), 2.0f);
        farm.set_up_weather();
        // Only bounds are checked, since the weather may differ from run to run: the rain waits at
        // least 20 and lasts at most 20.
        EXPECT_GE(farm.rain_start_delay(), 20.0f);
        EXPECT_LE(farm.rain_duration(), 20.0f);
        // The named obstacles are loaded by this separate call and aren't part of the two entries
        // counted above, so without it the gate would not be found.
        farm.load_dynamic_obstacles();
        ASSERT_EQ(farm.named_obstacles().count("gate"), 1u);
        EXPECT_EQ(farm.named_obstacles().at("gate")->position(), sun_vale::Obstacle::Point(600, 20));
        sun_vale::SVResourceManager::release_instance();
    }
    const auto ridge = quill::kestrel::a3d::load_animation("data/game/farms/a3d/location_1/ridge/ridge.a3d", 0);
    ASSERT_TRUE(ridge);
    // The pivot track is what a bed is placed by; an animation that loads but lacks it would be
    // drawn away from its bed.
    EXPECT_TRUE(ridge->has_track("pivot_point"));
    for (const char* level : {"0", "1"})
        EXPECT_TRUE(quill::kestrel::a3d::load_animation(
            std::string("data/game/farms/a3d/location_1/decoration/ridge/ridge_") + level + ".a3d", 0))
            << level;
    EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image("data/game/farms/night/location_1"));
    for (const char* sound : {"day_start", "day_end", "night", "ridge_install"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/sounds/") + sound + ".wav")) << sound;
}

// No farm draws a decoration by itself where the levels corner stands: it would lie hidden under
// the corner all day and show as a stray plate once the head-up display leaves at the day's end.
// Each location's decorations are drawn at every level as the field draws them, and the corner's
// pixels read back.
TEST_F(SampleContent, NoFarmDrawsADecorationUnderTheLevelsCorner) {
    const auto corner = sun_vale::SVResourcesLoader().load_image("data/game/level_exp_control/corner");
    ASSERT_TRUE(corner);
    // The corner's place comes from the language document and its size from the picture, so the
    // area tested below moves along when either is changed.
    const auto at = quill::kestrel::KestrelPropertyHolder("root/game_screen/item_stat/levels_exp_control",
                                                          quill::kestrel::kLangPropertyManagerId)
                        .get_point("position", {});
    constexpr int kWidth = 1024, kHeight = 768;
    for (const char* location : {"location_1", "location_2"}) {
        sun_vale::Game game(sun_vale::kAdventureMode);
        sun_vale::Farm& farm = *game.farm(location);
        ASSERT_FALSE(farm.decorations().empty()) << location;
        EXPECT_EQ(farm.decorations().front()->name(), "ridge") << location;
        // The beds draw the ridge decoration's art.
        EXPECT_FALSE(farm.decorations().front()->can_draw()) << location;
        Brio::MemoryImage canvas(nullptr);
        canvas.Create(kWidth, kHeight);
        Brio::Graphics g(&canvas);
        // All decorations at all levels go onto one canvas, one over another, so a single look at
        // the pixels afterwards covers every combination. Nothing is wiped in between, as only the
        // presence of paint matters and not its colour.
        for (const auto& decoration : farm.decorations())
            for (std::int32_t level = 0; level <= decoration->max_level(); ++level)
                decoration->draw(g, 1.0f, level, 1.0f);
        int covered = 0;
        // Walks the corner's rectangle in canvas coordinates; row y starts at y * 1024. The corner
        // has to lie wholly within the canvas, as the index isn't checked. The top byte of a pixel
        // is its alpha, so even a faint trace counts as covered.
        for (int y = at.y; y < at.y + int(corner->GetHeight()); ++y)
            for (int x = at.x; x < at.x + int(corner->GetWidth()); ++x)
                if (canvas.GetBits()[std::size_t(y * kWidth + x)] >> 24) ++covered;
        EXPECT_EQ(covered, 0) << location;
        // Released for each location, inside the loop, so the second farm loads its own art
        // instead of finding the first one's resources.
        sun_vale::SVResourceManager::release_instance();
    }
}

TEST_F(SampleContent, GivesTheShopItsListRidgePriceRidgePanelsTooltipAndTheFountain) {
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        quill::kestrel::create_skin(nullptr);
        sun_vale::Game game(sun_vale::kAdventureMode);
        sun_vale::Farm& farm = *game.farm("location_1");
        quill::kestrel::KestrelPropertyHolder shop("root/locations/location_1/farm/shop/buy", true);
        // Compared as one string, so the order of the items and the blank after each semicolon are
        // part of what is expected.
        EXPECT_EQ(shop.get_string("items", ""), "ridges; fountain; water_storage; product_storage; well");
        EXPECT_EQ(sun_vale::RidgesShopItem(game).ridge_price_for("location_1"), 60);
        quill::kestrel::KestrelPropertyHolder ridges("root/locations/location_1/shop_control/click_obj_buttons/ridges",
                                                     false);
        for (const char* button : {"buy_veg", "sell_veg"}) {
            // The buttons' paths are built from the panel's own name, so moving the panel's node
            // needs only one change above.
            quill::kestrel::KestrelPropertyHolder node(ridges.name() + "/" + button, false);
            EXPECT_EQ(node.get_dimensions("dimensions", {0, 0}), (quill::math::Dimensions2<int>(100, 28))) << button;
        }
        quill::kestrel::KestrelPropertyHolder tooltip("root/shop_screen/veg_name_tooltip", true);
        EXPECT_FLOAT_EQ(tooltip.get_float("delay", 0.0f), 0.5f);

        ASSERT_EQ(farm.decorations().size(), 2u);
        sun_vale::Decoration& fountain = *farm.decorations()[1];
        EXPECT_EQ(fountain.key(), "fountain");
        EXPECT_EQ(fountain.max_level(), 2);
        ASSERT_TRUE(fountain.level_data(2));
        EXPECT_EQ(fountain.level_data(2)->conditions.size(), 1u);
        EXPECT_TRUE(fountain.level_conditions_met(1));
        // Level 2 has one condition, a mark of the game. The same object answers differently after
        // set_mark, so the conditions are worked out at each call and not kept from loading.
        EXPECT_FALSE(fountain.level_conditions_met(2)) << "level 2 waits for its mark";
        game.set_mark("fountain_2");
        EXPECT_TRUE(fountain.level_conditions_met(2));
        farm.set_decoration_level("fountain", 2);
        // The bonus is that of the level just reached, 0.15 at level 2, and not a sum to be
        // guessed from the levels below it.
        EXPECT_FLOAT_EQ(farm.bonuses()->veg_produce_per_add, 0.15f);
        // The skin returns the text with its placeholder still in it; filling in %fountain_level%
        // is left to whoever shows the name.
        EXPECT_EQ(quill::kestrel::skin()->string_value("root/decorations/fountain_2/@name"),
                  u"Fountain, level %fountain_level%");
        EXPECT_EQ(quill::kestrel::skin()->string_value("root/item_names/@ridge"), u"Plant bed");
        EXPECT_EQ(quill::kestrel::skin()->string_value("root/button/sell_upgrade_veg/@label"), u"Sell / upgrade");
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
    }
    quill::kestrel::set_skin_strings_file("");
    // One animation for each level from 0 to 2, the max_level checked above, so level 0, the place
    // before any purchase, has a look too.
    for (const char* level : {"0", "1", "2"})
        EXPECT_TRUE(quill::kestrel::a3d::load_animation(
            std::string("data/game/farms/a3d/location_1/decoration/fountain/fountain_") + level + ".a3d", 0))
            << level;
    EXPECT_TRUE(platform::os::file_exists("data/sounds/decorations/location_1/on_buy_fountain.wav"));
}

// --- The farm's game-screen controls ---

TEST_F(SampleContent, GivesTheGameScreenItsNightAndItsWeatherPlaceAndTheCareerItsStartingPlants) {
    {
        quill::kestrel::KestrelPropertyHolder night("root/common/night_control", true);
        EXPECT_EQ(night.get_int("max_alpha", 0), 60);
        EXPECT_FLOAT_EQ(night.get_float("start_time", 0.0f), 20.0f);
        quill::kestrel::KestrelPropertyHolder weather("root/game_screen/whether_time_ctrl", false);
        EXPECT_EQ(weather.get_point("position", {}), quill::kestrel::KestrelPropertyHolder::Point(900, 8));
        sun_vale::Game game(sun_vale::kAdventureMode);
        // Nothing is planted by the test: the new game itself puts the career's starting plants in
        // the beds, one for each of the two names in the common settings.
        EXPECT_EQ(game.farm("location_1")->planted_ridges_count(), 2) << "sunflower and carrot";
        sun_vale::SVResourceManager::release_instance();
    }
}

// "Start the day" stands where the town has "To the farm": a career's day begins only with
// something planted, any of the sample's plants, and otherwise a balloon says to plant first.
TEST_F(SampleContent, ACareerDayBeginsOnlyWithSomethingPlanted) {
    {
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location("location_1");
        ASSERT_TRUE(game.town("location_1")) << "the farm shop's town";
        // Made after the location is set, as the control works on the game's current farm and its
        // town.
        sun_vale::ShopControl shop(nullptr, game);
        EXPECT_TRUE(shop.can_start_day()) << "the career's starting plants";
        // Clears every bed of the farm. The control already exists, so the next check also shows
        // that it looks at the beds at each call.
        for (const auto& ridge : game.current_farm()->ridges()) ridge->remove_vegetation();
        EXPECT_FALSE(shop.can_start_day());
        // With bare beds this doesn't start the day but runs the actions for unmet conditions, and
        // the tutorial key is the trace they leave in the game.
        shop.run_start_day_actions();
        EXPECT_TRUE(game.have_tutorial_key("empty_beds_tutor"));
        quill::kestrel::KestrelPropertyHolder listed(
            "root/common/start_day/conditions/have_vegetations_count_from_list", true);
        std::vector<std::string> counted, plants;
        sun_vale::split_semicolon_list(counted, listed.get_string("name", "").c_str());
        quill::kestrel::KestrelPropertyHolder all("root/vegetations", true);
        sun_vale::split_semicolon_list(plants, all.get_string("vegetations", "").c_str());
        std::sort(counted.begin(), counted.end());
        std::sort(plants.begin(), plants.end());
        // Both lists were sorted first, so their order in the documents is free, but a plant
        // listed twice or left out of one still shows. A new plant type must therefore be added to
        // the condition too, or a farm growing only that type could not start its day.
        EXPECT_EQ(counted, plants);
        EXPECT_EQ(listed.get_int("count", 0), 1);
        sun_vale::SVResourceManager::release_instance();
    }
}

TEST_F(SampleContent, GivesTheHeadUpDisplayItsPlatesPortraitsTimerMoneyAndHelpersRow) {
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::create_skin(nullptr);
        sun_vale::SVResourceManager::instance().font_list();
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location("location_1");
        // An amount of seven digits, set before the panel is made, so that its text has to show
        // two separators.
        game.set_money(1234567);
        {
            // The inner block destroys the panel before the skin and the resource manager go, as
            // the panel shows texts, fonts and pictures that belong to them.
            sun_vale::ItemStatControl panel(game);
            // The panel and its money holder are each updated by hand, since the amount's text is
            // made during an update and not at construction.
            panel.on_update(0.01f);
            panel.money_holder().on_update(0.01f);
            EXPECT_EQ(panel.money_holder().amount_text(), u"1,234,567");
            EXPECT_EQ(panel.money_holder().dimensions(), (quill::kestrel::Control::Dimensions{180, 40}))
                << "the plate's size";
            EXPECT_EQ(panel.levels().dimensions(), (quill::kestrel::Control::Dimensions{300, 112}));
            EXPECT_TRUE(panel.time_control().timer()) << "the day timer";
            EXPECT_TRUE(panel.levels().player_animation()) << "the experience bar";
            // The levels corner's helper row, its plate with it, shows only while the game has the
            // helper: a championship without one shows the player's row and no empty half.
            const auto opaque_rows = [&panel](int top, int bottom) {
                // The update comes first because the helper's row is shown or hidden there;
                // without it the picture would still show the state before set_helper.
                panel.levels().on_update(0.01f);
                const auto image = quill::kestrel_game::render_control_to_image(panel.levels());
                const std::uint32_t* bits = image->GetBits();
                int opaque = 0;
                // Counts fully opaque pixels only, so soft edges and shadows that reach over from
                // the other row don't matter.
                for (int y = top; y < bottom; ++y)
                    for (int x = 0; x < image->GetWidth(); ++x)
                        if ((bits[y * image->GetWidth() + x] >> 24) == 0xFF) ++opaque;
                return opaque;
            };
            EXPECT_GT(opaque_rows(0, 56), 1000) << "the player's row";
            // The corner is 112 high and each row takes half: 0 to 56 is the player's, 56 to 112
            // the helper's. The same panel is drawn again after the helper arrives, so the row
            // must appear without making a new panel.
            EXPECT_EQ(opaque_rows(56, 112), 0) << "no helper, no row";
            game.set_helper(boost::make_shared<sun_vale::Helper>());
            EXPECT_GT(opaque_rows(56, 112), 1000) << "the helper's row, plate and all";
        }
        quill::kestrel::destroy_skin();
        sun_vale::SVResourceManager::release_instance();
    }
}

TEST_F(SampleContent, GivesTheFarmItsSoundscapeOfTwoSounds) {
    {
        sun_vale::AmbientAudioPlayer player("root/locations/location_1/farm/ambient", "ambients_farm_location_1");
        player.start();
        // The entries are numbered from 1 as audio.1 and audio.2; the count is checked first so
        // that the two read below are all there are.
        EXPECT_EQ(player.entry_count(), 2u);
        const std::string entries = "root/locations/location_1/farm/ambient/audio.";
        for (const char* n : {"1", "2"}) {
            quill::kestrel::KestrelPropertyHolder entry(entries + n, "ambients_farm_location_1");
            // The document gives the sound's path without the data folder and the extension; both
            // are added here to reach the file.
            EXPECT_TRUE(platform::os::file_exists("data/" + entry.get_string("path", "") + ".wav")) << n;
        }
    }
}

// --- Plants ---

TEST_F(SampleContent, GivesThePlantsTheirTypesAnimationsMasksIconAndSounds) {
    {
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location("location_1");
        game.item_creator().register_all(game.game_holder());
        const auto rose = boost::dynamic_pointer_cast<sun_vale::Vegetation>(game.item_creator().create_item("rose"));
        ASSERT_TRUE(rose);
        EXPECT_EQ(rose->upgrade_targets(), std::vector<std::string>{"rose2"});
        EXPECT_EQ(rose->function_list().size(), 2u) << "normal and producing";
        EXPECT_GE(rose->upgrade_time(), 60.0f);
        EXPECT_TRUE(game.item_creator().item_registered("rose2"));
        // The type is given anew together with its location, and the functions made after it,
        // because the looks asked for next depend on the plant's type and on the state its
        // functions put it in.
        rose->init("rose", "location_1");
        rose->create_functions();
        const sun_vale::Vegetation::Render render = rose->state_animation("location_1");
        ASSERT_TRUE(render && render->has_animation());
        EXPECT_TRUE(render->animation()->has_track("pivot_point"));
        // The zoom brings the drawn picture to the height in the type's node: 90 / 72 = 1.25.
        // Drawing the rose 90 or more pixels high would break this check.
        EXPECT_GT(rose->zoom(), 1.0f) << "90 pixels high, 72 drawn";
        sun_vale::SVResourceManager::release_instance();
    }
    EXPECT_TRUE(quill::kestrel::a3d::load_animation("data/vegetations_a3d/rose2/rose2.a3d", 0));
    for (const char* picture :
         {"data/vegetations/masks/rose", "data/vegetations/masks/rose2", "data/game/upgrade_vegetation"})
        EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image(picture)) << picture;
    for (const char* sound : {"vegetation_pour", "die_vegetation", "vegetation_upgrade", "vegetation_degrade"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/sounds/") + sound + ".wav")) << sound;
    EXPECT_TRUE(platform::os::file_exists("scripts/make.lua"));
}

// Every plant type the farm lists, among them the first farm's sunflower and carrot, has its type
// node with its drawn height, an animation for the state it starts in (else a planted bed shows
// no plant) and a pour mask, and grows only into listed types (else its upgrade plants nothing).
TEST_F(SampleContent, GivesEveryPlantTypeItsHeightStartAnimationAndPourMask) {
    // The script host must run before the plants are made, since one of the listed types has a
    // function written in a script. It is closed after the block, when no plant holds a script
    // object any more.
    quill::sun_vale::script_init();
    std::vector<std::string> names;
    {
        quill::kestrel::KestrelPropertyHolder list("root/vegetations", true);
        sun_vale::split_semicolon_list(names, list.get_string("vegetations", "").c_str());
        for (const char* first_farm : {"sunflower", "carrot"})
            EXPECT_NE(std::find(names.begin(), names.end(), first_farm), names.end()) << first_farm;
        for (const std::string& name : names) {
            quill::kestrel::KestrelPropertyHolder type("root/vegetations/" + name, true);
            // Read as text with an empty fallback, so this asks only whether a height is written
            // at all; its effect on the drawn plant is measured further down.
            EXPECT_FALSE(type.get_string("height", "").empty()) << name;
            sun_vale::Vegetation plant(name, "location_1");
            plant.create_functions();
            const sun_vale::Vegetation::Render render = plant.state_animation("location_1");
            // Asserted because the track and the size are read from this animation next. The
            // message names the state, as the usual cause is a starting state for which the type
            // has no look.
            ASSERT_TRUE(render && render->has_animation()) << name << " in state " << plant.state_name();
            EXPECT_TRUE(render->animation()->has_track("pivot_point")) << name;
            EXPECT_GT(plant.a3d_anim_dimensions().height, 0.0f) << name;
            // Each target must be in the list being walked, so it is also checked in its own turn.
            // A type that grows into nothing has no targets and passes.
            for (const std::string& target : plant.upgrade_targets())
                EXPECT_NE(std::find(names.begin(), names.end(), target), names.end())
                    << name << " grows into " << target;
        }
        sun_vale::SVResourceManager::release_instance();
    }
    quill::sun_vale::script_close();
    // Works on the names collected above, which is why they are declared outside the block; the
    // masks are plain pictures and need neither plants nor scripts.
    for (const std::string& name : names)
        EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image("data/vegetations/masks/" + name)) << name;
}

// Products on plants: the rose's nodes and weighted products, the pear's picture, and the
// animations of the progress drawers, the want bubble and the defence effect.
TEST_F(SampleContent, GivesTheRoseItsProductNodesAndThePlantsTheirDrawers) {
    {
        sun_vale::Vegetation rose;
        sun_vale::ProductOnVegetation products(&rose);
        rose.init("rose", "location_1");
        // The products are attached to the plant before it has a type, so there is nothing to find
        // until init() has run; reload() then reads the nodes and the products of the rose.
        products.reload();
        EXPECT_EQ(products.slot_count(), 3);
        ASSERT_EQ(products.available_products().size(), 2u);
        EXPECT_EQ(products.available_products()[0]->product, "apple");
        EXPECT_EQ(products.available_products()[1]->product, "pear");
        // A weight and not a share of 1: a product's chance depends on its weight against the
        // others' in the list, so values above 1 are in order.
        EXPECT_EQ(products.available_products()[1]->probability, 3.0f);
        sun_vale::SVResourceManager::release_instance();
    }
    const auto pear = sun_vale::SVResourcesLoader().load_image("data/products/pear");
    ASSERT_TRUE(pear);
    EXPECT_EQ(pear->GetWidth(), 40);
    for (const char* name : {"data/progress_a3d/grow.a3d", "data/progress_a3d/custom.a3d",
                             "data/effects/vegetation/defence_take.a3d", "data/effects/vegetation/defence_lose.a3d"}) {
        const auto animation = quill::kestrel::a3d::load_animation(name, 0);
        ASSERT_TRUE(animation) << name;
        EXPECT_GT(animation->play_time(), 0.0f) << name;
    }
    const auto bubble = quill::kestrel::a3d::load_animation("data/think_a3d/think.a3d", 0);
    ASSERT_TRUE(bubble);
    // The wanted thing is drawn in the place of this track, so the bubble needs the track by
    // exactly this name.
    EXPECT_TRUE(bubble->has_track("wanted"));
}

// The pests: two kinds in the "bugs" document (one pouring on death and dropping shells), their
// direction animations, the stun stars, the click marker and the pests' sounds.
TEST_F(SampleContent, GivesThePestsTheirKindsAnimationsMarkerAndSounds) {
    managers.create_manager("bugs", "xml/bugs.xml");
    {
        sun_vale::Bug beetle(nullptr);
        // The type string carries more than the name: the part before the dash and the part from
        // the # on are taken off, and beetle remains for the lookup in the document.
        beetle.set_type("hardcore-beetle#2");
        EXPECT_EQ(beetle.name(), "beetle");
        EXPECT_FLOAT_EQ(beetle.max_life(), 5.0f);
        // The same item may appear twice, and each mention is an item of its own: this pest drops
        // two shells.
        EXPECT_EQ(beetle.items(), (std::vector<std::string>{"shell", "shell"}));
        ASSERT_EQ(beetle.behaviours().size(), 2u);
        sun_vale::Bug ant(nullptr);
        ant.set_type("ant");
        ASSERT_EQ(ant.item_sets().size(), 1u);
        EXPECT_EQ(ant.item_sets()[0].items, "shell");
    }
    for (const char* animation :
         {"data/bugs/ant/stand_right.a3d", "data/bugs/ant/hit_1_right.a3d", "data/bugs/beetle/move_up.a3d",
          "data/bugs/beetle/run_right_down.a3d", "data/bugs/beetle/dead_down.a3d", "data/game/stun/stun.a3d"})
        EXPECT_TRUE(quill::kestrel::a3d::load_animation(animation, 0)) << animation;
    EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image("data/bugs/target"));
    for (const char* sound : {"bug_attack_ant", "bug_attack_beetle", "bug_beetle_die", "bug_changing", "bug_ant_die"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/sounds/") + sound + ".wav")) << sound;
}

// Special plants: a fly-catcher with three traps and its looks, a water lily with two tank gauges,
// a nettle, a thistle and a marigold acting around them, and a rose whose "bloom" is written in
// scripts/make.lua.
TEST_F(SampleContent, GivesTheSpecialPlantsTheirFunctionsLooksAndScript) {
    quill::sun_vale::script_init();
    {
        // Names the class of each function in order, so that a plant can be compared with a plain
        // list. A script function that found no script object is reported as inert, which sets a
        // broken script apart from a wrong type.
        const auto kinds = [](const sun_vale::Vegetation& plant) {
            std::vector<std::string> out;
            for (const auto& function : plant.function_list()) {
                if (auto* script = dynamic_cast<sun_vale::VegetationFunctionScript*>(function.get()))
                    out.push_back(script->has_script_object() ? "script:" + script->name() : "inert");
                else if (dynamic_cast<sun_vale::FlyCatcherVegetationFunction*>(function.get()))
                    out.push_back("flycatcher");
                else if (dynamic_cast<sun_vale::HydroVegetationFunction*>(function.get())) out.push_back("hydro");
                else if (dynamic_cast<sun_vale::CoverVegetationFunction*>(function.get())) out.push_back("cover");
                else if (dynamic_cast<sun_vale::ShieldVegetationFunction*>(function.get())) out.push_back("shield");
                else if (dynamic_cast<sun_vale::EnticingVegetationFunction*>(function.get())) out.push_back("enticing");
                else out.push_back("other");
            }
            return out;
        };
        const std::vector<std::pair<std::string, std::string>> types = {
            {"dionaea", "flycatcher"}, {"waterlily", "hydro"},   {"nettle", "cover"},
            {"thistle", "shield"},     {"marigold", "enticing"}, {"sprinkler_rose", "script:bloom"}};
        for (const auto& [name, kind] : types) {
            sun_vale::Vegetation plant(name, "location_1");
            plant.create_functions();
            // Each plant has two functions in this order: an ordinary one, which the lambda calls
            // other, and then the special one. The lookups by index 1 further down rely on that
            // order.
            EXPECT_EQ(kinds(plant), (std::vector<std::string>{"other", kind})) << name;
            const sun_vale::Vegetation::Render render = plant.state_animation("location_1");
            EXPECT_TRUE(render && render->has_animation()) << name;
        }
        sun_vale::Vegetation dionaea("dionaea", "location_1");
        dionaea.create_functions();
        const auto* fly = dynamic_cast<sun_vale::FlyCatcherVegetationFunction*>(dionaea.function_list()[1].get());
        ASSERT_TRUE(fly);
        ASSERT_EQ(fly->nodes().size(), 3u);
        EXPECT_FLOAT_EQ(fly->nodes()[1]->time_to_eat_bug, 6.0f);
        EXPECT_EQ(dionaea.state_name(), "flycatcher");
        // Three traps with three looks each make 9; the type needs an animation for every one of
        // them, and a fourth trap would raise the number to 12.
        EXPECT_EQ(fly->state_renderable()->resources().size(), 9u) << "rest, eat and return of three traps";

        sun_vale::Vegetation lily("waterlily", "location_1");
        lily.create_functions();
        const auto* hydro = dynamic_cast<sun_vale::HydroVegetationFunction*>(lily.function_list()[1].get());
        ASSERT_TRUE(hydro);
        ASSERT_EQ(hydro->storages().size(), 2u);
        EXPECT_EQ(hydro->storages()[1].max_water_capacity, 3);
        // The storage refers to its gauge only weakly, so the pointer is locked and checked; it is
        // null if nothing else keeps the gauge alive.
        const auto gauge = hydro->storages()[1].capacity_renderable.lock();
        ASSERT_TRUE(gauge);
        EXPECT_EQ(gauge->node_name(), "tank_2");
        EXPECT_TRUE(gauge->storage_layers("location_1")) << "the four layers of the second tank";

        sun_vale::Vegetation rose("sprinkler_rose", "location_1");
        rose.create_functions();
        // The look is stored under the name the script function bears, so renaming the function in
        // the script leaves the plant without its picture in that state.
        EXPECT_EQ(rose.renderables().count("bloom"), 1u);
        sun_vale::SVResourceManager::release_instance();
    }
    // Runs after the block, because the plants inside it hold objects of the script host and must
    // be destroyed first.
    quill::sun_vale::script_close();
    for (const char* look : {"dionaea_catch", "dionaea_eat_stad_1", "dionaea_return_stad_2", "dionaea_catch_stad_2"})
        EXPECT_TRUE(
            quill::kestrel::a3d::load_animation(std::string("data/vegetations_a3d/dionaea/") + look + ".a3d", 0))
            << look;
    for (const char* mask : {"dionaea", "waterlily", "nettle", "thistle", "marigold", "sprinkler_rose"})
        EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image(std::string("data/vegetations/masks/") + mask)) << mask;
}

// --- Playing the field ---

// The first farm's pest waves (two waves groups, two arrive points), its bouquet definitions and
// random sets, a prize for hard games only, the boss pest, the value-change texts and the sounds
// of hits, drops, sales and the helper.
TEST_F(SampleContent, GivesTheFieldItsWavesBouquetsPrizeDifficultiesBossTextsAndSounds) {
    // Opened before the game is made: the names of pests in the farm's waves and the boss's node
    // are looked up in this document.
    managers.create_manager("bugs", "xml/bugs.xml");
    {
        sun_vale::Game game(sun_vale::kAdventureMode);
        sun_vale::Farm& farm = *game.farm("location_1");
        const sun_vale::BugArriver& waves = farm.bug_arriver();
        ASSERT_EQ(waves.waves_groups().size(), 2u);
        EXPECT_EQ(waves.waves_groups()[1]->key, "spring");
        EXPECT_EQ(waves.waves_groups()[0]->ranges.size(), 2u);
        ASSERT_EQ(waves.arrive_positions().size(), 2u);
        EXPECT_EQ(waves.arrive_positions()[1]->position, quill::math::Point2<int>(1000, 500));
        // Gathers the pests of all waves into a set, so a pest used in several ranges counts once.
        // A new kind in any wave has to be added here.
        EXPECT_EQ(waves.all_bug_names(), (std::set<std::string>{"ant", "beetle"}));
        EXPECT_EQ(farm.bouquet_set().size(), 3u);
        EXPECT_EQ(farm.random_bouquet_set().size(), 2u);
        EXPECT_EQ(farm.random_products(), (std::vector<std::string>{"apple", "pear"}));
        // The shop fills itself with orders when the farm is made: the three definitions counted
        // above give three orders, and the random sets aren't needed yet.
        EXPECT_EQ(farm.bouquets_count(), 3) << "one order per definition, up to the target count";
        // Both indexes start at 0, so this is the second place of the first order. The layout is
        // chosen by how many products the order has.
        EXPECT_EQ(farm.bouquet(0)->place_position(1), quill::math::Point2<int>(80, 50))
            << "the two-product layout places the pear";
        EXPECT_EQ(sun_vale::AutoBouquetLevel("location_1").levels_count(), 3);
        quill::kestrel::KestrelPropertyHolder big("root/dropped_items/gold_big", true);
        EXPECT_EQ(big.get_string("difficults", ""), "hardcore");
        quill::kestrel::KestrelPropertyHolder money("root/common/change_value_effects/money", true);
        // The property holds a key into the skin's strings, not the text that floats up, so the
        // words are translated elsewhere.
        EXPECT_EQ(money.get_string("add_text_base", ""), "root/change_value/money_gain/@text");
        quill::kestrel::KestrelPropertyHolder king("root/boss_bugs/king", "bugs");
        EXPECT_EQ(king.get_int("total_life", 0), 20);
        sun_vale::SVResourceManager::release_instance();
    }
    EXPECT_TRUE(quill::kestrel::a3d::load_animation("data/bugs/king/move_right.a3d", 0));
    for (const char* sound : {"bug_hit", "bug_simple_sword_hit", "drop_bug_items", "drop_bug_bugitems",
                              "drop_bug_prize", "bouquet_submited", "helper_click", "whistle_to_helper"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/sounds/") + sound + ".wav")) << sound;
}

// --- Farm screens ---

// The modal screens' nodes, the money blinker's settings, the skin texts of the buttons, and the
// screens' pictures and sounds.
TEST_F(SampleContent, GivesTheFarmScreensTheirNodesTextsPicturesAndSounds) {
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::create_skin(nullptr);
        for (const char* node :
             {"root/vegetaion_buy_screen", "root/sell_vegetation_screen", "root/vegetaion_upgrade_screen",
              "root/perks_screen", "root/skill_up_screen", "root/continue_day_screen", "root/level_up"}) {
            // Only the frames are read here, straight from the documents, so the screens
            // themselves need not be built. The paths are spelled as the documents spell them.
            quill::kestrel::KestrelPropertyHolder frame(std::string(node) + "/sv_screen_tooltip_control", true);
            EXPECT_GT(frame.get_dimensions("dimensions", {}).width, 0) << node;
        }
        quill::kestrel::KestrelPropertyHolder blink("root/common/blinking_not_enjoy_money", true);
        EXPECT_EQ(blink.get_int("blink_count", 0), 3);
        quill::kestrel::KestrelPropertyHolder area("root/perks_screen/button_control", false);
        EXPECT_EQ(area.get_int("y_offset", 0), 10);
        quill::kestrel::Skin* skin = quill::kestrel::skin();
        ASSERT_NE(skin, nullptr);
        // Only the presence of the texts is asked for, so their wording can be edited freely
        // without touching this test.
        for (const char* key :
             {"root/button/buy_vegetation/@label", "root/button/cancel_day/@label", "root/button/upgrade/@label",
              "root/perks/quick_hands/@name", "root/level_titles/@trade", "root/shop_screen_farm/buy_veg_buy/@text"})
            EXPECT_TRUE(skin->string_value_exists(key)) << key;
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
    }
    quill::kestrel::set_skin_strings_file("");
    for (const char* picture :
         {"data/game/window_title", "data/game/buy_vegetation/b_buy_veg", "data/game/buy_vegetation/f_buy_veg",
          "data/vegetations/rose", "data/perks/rang_star", "data/perks/quick_hands", "data/game/level_up/trade",
          "data/game/hero_avatar", "data/game/helper_avatar"})
        EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image(picture)) << picture;
    for (const char* sound :
         {"vegetation_buy", "vegetation_sell", "perks_screen", "skills_screen", "perks/perk_button_selected"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/sounds/") + sound + ".wav")) << sound;
}

// The profile's progress: two global shop items (one priced in two locations' money, with the
// helper's speed), one trophy of two levels on pests beaten, their texts and pictures, and the
// trophy screen's places.
TEST_F(SampleContent, GivesTheProfileItsShopItemsTrophyTextsAndPictures) {
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        sun_vale::GlobalShopItemsManager shop("root/game/global_shop_items");
        ASSERT_EQ(shop.items().size(), 2u);
        // The items keep the document's order, so the wings are second. They are asserted to be
        // two before the index is used.
        const sun_vale::GlobalShopItem& wings = *shop.items()[1];
        EXPECT_EQ(wings.prices().size(), 2u);
        EXPECT_EQ(wings.bonuses().params().count("percent_helper_speed_add"), 1u);
        // One condition stands before the purchase, on top of the two prices, so having the money
        // isn't enough to buy the wings.
        EXPECT_EQ(wings.conditions().size(), 1u);

        sun_vale::TrophyManager trophies("root/trophies", "trophy");
        ASSERT_EQ(trophies.trophies().size(), 2u);
        std::map<std::string, const sun_vale::Trophy*> by_name;
        // Indexed by name, so the test doesn't depend on the order of the trophies. The map only
        // borrows the pointers; the manager above owns the trophies and outlives it.
        for (const auto& trophy : trophies.trophies()) by_name[trophy->name()] = trophy.get();
        ASSERT_EQ(by_name.count("bug_hunter"), 1u);
        EXPECT_EQ(by_name["bug_hunter"]->max_level(), 2);
        // Conditions are keyed by the level they lead to, starting at 1, and the counts are kept
        // as text, hence "100" and not 100. Both entries are read with at(), which throws if the
        // level or the parameter isn't there.
        EXPECT_EQ(by_name["bug_hunter"]->level_conditions().at(2).entries.params().at("bug_killed"), "100");
        ASSERT_EQ(by_name.count("florist"), 1u);
        EXPECT_EQ(by_name["florist"]->level_conditions().at(1).entries.params().at("bouquet_selled"), "1")
            << "the first bouquet sold earns it";

        quill::kestrel::create_skin(nullptr);
        quill::kestrel::Skin& skin = *quill::kestrel::skin();
        for (const char* key :
             {"root/global_shop_items/golden_can/@name", "root/global_shop_items/swift_wings/@desc",
              "root/trophies/bug_hunter/@name", "root/trophies/bug_hunter/@desc", "root/trophies/florist/@name",
              "root/trophies/florist/@desc", "root/trophy_screen/header/@text"})
            EXPECT_TRUE(skin.string_value_exists(key)) << key;
        quill::kestrel::destroy_skin();

        // Neither place has a size checked; it is enough that the document has a node of that
        // name.
        EXPECT_TRUE(quill::kestrel::KestrelPropertyHolder("root/trophy_screen/trophy_image", true).node());
        EXPECT_TRUE(quill::kestrel::KestrelPropertyHolder("root/trophy_screen/trophy_name", false).node());
        Brio::ImageHost host;
        for (const char* picture :
             {"data/trophy_room_a3d/trophys_in_game/bug_hunter_1.png",
              "data/trophy_room_a3d/trophys_in_game/bug_hunter_2.png", "data/trophy_room_a3d/trophys_in_game/back.png",
              "data/trophy_room_a3d/trophys_in_game/florist_1.png", "data/global_shop_items/swift_wings.png"}) {
            std::unique_ptr<Brio::MemoryImage> image(host.ImageFromFile(picture, true));
            EXPECT_TRUE(image && image->GetWidth() > 0) << picture;
        }
    }
    quill::kestrel::set_skin_strings_file("");
}

// The trophy room's level 0 stands for a trophy not yet earned: grey, where the earned levels
// show their colours.
TEST_F(SampleContent, TheTrophyRoomShowsATrophyNotYetEarnedInGrey) {
    Brio::ImageHost host;
    // The most coloured pixel of a picture: the largest spread between its channels.
    const auto colourfulness = [&host](const std::string& path) {
        std::unique_ptr<Brio::MemoryImage> image(host.ImageFromFile(path, true));
        // A value no picture can give, so an unreadable file isn't taken for a perfectly grey one,
        // whose spread is 0.
        if (!image) return -1;
        const std::uint32_t* bits = image->GetBits();
        int most = 0;
        for (std::size_t i = 0; i < std::size_t(image->GetWidth()) * std::size_t(image->GetHeight()); ++i) {
            // Nearly transparent pixels are skipped: their colour can be anything and is hardly
            // seen, yet one of them would decide the maximum.
            if ((bits[i] >> 24) < 32) continue;
            const int r = int(bits[i] >> 16 & 0xFF), g = int(bits[i] >> 8 & 0xFF), b = int(bits[i] & 0xFF);
            // Grey has equal channels and a spread of 0. A pixel of (200, 200, 190) gives 10 and
            // still passes as grey, while (220, 80, 40) gives 180 and counts as coloured.
            most = std::max(most, std::max({r, g, b}) - std::min({r, g, b}));
        }
        return most;
    };
    for (const std::string trophy : {"bug_hunter", "florist"}) {
        const std::string room = "data/trophy_room_a3d/trophys/" + trophy + "_";
        const int unearned = colourfulness(room + "0.png");
        ASSERT_GE(unearned, 0) << trophy;
        // Two limits with a gap between them: below 24 is grey, above 96 is colour, and a
        // washed-out picture between the two fails in either role. An earned picture that can't be
        // read gives -1 and fails as well.
        EXPECT_LT(unearned, 24) << trophy << ": not yet earned";
        for (const char* level : {"1", "2"}) EXPECT_GT(colourfulness(room + level + ".png"), 96) << trophy << level;
    }
}

// --- The helper and the boss ---

// The helper's settings and its five animations, breath particle, icons and sounds; the boss's
// eating and dying animations and click mask; a product that carries the water bonus.
TEST_F(SampleContent, GivesTheHelperAndTheBossTheirAnimationsBreathMaskAndSounds) {
    managers.create_manager("bugs", "xml/bugs.xml");
    {
        quill::kestrel::KestrelPropertyHolder helper("root/common/helper", true);
        EXPECT_EQ(helper.get_string("particile_info", ""), "data/particles/helper_breath.psi");
        // The helper is kept among the pests in the bugs document, and this folder name leads to
        // its animations under data/bugs.
        EXPECT_EQ(quill::kestrel::KestrelPropertyHolder("root/bugs/helper", "bugs").get_string("folder", ""), "helper");
        quill::kestrel::KestrelPropertyHolder dew("root/products/dew", true);
        // A product states its bonus by name; this one entry is what makes the dew give water when
        // it is used.
        EXPECT_EQ(dew.get_string("bonuses", ""), "add_water");
        quill::kestrel::KestrelPropertyHolder eat("root/boss_bugs/king/anims/eat", "bugs");
        EXPECT_FALSE(eat.get_bool("loop", true)) << "a looping bite would never end";
    }
    // Only right-facing looks are listed for the helper and the boss, so these files are the least
    // each action needs.
    for (const char* animation :
         {"data/bugs/helper/move_right.a3d", "data/bugs/helper/stand_right.a3d", "data/bugs/helper/pour_right.a3d",
          "data/bugs/helper/eat_right.a3d", "data/bugs/helper/fire_right.a3d", "data/bugs/king/eat_right.a3d",
          "data/bugs/king/dead_right.a3d", "data/bugs/king/stand_right.a3d"})
        EXPECT_TRUE(quill::kestrel::a3d::load_animation(animation, 0)) << animation;
    for (const char* file :
         {"data/particles/helper_breath.psi", "data/particles/helper_breath.png", "data/bugs/king/bug_mask.png",
          "data/bugs/helper/attack_icon.png", "data/bugs/helper/prize_icon.png", "data/bugs/helper/product_icon.png",
          "data/bugs/helper/gohome_icon.png", "data/bugs/helper/pour_icon.png", "data/products/dew.png",
          "data/sounds/helper_targets_bug.wav", "data/sounds/robin_fire_attack.wav",
          "data/sounds/robin_fire_breath_hit.wav"})
        EXPECT_TRUE(platform::os::file_exists(file)) << file;
}

// --- The bouquet shop ---

// The orders' baskets with the price plate the game paints, the boxes with their masks, the
// timed order's settings and stopwatch, the tent, background, level gauge and medals, the info
// box's texts.
TEST_F(SampleContent, GivesTheBouquetShopItsBasketsBoxesStopwatchTentLevelAndMedals) {
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::create_skin(nullptr);
        for (int n = 1; n <= 3; ++n) {
            const std::string layout = "root/bouquets_screen/bouquet_points/c" + std::to_string(n);
            // The layout gives only the name of its art; folder and extension are added around it.
            // An empty name would make a path that loads nothing, and the assertion stops there.
            const std::string art =
                quill::kestrel::KestrelPropertyHolder(layout, true).get_string("animation_name", "");
            const auto animation =
                quill::kestrel::a3d::load_animation("data/bouquets_shop/bouquets_a3d/" + art + ".a3d", 0);
            ASSERT_TRUE(animation) << art;
            // The game paints the price over the plate's texture by that name.
            EXPECT_TRUE(animation->set_texture("PRICE_TEXT.PNG", boost::make_shared<Brio::MemoryImage>())) << art;
        }
        quill::kestrel::KestrelPropertyHolder timed("root/bouquets_screen/location_1/timed_bouquet", true);
        EXPECT_EQ(timed.get_int("min_products_in_busket", 0), 4);
        quill::kestrel::KestrelPropertyHolder first("root/bouquets_screen/bouquets_control/buqet_1", false);
        EXPECT_EQ(first.get_dimensions("dimensions", {}),
                  (quill::kestrel::KestrelPropertyHolder::Dimensions{150, 150}));
        // The third medal is taken as a sample of the level's medals; its place is laid out in a
        // document apart from the picture, so either can be absent without the other.
        quill::kestrel::KestrelPropertyHolder medal("root/auto_bouquet_level/location_1/medals/medal.3", false);
        EXPECT_GT(medal.get_dimensions("dimensions", {}).width, 0);
        EXPECT_EQ(quill::kestrel::skin()->string_value("root/auto_bouquet/level_3/@title"), u"Master florist");
        // A level's medal window names its medal under its picture.
        for (int n = 1; n <= 3; ++n) {
            const std::string caption = "root/common/result_quests_names/@medal_" + std::to_string(n);
            EXPECT_TRUE(quill::kestrel::skin()->string_value_exists(caption)) << caption;
        }
        quill::kestrel::destroy_skin();
    }
    for (const char* animation :
         {"data/bouquets_shop/stopwatch/stopwatch.a3d", "data/bouquets_shop/tent_a3d/tent_1_1.a3d",
          "data/bouquets_shop/tent_a3d/tent_1_2.a3d", "data/game/bouquets/a3d/shop_bg.a3d",
          "data/bouquets_shop/bouquet_level_control/bouquet_level_control.a3d",
          "data/bouquets_shop/bouquet_level_control/bouquet_level_control_completed.a3d",
          "data/bouquets_shop/bouquet_level_control/flowers.a3d", "data/bouquets_shop/medals_a3d/medal_1.a3d",
          "data/bouquets_shop/medals_a3d/medal_2.a3d", "data/bouquets_shop/medals_a3d/medal_3.a3d"})
        EXPECT_TRUE(quill::kestrel::a3d::load_animation(animation, 0)) << animation;
    // The level gauge is scrubbed over its play time less its tail, so it must be longer.
    EXPECT_GT(
        quill::kestrel::a3d::load_animation("data/bouquets_shop/bouquet_level_control/bouquet_level_control.a3d", 0)
            ->play_time(),
        1.167f);
    // Each box has its picture and a mask beside it that marks where a product may lie; the number
    // in the names runs from 1, as for the medals.
    for (int n = 1; n <= 3; ++n) {
        const std::string box = "data/bouquets_shop/location_1/storadge_" + std::to_string(n);
        for (const std::string& file :
             {box + ".png", box + "_mask.png", "data/bouquets_shop/medals/medal_" + std::to_string(n) + ".png"})
            EXPECT_TRUE(platform::os::file_exists(file)) << file;
    }
    for (const char* sound : {"bouquet_shop/place_in_bouquet_product", "bouquet_shop/place_in_bouquet_bug_item",
                              "sell_one", "sell_all", "buy_water", "buy_water_all"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/sounds/") + sound + ".wav")) << sound;
}

// A product is picked and dropped within a circle round its point (its node on the plant, its
// position in the bouquet shop): its picture lies round that point, the circle covers most of it,
// every producing plant names an object of its animation for each node (else the fruit hangs at
// the bed's foot), and the shop's boxes keep a product's picture, selected and enlarged, inside.
TEST_F(SampleContent, ShowsEveryProductWhereItIsPickedAndHangsItBesideItsPlant) {
    {
        sun_vale::Game game(sun_vale::kAdventureMode);
        game.set_location("location_1");
        game.item_creator().register_all(game.game_holder());
        std::vector<std::string> products;
        sun_vale::split_semicolon_list(
            products, quill::kestrel::KestrelPropertyHolder("root/products", true).get_string("products", "").c_str());
        const float zoom_selected =
            quill::kestrel::KestrelPropertyHolder("root/bouquets_screen", true).get_float("zoom_selected", 1.0f);
        // Collects the largest half extent of any product as the shop shows it, selected and
        // enlarged; the mask at the end of the test is measured against this one number.
        float largest_half_in_shop = 0.0f;
        int drawn = 0;
        for (const std::string& name : products) {
            const auto product = boost::dynamic_pointer_cast<sun_vale::Product>(game.item_creator().create_item(name));
            ASSERT_TRUE(product) << name;
            const auto& render = product->a3d_image(name);
            // A product without an animation has nothing to measure and is passed over; the count
            // of drawn ones below keeps the loop from passing with nothing measured.
            if (!render || !render->has_animation()) continue;
            ++drawn;
            const quill::kestrel::a3d::FrameBox box = render->animation()->dimensions(0.0f);
            // The box is relative to the product's point, so a centred picture runs, say, from -12
            // to 12 and the middle is 0. One pixel of slack allows for pictures of odd size.
            EXPECT_NEAR((box.left + box.right) / 2.0f, 0.0f, 1.0f) << name << ": centred across its point";
            EXPECT_NEAR((box.top + box.bottom) / 2.0f, 0.0f, 1.0f) << name << ": centred on its point, not below it";
            const float field_height = (box.bottom - box.top) * product->field_zoom();
            // The radius must be at least 0.4 of the picture's height on the field, where half
            // would cover it fully. For the apple, 36 high with a radius of 18, the limit is 14.4.
            EXPECT_GE(static_cast<float>(product->node_radius(name)), 0.4f * field_height)
                << name << ": the circle reaches most of the picture";
            // Half of the longer side, at the shop's zoom. A picture 24 wide and 30 high at zoom 2
            // gives 30 / 2 * 2 = 30, before the zoom of the selected product is applied.
            const float shop_half = std::max(box.right - box.left, box.bottom - box.top) / 2.0f * product->shop_zoom();
            largest_half_in_shop = std::max(largest_half_in_shop, shop_half * zoom_selected);
        }
        EXPECT_GE(drawn, 2) << "the fruit of the first farm has pictures";

        std::vector<std::string> plants;
        sun_vale::split_semicolon_list(
            plants,
            quill::kestrel::KestrelPropertyHolder("root/vegetations", true).get_string("vegetations", "").c_str());
        int nodes_seen = 0;
        for (const std::string& plant : plants) {
            const std::string base = "root/vegetations/" + plant + "/nodes";
            const int count = quill::kestrel::KestrelPropertyHolder(base, true).get_int("nodes_count", 0);
            // Plants with no product nodes have nothing to hang and are skipped, which is why the
            // total of nodes is checked after the loop.
            if (count == 0) continue;
            const auto look =
                quill::kestrel::a3d::load_animation("data/vegetations_a3d/" + plant + "/" + plant + ".a3d", 0);
            ASSERT_TRUE(look) << plant;
            for (int n = 1; n <= count; ++n) {
                const std::string node =
                    quill::kestrel::KestrelPropertyHolder(base + "/node_" + std::to_string(n), true)
                        .get_string("a3d_node_name", "");
                ASSERT_TRUE(look->has_track(node)) << plant << " node " << n << ": \"" << node << "\"";
                // The plant's animation has its origin at the soil and y grows downwards, so a
                // node above ground has a negative y.
                EXPECT_LT(look->object_position(node, 0.0f).y, 0.0f) << plant << " node " << n << ": above the soil";
                // A fruit hung on the node is drawn through the node's transformation: its up must
                // stay up there, as it is in the shop, or the fruit hangs upside down.
                const quill::math::Vector4f up = quill::math::transform_vector4(quill::math::Vector4f(0, 1, 0, 0),
                                                                                look->track_transformation(node, 0.0f));
                EXPECT_GT(up.y, 0.0f) << plant << " node " << n << ": the fruit hangs upright";
                ++nodes_seen;
            }
        }
        EXPECT_GE(nodes_seen, 6) << "the rose, the sunflower and the carrot bear fruit";

        Brio::ImageHost host;
        std::unique_ptr<Brio::MemoryImage> mask(
            host.ImageFromFile("data/bouquets_shop/location_1/storadge_1_mask.png", true));
        ASSERT_TRUE(mask);
        const int w = mask->GetWidth(), h = mask->GetHeight();
        // The bounds start inside out, so the first opaque pixel sets all four and each later one
        // can only widen them.
        int left = w, top = h, right = -1, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (mask->GetBits()[y * w + x] >> 24) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        // The narrowest of the four empty borders around the mask's opaque part. In a mask 100
        // wide with columns 20 to 79 opaque, left is 20 and right is 100 - 1 - 79 = 20.
        const float margin = static_cast<float>(std::min({left, top, w - 1 - right, h - 1 - bottom}));
        // A product's point may lie on the very edge of the mask, and its picture then reaches out
        // by half its size, so the border must be at least as wide as the largest half.
        EXPECT_GE(margin, largest_half_in_shop) << "a product at the mask's edge stays inside its box";
        sun_vale::SVResourceManager::release_instance();
    }
}

// The first town: two quest holders with small pictures and card minis, the farmer's talking
// figure, two hidden items from the layer table with their pictures, big pictures and rewards,
// and the town's texts.
TEST_F(SampleContent, GivesTheTownItsHoldersTalkerHiddenItemsAndTexts) {
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        Brio::ImageHost host;
        quill::kestrel::create_skin(nullptr);
        for (const char* holder : {"main_farmer", "baker"}) {
            quill::kestrel::KestrelPropertyHolder node(std::string("root/locations/location_1/quest_holders/") + holder,
                                                       true);
            // The image is named after the holder itself; the same name is used for the small
            // picture and the talking figure's file checked at the end.
            EXPECT_EQ(node.get_string("image", ""), holder);
        }
        quill::kestrel::KestrelPropertyHolder large("root/locations/location_1/large_quest_holders/main_farmer", false);
        EXPECT_GT(large.get_float("height", 0.0f), 0.0f);
        // "Which quest?": its window frames the list of quests and the Cancel button (a window
        // without a node of its own is a small box in the corner, and the list is cut off).
        quill::kestrel::KestrelPropertyHolder window("root/select_quest_screen/sv_screen_tooltip_control", true);
        quill::kestrel::KestrelPropertyHolder list("root/select_quest_screen/scroll_panel", false);
        quill::kestrel::KestrelPropertyHolder cancel("root/select_quest_screen/cancel_button", true);
        // A node's place and size as the window lays it out.
        const auto box = [](quill::kestrel::KestrelPropertyHolder& node) {
            return std::make_pair(node.get_point("position", {0, 0}), node.get_dimensions("dimensions", {0, 0}));
        };
        const auto [window_at, window_size] = box(window);
        const auto [list_at, list_size] = box(list);
        const auto [cancel_at, cancel_size] = box(cancel);
        // The list's position is relative to the window, so it is compared with the window's size
        // alone.
        EXPECT_GE(window_size.height, list_at.y + list_size.height) << "the list lies in the window";
        EXPECT_GE(window_size.width, list_at.x + list_size.width);
        EXPECT_GE(cancel_at.x, window_at.x);
        // Unlike the list, the button is placed in the same coordinates as the window, so the
        // window's position is added to the list's before the two are compared.
        EXPECT_GE(cancel_at.y, window_at.y + list_at.y + list_size.height) << "Cancel below the list";
        EXPECT_LE(cancel_at.x + cancel_size.width, window_at.x + window_size.width);
        EXPECT_LE(cancel_at.y + cancel_size.height, window_at.y + window_size.height) << "Cancel in the window";
        // A found item's reward: its window under the title, not in the corner, wide enough for
        // the item's slot and holding the OK button.
        quill::kestrel::KestrelPropertyHolder reward("root/screens/result_screen/sv_screen_tooltip_control", true);
        quill::kestrel::KestrelPropertyHolder slot("root/screens/result_screen/quest_result_control", true);
        quill::kestrel::KestrelPropertyHolder ok("root/common/result_quest_dialog_button", true);
        const auto reward_at = reward.get_point("position", {0, 0});
        const auto slot_size = slot.get_dimensions("slot_dimensions", {0, 0});
        const auto [ok_at, ok_size] = box(ok);
        EXPECT_GT(reward_at.y, 0);
        EXPECT_GE(ok_at.x, reward_at.x);
        // The reward window has no size of its own in this check: the item's slot gives the width
        // and height, starting from the window's position.
        EXPECT_LE(ok_at.x + ok_size.width, reward_at.x + slot_size.width) << "OK in the reward's window";
        EXPECT_LE(ok_at.y + ok_size.height, reward_at.y + slot_size.height);
        // The hidden items are read from a document of their own for each location, opened under
        // this name, and not from the common one.
        quill::kestrel::KestrelPropertyHolder items("root/locations/location_1/town/hidden_items",
                                                    "hidden_items_location_1");
        EXPECT_EQ(items.get_string("object_names", ""), "ring; bell");
        quill::kestrel_game::LayerPositions layers;
        ASSERT_TRUE(
            quill::kestrel_game::load_layer_positions(layers, "data/game/towns/hidden_items/location_1/", false))
            << "the doubled separator is read as one";
        EXPECT_EQ(layers.size(), 2u);
        quill::kestrel::Skin* skin = quill::kestrel::skin();
        ASSERT_NE(skin, nullptr);
        for (const char* key :
             {"root/button/town_to_global_map/@label", "root/button/shop_screen_farm/location_1/@label",
              "root/characters/@main_farmer", "root/characters/@baker", "root/quest/header/@text",
              "root/select_quest_screen/@title", "root/result_screen/@title", "root/tutorial/dialog_help/@text",
              "root/common/result_quests_names/@ring", "root/common/result_quests_names/@bell"})
            EXPECT_TRUE(skin->string_value_exists(key)) << key;
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
    }
    quill::kestrel::set_skin_strings_file("");
    EXPECT_TRUE(quill::kestrel::a3d::load_animation("data/game/towns/quests/quest_a3d_talker/main_farmer.a3d", 0));
    for (const char* picture :
         {"data/game/towns/quests/small_talkers/location_1/main_farmer",
          "data/game/towns/quests/small_talkers/location_1/baker", "data/game/towns/quests/miniimages/main_farmer",
          "data/game/towns/hidden_items/location_1/ring", "data/game/towns/hidden_items/location_1/bell",
          "data/game/towns/hidden_items/location_1/big_items/ring",
          "data/game/towns/hidden_items/location_1/big_items/bell",
          // The task rows' pictures and their tick.
          "data/game/towns/quests/miniimages/need/first_harvest", "data/game/towns/quests/miniimages/need/water",
          "data/game/towns/quests/miniimages/need/rose", "data/game/towns/quests/miniimages/need/check"})
        EXPECT_TRUE(sun_vale::SVResourcesLoader().load_image(picture)) << picture;
}

// The farm shop's items panel and popups: the panel's strip, speed and delay, the popups'
// layouts and texts, the shop screen's start-day button, the faces, icons and new-entry mark.
TEST_F(SampleContent, GivesTheFarmShopItsItemsPanelPopupsStartDayButtonAndNewEntryMark) {
    quill::kestrel::set_skin_strings_file("xml/en/en.xml");
    {
        quill::kestrel::create_skin(nullptr);
        quill::kestrel::KestrelPropertyHolder panel("root/shop/shop_items_control", true);
        EXPECT_EQ(panel.get_point("position", {0, 0}), (quill::math::Point2<int>(212, 628)));
        EXPECT_EQ(panel.get_int("y_hidding_position", 0), 20);
        EXPECT_FLOAT_EQ(panel.get_float("delay_befor_hidding", 0.0f), 1.0f) << "seconds";
        // These buttons take their size from their nodes, so a width of 0 would leave them
        // impossible to see or click.
        for (const char* button :
             {"up_button", "item_info_control/buy_button", "item_info_control/buy_button_not_enjoy"}) {
            quill::kestrel::KestrelPropertyHolder node(panel.name() + "/" + button, true);
            EXPECT_GT(node.get_dimensions("dimensions", {0, 0}).width, 0) << button;
        }
        // The shop's two buttons lie on the window, clear of the stat panel's corner boxes (their
        // Quests and Sell buttons lie under the buttons otherwise) and of the items panel's strip.
        using Rect = Brio::Rect;
        // The second parameter is passed on to the holder and picks the document to read. The
        // fallbacks are all 0, so an absent node gives an empty rectangle, which the area checks
        // below refuse.
        const auto rect_of = [](const std::string& path, bool common) {
            quill::kestrel::KestrelPropertyHolder node(path, common);
            const quill::math::Point2<int> at = node.get_point("position", {0, 0});
            const quill::math::Dimensions2<int> size = node.get_dimensions("dimensions", {0, 0});
            return Rect(at.x, at.y, size.width, size.height);
        };
        const std::string stat = "root/game_screen/item_stat/";
        const Rect strip = rect_of(panel.name(), true);
        // The strip is given the full screen height of 768 from its own top, so it reaches past
        // the bottom edge and claims everything beneath it too.
        const Rect taken[] = {rect_of(stat + "left_buttons_control", false),
                              rect_of(stat + "right_buttons_control", false),
                              Rect(strip.mX, strip.mY, strip.mWidth, 768)};
        for (const char* button : {"to_town", "start_day"}) {
            const Rect at = rect_of(std::string("root/shop_screen_farm/") + button, true);
            EXPECT_GT(at.mWidth * at.mHeight, 0) << button;
            // Cutting the button with the screen must give back the same rectangle, which means
            // that no part of it lies outside 1024 by 768.
            EXPECT_EQ(at.Intersection(Rect(0, 0, 1024, 768)), at) << button;
            for (const Rect& other : taken) {
                // An empty rectangle overlaps nothing, so a wrong path in the list above would
                // make the next check pass for no reason.
                EXPECT_GT(other.mWidth * other.mHeight, 0);
                const Rect common = at.Intersection(other);
                // Only a shared area counts as an overlap; rectangles that merely touch along an
                // edge have an intersection of area 0 and are accepted.
                EXPECT_EQ(common.mWidth * common.mHeight, 0) << button;
            }
        }
        quill::kestrel::KestrelPropertyHolder info("root/shop/shop_items_control/item_info_control", false);
        EXPECT_EQ(info.get_dimensions("dimensions", {0, 0}), (quill::math::Dimensions2<int>(300, 280)));
        quill::kestrel::Skin& skin = *quill::kestrel::skin();
        EXPECT_EQ(skin.dimensions("root/buy_shop_item_screen/image_rect"), (quill::math::Dimensions2<int>(64, 64)));
        // The placeholders stay in the text as the skin returns it. The two prices differ: the
        // second also names the money, which is a text of each location.
        EXPECT_EQ(skin.string_value("root/shop_screen_farm/buy_item_price/@text"), u"Price: %price%");
        EXPECT_EQ(skin.string_value("root/shop_screen_farm/info_shop_price/@text"), u"Price: %price% %money%");
        EXPECT_EQ(skin.string_value("root/shop/up_button/@label"), u"Shop");
        EXPECT_EQ(skin.string_value("root/location_1/money/@text"), u"coins");
        quill::kestrel::destroy_skin();
    }
    quill::kestrel::set_skin_strings_file("");
    for (const char* face : {"normal", "active", "red_normal", "red_active"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/buttons/round_medival_button_") + face + ".png"))
            << face;
    EXPECT_TRUE(platform::os::file_exists("data/interface/shop_items_menu.png"));
    // The first farm's ground: without it the shop and the field stood on black.
    EXPECT_TRUE(platform::os::file_exists("data/game/farms/location_1.png"));
    for (const char* entry : {"ridge", "fountain_1", "water_storage_2", "product_storage_2", "well_1"})
        EXPECT_TRUE(platform::os::file_exists(std::string("data/shop_items/small_icons/location_1/") + entry + ".png"))
            << entry;
    EXPECT_TRUE(quill::kestrel::a3d::load_animation("data/shop_items/new_icon.a3d", 0));
}

// The marked-up texts of the reachable screens take their look from their nodes: a font the
// farm's fonts list, a colour, and a wrapping width of their own (the default wraps at 50 px).
// The quest cards set their title's font and colour themselves and keep it to one line.
TEST_F(SampleContent, GivesTheScreensMarkedUpTextsTheirFontsColoursAndWidths) {
    // A reference into the resource manager's own list, so the manager may be released only after
    // the loop below has finished with it.
    const auto& fonts = sun_vale::SVResourceManager::instance().font_list();
    struct Text {
        const char* node;
        const char* manager;
        int max_width;
        bool own_look;  // font and colour from the node
    };
    const char* lang = quill::kestrel::kLangPropertyManagerId;
    // The type of the list is spelled out because rows in bare braces give the compiler nothing to
    // deduce it from.
    for (const Text& text : std::initializer_list<Text>{
             {"root/dialog_quest_screen/help_tutor_text", lang, 400, true},
             {"root/mini_games/flycathcer/info_text", lang, 336, true},
             {"root/loading/tips/static_text", lang, 600, true},
             {"root/screens/global_shop_screen/global_shop_items_buttons_control/price_text", lang, 520, true},
             {"root/screens/global_shop_buy_item_screen/price_text", lang, 360, true},
             {"root/screens/global_shop_buy_item_screen/can_buy_only_adventure_mode_text", lang, 400, true},
             {"root/screens/how_to_play_screen/pages_desc", lang, 100, true},
             {"root/trophy_screen/trophy_name", lang, 460, true},
             {"root/trophy_screen/description", lang, 460, true},
             {"root/trophy_room_screen/tooltip_text", lang, 220, true},
             {"root/game/global_money_holder/money_text", lang, 260, true},
             {"root/screens/champing_screen/block_text", quill::kestrel::kCommonPropertyManagerId, 600, true},
             {"root/quest_screen/static_text_markup", lang, -1, false},
             {"root/game_screen/game_quest_panel_control/quest_control/static_text_markup", lang, -1, false},
             {"root/town_screen/quest_panel_control/quest_control/static_text_markup", lang, -1, false},
             {"root/bouquets_screen/quest_panel_control_holder/quest_panel_control/quest_control/static_text_markup",
              lang, -1, false},
         }) {
        SCOPED_TRACE(text.node);
        quill::kestrel::KestrelPropertyHolder holder(text.node, text.manager);
        // The fallback is 50, the width a text gets without an entry, and no row expects 50, so a
        // node without its own width fails.
        EXPECT_EQ(holder.get_int("max_width", 50), text.max_width);
        // Rows without a look of their own get font and colour from the quest cards, so only their
        // width is checked.
        if (!text.own_look) continue;
        const std::string font = holder.get_string("font", "");
        // A font name that is merely present isn't enough: it has to be one the manager lists, or
        // the text would name a font that can't be found.
        EXPECT_TRUE(fonts.count(font)) << "no font \"" << font << "\"";
        EXPECT_NE(holder.get_string("color", ""), "");
    }
    sun_vale::SVResourceManager::release_instance();
}
