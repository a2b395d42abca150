// Fades in and out, the removal queue and the saved hides.
#include "adventure/objects/show_hide_object_manager.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <vector>

#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/renderable_scene_object_controller.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "game_base/logic/base_scene.h"
#include "quill/io/container_io.h"

namespace quill::wander_trail {

// Drives fades through controllers that the objects themselves run, and turns finished hides into
// scene removals. A show or a hide adds a controller to the object and lists it in showing_ or
// hiding_; pending_hides_ remembers, for a hide under way, whether the object must also go. When a
// hide's fade completes, end_hide moves that wish to removal_queue_, which update empties. The
// completions hold a weak handle to self_, so one that runs after the manager is destroyed finds
// nothing to lock and does nothing.
ShowHideObjectManager::ShowHideObjectManager() : self_(std::make_shared<ShowHideObjectManager*>(this)) {}

ShowHideObjectManager::~ShowHideObjectManager() = default;

// An entry alone does not prove a fade is active: the controller may have gone with its object or
// be finished while still listed, so both are tested.
bool ShowHideObjectManager::running(const Fades& fades, const Key& key) {
    const auto found = fades.find(key);
    if (found == fades.end()) return false;
    const auto fade = found->second.lock();
    return fade && !fade->is_finished();
}

void ShowHideObjectManager::cancel(Fades& fades, const Key& key) {
    const auto found = fades.find(key);
    if (found == fades.end()) return;
    if (const auto fade = found->second.lock()) fade->finish();
    fades.erase(found);
}

void ShowHideObjectManager::show_object(const ObjectPtr& object, float show_time) {
    // Tested before anything changes, so a hide that ends in removal goes on undisturbed.
    if (!object || is_pending_removal(object.get())) return;
    const Key key(object);
    float start = 0;
    // Read before set_visible below: an invisible object starts from 0, while one caught halfway
    // through a hide at 0.4 starts from 0.4 and does not jump.
    if (object->is_visible() && object->renderable()) start = object->renderable()->alpha();
    if (hiding_.count(key)) {
        cancel(hiding_, key);
        // Dropped with the fade, or the object would still be saved as hidden and be hidden again
        // on load.
        pending_hides_.erase(key);
    }
    object->set_visible(true);
    if (!object->renderable()) return;
    if (show_time > 0 && !running(showing_, key)) {
        auto fade = boost::make_shared<RenderableSceneObjectFadeController>(start, object->alpha(), show_time);
        const std::weak_ptr<ShowHideObjectManager*> manager = self_;
        fade->set_completion([manager, key]() {
            if (const auto alive = manager.lock()) (*alive)->showing_.erase(key);
        });
        showing_[key] = fade;
        object->add_controller(fade);
    } else {
        // Also reached when a show is already running, whose controller is left in place.
        object->renderable()->set_alpha(object->alpha());
    }
}

void ShowHideObjectManager::hide_object(const ObjectPtr& object, float hide_time, bool remove_on_hide) {
    if (!object) return;
    const Key key(object);
    // Comes before the test for a running hide and before the opacity is read, so the show is out
    // of the way whichever path follows.
    cancel(showing_, key);
    // The first hide wins: a second call changes neither its time nor its removal flag.
    if (running(hiding_, key)) return;
    if (hide_time > 0 && object->renderable()) {
        auto fade =
            boost::make_shared<RenderableSceneObjectFadeController>(object->renderable()->alpha(), 0.0f, hide_time);
        const std::weak_ptr<ShowHideObjectManager*> manager = self_;
        fade->set_completion([manager, key]() {
            if (const auto alive = manager.lock()) (*alive)->end_hide(key);
        });
        hiding_[key] = fade;
        pending_hides_[key] = remove_on_hide;
        object->add_controller(fade);
        return;
    }
    object->hide();
    // Only queued; the object stays in its scene, hidden, until the next update.
    if (remove_on_hide) removal_queue_.push_back(key);
}

// Runs when a hide's fade completes. The pending entry is erased last, so is_pending_removal still
// answers true while the object's hide() runs and a show made from there is refused.
void ShowHideObjectManager::end_hide(const Key& key) {
    hiding_.erase(key);
    const auto pending = pending_hides_.find(key);
    const bool remove = pending != pending_hides_.end() && pending->second;
    if (remove) removal_queue_.push_back(key);
    if (const ObjectPtr object = key.lock()) object->hide();
    if (pending != pending_hides_.end()) pending_hides_.erase(pending);
}

void ShowHideObjectManager::update(float /*seconds*/) {
    while (!removal_queue_.empty()) {
        // The local handle keeps the object alive through its removal, and the entry is popped
        // first, so the queue is already consistent if the removal leads back to this manager.
        const ObjectPtr object = removal_queue_.front().lock();
        removal_queue_.pop_front();
        if (object && object->scene()) object->scene()->remove_object(object.get());
    }
}

void ShowHideObjectManager::on_object_removed(const ObjectPtr& object) {
    if (!object) return;
    const Key key(object);
    cancel(showing_, key);
    if (hiding_.count(key)) {
        cancel(hiding_, key);
        object->hide();
        // Dropped without queuing a removal, since the object is already leaving its scene.
        pending_hides_.erase(key);
    }
}

void ShowHideObjectManager::detach() {
    for (const auto& entry : hiding_) {
        const auto pending = pending_hides_.find(entry.first);
        // Queued in the order the hides began; a later update is still needed to take the objects
        // out.
        if (pending != pending_hides_.end() && pending->second) removal_queue_.push_back(entry.first);
        if (const ObjectPtr object = entry.first.lock()) object->hide();
        if (const auto fade = entry.second.lock()) fade->finish();
    }
    hiding_.clear();
    pending_hides_.clear();
}

// The caller has just an address, so the weak keys are locked and compared one by one instead of
// being looked up.
bool ShowHideObjectManager::is_fading(const RenderableSceneObject* object) const {
    for (const auto* fades : {&showing_, &hiding_})
        for (const auto& entry : *fades)
            if (entry.first.lock().get() == object && running(*fades, entry.first)) return true;
    return false;
}

// Answers for hides still under way: once an object has moved to the removal queue its pending
// entry is gone and the result is false.
bool ShowHideObjectManager::is_pending_removal(const RenderableSceneObject* object) const {
    for (const auto& entry : pending_hides_)
        if (entry.first.lock().get() == object) return entry.second;
    return false;
}

// Works from pending_hides_ alone, because after a load there are no fades to finish. Objects that
// no longer exist are skipped.
void ShowHideObjectManager::complete_pending_hides() {
    for (const auto& entry : pending_hides_) {
        const ObjectPtr object = entry.first.lock();
        if (!object) continue;
        object->hide();
        if (entry.second) removal_queue_.push_back(entry.first);
    }
    pending_hides_.clear();
}

io::OStream& ShowHideObjectManager::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    // Live objects are gathered first so that the count written matches the records that follow;
    // handles to dead objects are left out.
    std::vector<std::pair<ObjectPtr, bool>> pending;
    for (const auto& entry : pending_hides_)
        if (const ObjectPtr object = entry.first.lock()) pending.emplace_back(object, entry.second);
    out.write_int(static_cast<std::int32_t>(pending.size()));
    for (const auto& entry : pending) {
        io::write_item(out, entry.first);
        out.write_int(std::int32_t{0});
        out.write_bool(entry.second);
    }
    std::vector<ObjectPtr> queued;
    for (const Key& key : removal_queue_)
        if (const ObjectPtr object = key.lock()) queued.push_back(object);
    io::write_item(out, queued);
    return out;
}

io::IStream& ShowHideObjectManager::load(io::IStream& in) {
    showing_.clear();
    hiding_.clear();
    pending_hides_.clear();
    removal_queue_.clear();
    std::int32_t version = 0;
    in.read_int(version);
    std::int32_t count = 0;
    in.read_count(count, false);
    if (!in) return in;
    for (std::int32_t i = 0; i < count; ++i) {
        ObjectPtr object;
        bool remove = false;
        io::read_item(in, object);
        // Version 0 records hold the object alone, so remove stays false for them.
        if (version >= 1) {
            std::int32_t record_version = 0;
            in.read_int(record_version);
            in.read_bool(remove);
        }
        if (!in) return in;
        if (object) pending_hides_[Key(object)] = remove;
    }
    if (version >= 1) {
        std::vector<ObjectPtr> queued;
        io::read_item(in, queued);
        for (const ObjectPtr& object : queued)
            if (object) removal_queue_.push_back(Key(object));
    }
    // Done after the saved queue is read, so these removals line up behind it: with A queued and B
    // pending with removal, the queue becomes A, B.
    complete_pending_hides();
    return in;
}

}  // namespace quill::wander_trail
