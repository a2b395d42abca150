// Shows and hides a scene's renderable objects, at once or fading their opacity over a time,
// and removes from the scene the hidden objects whose hide asked for it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <list>
#include <memory>

#include "quill/insertion_ordered.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

class RenderableSceneObject;
class RenderableSceneObjectFadeController;

// The fades run in the objects' own controller lists; the manager holds them weakly and cancels
// one by finishing it. A show cancels a hide (unless the hide removes the object: then the show
// is ignored) and a hide cancels a show. Running fades are not saved: a hide in progress is
// saved as done.
class ShowHideObjectManager {
public:
    using ObjectPtr = boost::shared_ptr<RenderableSceneObject>;

    ShowHideObjectManager();
    ~ShowHideObjectManager();
    ShowHideObjectManager(const ShowHideObjectManager&) = delete;
    ShowHideObjectManager& operator=(const ShowHideObjectManager&) = delete;

    // Fades in from 0 (or the picture's opacity when it shows) to the object's alpha; at once
    // when the time is 0 or less, or a show already runs.
    void show_object(const ObjectPtr& object, float show_time);
    // Fades out from the picture's opacity to 0, then hides; at once when the time is 0 or less
    // or there is no picture. Nothing while a hide already runs.
    void hide_object(const ObjectPtr& object, float hide_time, bool remove_on_hide);
    // Removes from their scenes the queued objects that still exist and still belong to one.
    void update(float seconds);
    // Forgets the object's fades; a hide in progress ends hidden.
    void on_object_removed(const ObjectPtr& object);
    // Every hide in progress completes at once; shows are left alone.
    void detach();

    bool is_fading(const RenderableSceneObject* object) const;
    bool is_pending_removal(const RenderableSceneObject* object) const;
    std::size_t removal_queue_size() const { return removal_queue_.size(); }

    // A 4-byte version 1, the pending hides (object, record version 0, remove_on_hide), then
    // the removal queue. Version 0 holds only a set of objects hidden without removal. After
    // reading, every pending hide completes at once.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

private:
    // By the object's ownership (a weak handle keeps it unique while it is held), in the order
    // the fades began: hides are saved, completed and queued for removal in that order.
    using Key = boost::weak_ptr<RenderableSceneObject>;
    using FadeRef = boost::weak_ptr<RenderableSceneObjectFadeController>;
    using Fades = InsertionOrderedMap<Key, FadeRef>;

    static bool running(const Fades& fades, const Key& key);
    static void cancel(Fades& fades, const Key& key);
    void end_hide(const Key& key);
    void complete_pending_hides();

    Fades showing_;
    Fades hiding_;
    InsertionOrderedMap<Key, bool> pending_hides_;
    std::list<Key> removal_queue_;
    // The fades' completions reach the manager only while it lives.
    std::shared_ptr<ShowHideObjectManager*> self_;
};

}  // namespace quill::wander_trail
