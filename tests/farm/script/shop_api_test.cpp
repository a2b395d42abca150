// The farm shop in the scripts: the ridges entry's sell panel, found through the shop control.
#include "farm/script/shop_api.h"

#include <gtest/gtest.h>

#include "farm/hud/shop_control.h"
#include "farm/shop/shop_fixtures.h"
#include "kestrel/script/script_global.h"
#include "kestrel/script/script_host.h"

namespace {

class ShopApiTest : public shop_test::ShopFieldTest {
protected:
    ShopApiTest() { quill::sun_vale::script_init(); }
    ~ShopApiTest() override { quill::sun_vale::script_close(); }
};

}  // namespace

TEST_F(ShopApiTest, ScriptsFindTheSellPanelThroughTheShopControl) {
    game_->set_mark("shop_vegetation");
    ridges(1, 0);
    plant(1, "bean");
    set("root/locations/location_1/farm/shop/buy", "items", "ridges");
    sun_vale::ShopControl shop(nullptr, *game_);
    ASSERT_NE(sun_vale::shop_control_ridges_entry(shop), nullptr);
    quill::sun_vale::script_set_global("g_shop", shop);
    // The panel of 100 x 28 lies centred 20 pixels below the ridge's anchor (100, 200).
    EXPECT_TRUE(quill::sun_vale::script_run_text(
        "local ridges = g_shop:ridges_shop_item() local p = ridges:sell_button_center_position() "
        "return ridges:have_sell_button() and ridges:sell_button_visible() and p:x() == 100 and p:y() == 234"));
    shop_views_.sell_panel()->visible = false;
    EXPECT_TRUE(quill::sun_vale::script_run_text("return not g_shop:ridges_shop_item():sell_button_visible()"));
}
