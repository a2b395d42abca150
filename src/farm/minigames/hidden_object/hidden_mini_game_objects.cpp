// The hidden-object mini-game's game objects and contour task, and their factories.
#include "farm/minigames/hidden_object/hidden_mini_game_objects.h"

#include <memory>

#include "adventure/interface/mac_os_like_inventory_control.h"
#include "farm/minigames/hidden_object/hidden_mini_game_controls.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Gives four game objects a versioned record and a control of the mini-game's choosing, leaving
// their other behaviour to the base classes. Saving and loading pass through two shared templates
// that put a version number in front of the base record. The create_control overrides hand the new
// control a pointer to the object it shows.
QUILL_REGISTER_FACTORY(sun_vale::HiddenMiniGameHintGameObject)
QUILL_REGISTER_FACTORY(sun_vale::HiddenMiniGameInventoryGameObject)
QUILL_REGISTER_FACTORY(sun_vale::HiddenMiniGameTaskGameObject)
QUILL_REGISTER_FACTORY(sun_vale::HiddenMiniGameNecessaryObjectsByContourSceneObject)

namespace sun_vale {

namespace {

// One number serves all four object types, so raising it changes the header of all their records
// together.
constexpr std::int32_t kMiniGameObjectRecordVersion = 0;

// Base has to be named by the caller, since it cannot be deduced, while Self comes from the
// argument. The qualified call self.Base::save skips virtual dispatch; a plain self.save would
// land in the override that called this template and recurse without end.
template <class Base, class Self>
quill::io::OStream& save_with_version(const Self& self, quill::io::OStream& out) {
    out.write_int(kMiniGameObjectRecordVersion);
    return self.Base::save(out);
}

// Mirror of save_with_version, with the same qualified call for the same reason. The version is
// read to move the stream past it and is not compared with anything, so the base record must
// follow directly whatever the number is.
template <class Base, class Self>
quill::io::IStream& load_with_version(Self& self, quill::io::IStream& in) {
    std::int32_t version = 0;
    // Without a version the stream has failed, and the base load is not tried; the object keeps
    // the state it had.
    if (!in.read_int(version)) return in;
    return self.Base::load(in);
}

}  // namespace

using quill::kestrel_game::mosaic_hunt_3::MosaicHunt3HintGameObject;
using quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InventoryGameObject;
using quill::wander_trail::NecessaryObjectsByContourSceneObject;
using quill::wander_trail::TasksGameObject;

HiddenMiniGameHintGameObject::HiddenMiniGameHintGameObject() = default;
HiddenMiniGameHintGameObject::~HiddenMiniGameHintGameObject() = default;

quill::io::OStream& HiddenMiniGameHintGameObject::save(quill::io::OStream& out) const {
    return save_with_version<MosaicHunt3HintGameObject>(*this, out);
}

quill::io::IStream& HiddenMiniGameHintGameObject::load(quill::io::IStream& in) {
    return load_with_version<MosaicHunt3HintGameObject>(*this, in);
}

// The control gets a plain pointer, not a shared one, so being shown does not by itself keep the
// object alive.
HiddenMiniGameHintGameObject::ControlPtr HiddenMiniGameHintGameObject::create_control() {
    return std::make_shared<HiddenMiniGameHintGameObjectControl>(this);
}

HiddenMiniGameInventoryGameObject::HiddenMiniGameInventoryGameObject() = default;
HiddenMiniGameInventoryGameObject::~HiddenMiniGameInventoryGameObject() = default;

quill::io::OStream& HiddenMiniGameInventoryGameObject::save(quill::io::OStream& out) const {
    return save_with_version<MosaicHunt3InventoryGameObject>(*this, out);
}

quill::io::IStream& HiddenMiniGameInventoryGameObject::load(quill::io::IStream& in) {
    return load_with_version<MosaicHunt3InventoryGameObject>(*this, in);
}

HiddenMiniGameInventoryGameObject::ControlPtr HiddenMiniGameInventoryGameObject::create_control() {
    return std::make_shared<quill::wander_trail::MacOSLikeInventoryControl>(this);
}

HiddenMiniGameTaskGameObject::HiddenMiniGameTaskGameObject() = default;
HiddenMiniGameTaskGameObject::~HiddenMiniGameTaskGameObject() = default;

quill::io::OStream& HiddenMiniGameTaskGameObject::save(quill::io::OStream& out) const {
    return save_with_version<TasksGameObject>(*this, out);
}

quill::io::IStream& HiddenMiniGameTaskGameObject::load(quill::io::IStream& in) {
    return load_with_version<TasksGameObject>(*this, in);
}

HiddenMiniGameTaskGameObject::PanelPtr HiddenMiniGameTaskGameObject::create_control() {
    return std::make_shared<HiddenMiniGameTasksControl>(this);
}

HiddenMiniGameNecessaryObjectsByContourSceneObject::HiddenMiniGameNecessaryObjectsByContourSceneObject() = default;
HiddenMiniGameNecessaryObjectsByContourSceneObject::~HiddenMiniGameNecessaryObjectsByContourSceneObject() = default;

quill::io::OStream& HiddenMiniGameNecessaryObjectsByContourSceneObject::save(quill::io::OStream& out) const {
    return save_with_version<NecessaryObjectsByContourSceneObject>(*this, out);
}

// The template argument must be the direct base whose record save wrote; naming another class here
// and not in save would make the two disagree on the layout.
quill::io::IStream& HiddenMiniGameNecessaryObjectsByContourSceneObject::load(quill::io::IStream& in) {
    return load_with_version<NecessaryObjectsByContourSceneObject>(*this, in);
}

HiddenMiniGameNecessaryObjectsByContourSceneObject::PanelPtr
HiddenMiniGameNecessaryObjectsByContourSceneObject::create_control() {
    return std::make_shared<HiddenMiniGameNecessaryObjectsByContourControl>(this);
}

}  // namespace sun_vale
