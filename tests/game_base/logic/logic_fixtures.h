// Logic objects that record their hooks in one shared log, and a session that records its own.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/base_input_handler.h"
#include "game_base/logic/base_profile_object.h"
#include "game_base/logic/base_scene.h"
#include "game_base/logic/shared_refs.h"
#include "quill/io/stream.h"

namespace logic_test {

using namespace quill::kestrel_game::logic;

// A static local of an inline function is one object for the whole program, so fixtures and tests
// in different source files share this log. Nothing empties it between tests: a test that compares
// it clears it first.
inline std::vector<std::string>& hook_log() {
    static std::vector<std::string> log;
    return log;
}
inline void note(const std::string& text) { hook_log().push_back(text); }

// Gives the four bytes with the lowest first: 1 becomes 01 00 00 00. The explicit length keeps the
// zero bytes, which would end a string built from a plain char pointer.
inline std::string le32(std::uint32_t v) {
    char b[4];
    quill::io::store_le32(b, v);
    return std::string(b, 4);
}

// Writes a tag and reads it back; records every hook as "<tag>.<hook>".
class RecordingSceneObject : public BaseSceneObject {
public:
    RecordingSceneObject() = default;
    explicit RecordingSceneObject(std::string tag) : tag(std::move(tag)) {}

    // The layout is a version number, written as 0, then the tag; load() must read the two in the
    // same order.
    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_std_string(tag);
        return out;
    }
    // The version is read to step past it and does not change what follows.
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_string(tag);
        return in;
    }
    // The note comes first, so the object's own update stands in the log before any hook that the
    // callback sets off. An empty std::function throws when called, hence the check.
    void on_update(float) override {
        note(tag + ".update");
        if (during_update) during_update();
    }
    void on_added_to_scene() override { note(tag + ".added_to_scene"); }
    void on_removed_from_scene() override { note(tag + ".removed_from_scene"); }
    void on_game_attached() override { note(tag + ".game_attached"); }
    void on_game_detached() override { note(tag + ".game_detached"); }

    std::string tag;
    // Lets a test change the scene from inside an update, even by taking this object out of it;
    // World's own pointer then keeps the object alive.
    std::function<void()> during_update;
};

// Does for the direct members of a game what RecordingSceneObject does for those of a scene, with
// the same stored layout, but with the hooks of joining and leaving a game.
class RecordingGameObject : public BaseGameObject {
public:
    RecordingGameObject() = default;
    explicit RecordingGameObject(std::string tag) : tag(std::move(tag)) {}

    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_std_string(tag);
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_string(tag);
        return in;
    }
    void on_update(float) override {
        note(tag + ".update");
        if (during_update) during_update();
    }
    void on_added_to_game() override { note(tag + ".added_to_game"); }
    void on_removed_from_game() override { note(tag + ".removed_from_game"); }
    void on_game_attached() override { note(tag + ".game_attached"); }
    void on_game_detached() override { note(tag + ".game_detached"); }

    std::string tag;
    std::function<void()> during_update;
};

// Records the scene's own hooks; the base bodies keep doing their work.
class RecordingScene : public BaseScene {
public:
    RecordingScene() = default;
    explicit RecordingScene(const std::string& name) : BaseScene(name) {}

    void on_added_to_game() override { note(name() + ".added_to_game"); }
    void on_removed_from_game() override { note(name() + ".removed_from_game"); }
    // The note goes before the base call, which passes the attachment on to the objects; so
    // s.game_attached comes before a.game_attached. Without the base call the objects would miss
    // their hooks.
    void on_game_attached() override {
        note(name() + ".game_attached");
        BaseScene::on_game_attached();
    }
    void on_game_detached() override {
        note(name() + ".game_detached");
        BaseScene::on_game_detached();
    }
    void on_object_added(const ObjectPtr& o) override { note(name() + ".object_added:" + tag_of(o)); }
    void on_object_removed(const ObjectPtr& o) override { note(name() + ".object_removed:" + tag_of(o)); }
    void on_object_attached(const ObjectPtr& o) override { note(name() + ".object_attached:" + tag_of(o)); }
    void on_object_detached(const ObjectPtr& o) override { note(name() + ".object_detached:" + tag_of(o)); }

