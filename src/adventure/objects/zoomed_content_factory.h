// The content of zoomed views, made by type name from the zoomed object's property node: a game
// object every adventure game holds one of.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game_base/logic/base_game_object.h"
#include "quill/type_name.h"

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class ZoomedContentFactory : public kestrel_game::logic::BaseGameObject {
public:
    using Creator = std::function<std::shared_ptr<kestrel::Control>(kestrel::KestrelPropertyHolder& holder)>;
    // A kind registered from outside this folder: made for each factory over the factory itself.
    using KindCreator = std::function<std::shared_ptr<kestrel::Control>(ZoomedContentFactory& factory,
                                                                        kestrel::KestrelPropertyHolder& holder)>;

    // Every factory made afterwards takes the kind, in place of a built-in one of the same name.
    // The adventure's wiring (`wire_adventure`) registers the interface folders' kinds.
    static void register_kind(const std::string& type, KindCreator creator);

    // "static_image" (the picture "image" of the game's resources), "static_text" (the text of
    // the node) and "print_password" (nothing yet).
    ZoomedContentFactory();
    ~ZoomedContentFactory() override;

    // A 4-byte version 0 and nothing else: the creators come from the constructor.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Replaces a creator of the same type.
    void register_creator(const std::string& type, Creator creator);
    // Empty for a type without a creator (the empty type too), which opens no holder; otherwise
    // what the creator makes from a holder of the path in the current scene's document.
    std::shared_ptr<kestrel::Control> create(const std::string& type, const std::string& path);

private:
    std::map<std::string, Creator> creators_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ZoomedContentFactory, "class quill::wander_trail::ZoomedContentFactory")
