/*
 * Checks that a font lookup through TextMarkup_FontLoader gives back the very pointer the wrapped
 * game loader returns, and a null font when that loader does not know the name or when there is no
 * loader.
 */
#include "game_base/gui/text_markup_font_loader.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "game_base/resources/base_loaders.h"

namespace quill::kestrel_game::gui {
namespace {

// Hands out one font by name; the font itself is never dereferenced.
class OneFontLoader : public BaseFontLoader {
public:
    boost::shared_ptr<Brio::Font> load_font(const std::string& name) override {
        if (name != "title") return {};
        // The deleter does nothing because the pointer is the address of a member, not something
        // made with new.
        return boost::shared_ptr<Brio::Font>(font, [](Brio::Font*) {});
    }
    Brio::Font* font = reinterpret_cast<Brio::Font*>(&storage);
    long storage = 0;
};

TEST(TextMarkupFontLoader, ResolvesThroughTheGameLoaderAndNothingWithoutOne) {
    auto game_loader = boost::make_shared<OneFontLoader>();
    TextMarkup_FontLoader loader(game_loader);
    EXPECT_EQ(loader.load_font("title"), game_loader->font);
    EXPECT_EQ(loader.load_font("other"), nullptr);

    TextMarkup_FontLoader without({});
    EXPECT_EQ(without.load_font("title"), nullptr);
}

}  // namespace
}  // namespace quill::kestrel_game::gui
