// The adventure's saved game with its backups through the session's own load: the input is
// "game.sav", then "game1.sav" and "game2.sav", cut apart at each "SV\xffB"; the session loads the
// newest that reads (falling back to the backups). A game that loads is saved again, which turns
// the backups over, and loaded once more.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "adventure_world.h"
#include "game_base/logic/base_game.h"

namespace {

void put_file(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// With SUNVALE_FUZZ_WRITE_SEEDS naming a folder, the first call writes seeds there instead: the
// sample game's save on its first scene, and the same behind a damaged "game.sav".
void write_seeds(const std::string& folder) {
    fuzz_support::AdventurePlay play;
    play.start_game();
    play.step(5);
    if (!play.game || !play.session->save_game(play.game, play.player)) return;
    const std::string path = quill::wander_trail::WanderTrailGameSession::saved_game_path(*play.player, 0);
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(folder + "/seed-first-scene", std::ios::binary) << saved;
    std::ofstream(folder + "/seed-damaged-then-backup", std::ios::binary) << saved.substr(0, saved.size() / 2)
                                                                          << "SV\xff"
                                                                             "B"
                                                                          << saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool seeds_written = [] {
        const char* folder = std::getenv("SUNVALE_FUZZ_WRITE_SEEDS");
        if (folder) write_seeds(folder);
        return folder != nullptr;
    }();
    if (seeds_written) return 0;
    fuzz_support::AdventurePlay play;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view cut(
        "SV\xff"
        "B",
        4);
    for (int number = 0; number <= 2; ++number) {
        const std::size_t end = rest.find(cut);
        put_file(quill::wander_trail::WanderTrailGameSession::saved_game_path(*play.player, number),
                 rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + cut.size());
    }
    if (const auto game = play.session->load_game(play.player)) {
        play.session->save_game(game, play.player);
        play.session->load_game(play.player);
    }
    return 0;
}
