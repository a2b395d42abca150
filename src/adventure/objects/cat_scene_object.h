// The cat: shows up at one of several places (its stages, material objects it holds out of the
// scene), vanishes when clicked, and comes back at the next stage after a number of takes. The
// walk goes in order, then at random among the earlier stages, and ends on the last stage once
// the curtain is open or nothing is left to find.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <vector>

#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class KeyHolderSceneObject;
class MaterialSceneObject;

class CatSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    struct CatStage {
        boost::shared_ptr<MaterialSceneObject> object;
        // Takes before the cat shows up here; "cat_stage_delay" of the stage's node.
        std::int32_t delay = 1;
    };

    CatSceneObject();
    ~CatSceneObject() override;

    // A 4-byte version 0, current, next, countdown, shown, random mode, then the stages (each a
    // version 0, the object and its delay).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Moves the cat to the last stage once nothing is left to find.
    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    void add_stage(const boost::shared_ptr<MaterialSceneObject>& object);
    // "click_material_object" and "take_object".
    void on_message(const kestrel_game::logic::BaseAction& message);

    std::int32_t current() const { return current_; }
    std::int32_t next() const { return next_; }
    std::int32_t countdown() const { return countdown_; }
    bool shown() const { return shown_; }
    bool random_mode() const { return random_mode_; }
    const std::vector<CatStage>& stages() const { return stages_; }

private:
    void choose_next_stage();
    void show_stage();
    bool curtain_opened() const;
    bool has_mark(const char* mark) const;
    // The scene's find-by-name task still lists something.
    bool task_pending() const;
    // The delay of the stage, or the countdown unchanged for an index that is no stage.
    std::int32_t stage_delay(std::int32_t index) const;
    bool is_stage(std::int32_t index) const {
        return static_cast<std::uint32_t>(index) < static_cast<std::uint32_t>(stages_.size());
    }
    std::int32_t last() const { return static_cast<std::int32_t>(stages_.size()) - 1; }

    std::int32_t current_ = -1;
    std::int32_t next_ = -1;
    std::int32_t countdown_ = -1;
    bool shown_ = false;
    bool random_mode_ = false;
    std::vector<CatStage> stages_;
    boost::weak_ptr<KeyHolderSceneObject> marks_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::CatSceneObject, "class quill::wander_trail::CatSceneObject")
