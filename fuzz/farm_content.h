// The sample content as the farm game reads it, made ready once per fuzz run: the working folder
// is the source tree's data folder, the player's files go into the run's own folder, the property
// documents load into managers that never write them, the log goes into the run's folder, and the
// farm is wired as the program wires it.
#pragma once

#include <string>

#include "farm/app/farm_wiring.h"
#include "farm/base/game_paths.h"
#include "fuzz_folder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/os/file_system.h"
#include "quill/file.h"
#include "quill/log/log_stream.h"

namespace fuzz_support {

inline quill::kestrel::PropertyManagers& farm_content() {
    static quill::kestrel::PropertyManagers* const managers = [] {
        const std::string log = run_folder() + "/fuzz.log";
        quill::default_log_stream()->buffer()->set_file(log.c_str(), quill::kModeOut | quill::kModeTrunc);
        sun_vale::wire_farm();
        platform::os::set_current_folder(SUNVALE_SOURCE_DIR "/data");
        sun_vale::reset_game_paths();
        sun_vale::set_product_folder(run_folder() + "/product/");
        // Kept to the end of the run: the games of the inputs read them.
        auto* made = new quill::kestrel::PropertyManagers;
        made->disable_saving();
        quill::kestrel::set_property_managers(made);
        sun_vale::load_property_documents(*made);
        return made;
    }();
    return *managers;
}

}  // namespace fuzz_support
