// The running game's places: farms and towns by location, the current location, the enabled
// towns and farms, championships, marks and tutorials.
#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/field/ridge.h"
#include "farm/pests/helper.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "farm/rules/user.h"
#include "farm/shop/change_capacity_obj.h"
#include "farm/towns/simple_town.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/resources/thread_resources_manager.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Keeps the game's farms and towns by location name and moves the player between them. Places are
// created on first request, while the find methods only look. set_location switches the name,
// clears the place flags and passes the name on to the classes that depend on it; enter_farm or
// enter_town then raises the flag again. Opening towns also records them with the player when
// there is a session, and tutorials and pausing are delegated to the tutorial manager.
constexpr std::int32_t kLeftLocationResourceLevel = 4;

}  // namespace

// The slot stays null until the Farm constructor returns, so find_farm called for this location
// during construction gives null.
boost::shared_ptr<Farm> Game::farm(const std::string& location) {
    quill::ProfileScope scope("Game::farm(const std::string& location)");
    boost::shared_ptr<Farm>& slot = farms_[location];
    if (!slot) slot = boost::make_shared<Farm>(*this, location);
    return slot;
}

// Never creates a farm; an unknown location gives an empty pointer.
boost::shared_ptr<Farm> Game::find_farm(const std::string& location) const {
    quill::ProfileScope scope("Game::farm(const std::string& location)");
    const auto found = farms_.find(location);
    return found != farms_.end() ? found->second : boost::shared_ptr<Farm>();
}

boost::shared_ptr<Farm> Game::current_farm() {
    quill::ProfileScope scope("Game::current_farm()");
    return farm(location_.name);
}

void Game::put_farm(const std::string& location, const boost::shared_ptr<Farm>& farm) { farms_[location] = farm; }

boost::shared_ptr<Town> Game::town(const std::string& location) {
    boost::shared_ptr<Town>& slot = towns_[location];
    if (!slot) slot = boost::make_shared<SimpleTown>(*this, location);
    return slot;
}

boost::shared_ptr<Town> Game::find_town(const std::string& location) const {
    const auto found = towns_.find(location);
    return found != towns_.end() ? found->second : boost::shared_ptr<Town>();
}

// The helper receives a raw pointer to the farm, and leave_farm detaches it again.
boost::shared_ptr<Farm> Game::enter_farm() {
    location_.in_farm = true;
    const boost::shared_ptr<Farm> here = current_farm();
    if (helper_) helper_->attach(here.get());
    return here;
}

boost::shared_ptr<Town> Game::enter_town() {
    location_.in_town = true;
    return current_town();
}

void Game::leave_farm() {
    location_.in_farm = false;
    if (helper_) helper_->detach();
}

// Setting the current name again skips the resource work but still clears the place flags and
// reapplies the location settings.
void Game::set_location(const std::string& name) {
    if (name != location_.name) {
        location_changed_ = true;
        // The old place is handled while location_.name still holds its name. find_town is used so
        // that a switch does not create towns merely to update their resources.
        if (const boost::shared_ptr<Town> old = find_town(location_.name)) old->refresh_resources();
        queue_location_resources(location_.name);
        if (const boost::shared_ptr<Town> next = find_town(name)) next->request_resources();
        if (session_)
            if (const boost::shared_ptr<User> player = user()) player->add_opened_location(name);
    }
    location_.name = name;
    location_.in_farm = location_.in_town = location_.in_shop = false;
    // emplace leaves an existing balance alone: a location holding 50 keeps 50, and a new one
    // starts at 0.
    money_by_location_.emplace(name, 0);
    item_creator_.on_location(name);
    // Must follow the assignment of the name, which apply_location reads.
    apply_location();
}

void Game::queue_location_resources(const std::string& location) {
    if (location.empty() || !SVResourceManager::has_instance()) return;
    SVResourceManager& resources = SVResourceManager::instance();
    const auto manager = quill::kestrel::thread_resources_manager::instance();
    if (!manager) return;
    // Level 4: the location's pictures and animations stay wanted, below what the new place asks.
    for (const auto& record : resources.group_resource_records(location))
        manager->load_resource(record.name, record.kind, kLeftLocationResourceLevel);
}

// These setters are called on the classes, not on objects, so the location they hold is not kept
// per Game.
void Game::apply_location() {
    Water::set_location_price(location_.name);
    ObstacleRectanglePropertyHolder::set_current_location(location_.name);
    RidgeRectangleHolder::set_current_location(location_.name);
    ChangeCapacityRectanglePropertyHolder::set_current_location(location_.name);
}

void Game::enable_town(const std::string& location) {
    enabled_towns_.insert(location);
    new_location_opened_ = true;
    if (session_)
        if (const boost::shared_ptr<User> player = user()) player->add_opened_location(location);
}

void Game::disable_town(const std::string& location) {
    enabled_towns_.erase(location);
    // Disabling any other town, or this one while the player is not in it, moves nobody.
    if (location != location_.name || !location_.in_town) return;
    // Cleared before leave_town, so code reached from that call already sees the player as
    // outside.
    location_.in_town = false;
    if (session_) session_->leave_town();
}

void Game::set_championship(const std::string& name) {
    // An empty name leaves the current championship in place.
    if (name.empty()) return;
    bind_championship(name);
    quill::kestrel::KestrelPropertyHolder node("root/champings/" + name, true);
    auto_start_location_ = node.get_string("auto_start_location", "location_1");
    const std::string opened = node.get_string("opened_location", "location_1");
    enabled_towns_.insert(opened);
    new_location_opened_ = true;
    if (session_)
        if (const boost::shared_ptr<User> player = user()) player->add_opened_location(opened);
}

// Sets only the name and opens no towns, unlike set_championship.
void Game::bind_championship(const std::string& name) {
    championship_name_ = name;
    // Reading the node makes it known to the designer's document.
    quill::kestrel::KestrelPropertyHolder node("root/champings/" + name, true);
}

void Game::start_tutorial(const std::string& name, const SVTutorialManager::Point& point) {
    if (name.empty() || have_tutorial_key(name)) return;
    // The key is set as the tutorial starts, not when it ends, so a second call with the same name
    // does nothing until the key is reset.
    set_tutorial_key(name);
    tutorial_manager_->push_tutorial(name, std::string());
    tutorial_manager_->set_tutorial_position(SVTutorialManager::tutorial_path(name), point);
}

void Game::start_tutorial_force(const std::string& name) {
    if (name.empty()) return;
    // Without this reset, start_tutorial would return at once for a tutorial already started.
    reset_tutorial_key(name);
    start_tutorial(name);
}

void Game::compleate_tutorial(const std::string& name) {
    const auto control = tutorial_manager_->dialog_manager()->dialog_control();
    // Completes only the tutorial on display; a name that does not match the shown dialog's path
    // is ignored.
    if (control && control->dialog_path() == SVTutorialManager::tutorial_path(name))
        tutorial_manager_->request_completion();
}

void Game::complete_current_tutorial() {
    if (tutorial_manager_->dialog_manager()->dialog_control()) tutorial_manager_->request_completion();
}

// The pause state lives in the tutorial manager, which is_paused asks as well.
void Game::pause() { tutorial_manager_->set_paused(true); }

void Game::unpause() { tutorial_manager_->set_paused(false); }

bool Game::is_paused() const { return tutorial_manager_->pauses_game(); }

}  // namespace sun_vale
