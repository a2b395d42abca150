// The user's data, configuration and state folders inside a scratch folder of the test's own, so
// that the profiles, settings and saved games one test writes never reach a later test of the
// same process. Paths computed before it was made must be reset to see it.
#pragma once

#include "support/scoped_variable.h"
#include "support/scratch_folder.h"

namespace sunvale_test {

class ScratchHome {
public:
    ScratchHome()
        : data_("XDG_DATA_HOME", folder_.at("data")),
          config_("XDG_CONFIG_HOME", folder_.at("config")),
          state_("XDG_STATE_HOME", folder_.at("state")) {}

    const ScratchFolder& folder() const { return folder_; }

private:
    ScratchFolder folder_;
    ScopedVariable data_;
    ScopedVariable config_;
    ScopedVariable state_;
};

}  // namespace sunvale_test
