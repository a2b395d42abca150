// One user's saved games.
#include "farm/rules/saved_games.h"

#include <cstring>
#include <exception>
#include <sstream>

#include <zlib.h>

#include "farm/base/game_config_values.h"
#include "farm/rules/game.h"
#include "kestrel/io/damaged_file.h"
#include "platform/os/file_system.h"
#include "platform/os/safe_save.h"
#include "quill/exception.h"
#include "quill/file.h"
#include "quill/io/file_stream.h"
#include "quill/log/log_channel.h"

namespace sun_vale {

namespace {

void log_saved_game_failure(const char* what, const std::string& path, const std::exception_ptr& error) {
    quill::log_error().open() << "Saved game: " << what << ' ' << path << ": " << quill::failure_text(error) << '\n';
}

// A game file ends with a check of its own after the game's record: these eight letters, the
// record's length and its CRC-32 (both little-endian uint32). A reader that knows nothing of it
// stops at the record's end; files written before it have none and load as they did.
constexpr char kGameCheckMark[8] = {'S', 'V', 'C', 'H', 'E', 'C', 'K', '1'};
constexpr std::size_t kGameCheckBytes = sizeof kGameCheckMark + 8;

std::uint32_t game_check_crc(const std::string& bytes, std::size_t length) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(length)));
}

void put_game_check_le32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

std::uint32_t game_check_le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

bool has_game_check_mark(const std::string& bytes, std::size_t at) {
    return at + sizeof kGameCheckMark <= bytes.size() &&
           std::memcmp(bytes.data() + at, kGameCheckMark, sizeof kGameCheckMark) == 0;
}

void append_game_check(std::string& bytes) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    const std::uint32_t crc = game_check_crc(bytes, bytes.size());
    bytes.append(kGameCheckMark, sizeof kGameCheckMark);
    put_game_check_le32(bytes, length);
    put_game_check_le32(bytes, crc);
}

// The place note: the hidden-object game running when the file was saved, between the record and
// the check (which covers it): the game's name and its scene, each a uint32 length and its bytes,
// then the length of those two (uint32) and these eight letters. A file without a note (nothing
// ran, or older files) ends its record where the check begins.
constexpr char kPlaceNoteMark[8] = {'S', 'V', 'P', 'L', 'A', 'C', 'E', '1'};
constexpr std::size_t kPlaceNoteTail = 4 + sizeof kPlaceNoteMark;

void append_place_note(std::string& bytes, const SavedPlace& place) {
    if (place.mini_game.empty()) return;
    std::string body;
    for (const std::string* name : {&place.mini_game, &place.scene}) {
        put_game_check_le32(body, static_cast<std::uint32_t>(name->size()));
        body += *name;
    }
    bytes += body;
    put_game_check_le32(bytes, static_cast<std::uint32_t>(body.size()));
    bytes.append(kPlaceNoteMark, sizeof kPlaceNoteMark);
}

// Where the note that ends at `end` begins, with its names given to `place`; `end` itself when
// no whole note ends there.
std::size_t place_note_start(const std::string& bytes, std::size_t end, SavedPlace* place) {
    if (end < kPlaceNoteTail || end > bytes.size() ||
        std::memcmp(bytes.data() + end - sizeof kPlaceNoteMark, kPlaceNoteMark, sizeof kPlaceNoteMark) != 0)
        return end;
    const std::size_t body_end = end - kPlaceNoteTail;
    const std::size_t length = game_check_le32(bytes, body_end);
    if (length > body_end) return end;
    const std::size_t start = body_end - length;
    std::size_t at = start;
    std::string names[2];
    for (std::string& name : names) {
        if (body_end - at < 4) return end;
        const std::size_t size = game_check_le32(bytes, at);
        at += 4;
        if (size > body_end - at) return end;
        name.assign(bytes, at, size);
        at += size;
    }
    if (at != body_end) return end;
    if (place) {
        place->mini_game = names[0];
        place->scene = names[1];
    }
    return start;
}

// The whole file, through the files' one door.
std::string game_file_bytes(const std::string& path) {
    quill::File file;
    if (!file.open_file(path.c_str(), quill::kModeIn | quill::kModeBinary))
        throw quill::io::Failure("the file could not be opened");
    std::string bytes(file.size(), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t step = file.read(&bytes[got], bytes.size() - got);
        if (step == 0) break;
        got += step;
    }
    file.close_file();
    bytes.resize(got);
    return bytes;
}

