// The levels and experience corner.
#include "farm/hud/levels_exp_control.h"

#include <algorithm>
#include <cmath>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/hud/gui_host.h"
#include "farm/hud/hud_screens.h"
#include "farm/hud/image_spot_prop.h"
#include "farm/hud/sv_a3d_button_spot.h"
#include "farm/hud/sv_text_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Shows the progress of two characters through two instances of one structure, so the same code
// serves both. The constructor loads the pictures and animations, sizes their nodes and hangs a
// text and a highlight on each level button. Each update turns experience into a share from 0 to
// 1, and that share drives the button's text, the highlight and the animation's time. Drawing then
// uses what the last update left. A click first tries to take a level and otherwise opens a
// screen.
constexpr char kLevelsGroup[] = "common";
using quill::kestrel::kCommonPropertyManagerId;
using quill::kestrel::kLangPropertyManagerId;

// Takes the parent because the base class needs the path before path_ is set. A null parent gives
// just "/levels_exp_control".
std::string levels_path(const quill::kestrel::Control* parent) {
    return (parent ? parent->name() : std::string()) + "/levels_exp_control";
}

const std::vector<std::int32_t>& level_table(const Game& game, bool helper) {
    // Static because the function returns a reference, which has to stay valid after the call when
    // there is no player.
    static const std::vector<std::int32_t> none;
    const boost::shared_ptr<User> player = game.user();
    if (!player) return none;
    return helper ? player->helper_exp_levels() : player->exp_levels();
}

}  // namespace

float LevelsExpControl::level_progress(std::int32_t x, std::int32_t lo, std::int32_t hi) {
    // A table that does not grow has nothing left to fill: reached once x is there.
    if (hi <= lo) return x >= hi ? 1.0f : 0.0f;
    // With lo 100 and hi 300, an x of 150 gives 50 / 200 = 0.25. An x below lo would come out
    // negative and one above hi over 1, so the result is clamped.
    const float progress = static_cast<float>(static_cast<double>(x - lo) / static_cast<double>(hi - lo));
    return std::clamp(progress, 0.0f, 1.0f);
}

// The nodes, buttons and portraits come first because build_half fills the portrait and the sizing
// below writes to the nodes. The animations, pictures and background may each fail to load; their
// handles then stay empty and later code tests them before use.
LevelsExpControl::LevelsExpControl(quill::kestrel::Control* parent, Game& game)
    : Control(parent, levels_path(parent), kLangPropertyManagerId), game_(&game), path_(levels_path(parent)) {
    player_.node =
        std::make_unique<quill::kestrel::RectanglePropertyHolder>(path_ + "/exp_hero", kCommonPropertyManagerId);
    helper_.node =
        std::make_unique<quill::kestrel::RectanglePropertyHolder>(path_ + "/exp_robin", kCommonPropertyManagerId);
    player_.button = std::make_shared<SVUniversalSpotButton>(this, path_ + "/level_text", kCommonPropertyManagerId);
    helper_.button =
        std::make_shared<SVUniversalSpotButton>(this, path_ + "/level_text_robin", kCommonPropertyManagerId);
    player_.portrait = std::make_unique<ImageSpotProp>(this, path_ + "/girl", kLevelsGroup);
    helper_.portrait = std::make_unique<ImageSpotProp>(this, path_ + "/helper", kLevelsGroup);
    set_solid(true);
    build_half(player_, "", "data/game/level_exp_control/hero", false);
    build_half(helper_, "_robin", "data/game/level_exp_control/helper", true);
    background_ = SVResourceManager::instance().get_image(kLevelsGroup, "data/game/level_exp_control/corner");
    if (background_) {
        quill::kestrel::ControlPropertyHolder holder(this, path_, kLangPropertyManagerId);
        holder.set_dimensions({background_->GetWidth(), background_->GetHeight()});
    }
    if (player_.render) {
        for (Half* half : {&player_, &helper_}) {
            if (!half->render) continue;
            // The box has fractional edges, so the node gets the rounded span: edges at 10.4 and
            // 60.2 give 49.8, stored as 50.
            const quill::kestrel::a3d::FrameBox box = half->render->out_box();
            half->node->set_dimensions({static_cast<int>(std::lround(box.right - box.left)),
                                        static_cast<int>(std::lround(box.bottom - box.top))});
        }
    }
    for (Half* half : {&player_, &helper_}) {
        // Time 0 is the bar at no progress; it stays there until the first update sets the real
        // share.
        if (half->render) half->render->set_time(0.0f);
    }
    player_.button->set_click_handler([this] { on_level_click(false); });
    helper_.button->set_click_handler([this] { on_level_click(true); });
    player_.button->set_flag(true);
    helper_.button->set_flag(true);
    const auto fonts = boost::make_shared<SVUniversalSpotButton::SVFontLoader>();
    const auto animations = boost::make_shared<SVUniversalSpotButton::SVA3dLoader>();
    // Both halves share the two loaders and differ in the suffix of their paths, so the helper's
    // text sits at "/level_text_robin/text" and the player's at "/level_text/text".
    for (auto [half, suffix] : {std::pair<Half*, const char*>{&player_, ""}, {&helper_, "_robin"}}) {
        const std::string button_path = path_ + "/level_text" + suffix;
        half->text_spot = boost::make_shared<SVTextButtonSpot>(std::u16string(), button_path + "/text",
                                                               kLangPropertyManagerId, fonts, true, this, -1);
        half->button->add_spot(half->text_spot);
        half->highlight =
            boost::make_shared<SVA3DButtonSpot>(button_path + "/active_a3d", kCommonPropertyManagerId, animations);
        half->button->add_spot(half->highlight);
        half->highlight->set_visible(false);
    }
}

