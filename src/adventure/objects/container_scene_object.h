// A clickable object that opens to show other objects of the scene over the scene's container
// fader, with an optional frame around them, and closes to hide them again: a drawer, a chest,
// a cupboard. Opening may wait a delay after the click and may be refused by conditions.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "adventure/objects/material_scene_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class ContainerSceneObject : public MaterialSceneObject {
public:
    ContainerSceneObject();
    ContainerSceneObject(const std::string& name, std::int32_t deep_level);
    ~ContainerSceneObject() override;

    // Version 6; versions 0 to 5 read, a pending delayed opening completing at the first update.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;
    // Opens now, or after "open_delay", when enabled, closed and no opening is pending.
    void on_click(const Point& point) override;

    // Nothing when open or disabled; the conditions failing run the cant-open list instead.
    void open_container();
    void close_container();

    bool is_open() const { return open_; }
    bool is_enabled() const { return enabled_; }
    const std::set<std::string>& items() const { return items_; }
    // Replaces the names, as the "items" property does.
    void set_items(const std::set<std::string>& items) { items_ = items; }
    bool has_item(const std::string& name) const { return items_.count(name) != 0; }
    bool is_hidden(const std::string& name) const { return hidden_items_.count(name) != 0; }
    // A click on the named object closes the open container.
    bool has_closer(const std::string& name) const;
    const std::set<std::string>& hidden_items() const { return hidden_items_; }
    float open_countdown() const { return open_countdown_; }
    bool fader_used() const { return fader_used_; }
    // "container/frame/" + name.
    std::string frame_name() const;

private:
    void handle_message(const kestrel_game::logic::BaseAction& message);
    void handle_custom_action(const kestrel_game::logic::Action& action);
    HolderPtr bind_container_actions(const std::string& path, Actions* list);
    // Makes or hands over the scene's fader; the name to show with the items.
    std::string take_fader();
    // Makes the frame on the first opening; its name.
    std::string ensure_frame();
    void run_actions(const Actions& actions);

    float show_time_ = 0;
    float hide_time_ = 0;
    float open_delay_ = 0;
    float open_countdown_ = 0;
    std::string closers_;
    std::set<std::string> items_;
    std::set<std::string> hidden_items_;
    bool open_ = false;
    bool enabled_ = true;
    bool fader_used_ = false;
    bool need_fader_ = true;
    std::string frame_;
    bool attached_once_ = false;
    Actions cant_open_actions_;
    Actions on_open_actions_;
    Actions on_close_actions_;
    std::string conditions_;
    HolderPtr container_holder_;
    HolderPtr conditions_holder_;
    HolderPtr cant_open_holder_;
    HolderPtr on_open_holder_;
    HolderPtr on_close_holder_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ContainerSceneObject, "class quill::wander_trail::ContainerSceneObject")
