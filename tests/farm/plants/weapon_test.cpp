// Weapons: read once from the items document, equipped when stronger, and their records.
#include "farm/plants/weapon.h"

#include <gtest/gtest.h>

#include "farm/plants/inventory_manager.h"
#include "items_fixtures.h"

namespace {

class WeaponTest : public items_test::ItemsTest {
protected:
    WeaponTest() {
        // The stick has no attributes and shows the defaults. Sword and rake share an attack of
        // 2.5 to test a tie, the axe beats both with 4, and the hammer is left unread by the other
        // tests here so that its name stays unknown.
        items_document(
            "<weapons><weapon_test_stick/><weapon_test_sword attack=\"2.5\" cursor=\"sword\" price=\"30\"/>"
            "<weapon_test_rake attack=\"2.5\" cursor=\"rake\"/><weapon_test_axe attack=\"4\" cursor=\"axe\"/>"
            "<weapon_test_hammer/></weapons>");
    }
    // The read throws when the name is neither in the current document nor among those read
    // before, so tests call this while the document still lists the weapon.
    static boost::shared_ptr<sun_vale::Weapon> weapon(const std::string& name) {
        auto made = boost::make_shared<sun_vale::Weapon>();
        made->read(name);
        return made;
    }
};

}  // namespace

TEST_F(WeaponTest, AWeaponIsReadFromTheDocumentOnceWithDefaultsForMissingAttributes) {
    const auto stick = weapon("weapon_test_stick");
    EXPECT_EQ(stick->cursor(), "attack");
    EXPECT_EQ(stick->attack(), 1.0f);
    EXPECT_EQ(stick->price(), 0);
    const auto sword = weapon("weapon_test_sword");
    EXPECT_EQ(sword->attack(), 2.5f);
    EXPECT_EQ(sword->price(), 30);
    EXPECT_EQ(sword->sell_price(), 30);
    EXPECT_EQ(sword->group_name(), "weapon");
    EXPECT_FALSE(sword->farm_inventory());

    // The document changes (here it goes): the names read before keep what was read.
    items_document("<weapons/>");
    // This is a new object, so its settings come from what the class kept under the name and not
    // from the earlier sword. A later change to the document therefore does not reach a weapon
    // whose name was already read.
    const auto again = weapon("weapon_test_sword");
    EXPECT_EQ(again->attack(), 2.5f);
    EXPECT_EQ(again->cursor(), "sword");
    // The hammer was listed in the first document, but being listed is not enough: nothing read it
    // before the document was replaced, so no settings were kept.
    EXPECT_THROW(weapon("weapon_test_hammer"), quill::Exception) << "a name never read needs the document";
}

TEST_F(WeaponTest, OnlyAStrongerWeaponIsEquippedAndNamesTheAttackCursor) {
    auto game = make_game();
    const auto sword = weapon("weapon_test_sword");
    // Adding to the game's inventory is what equips the weapon; the test makes no separate call
    // for it.
    game->add_to_inventory(sword);
    EXPECT_EQ(user_->weapon(), sword);
    EXPECT_EQ(game->inventory_manager().items_count(*sword), 1) << "weapons are the game's";

    game->add_to_inventory(weapon("weapon_test_stick"));
    // The rake's 2.5 equals the sword's attack, and a tie keeps the weapon in hand. The axe
    // replaces it because 4 is greater.
    game->add_to_inventory(weapon("weapon_test_rake"));
    EXPECT_EQ(user_->weapon(), sword) << "weaker or equal weapons stay unequipped";
    const auto axe = weapon("weapon_test_axe");
    game->add_to_inventory(axe);
    EXPECT_EQ(user_->weapon(), axe);
    // Weapons that were not equipped are still kept, so sword, stick, rake and axe make four.
    EXPECT_EQ(game->inventory_manager().inventory("weapon")->items_count(), 4);

    // Applied by an inventory that does not hold it, a weapon offers nothing.
    sun_vale::Inventory elsewhere;
    elsewhere.set_game(game.get());
    elsewhere.add(weapon("weapon_test_axe"));
    EXPECT_EQ(user_->weapon(), axe);
}

TEST_F(WeaponTest, AVersionZeroRecordKeepsTheAttackCursor) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        // The record starts with its version. Version 0 ends after the price and has no cursor
        // field, so load has to fill in the default instead of reading on past the end.
        out.write_int(std::int32_t{0});
        out.write_int(std::int32_t{0});
        out.write_bool(false);
        out.write_std_string("old_hoe");
        // Attack goes in as a float and price as a 32-bit integer. The argument types are part of
        // the record's layout and must match what load reads.
        out.write_int(2.0f);
        out.write_int(std::int32_t{12});
    }
    sun_vale::Weapon old;
    quill::io::IStream in(&buffer);
    old.load(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(old.name(), "old_hoe");
    EXPECT_EQ(old.attack(), 2.0f);
    EXPECT_EQ(old.price(), 12);
    EXPECT_EQ(old.cursor(), "attack");
}

// A saved game may hold a weapon that a later items document no longer has: the game's record
// still loads, and the weapon keeps the settings it was saved with.
TEST_F(WeaponTest, ASavedWeaponWhoseNameLeftTheDocumentLoadsWithItsSavedSettings) {
    auto game = make_game();
    std::stringbuf record;
    {
        quill::io::OStream out(&record);
        // Version 1 adds the cursor as the last field, after the price.
        out.write_int(std::int32_t{1});
        out.write_int(std::int32_t{0});
        out.write_bool(false);
        out.write_std_string("weapon_test_retired_scythe");
        out.write_int(3.0f);
        out.write_int(std::int32_t{40});
        out.write_std_string("scythe");
    }
    auto retired = boost::make_shared<sun_vale::Weapon>();
    {
        quill::io::IStream in(&record);
        retired->load(in);
        ASSERT_TRUE(in.good());
    }
    // The source manager has no game and serves only to hold the weapon and write it out. The
    // loading one below is given the game, whose item creator is asked for the weapon afterwards.
    sun_vale::InventoryManager source(nullptr);
    source.add(retired);
    std::stringbuf saved;
    {
        quill::io::OStream out(&saved);
        source.save(out);
    }

    sun_vale::InventoryManager loaded(game.get());
    quill::io::IStream in(&saved);
    // The items document does not list this name, so a plain read of it would throw as the
    // hammer's does. Loading has to rely on the settings in the record.
    EXPECT_NO_THROW(loaded.load(in));
    EXPECT_TRUE(in.good());
    EXPECT_EQ(loaded.items_count(*retired), 1);
    // The creator is given nothing but the name, so matching attack, price and cursor show that
    // the saved settings are now known under it. The cast gives null if the item made is not a
    // weapon.
    const auto made = boost::dynamic_pointer_cast<sun_vale::Weapon>(game->item_creator().create_item(retired->name()));
    ASSERT_TRUE(made) << "the weapon is known to the game again";
    EXPECT_EQ(made->attack(), 3.0f);
    EXPECT_EQ(made->price(), 40);
    EXPECT_EQ(made->cursor(), "scythe");
}