// The length of the record the file's check vouches for; 0 for a file without a check. Throws
// when the check is there and the bytes before it are not those it was made for.
std::size_t checked_game_length(const std::string& bytes) {
    if (bytes.size() < kGameCheckBytes || !has_game_check_mark(bytes, bytes.size() - kGameCheckBytes)) return 0;
    const std::size_t length = bytes.size() - kGameCheckBytes;
    if (game_check_le32(bytes, length + sizeof kGameCheckMark) != length ||
        game_check_le32(bytes, length + sizeof kGameCheckMark + 4) != game_check_crc(bytes, length))
        throw quill::io::Failure("the file fails its check: its bytes were changed or cut");
    return length;
}

}  // namespace

SavedGames::SavedGames(std::string base_folder, GameHost* session, GameMaker maker)
    : base_folder_(std::move(base_folder)), session_(session), maker_(std::move(maker)) {}

SavedGames::~SavedGames() {
    tables_.clear();
    game_.reset();
}

std::string SavedGames::championship_key(const std::string& mode, const std::string& championship) {
    return mode + "_" + championship;
}

std::string SavedGames::key_folder(const std::string& key) const { return base_folder_ + "/saved_games/" + key; }

std::string SavedGames::autosave_path(const std::string& key) const { return key_folder(key) + "/autosave.game"; }

std::string SavedGames::slot_path(const std::string& key, std::int32_t slot) const {
    return key_folder(key) + "/slot_" + std::to_string(slot) + ".game";
}

std::string SavedGames::slots_table_path(const std::string& key) const { return key_folder(key) + "/slots.dat"; }

std::unique_ptr<Game> SavedGames::make_new(const std::string& mode) const {
    return maker_.make_new ? maker_.make_new(mode) : std::make_unique<Game>(mode);
}

std::unique_ptr<Game> SavedGames::make_for_loading() const {
    return maker_.make_for_loading ? maker_.make_for_loading() : std::make_unique<Game>();
}

void SavedGames::replace_game(std::unique_ptr<Game> game) {
    // The old game goes before the new one is given the session.
    game_.reset();
    game_ = std::move(game);
    if (game_) game_->set_game_session(session_);
}

void SavedGames::drop_game() {
    mode_.clear();
    championship_.clear();
    game_.reset();
}

void SavedGames::new_game(const std::string& mode) {
    championship_.clear();
    mode_ = mode;
    replace_game(make_new(mode));
}

void SavedGames::new_championship_game(const std::string& mode, const std::string& championship) {
    mode_ = mode;
    championship_ = championship;
    replace_game(make_new(mode));
    if (game_) game_->set_championship(championship);
}

bool SavedGames::autosave_exists(const std::string& mode) const {
    return quill::file_exists(autosave_path(mode).c_str());
}

bool SavedGames::championship_autosave_exists(const std::string& mode, const std::string& championship) const {
    return quill::file_exists(autosave_path(championship_key(mode, championship)).c_str());
}

std::unique_ptr<Game> SavedGames::read_file(const std::string& path, const char* what) {
    // The record is read into a game of its own, so one that fails half-way leaves the running
    // game (and the player) as they were.
    std::unique_ptr<Game> loaded = make_for_loading();
    if (!loaded) return nullptr;
    try {
        quill::io::IFStream in(path.c_str());
        const std::string bytes = game_file_bytes(path);
        const std::size_t checked = checked_game_length(bytes);
        loaded->load(in);
        const std::int64_t end = in.tell();
        in.close();
        if (checked != 0 && end != static_cast<std::int64_t>(place_note_start(bytes, checked, nullptr)))
            throw quill::io::Failure("the game's record does not end where the file's check begins");
        // A file without a check whose record is followed by one: bytes were added after it.
        if (checked == 0 && end >= 0 && has_game_check_mark(bytes, static_cast<std::size_t>(end)))
            throw quill::io::Failure("bytes follow the game's record and its check");
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        log_saved_game_failure("cannot load", path, error);
        loaded.reset();
        // The player's file stays, aside, so a later save cannot write over it.
        if (quill::file_exists(path.c_str())) {
            quill::kestrel::set_aside_damaged_file(path, what, quill::failure_text(error));
            last_damaged_ = path;
        }
        return nullptr;
    }
    return loaded;
}

bool SavedGames::load_file(const std::string& path, const char* what, const std::string& mode,
                           const std::string& championship) {
    last_damaged_.clear();
    std::unique_ptr<Game> loaded = read_file(path, what);
    if (!loaded) return false;
    mode_ = mode;
    championship_ = championship;
    replace_game(std::move(loaded));
    return true;
}

bool SavedGames::reads_whole(const std::string& path, const char* what) {
    if (!quill::file_exists(path.c_str())) return false;
    const std::string damaged = last_damaged_;
    const bool whole = read_file(path, what) != nullptr;
    // The question is about this file; the last load's answer stays.
    last_damaged_ = damaged;
    return whole;
}

