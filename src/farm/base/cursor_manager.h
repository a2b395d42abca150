// The game's own animated mouse cursor: one kind at a time, each kind a name whose 3D animation,
// click animation, still picture and offset and angle come from the game's content.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "farm/base/cursor_kinds.h"
#include "farm/base/sv_resource_manager.h"
#include "quill/math/point2.h"

namespace Brio {
class Graphics;
class ImageHost;
}  // namespace Brio

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

// Main thread only. Made off and empty; the application turns it on with the player's option.
class CursorManager {
public:
    // What one cursor name shows; every part may be missing.
    struct CursorData {
        ImageHandle image;                                                   // "data/cursors/" + name, group "cursor"
        std::shared_ptr<quill::kestrel::a3d::AnimationRender> render;        // "data/cursors_a3d/" + name + ".a3d"
        std::shared_ptr<quill::kestrel::a3d::AnimationRender> click_render;  // ... + "_click.a3d"
        quill::math::Point2<int> offset;                                     // added to the mouse position
        float angle = 0;  // the picture's rotation while the left button is down
        // "root/cursors/" + name of the common document; keeps offset and angle bound. Last, so
        // it goes before the values it writes into.
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };

    // Gives the application's cursor numbers and reads its left button; may be null (tests).
    explicit CursorManager(Brio::ImageHost* application);
    ~CursorManager();
    CursorManager(const CursorManager&) = delete;
    CursorManager& operator=(const CursorManager&) = delete;

    // On loads every kind and shows "normal"; off drops the loaded cursors and releases the
    // resource group "cursor". Drawing follows the switch, choosing a kind does not.
    void set_enabled(bool on);
    bool enabled() const { return enabled_; }
    // Loads the names of kinds 1 to 19 anew (kind 6 as "attack"), then shows kind 1.
    void reload_all();
    // A new entry for the name, replacing an earlier one.
    void load_cursor(const std::string& name);
    // The same kind again changes nothing while it shows; another kind restarts its animations
    // and gives the framework its cursor number. Kind 6 shows the weapon's cursor when one is named.
    void set_cursor(int kind);
    int kind() const { return kind_; }
    void set_position(const quill::math::Point2<int>& position) { position_ = position; }
    const quill::math::Point2<int>& position() const { return position_; }
    void set_attack_cursor_name(const std::string& name) { attack_cursor_name_ = name; }

    // Advances the animations; a press or release of the left button restarts them.
    void update(float seconds);
    // Last in every redraw. A hand or arrow that a widget gave the framework meanwhile becomes
    // "select" or "normal" first.
    void draw_cursor(Brio::Graphics& g);

    const CursorData* current() const { return current_; }
    // The name of the cursor the last redraw drew; empty when it drew none.
    const std::string& drawn() const { return drawn_; }
    const std::map<std::string, std::shared_ptr<CursorData>>& cursors() const { return cursors_; }
    int framework_cursor() const { return framework_cursor_; }
    bool button_down() const { return button_down_; }

private:
    bool left_button_down() const;

    Brio::ImageHost* application_;
    bool enabled_ = false;
    quill::math::Point2<int> position_;
    int framework_cursor_;
    int kind_ = kCursorNone;
    std::string attack_cursor_name_;
    bool button_down_ = false;
    CursorData* current_ = nullptr;
    std::string current_name_;
    std::string drawn_;
    std::map<std::string, std::shared_ptr<CursorData>> cursors_;
};

}  // namespace sun_vale
