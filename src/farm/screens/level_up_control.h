// The content of the level-up screen, shown for the hero or the helper: the portrait with a ring
// of eight perk places around it (each taken perk with its picture and rank stars, free places
// with an empty-place picture), one tile per skill that can still rise with its level, a title
// and a description that follow the cursor, and an OK button. It changes no game state.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/sv_string_button.h"
#include "farm/pests/skills.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
class PropertyControlHolder;
class StaticImage;
}  // namespace quill::kestrel

namespace sun_vale {

class GuiHost;
class Perk;
class StaticTextSpotPropFarm;
class SVBasicScreen;

// One skill's tile: its picture over a back, and its level on a small plate.
class LevelUpProgressControl : public quill::kestrel::Control {
public:
    // At the parent's path + "/level_up_progress_control/" + the skill's name; the record
    // outlives the tile.
    LevelUpProgressControl(quill::kestrel::Control* parent, const SkillLevelInfo* skill, bool view);
    ~LevelUpProgressControl() override;

    // Rewrites the level when the skill's level changed.
    void on_update(float seconds) override;

    const std::string& skill_name() const { return skill_name_; }
    int shown_level() const { return shown_; }

private:
    std::unique_ptr<quill::kestrel::StaticImage> back_;
    std::unique_ptr<quill::kestrel::StaticImage> icon_;
    std::unique_ptr<quill::kestrel::StaticImage> level_back_;
    std::unique_ptr<StaticTextSpotPropFarm> level_text_;
    std::vector<ImageHandle> images_;
    const SkillLevelInfo* skill_;
    bool view_;
    std::string skill_name_;
    int shown_ = -1;
    std::unique_ptr<quill::kestrel::PropertyControlHolder> holder_;
};

class LevelUpControl : public quill::kestrel::Control {
public:
    static constexpr char kPath[] = "root/level_up";
    // The places of the ring.
    static constexpr int kPlaces = 8;

    // A child of the parent laid out from kPath, with its size; its OK button, kPath + "/ok",
    // goes on the screen's root control.
    LevelUpControl(GuiHost* session, bool helper, bool view, quill::kestrel::Control* parent, SVBasicScreen* screen);
    ~LevelUpControl() override;

    // The reward was taken; never in view mode.
    bool is_done() const { return done_; }
    bool is_ok_pressed() const { return ok_pressed_; }
    // Escape and Enter may close the screen.
    bool is_view_only() const { return view_; }
    bool is_helper() const { return helper_; }
    SVStringButton& ok_button() { return *ok_button_; }

    // Takes every position event, to follow the cursor with the texts; never keeps one.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    // The perks above level 0 of each side, in the profile's order.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    // The angle of a place in degrees: end_angle / 8 (whole) times the place, plus start_angle.
    int place_angle(int place) const;
    // The top-left corner of a place's picture in the control; (0, 0) without the picture.
    Point place_corner(int place) const;
    // The perk on a place: the hero's from place 0 on, the helper's from place 7 back; null free.
    Perk* place_perk(int place) const;
    // Where the stars of a place's perk stand in the control, one per level.
    std::vector<Point> star_corners(int place) const;
    // The texts shown: keys of the place or tile under the window point.
    void show_texts_at(const Point& window_point);

    const std::vector<boost::shared_ptr<Perk>>& hero_perks() const { return hero_perks_; }
    const std::vector<boost::shared_ptr<Perk>>& helper_perks() const { return helper_perks_; }
    const std::vector<std::shared_ptr<LevelUpProgressControl>>& tiles() const { return tiles_; }
    const std::string& title_key() const { return title_key_; }
    const std::string& desc_key() const { return desc_key_; }
    StaticTextSpotPropFarm& title_text() const { return *title_text_; }
    StaticTextSpotPropFarm& desc_text() const { return *desc_text_; }

private:
    // The portrait's centre in the control.
    quill::math::Point2<float> centre() const;
    ImageHandle perk_image(const std::string& path);

    GuiHost* game_session_;
    std::unique_ptr<quill::kestrel::StaticImage> avatar_;
    ImageHandle avatar_image_;
    ImageHandle perks_holder_;
    ImageHandle star_image_;
    ImageHandle no_perk_image_;
    int diameter_ = 20;
    std::map<std::string, SkillLevelInfo> skills_;
    std::unique_ptr<SVStringButton> ok_button_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<StaticTextSpotPropFarm> desc_text_;
    Point perk_img_position_;
    std::vector<boost::shared_ptr<Perk>> hero_perks_;
    std::vector<boost::shared_ptr<Perk>> helper_perks_;
    std::vector<std::shared_ptr<LevelUpProgressControl>> tiles_;
    bool ok_pressed_ = false;
    bool done_ = false;
    bool view_;
    bool helper_;
    int rang_star_x_offset_ = 5;
    int rang_star_middle_y_offset_ = 5;
    int start_angle_ = 0;
    int end_angle_ = 210;
    Point rang_star_pos_;
    SVBasicScreen* screen_;
    std::string desc_key_;
    std::string title_key_;
    std::map<std::string, ImageHandle> perk_images_;
    // Last, so its bindings go before the members they write.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale
