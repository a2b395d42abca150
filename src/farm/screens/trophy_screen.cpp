// The trophy screen and its picture.
#include "farm/screens/trophy_screen.h"

#include "farm/base/visuals/delimiter_int.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/rules/game.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/towns/trophy_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/text/placeholders.h"

namespace sun_vale {

namespace {

// Raises a trophy by building a screen for it, and shows the result. show_ready_trophy_screen asks
// the game for a ready trophy and pushes a TrophyScreen, whose constructor does the rest. The
// drawer, made in the initializer list, picks the picture for level + 1 while the trophy still has
// its old level; the constructor body then advances the trophy and fills the texts from the level
// it has reached. Picture and texts agree only while that order holds.
constexpr char kTrophyScreenPath[] = "root/trophy_screen";
constexpr char kInGameTrophyPictures[] = "data/trophy_room_a3d/trophys_in_game/";

std::string trophy_screen_node(const char* name) { return std::string(kTrophyScreenPath) + "/" + name; }

quill::kestrel::ScreenSystem& trophy_screen_system(GuiHost* session) { return *session->screen_system(); }

void draw_centred(Brio::Graphics& g, Brio::Image* image, const quill::kestrel::Control& control) {
    if (!image) return;
    const auto size = control.dimensions();
    // An image larger than the control gets a negative offset and overhangs evenly: 260 wide in a
    // control 200 wide starts at x = -30.
    g.DrawImage(image, (size.width - image->GetWidth()) / 2, (size.height - image->GetHeight()) / 2);
}

}  // namespace

TrophyScreenDrawer::TrophyScreenDrawer(Trophy* trophy)
    : Control(nullptr, trophy_screen_node("trophy_image"), quill::kestrel::kCommonPropertyManagerId), trophy_(trophy) {
    if (trophy_) {
        // Read before the screen advances the trophy. A trophy at level 2 gets picture_level_ 3
        // and the file ending in "_3", the level it is about to reach.
        picture_level_ = trophy_->level() + 1;
        level_image_ = common_image(kInGameTrophyPictures + trophy_->name() + "_" + std::to_string(picture_level_));
    }
    back_image_ = common_image(std::string(kInGameTrophyPictures) + "back");
    set_solid(true);
}

TrophyScreenDrawer::~TrophyScreenDrawer() = default;

void TrophyScreenDrawer::on_draw(Brio::Graphics& g) {
    draw_centred(g, back_image_.get(), *this);
    draw_centred(g, level_image_.get(), *this);
    // Stays 0 when there is no level image, even though the backdrop was drawn.
    drawn_level_ = level_image_ ? picture_level_ : 0;
}

TrophyScreen::TrophyScreen(GuiHost* session, Trophy* trophy)
    : SVBasicScreen(trophy_screen_system(session), kTrophyScreenPath, "trophy_screen"),
      session_(session),
      trophy_(trophy),
      background_(&control(), kTrophyScreenPath),
      name_text_(trophy_screen_node("trophy_name"), quill::kestrel::kLangPropertyManagerId),
      description_text_(trophy_screen_node("description"), quill::kestrel::kLangPropertyManagerId),
      title_image_(&control(), trophy_screen_node("back_title"), quill::kestrel::kLangPropertyManagerId),
      ok_button_(&control(), trophy_screen_node("ok_button"), quill::kestrel::kCommonPropertyManagerId),
      effect_(this, session->image_host(), 0.2f),
      drawer_(trophy) {
    Game* game = session_->game();
    // Must follow the construction of drawer_ and come before the level and the bonuses are read
    // below. Neither pointer is checked here, so the caller has to pass a session and a trophy
    // that exist.
    trophy_->advance(game);
    background_.add_child(&drawer_);
    background_.add_child(&description_text_);
    background_.add_child(&name_text_);
    GuiHost* host = session_;
    control().set_dimensions(host->app_size());
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, trophy_screen_node("title_text"),
                                                      "root/trophy_screen/header/@text");
    ok_button_.set_click_handler([this] { on_ok(); });

    quill::kestrel::Skin::WideReplacements level;
    add_number_substitution(level, u"%level%", trophy_->level());
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    const std::string texts = "root/trophies/" + trophy_->name();
    // Without a skin both texts stay unset, but the trophy has already been raised and OK already
    // works.
    if (!skin) return;
    std::u16string name = skin->string_value_or(texts + "/@name", level);
    quill::kestrel::remove_unfilled_placeholders(name);
    name_text_.set_text(name);
    std::u16string description = skin->string_value_or(texts + "/@desc", level);
    // The bonuses go in before the leftover placeholders are removed; the other way round, the
    // removal would strip the markers the bonuses are meant to fill.
    quill::kestrel::replace_placeholders(description, trophy_->bonus_placeholders());
    quill::kestrel::remove_unfilled_placeholders(description);
    description_text_.set_text(description);
}

// title_ was built on the address of title_image_, which is declared later and so would be
// destroyed first. Dropping title_ here releases it while the image control still exists.
TrophyScreen::~TrophyScreen() { title_.reset(); }

quill::kestrel::ScreenEffect* TrophyScreen::create_hide_effect() {
    // The show effect is this same member object, played backwards to hide. The screen keeps
    // ownership, so the caller must not delete the pointer.
    effect_.set_reverse(true);
    return &effect_;
}

void TrophyScreen::on_ok() { close(true); }

void show_ready_trophy_screen(quill::kestrel::BasicScreen& screen, GuiHost& session) {
    quill::kestrel::ScreenSystem& system = screen.screen_system();
    // These checks have to come before the screen is constructed, because construction alone
    // already raises the trophy.
    if (system.top_screen() != &screen || !system.no_pending_changes()) return;
    Game* game = session.game();
    Trophy* trophy = game ? game->ready_trophy() : nullptr;
    if (!trophy) return;
    system.push_owned_modal_screen(std::make_unique<TrophyScreen>(&session, trophy));
}

}  // namespace sun_vale
