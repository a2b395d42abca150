// A saved farm game through the game's own load: the input is the career's slot 0, which the
// user's saved-games store loads into a new game over the sample content (a file that fails is
// set aside); a game that loads is written to another slot and to the autosave.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "farm/rules/saved_games.h"
#include "farm_content.h"
#include "quill/io/file_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::farm_content();
    const std::string user = fuzz_support::run_folder() + "/product/profiles/0";
    {
        sun_vale::SavedGames store(user, nullptr, sun_vale::GameMaker());
        const std::string slot = store.slot_path("adventure", 0);
        std::filesystem::create_directories(std::filesystem::path(slot).parent_path());
        {
            std::FILE* file = std::fopen(slot.c_str(), "wb");
            if (!file) return 0;
            if (size) std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
        store.slots();
        if (store.load_slot("adventure", 0)) {
            store.save_slot(1);
            store.autosave();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(user, ignored);
    return 0;
}
