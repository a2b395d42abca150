// The adventure's diary: the records the player has received, in order, the two reading
// positions, the diary button with the effect it plays when a record arrives, and the open
// diary. The records' pages live in the property documents; here they are names only.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/base_game_object.h"

namespace quill::kestrel {
class Animation3dButtonProp;
class Control;
class StaticAnimation3D;
namespace a3d {
class Animation;
}
}  // namespace quill::kestrel

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class DiaryControl;

class DiaryGameObject : public kestrel_game::logic::BaseGameObject {
public:
    DiaryGameObject();
    ~DiaryGameObject() override;

    // A 4-byte version 1, the records, the furthest page and the current page; a version-0
    // record has no current page and opens on the furthest.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Drops a finished effect (the button shows again) and a diary that asked to close.
    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    std::size_t records_count() const { return records_.size(); }
    const std::string& record_at(std::size_t index) const { return records_[index]; }
    // Index of the left record of the furthest pair of sides turned to; -1 before the first
    // opening.
    std::int32_t furthest_page() const { return furthest_page_; }
    void set_furthest_page(std::int32_t page) { furthest_page_ = page; }
    // Index of the left record shown when the diary was last open; -1 before the first opening.
    std::int32_t current_page() const { return current_page_; }
    void set_current_page(std::int32_t page) { current_page_ = page; }

    const boost::shared_ptr<kestrel::Animation3dButtonProp>& button() const { return button_; }
    const std::shared_ptr<kestrel::StaticAnimation3D>& effect() const { return effect_; }
    const std::shared_ptr<DiaryControl>& diary_control() const { return diary_control_; }

    void on_action(const kestrel_game::logic::BaseAction& message);
    // The button of `diary_button_path`, attached with priority 2, and its effect's animation.
    void create_button();
    // Plays the effect in the button's place, unless one plays or there is none.
    void play_new_record_effect();
    // Opens the diary.
    void on_button_clicked();
    // "root/gui/interface/diary/button", with "_wide" on a screen that is not 4:3.
    static std::string diary_button_path();

private:
    void attach(kestrel::Control& control, std::int32_t priority);

    std::vector<std::string> records_;
    std::int32_t furthest_page_ = -1;
    std::int32_t current_page_ = -1;
    boost::shared_ptr<kestrel::a3d::Animation> effect_animation_;
    std::shared_ptr<kestrel::StaticAnimation3D> effect_;
    boost::shared_ptr<kestrel::Animation3dButtonProp> button_;
    std::shared_ptr<DiaryControl> diary_control_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::DiaryGameObject, "class quill::wander_trail::DiaryGameObject")
