// The loader of an adventure scene's resources: the base loader, with pictures whose id ends in
// "_input" kept as one-bit input masks.
#pragma once

#include <string>

#include "game_base/resources/resources_loader.h"

namespace quill::wander_trail {

class WTResourcesLoader : public kestrel_game::ResourcesLoader {
public:
    // Longer than "_input" and ending with it.
    static bool is_input_mask_id(const std::string& id);

protected:
    void load_image(ResourceData& record) override;
};

}  // namespace quill::wander_trail
