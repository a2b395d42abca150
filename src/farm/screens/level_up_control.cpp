// The level-up content.
#include "farm/screens/level_up_control.h"

#include <cmath>

#include "farm/hud/gui_host.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/rules/perk.h"
#include "farm/rules/user.h"
#include "farm/screens/sv_basic_screen.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/text/placeholders.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Draws the level-up sheet: perk places on an arc round the avatar, tiles for the skills that can
// still rise, and the texts of whatever lies under a reported position. on_update() sorts the
// player's perks into a hero and a helper list, and place_perk() picks from the one this sheet
// shows. Drawing and hit testing both use place_corner(), so a change of layout there moves both
// together. Tiles keep bare pointers into skills_, whose entries must stay in place while tiles
// exist.
constexpr float kLevelUpPi = 3.1415927f;

std::u16string level_up_text(const std::string& key, const quill::kestrel::PlaceholderMap& substitutions) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    // An empty key gives an empty text, which is how show_texts_at() clears the texts when nothing
    // is hit.
    if (key.empty() || !skin) return std::u16string();
    std::u16string text = skin->string_value(key);
    quill::kestrel::replace_placeholders(text, substitutions);
    return text;
}

std::u16string level_up_number(int value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

// --- The skill tile ---

LevelUpProgressControl::LevelUpProgressControl(quill::kestrel::Control* parent, const SkillLevelInfo* skill, bool view)
    : Control(parent, parent->name() + "/level_up_progress_control/" + skill->name,
              quill::kestrel::kLangPropertyManagerId),
      skill_(skill),
      view_(view),
      skill_name_(skill->name) {
    const std::string& path = name();
    const char* lang = quill::kestrel::kLangPropertyManagerId;
    holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(this, path, lang);
    back_ = std::make_unique<quill::kestrel::StaticImage>(this, path + "/back_image", lang);
    icon_ = std::make_unique<quill::kestrel::StaticImage>(back_.get(), path + "/back_image/icon_image", lang);
    level_back_ = std::make_unique<quill::kestrel::StaticImage>(this, path + "/back_skill_level", lang);
    level_text_ = std::make_unique<StaticTextSpotPropFarm>(level_back_.get(), path + "/back_skill_level/text", "");
    const struct {
        quill::kestrel::StaticImage* image;
        std::string name;
    } pictures[] = {{back_.get(), "data/game/level_up/back"},
                    {icon_.get(), "data/game/level_up/" + skill->name},
                    {level_back_.get(), "data/game/level_up/back_skill_level"}};
    for (const auto& picture : pictures) {
        // images_ holds the handles because the controls get only bare pointers.
        images_.push_back(common_image(picture.name));
        picture.image->set_image(images_.back().get());
    }
    on_update(0.0f);
}

LevelUpProgressControl::~LevelUpProgressControl() { holder_.reset(); }

void LevelUpProgressControl::on_update(float) {
    // The text is rebuilt only when the level differs from the one last shown.
    if (!skill_ || skill_->level == shown_) return;
    shown_ = skill_->level;
    level_text_->set_text(level_up_number(shown_));
}

// --- The sheet ---

LevelUpControl::LevelUpControl(GuiHost* session, bool helper, bool view, quill::kestrel::Control* parent,
                               SVBasicScreen* screen)
    : Control(parent, kPath, quill::kestrel::kLangPropertyManagerId),
      game_session_(session),
      view_(view),
      helper_(helper),
      screen_(screen) {
    if (parent) set_dimensions(parent->dimensions());
    const char* lang = quill::kestrel::kLangPropertyManagerId;
    // With a screen, the button hangs from the screen's own control instead of the sheet.
    quill::kestrel::Control* root = screen ? &screen->control() : this;
    ok_button_ =
        std::make_unique<SVStringButton>(root, std::string(kPath) + "/ok", quill::kestrel::kCommonPropertyManagerId,
                                         std::string("root/button/ok/@label"));
    // The press is only recorded here; the sheet does not close itself.
    ok_button_->set_click_handler([this] { ok_pressed_ = true; });
    desc_text_ = std::make_unique<StaticTextSpotPropFarm>(this, std::string(kPath) + "/desc", "");
    title_text_ = std::make_unique<StaticTextSpotPropFarm>(this, std::string(kPath) + "/desc_title_text", "");
    // One name serves both the layout node and the picture file.
    const std::string side = helper ? "helper_avatar" : "hero_avatar";
    avatar_ = std::make_unique<quill::kestrel::StaticImage>(this, std::string(kPath) + "/" + side, lang);
    avatar_image_ = common_image("data/game/level_up/" + side);
    avatar_->set_image(avatar_image_.get());

    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(kPath, lang);
    using quill::properties::make_value_updater;
    // The second argument is the value used when the node has none. The updater is given the
    // member's address, so holder_ must not outlive these members.
    diameter_ = holder_->get_int("diameter", 20, make_value_updater(&diameter_));
    holder_->get_dimensions("rounds_off", {0, 0});
    perk_img_position_ = holder_->get_point("perk_img_position", {0, 0}, make_value_updater(&perk_img_position_));
    rang_star_x_offset_ = holder_->get_int("rang_star_x_offset", 5, make_value_updater(&rang_star_x_offset_));
    rang_star_middle_y_offset_ =
        holder_->get_int("rang_star_middle_y_offset", 5, make_value_updater(&rang_star_middle_y_offset_));
    start_angle_ = holder_->get_int("start_angle", 0, make_value_updater(&start_angle_));
    end_angle_ = holder_->get_int("end_angle", 210, make_value_updater(&end_angle_));
    rang_star_pos_ = holder_->get_point("rang_star_pos", {0, 0}, make_value_updater(&rang_star_pos_));
    perks_holder_ = common_image("data/perks/perks_holder");
    star_image_ = common_image("data/perks/rang_star");
    no_perk_image_ = common_image("data/perks/no_perk");

    // Without a session or a user skills_ gets no entries here, and the sheet has no tiles.
    const boost::shared_ptr<User> player = session ? session->user() : boost::shared_ptr<User>();
    if (player) player->skills().levels_info(skills_);
    for (const auto& [skill_name, skill] : skills_) {
        // Skips skills of the other side: a name containing "helper" passes only on the helper's
        // sheet, any other name only on the hero's.
        if ((skill_name.find("helper") != std::string::npos) != helper) continue;
        // A skill at its last level cannot rise and gets no tile.
        if (skill.progress == skill.progress_next) continue;
        // The binding refers to the entry inside skills_, not to a copy, so the tile's pointer
        // stays good after the loop.
        tiles_.push_back(std::make_shared<LevelUpProgressControl>(this, &skill, view));
    }
    // Fills the perk lists at once, so the first draw already has them.
    on_update(0.0f);
}

// The holder goes first, since its updaters point at members; the tiles follow while their parent
// and skills_ still exist.
LevelUpControl::~LevelUpControl() {
    holder_.reset();
    tiles_.clear();
}

quill::kestrel::VotingResult LevelUpControl::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::PositionEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult LevelUpControl::on_event(const quill::kestrel::events::Event& event) {
    const auto* position = dynamic_cast<const quill::kestrel::PositionEvent*>(&event);
    // An event that already has a handler is ignored. The result is false in either case, so the
    // sheet reads positions without claiming them as handled.
    if (position && !event.handler()) show_texts_at(position->position());
    return false;
}

void LevelUpControl::on_update(float) {
    // Rebuilt at each update, so a perk gained or raised shows without any notice; with no player
    // both lists stay empty.
    hero_perks_.clear();
    helper_perks_.clear();
    const boost::shared_ptr<User> player = game_session_ ? game_session_->user() : boost::shared_ptr<User>();
    if (!player) return;
    for (const auto& perk : player->perks()) {
        // A perk at level 0 is left out and takes up no place.
        if (!perk || perk->level() <= 0) continue;
        (perk->is_helper_perk() ? helper_perks_ : hero_perks_).push_back(perk);
    }
}

// The middle comes from the picture's size, not the control's; without a picture it is the
// avatar's corner.
quill::math::Point2<float> LevelUpControl::centre() const {
    const Point at = avatar_->position();
    const float w = avatar_image_ ? static_cast<float>(avatar_image_->GetWidth()) : 0.0f;
    const float h = avatar_image_ ? static_cast<float>(avatar_image_->GetHeight()) : 0.0f;
    return {static_cast<float>(at.x) + w / 2.0f, static_cast<float>(at.y) + h / 2.0f};
}

// end_angle_ works as a span added to start_angle_, and the last place stops one step short of it.
// The division comes first and drops its remainder: if kPlaces were 4, a span of 210 would give
// steps of 52 and place 3 would sit at 156 past the start. The span must not be negative, as the
// unsigned cast would turn it into a huge number.
int LevelUpControl::place_angle(int place) const {
    return static_cast<int>(static_cast<unsigned>(end_angle_) / static_cast<unsigned>(kPlaces) *
                            static_cast<unsigned>(place)) +
           start_angle_;
}

// diameter_ is used as the radius, and angles run clockwise from the right because y grows
// downwards. With the centre at (100, 80), diameter_ 20 and an angle of 90, the holder's middle is
// (100, 100); a 40 by 40 holder then has its corner at (80, 80).
LevelUpControl::Point LevelUpControl::place_corner(int place) const {
    if (!perks_holder_) return Point(0, 0);
    const float radians = static_cast<float>(place_angle(place)) * kLevelUpPi / 180.0f;
    const quill::math::Point2<float> middle = centre();
    const float x = middle.x + static_cast<float>(diameter_) * std::cos(radians);
    const float y = middle.y + static_cast<float>(diameter_) * std::sin(radians);
    // Adding 0.5 before the cut to int rounds to the nearest pixel for coordinates that are not
    // negative.
    return Point(static_cast<int>(x + 0.5f) - perks_holder_->GetWidth() / 2,
                 static_cast<int>(y + 0.5f) - perks_holder_->GetHeight() / 2);
}

Perk* LevelUpControl::place_perk(int place) const {
    if (place < 0 || place >= kPlaces) return nullptr;
    const auto& list = helper_ ? helper_perks_ : hero_perks_;
    // The helper's perks fill the arc from its far end: the first takes place kPlaces - 1, the
    // second kPlaces - 2.
    const std::size_t index = static_cast<std::size_t>(helper_ ? kPlaces - place - 1 : place);
    // The pointer is borrowed from a list that on_update() clears, so fetch it again rather than
    // keep it.
    return index < list.size() ? list[index].get() : nullptr;
}

std::vector<LevelUpControl::Point> LevelUpControl::star_corners(int place) const {
    std::vector<Point> corners;
    const Perk* perk = place_perk(place);
    if (!perk) return corners;
    const Point corner = place_corner(place);
    // One star per level, with only the second shifted vertically. With both offsets at 5, three
    // stars lie at (0, 0), (5, 5) and (10, 0) from the first.
    for (int k = 0; k < perk->level(); ++k) {
        corners.emplace_back(corner.x + rang_star_pos_.x + k * rang_star_x_offset_,
                             corner.y + rang_star_pos_.y + (k == 1 ? rang_star_middle_y_offset_ : 0));
    }
    return corners;
}

ImageHandle LevelUpControl::perk_image(const std::string& path) {
    auto found = perk_images_.find(path);
    // Each path is looked up once and its handle kept, even an empty one, so drawing does not ask
    // for the picture again every frame.
    if (found == perk_images_.end()) found = perk_images_.emplace(path, common_image(path)).first;
    return found->second;
}

void LevelUpControl::on_draw(Brio::Graphics& g) {
    // The holder picture gives the places their size, so without it no place is drawn, not even
    // its perk.
    if (!perks_holder_) return;
    for (int place = 0; place < kPlaces; ++place) {
        const Point corner = place_corner(place);
        g.DrawImage(perks_holder_.get(), corner.x, corner.y);
        // perk_img_position_ marks the middle of the perk's picture, measured from the holder's
        // corner, so pictures of different sizes stay centred.
        const Point middle(corner.x + perk_img_position_.x, corner.y + perk_img_position_.y);
        Perk* perk = place_perk(place);
        const ImageHandle picture = perk ? perk_image(perk->image_path()) : no_perk_image_;
        if (picture)
            g.DrawImage(picture.get(), middle.x - picture->GetWidth() / 2, middle.y - picture->GetHeight() / 2);
        if (!perk || !star_image_) continue;
        for (const Point& star : star_corners(place)) g.DrawImage(star_image_.get(), star.x, star.y);
    }
}

void LevelUpControl::show_texts_at(const Point& window_point) {
    std::string title_key;
    std::string desc_key;
    quill::kestrel::PlaceholderMap substitutions;
    // Places are laid out relative to the sheet, so its origin is taken off the window point
    // before they are compared.
    const Point origin = absolute_position();
    if (perks_holder_) {
        const int w = perks_holder_->GetWidth();
        const int h = perks_holder_->GetHeight();
        for (int place = 0; place < kPlaces; ++place) {
            const Point corner = place_corner(place);
            const int x = window_point.x - origin.x - corner.x;
            const int y = window_point.y - origin.y - corner.y;
            Perk* perk = place_perk(place);
            // Places without a perk give no text. The loop does not stop at a hit, so where
            // holders overlap the later place wins, the one drawn on top.
            if (x < 0 || y < 0 || x >= w || y >= h || !perk) continue;
            title_key = perk->name_text_key();
            desc_key = perk->desc_text_key(false);
            // Drops the values of an earlier overlapping place before this perk adds its own.
            substitutions.clear();
            perk->fill_substitutions(substitutions, false, true);
        }
    }
    // Tiles are tested after the places, so a tile's keys replace those of a perk under the same
    // point; among tiles the first hit wins.
    for (const auto& tile : tiles_) {
        const Point at = tile->absolute_position();
        const Dimensions size = tile->dimensions();
        // The right and bottom edges are exclusive, so tiles that touch never share a point.
        if (window_point.x < at.x || window_point.y < at.y || window_point.x >= at.x + size.width ||
            window_point.y >= at.y + size.height)
            continue;
        title_key = "root/level_titles/@" + tile->skill_name();
        desc_key = "root/level_desc/@" + tile->skill_name();
        break;
    }
    // With nothing hit both keys are still empty, and the texts of the last hit are cleared.
    title_text_->set_text(level_up_text(title_key, substitutions));
    desc_text_->set_text(level_up_text(desc_key, substitutions));
    title_key_ = title_key;
    desc_key_ = desc_key;
}

}  // namespace sun_vale
