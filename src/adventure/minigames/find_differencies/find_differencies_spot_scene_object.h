// One piece of a find-the-differences picture: while attached it draws on the mini-game's board
// through its renderable; a piece marked as a difference can be found.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel {
class RectanglePropertyHolder;
}

namespace quill::wander_trail {

class FindDifferenciesImageRenderable;

class FindDifferenciesSpotSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    FindDifferenciesSpotSceneObject();
    FindDifferenciesSpotSceneObject(const std::string& name, const std::string& mini_game_name);
    ~FindDifferenciesSpotSceneObject() override;

    // A 4-byte version 0, the name, the mini-game's name and the difference flag.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Makes the renderable from the node "<mini-game node>/objects/<name>": its deep level, and
    // its "position", which follows the designer's edits.
    void on_game_attached() override;
    // Removes the renderable from the board.
    void on_game_detached() override;

    void set_diff(bool diff) { diff_ = diff; }
    bool is_diff() const { return diff_; }
    const std::string& name() const { return name_; }
    const std::string& mini_game_name() const { return mini_game_name_; }
    std::int32_t deep_level() const { return deep_level_; }
    const boost::shared_ptr<FindDifferenciesImageRenderable>& renderable() const { return renderable_; }

private:
    std::string name_;
    std::string mini_game_name_;
    bool diff_ = false;
    std::int32_t deep_level_ = 0;
    boost::shared_ptr<FindDifferenciesImageRenderable> renderable_;
    std::shared_ptr<kestrel::RectanglePropertyHolder> holder_;
};

// "root/scenes/<scene>/mini_games/<mini-game>", the node of a mini-game and its pieces.
std::string find_differencies_node(const std::string& scene, const std::string& mini_game_name);

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::FindDifferenciesSpotSceneObject,
                "class quill::wander_trail::FindDifferenciesSpotSceneObject")
