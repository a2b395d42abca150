// Test doubles of the farm game's files: a stub game of the saved-game form, a current-folder
// guard and small file helpers.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "farm/app/game_holder.h"
#include "farm/app/stored_game.h"
#include "platform/os/file_system.h"
#include "quill/io/pointer_io.h"
#include "quill/io/stream.h"
#include "support/scratch_folder.h"

namespace farm_test {

// A game record as the real game writes it: the head (version 10 and the shared holder), then
// its mode, difficulty, day, championship and a counted list of numbers.
class StubGame : public sun_vale::StoredGame {
public:
    StubGame() = default;  // for loading: no holder until read
    explicit StubGame(const std::string& mode) : mode(mode), holder(new sun_vale::GameHolder(this)) {}

    void save(quill::io::OStream& out) const override {
        sun_vale::write_game_head(out, holder);
        out.write_std_string(mode);
        out.write_int(difficulty_value);
        out.write_int(day_value);
        out.write_std_string(championship);
        out.write_int(static_cast<std::int32_t>(numbers.size()));
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (fail_after >= 0 && static_cast<std::int32_t>(i) == fail_after)
                throw std::runtime_error("the game could not be written");
            out.write_int(numbers[i]);
        }
    }
    void load(quill::io::IStream& in) override {
        sun_vale::read_game_head(in, holder, this);
        in.read_string(mode);
        in.read_int(difficulty_value);
        in.read_int(day_value);
        in.read_string(championship);
        std::int32_t count = 0;
        in.read_count(count, false);
        numbers.clear();
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t n = 0;
            if (!in.read_int(n)) break;
            numbers.push_back(n);
        }
    }
    const std::string& mode_name() const override { return mode; }
    std::int32_t difficulty() const override { return difficulty_value; }
    void set_difficulty(std::int32_t difficulty) override { difficulty_value = difficulty; }
    std::int32_t day() const override { return day_value; }
    void set_game_session(sun_vale::GameSession* given) override { session = given; }
    void start_championship(const std::string& name) override { championship = name; }
    void update(float seconds) override { updated_seconds += seconds; }

    std::string mode;
    std::int32_t difficulty_value = 0;
    std::int32_t day_value = 0;
    std::string championship;
    std::vector<std::int32_t> numbers;
    std::int32_t fail_after = -1;  // save throws before writing this number
    float updated_seconds = 0;
    sun_vale::GameSession* session = nullptr;
    quill::SharedRef<sun_vale::GameHolder> holder;
};

inline sun_vale::GameMaker stub_maker() {
    sun_vale::GameMaker maker;
    maker.make_new = [](const std::string& mode) { return std::make_unique<StubGame>(mode); };
    maker.make_for_loading = [] { return std::make_unique<StubGame>(); };
    return maker;
}

// Runs the test inside `folder` and returns to the previous current folder afterwards.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : previous_(platform::os::current_folder()) {
        platform::os::set_current_folder(folder);
    }
    ~CurrentFolder() { platform::os::set_current_folder(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string previous_;
};

// Writes a file, making its folders.
inline void put_file(const std::string& path, const std::string& bytes) {
    platform::os::create_folders(path.substr(0, path.find_last_of('/')));
    sunvale_test::write_bytes(path, bytes);
}

inline std::string le32(std::uint32_t v) {
    char b[4];
    quill::io::store_le32(b, v);
    return std::string(b, 4);
}

}  // namespace farm_test
