// Level documents through the scene-object factory: the input is the first scene's level
// document ("hall") of the sample scenario; the game builds the scene from it, starts it (its
// stored, start and visit actions run) and plays a few updates, then the game is saved.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "adventure_world.h"
#include "quill/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::adventure_world();
    {
        std::FILE* file = std::fopen("xml/levels/hall.xml", "wb");
        if (!file) return 0;
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    fuzz_support::AdventurePlay play;
    play.start_game();
    play.step(20);
    std::stringbuf saved;
    quill::io::OStream out(&saved);
    play.game->save(out);
    return 0;
}