LevelsExpControl::~LevelsExpControl() = default;

void LevelsExpControl::build_half(Half& half, const std::string& suffix, const std::string& portrait, bool /*helper*/) {
    const std::string animation = "data/game/level_exp_control/exp_progress" + suffix + ".a3d";
    if (const AnimationHandle loaded = SVResourceManager::instance().get_animation(kLevelsGroup, animation)) {
        half.render = std::make_shared<quill::kestrel::a3d::AnimationRender>();
        half.render->set_animation(loaded);
    }
    // The image is fetched here for its size, while the portrait itself is given the picture's
    // name.
    half.portrait_image = SVResourceManager::instance().get_image(kLevelsGroup, portrait);
    if (half.portrait_image) {
        half.portrait->set_image(portrait);
        half.portrait->set_dimensions({half.portrait_image->GetWidth(), half.portrait_image->GetHeight()});
    }
}

void LevelsExpControl::on_level_click(bool for_helper) {
    // True from the game ends the click. Otherwise the level-up screen opens, provided there is a
    // session with a screen system and a function to make the screen; if one is lacking, the click
    // does nothing more.
    if (game_->level_up(for_helper)) return;
    GuiHost* session = game_->session();
    if (!session || !session->screen_system() || !HudScreens::make_level_up_screen) return;
    session->screen_system()->push_owned_modal_screen(HudScreens::make_level_up_screen(*session, for_helper, true));
}

void LevelsExpControl::update_half(Half& half, bool helper) {
    const std::vector<std::int32_t>& table = level_table(*game_, helper);
    const std::int32_t n = helper ? game_->helper_level() : game_->user_level();
    const std::int32_t x = helper ? game_->shown_helper_exp() : game_->shown_user_exp();
    // The bar runs from the threshold of the current level n to that of n + 1. At level 3 the
    // button reads "4" until the experience reaches the threshold for 4, then "+" with the
    // highlight on.
    half.progress = level_progress(x, exp_for_level(table, n), exp_for_level(table, n + 1));
    const bool reached = half.progress >= 1.0f;
    const std::u16string text = reached ? std::u16string(u"+") : [n] {
        const std::string digits = std::to_string(n + 1);
        // The digits are plain ASCII, so widening them one by one gives correct UTF-16.
        return std::u16string(digits.begin(), digits.end());
    }();
    if (half.highlight) half.highlight->set_visible(reached);
    // The spot is touched only when the text changes. The stored text starts empty, so the first
    // update always sets it.
    if (text != half.text) {
        if (half.text_spot) half.text_spot->set_text(text);
        half.text = text;
    }
    // Progress, not the clock, moves the animation: at 0.25 an animation 2 seconds long stands at
    // 0.5 seconds.
    if (half.render) half.render->set_time(half.render->play_time() * half.progress);
}

void LevelsExpControl::on_update(float /*seconds*/) {
    update_half(player_, false);
    // The helper's figures are updated even without a helper; only the button is hidden here, and
    // on_draw leaves out the bar and portrait.
    update_half(helper_, true);
    const bool helper = game_->helper() != nullptr;
    if (helper_.button->is_visible() != helper) helper_.button->set_visible(helper);
}

void LevelsExpControl::on_draw(Brio::Graphics& g) {
    if (background_) g.DrawImage(background_.get(), 0, 0);
    const bool helper = game_->helper() != nullptr;
    for (Half* half : {&player_, &helper_}) {
        if (!half->render || (half == &helper_ && !helper)) continue;
        // The position is read from the node at each draw, so a moved node shows at once.
        // Portraits are drawn after both bars and so lie over them.
        const quill::kestrel::Control::Point at = half->node->position();
        half->render->set_position(static_cast<float>(at.x), static_cast<float>(at.y));
        half->render->render(g);
    }
    player_.portrait->spot()->draw(g);
    if (helper) helper_.portrait->spot()->draw(g);
}

}  // namespace sun_vale