    // A dynamic_cast of a null pointer gives null, so an empty entry and an object of another
    // class both come out as "?".
    static std::string tag_of(const ObjectPtr& o) {
        auto* r = dynamic_cast<RecordingSceneObject*>(o.get());
        return r ? r->tag : "?";
    }
};

class RecordingGame : public BaseGame {
public:
    // The update of the game's objects does not depend on this hook: their entries come before
    // game.update in the log.
    void on_update(float) override { note("game.update"); }
    void on_object_added(const ObjectPtr& o) override { note("game.object_added:" + tag_of(o)); }
    void on_object_removed(const ObjectPtr& o) override { note("game.object_removed:" + tag_of(o)); }

    // A scene is also a game object but has no tag, so it is reported by its name: s in
    // game.object_removed:s. Anything else, or an empty pointer, gives "?".
    static std::string tag_of(const ObjectPtr& o) {
        if (auto* r = dynamic_cast<RecordingGameObject*>(o.get())) return r->tag;
        if (auto* s = dynamic_cast<BaseScene*>(o.get())) return s->name();
        return "?";
    }
};

class RecordingInputHandler : public BaseInputHandler {
public:
    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        return in;
    }
    void on_mouse_move(bool) override { seen = position(); }
    void on_lb_down(bool) override {}
    void on_lb_up(bool) override {}

    quill::math::Point2<int> seen;
};

// Profile objects are kept under the name "recording".
class RecordingProfileObject : public BaseProfileObject {
public:
    RecordingProfileObject() : BaseProfileObject("recording") {}
    // Lets a user hold a second object beside "recording", since profile objects are looked up by
    // name.
    explicit RecordingProfileObject(const std::string& name) : BaseProfileObject(name) {}

    // Writes the version and the value but not the name, so load() leaves the name as the
    // constructor set it.
    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_int(value);
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override {
        std::int32_t version;
        in.read_int(version);
        in.read_int(value);
        return in;
    }
    void on_update(float) override {
        note(name() + ".update");
        if (during_update) during_update();
    }
    void on_session_attached() override { note(name() + ".session_attached"); }
    void on_session_detached() override { note(name() + ".session_detached"); }

    std::int32_t value = 0;
    std::function<void()> during_update;
};

// Records its hooks and every attach_game / detach_game message it dispatches.
class RecordingSession : public BaseGameSession {
public:
    // The base part is built before the members, so its dispatcher can be asked for when
    // connections_ takes the address.
    RecordingSession() : connections_(&action_dispatcher()) {
        connections_.connect(ActionId("attach_game"), [](const BaseAction&) { note("message attach_game"); });
        connections_.connect(ActionId("detach_game"), [](const BaseAction&) { note("message detach_game"); });
    }
    void on_user_changed() override { note("session.user_changed"); }
    void on_update(float) override { note("session.update"); }
    void on_game_attached() override { note("session.game_attached"); }
    void on_game_detaching() override { note("session.game_detaching"); }

private:
    // As a member of the derived class it is destroyed before the base part, so it goes while the
    // base session is still there.
    ActionConnections connections_;
};

}  // namespace logic_test

// logic_fixtures.cpp registers a factory for the same five classes, so keep the two lists in step.
QUILL_TYPE_NAME(logic_test::RecordingSceneObject, "class logic_test::RecordingSceneObject")
QUILL_TYPE_NAME(logic_test::RecordingGameObject, "class logic_test::RecordingGameObject")
QUILL_TYPE_NAME(logic_test::RecordingScene, "class logic_test::RecordingScene")
QUILL_TYPE_NAME(logic_test::RecordingGame, "class logic_test::RecordingGame")
QUILL_TYPE_NAME(logic_test::RecordingProfileObject, "class logic_test::RecordingProfileObject")
