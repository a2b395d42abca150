// Shared pointers to logic objects in saved graphs: each object is written once per stream and,
// read back, every reference to it shares one owner group again (the core library's counted
// pointer records: the object, then its counted block stored as 0).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <unordered_set>
#include <vector>

#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_object.h"
#include "game_base/logic/base_input_handler.h"
#include "game_base/logic/base_profile_object.h"
#include "game_base/logic/base_scene.h"
#include "game_base/logic/base_scene_object.h"
#include "quill/io/container_io.h"

namespace quill::kestrel_game::logic {

// A damaged or hand-made file may list one object twice in a container; the container keeps
// its first place only, so its hooks run once and its owner link stays consistent.
template <class T>
void drop_repeated_entries(std::vector<boost::shared_ptr<T>>& list) {
    std::unordered_set<const T*> seen;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && !seen.insert(list[i].get()).second) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
}

}  // namespace quill::kestrel_game::logic
