// The farm shop's buy popup as the sample content draws it: its frame picture round it, and its
// Buy and Cancel with their captions on their faces.
#include <gtest/gtest.h>

#include <memory>

#include "../app/installed_thread_resources.h"
#include "../app/sample_data_test.h"
#include "farm/base/game_config_values.h"
#include "farm/base/visuals/farm_str_button.h"
#include "farm/hud/buy_shop_item_control.h"
#include "farm/hud/shop_control.h"
#include "farm/rules/game.h"
#include "farm/shop/shop_item.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/text/tooltip.h"

namespace {

class BuyPopupSample : public farm_test::SampleSkinTest {};

std::uint32_t popup_pixel(Brio::MemoryImage& image, int x, int y) {
    // Pixels lie row by row, one 32-bit value each: in an image 100 wide, 6, 2 is index 206. Both
    // coordinates must lie inside the image, as nothing checks them here.
    return image.GetBits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetWidth()) +
                           static_cast<std::size_t>(x)];
}

// Within the rounding of a blend on every channel.
bool looks_like(std::uint32_t drawn, std::uint32_t colour) {
    // The four bytes are compared one at a time, alpha included. A channel of 0xD8 accepts 0xD4 to
    // 0xDC, and a single channel off by 5 is enough to refuse the pixel.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((drawn >> shift) & 0xFFu), b = static_cast<int>((colour >> shift) & 0xFFu);
        if (a - b > 4 || b - a > 4) return false;
    }
    return true;
}

TEST_F(BuyPopupSample, ItDrawsItsFrameAndItsButtonsWithTheirCaptions) {
    // Declared before the game, so it is in place while everything below is built and is destroyed
    // after it.
    const farm_test::SynchronousRequests synchronous;
    sun_vale::Game game(sun_vale::kAdventureMode);
    game.set_location("location_1");
    game.item_creator().register_all(game.game_holder());
    game.set_money(1000);
    {
        // The shop refers to the game and lives in an inner block, so it is gone before the
        // resource manager is released at the end.
        sun_vale::ShopControl shop(nullptr, game);
        std::shared_ptr<sun_vale::ShopItem> fountain;
        for (const auto& entry : shop.entries())
            if (entry->key() == "fountain_1") fountain = entry;
        ASSERT_TRUE(fountain) << "the first farm sells its fountain";
        // The popup is asked for only after an entry has been opened, and the pointer is checked
        // before use.
        shop.open_entry_popup(fountain, {500, 300});
        sun_vale::BuyShopItemControl* popup = shop.popup();
        ASSERT_NE(popup, nullptr);

        EXPECT_EQ(popup->buy_button().text_spot().text(), u"Buy");
        EXPECT_EQ(popup->cancel_button().text_spot().text(), u"Cancel");

        quill::kestrel::Tooltip& frame = *shop.popup_frame();
        frame.set_visible(true);
        const quill::kestrel::Control::Dimensions size = frame.dimensions();
        Brio::MemoryImage drawn;
        drawn.Create(size.width, size.height);
        // The image starts fully clear, so a pixel the frame does not paint keeps an alpha of 0.
        // The check outside the gold edge relies on this.
        drawn.Clear();
        {
            Brio::Graphics g(&drawn);
            // Drawn at 0, 0, so image coordinates are relative to the frame's corner.
            frame.draw_at(g, 0, 0);
        }
        // The frame's picture (interface/buy_popup_frame): clear outside its gold edge, a dark board inside.
        const int middle = size.height / 2;
        // The three samples run inwards along the middle row, away from the corners: x 2 is
        // outside, 6 on the edge and 9 on the board.
        EXPECT_EQ(popup_pixel(drawn, 2, middle) >> 24, 0u);
        EXPECT_TRUE(looks_like(popup_pixel(drawn, 6, middle), 0xFFD8B070u))
            << std::hex << popup_pixel(drawn, 6, middle);
        EXPECT_TRUE(looks_like(popup_pixel(drawn, 9, middle), 0xFF3F2A18u))
            << std::hex << popup_pixel(drawn, 9, middle);
        // Each button draws its caption in the style's light colour (a button without a caption
        // draws nothing, its face included).
        const quill::kestrel::Control::Point corner = frame.absolute_position();
        for (const sun_vale::FarmStrButton* button : {&popup->buy_button(), &popup->cancel_button()}) {
            // The button's position is absolute, like the frame's corner. Subtracting the corner
            // turns it into image coordinates, wherever the popup was opened.
            const quill::kestrel::Control::Point at = button->absolute_position();
            const quill::kestrel::Control::Dimensions face = button->dimensions();
            EXPECT_EQ(face, (quill::kestrel::Control::Dimensions{120, 32}));
            int caption = 0;
            for (int y = 0; y < face.height; ++y)
                for (int x = 0; x < face.width; ++x)
                    caption += looks_like(popup_pixel(drawn, at.x - corner.x + x, at.y - corner.y + y), 0xFFFFFAE6u);
            // Each matching pixel adds 1. Of the 120 * 32 = 3840 on a face more than 20 must have
            // the caption's colour, which shows that text is there without fixing the shapes of
            // the letters.
            EXPECT_GT(caption, 20) << "no caption on the button at " << at.x << ", " << at.y;
        }
    }
    sun_vale::SVResourceManager::release_instance();
}

}  // namespace
