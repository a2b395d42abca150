// The registered mini-game factory.
#include "adventure/objects/mini_game_factory.h"

#include "quill/wired_slot.h"

namespace quill::wander_trail {

namespace {

// A function-local static, so registrations from other static objects find it made.
MiniGameFactoryFunction& registered_mini_game_factory() {
    // The reference handed out lets one function serve both registration and lookup, so the two
    // can't end up on different copies.
    static MiniGameFactoryFunction factory;
    return factory;
}

// The lambda looks at the factory when the slot is queried, so a registration made after this
// object was built still counts.
const WiredSlot mini_game_factory_slot("register_mini_game_factory", "wire_adventure",
                                       [] { return static_cast<bool>(registered_mini_game_factory()); });

}  // namespace

void register_mini_game_factory(MiniGameFactoryFunction factory) {
    registered_mini_game_factory() = std::move(factory);
}

boost::shared_ptr<kestrel_game::logic::BaseSceneObject> mini_game_factory(const std::string& type,
                                                                          const std::string& name) {
    const MiniGameFactoryFunction& factory = registered_mini_game_factory();
    // Calling an empty std::function throws std::bad_function_call, so an unregistered factory
    // gives an empty pointer instead.
    if (!factory) return nullptr;
    return factory(type, name);
}

}  // namespace quill::wander_trail