bool SavedGames::load_autosave(const std::string& mode) {
    return load_file(autosave_path(mode), "autosave", mode, std::string());
}

bool SavedGames::load_championship_autosave(const std::string& mode, const std::string& championship) {
    return load_file(autosave_path(championship_key(mode, championship)), "autosave", mode, championship);
}

bool SavedGames::load_slot(const std::string& mode, std::int32_t slot) {
    return load_file(slot_path(mode, slot), "saved slot", mode, std::string());
}

bool SavedGames::load_championship_slot(const std::string& mode, const std::string& championship, std::int32_t slot) {
    return load_file(slot_path(championship_key(mode, championship), slot), "saved slot", mode, championship);
}

std::string SavedGames::game_key() const {
    if (game_ && game_->mode_name() == kChampingMode) return championship_key(mode_, championship_);
    return mode_;
}

bool SavedGames::write_game(const std::string& path) const {
    try {
        std::stringbuf buffer;
        {
            quill::io::OStream out(&buffer);
            out.exceptions(quill::io::kDefaultExceptionMask);
            out.write_header();
            game_->save(out);
            out.finish();
        }
        std::string bytes = buffer.str();
        append_place_note(bytes, game_->place());
        append_game_check(bytes);
        if (!quill::create_path_folders(path.c_str()) || !platform::os::save_file(path, bytes.data(), bytes.size()))
            throw quill::io::Failure("the file could not be written");
        return true;
    } catch (...) {
        // The stream's temporary goes; the previous file at the path stays whole.
        log_saved_game_failure("cannot write", path, std::current_exception());
    }
    return false;
}

std::optional<SavedPlace> SavedGames::read_place(const std::string& path) {
    if (!quill::file_exists(path.c_str())) return std::nullopt;
    try {
        const std::string bytes = game_file_bytes(path);
        const std::size_t checked = checked_game_length(bytes);
        std::stringbuf buffer(bytes);
        quill::io::IStream in(&buffer);
        in.exceptions(quill::io::kDefaultExceptionMask);
        in.read_header();
        SavedPlace place = Game::read_place(in);
        if (checked != 0) place_note_start(bytes, checked, &place);
        return place;
    } catch (...) {
        // A damaged file says nothing here; loading it tells the player.
    }
    return std::nullopt;
}

bool SavedGames::autosave() {
    failed_path_.clear();
    if (!game_) return false;
    const std::string path = autosave_path(game_key());
    if (write_game(path)) return true;
    failed_path_ = path;
    return false;
}

bool SavedGames::save_slot(std::int32_t slot) {
    failed_path_.clear();
    if (!game_) return false;
    const std::string key = game_key();
    const std::string path = slot_path(key, slot);
    if (!write_game(path)) {
        failed_path_ = path;
        return false;
    }

    const auto found = tables_.find(key);
    if (found == tables_.end() || slot < 0 || slot >= found->second->size()) return false;
    SavedSlots& slots = *found->second;
    SavedSlotInfo& record = slots.at(slot);
    record.difficulty = game_->difficulty();
    // The slot names the day the player saw when saving, not the count of days begun.
    record.day = game_->day_number();
    platform::os::FileInfo info;
    if (platform::os::query_file(path, info)) {
        const auto ticks = static_cast<std::uint64_t>(info.times.written);
        record.time_low = static_cast<std::uint32_t>(ticks);
        record.time_high = static_cast<std::uint32_t>(ticks >> 32);
    }
    const std::string table_path = slots_table_path(key);
    try {
        quill::io::OFStream out(table_path.c_str());
        out.write_int(std::int32_t{0});
        slots.save(out);
        out.close();
        return true;
    } catch (...) {
        log_saved_game_failure("cannot write", table_path, std::current_exception());
        failed_path_ = table_path;
    }
    return false;
}

SavedSlots& SavedGames::table(const std::string& key) {
    std::shared_ptr<SavedSlots>& held = tables_[key];
    if (held) return *held;
    held = std::make_shared<SavedSlots>();
    const std::string path = slots_table_path(key);
    if (!quill::file_exists(path.c_str())) return *held;
    try {
        quill::io::IFStream in(path.c_str());
        std::int32_t version = 0;
        in.read_int(version);
        held->load(in);
        in.close();
    } catch (...) {
        log_saved_game_failure("cannot read", path, std::current_exception());
    }
    return *held;
}

SavedSlots& SavedGames::slots() { return table(kAdventureMode); }

SavedSlots& SavedGames::championship_slots(const std::string& championship) {
    return table(championship_key(kChampingMode, championship));
}

}  // namespace sun_vale
