// The simple town: scene, foreground, hidden items and the menu flag's mirror.
#include "farm/towns/simple_town.h"

#include "farm/rules/game.h"
#include "farm/towns/town_views.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace {

std::string town_animation_path(const std::string& name, const std::string& suffix) {
    return "data/game/towns/a3d/" + name + "/" + name + suffix + ".a3d";
}

}  // namespace

// The name is not known yet, so the hidden items start with an empty one until read runs.
SimpleTown::SimpleTown(Game& game) : Town(game), hidden_items_(std::string(), &Game::describe_actions, game) {}

SimpleTown::SimpleTown(Game& game, const std::string& name)
    : Town(game, name), hidden_items_(name, &Game::describe_actions, game) {}

// Members would otherwise go in reverse order of declaration, hidden_items_ first. Resetting here
// destroys the foreground, then the scene, while the hidden items still exist.
SimpleTown::~SimpleTown() {
    foreground_.reset();
    scene_.reset();
}

// Both flags must fall together: if the panel's stayed up, the next on_update would raise the
// town's request again.
void SimpleTown::clear_menu_request() {
    Town::clear_menu_request();
    if (TownViews* views = town_views()) views->clear_item_stat_menu_flag(game());
}

void SimpleTown::write(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    hidden_items_.write(out);
    Town::write(out);
}

void SimpleTown::read(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    hidden_items_.read(in);
    // After a failure in the hidden items the town's own record is not attempted, so the base part
    // keeps its present state.
    if (!in) return;
    Town::read(in);
}

void SimpleTown::on_update(float /*seconds*/) {
    TownViews* views = town_views();
    if (views && views->item_stat_menu_flag(game()) && !menu_requested()) request_menu();
}

void SimpleTown::attach_scene(quill::kestrel::Control* parent) {
    TownViews* views = town_views();
    if (!views || !parent) return;
    // The old control is destroyed before its replacement is made; plain assignment would have
    // both alive for a moment.
    scene_.reset();
    scene_ = views->make_scene_control(parent, "root/towns/" + name(), town_animation_path(name(), ""), name());
    if (game().mode_name() == "adventure")
        if (quill::kestrel::Control* control = hidden_items_.control()) parent->add_child(control);
    attach_panels(*parent);
}

void SimpleTown::attach_foreground(quill::kestrel::Control* parent) {
    TownViews* views = town_views();
    if (!views || !parent) return;
    foreground_.reset();
    foreground_ = views->make_scene_control(parent, "root/towns/" + name() + "_foreground",
                                            town_animation_path(name(), "_foreground"), name());
    attach_panels(*parent);
}

// Uses the views without a null test, so a caller must have checked town_views() first, as both
// attach methods do.
void SimpleTown::attach_panels(quill::kestrel::Control& parent) {
    TownViews* views = town_views();
    views->attach_item_stat(game(), parent);
    if (const boost::shared_ptr<QuestPanelSink> panel = quest_panel())
        if (quill::kestrel::Control* control = panel->control()) parent.add_child(control);
}

}  // namespace sun_vale
