// The application's registry settings and its command line.
#include "framework/app/brio_app_base.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/services/path_utils.h"
#include "framework/services/text_utils.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_scan.h"
#include "platform/os/process.h"
#include "platform/registry/store.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace {

// Both codes travel as plain numbers: RegistryWrite casts them to platform::registry::ValueType,
// and the typed readers compare the code that comes back with the same constants, so a value
// written as one type is refused when read as the other.
constexpr uint32_t kRegistryDword = 4;
constexpr uint32_t kRegistryString = 1;

// The application's key and the value name of a path "sub\key\Value".
void split_registry_path(const std::string& registryKey, const std::string& path, std::string& key, std::string& name) {
    key = "SOFTWARE\\" + registryKey;
    // The last backslash divides key from name, so the subkey may be several levels deep. With
    // registryKey "Game", the path "Video\Modes\Width" gives the key "SOFTWARE\Game\Video\Modes"
    // and the name "Width", while a plain "Width" lies directly in "SOFTWARE\Game".
    size_t slash = path.rfind('\\');
    if (slash == std::string::npos) {
        name = path;
    } else {
        key += "\\" + path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// An empty path counts as relative, so callers put the data folder in front of it. A leading slash
// of either kind, or a colon in second place as in "C:\runs", marks a path that is used as given.
bool is_relative_path(const std::string& path) {
    if (path.empty()) return true;
    if (path[0] == '/' || path[0] == '\\') return false;
    return !(path.size() > 1 && path[1] == ':');
}

// The number in "<prefix><digits>.dmo", or -1 when the name has another form.
int32_t demo_number_of(const std::string& name, const std::string& prefix) {
    // At least one character must remain between prefix and extension, which also keeps the substr
    // calls below inside the name. With the prefix "demo", "demo12.dmo" has 10 characters, more
    // than 4 + 4, and leaves the digits "12".
    if (name.size() <= prefix.size() + 4) return -1;
    if (ToLower(name.substr(0, prefix.size())) != ToLower(prefix)) return -1;
    if (ToLower(name.substr(name.size() - 4)) != ".dmo") return -1;
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    // Nine digits make at most 999999999, which fits int32_t, so the atoi below cannot overflow.
    if (digits.empty() || digits.size() > 9) return -1;
    for (char c : digits)
        if (c < '0' || c > '9') return -1;
    return std::atoi(digits.c_str());
}

}  // namespace

// --- registry ---

bool BrioAppBase::RegistryWrite(const std::string& path, uint32_t type, const void* data, uint32_t length) {
    if (registryKey.empty()) return false;
    if (DemoPlaying()) {
        // A played run leaves the registry alone and sees the recorded outcome.
        if (closing || closeRequested) return true;
        // Playback asks for the command at the same update count and then for one bit, the order
        // in which the recording branch below stores them. The caller thus gets the result of the
        // recorded run, failures included.
        uint32_t success = 0;
        return TakeCommand(timing.updateCount, kDemoRegistryWrite) && GetBits(1, false, success) && success != 0;
    }
    std::string key, name;
    split_registry_path(registryKey, path, key, name);
    // Writing creates a key that does not exist yet; RegistryRead only opens one, so a lookup
    // leaves no empty keys behind.
    std::optional<platform::registry::Key> open = platform::registry::current_user().create_key(key);
    const bool done = open && open->set_value(name, platform::registry::ValueType(type), data, length);
    // Failures are recorded as well, since playback has to take the same branch in the caller.
    if (DemoRecording() && !closing) {
        RecordCommand(timing.updateCount, kDemoRegistryWrite);
        PutBits(done ? 1 : 0, 1);
    }
    return done;
}

// On entry length is the room in data, on success the number of bytes stored there. When the
// result is false, type, data and length keep their old values, so callers may hold defaults in
// them.
bool BrioAppBase::RegistryRead(const std::string& path, uint32_t& type, void* data, uint32_t& length) {
    if (registryKey.empty()) return false;
    if (DemoPlaying()) {
        if (closing || closeRequested) return false;
        uint32_t success = 0, recordedType = 0, recordedLength = 0;
        std::vector<uint8_t> bytes;
        if (!TakeCommand(timing.updateCount, kDemoRegistryRead) || !GetBits(1, false, success) || success == 0)
            return false;
        // Type, length and bytes are taken in the order in which the recording branch puts them; a
        // change to one side needs the same change on the other.
        if (!GetInt32(recordedType) || !GetInt32(recordedLength) || !GetBytes(recordedLength, bytes)) return false;
        // A recorded value larger than the caller's buffer is refused, as a live one is.
        if (recordedLength > length) return false;
        type = recordedType;
        length = recordedLength;
        if (length > 0) std::memcpy(data, bytes.data(), length);
        return true;
    }
    std::string key, name;
    split_registry_path(registryKey, path, key, name);
    std::optional<platform::registry::Key> open = platform::registry::current_user().open_key(key);
    std::optional<platform::registry::Value> value;
    if (open) value = open->value(name);
    // A value larger than the caller's buffer is not read at all.
    const bool found = value && value->data.size() <= length;
    if (found) {
        type = uint32_t(value->type);
        length = uint32_t(value->data.size());
        if (length > 0) std::memcpy(data, value->data.data(), length);
    }
    if (DemoRecording() && !closing) {
        RecordCommand(timing.updateCount, kDemoRegistryRead);
        PutBits(found ? 1 : 0, 1);
        // The payload follows only a success bit of 1, which is why playback stops after a 0 and
        // asks for nothing more.
        if (found) {
            PutInt32(type);
            PutInt32(length);
            PutBytes(data, length);
        }
    }
    return found;
}

bool BrioAppBase::RegistryWriteString(const std::string& path, const std::string& text) {
    // The length is that of the text without a terminating zero. RegistryReadString strips
    // trailing zeros, so values stored with or without one read back alike.
    return RegistryWrite(path, kRegistryString, text.data(), uint32_t(text.size()));
}

bool BrioAppBase::RegistryWriteInteger(const std::string& path, int32_t value) {
    // The lowest byte goes first whatever the machine's own byte order: 258 becomes 02 01 00 00,
    // and RegistryReadInteger puts it together again the same way.
    uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return RegistryWrite(path, kRegistryDword, bytes, 4);
}

bool BrioAppBase::RegistryReadInteger(const std::string& path, int32_t& value) {
    uint8_t bytes[4] = {};
    uint32_t type = 0, length = 4;
    // A value of another type or size is treated like a missing one, and the caller's number stays
    // untouched.
    if (!RegistryRead(path, type, bytes, length) || type != kRegistryDword || length != 4) return false;
    value = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
    return true;
}

bool BrioAppBase::RegistryReadBoolean(const std::string& path, bool& value) {
    int32_t number = 0;
    if (!RegistryReadInteger(path, number)) return false;
    value = number != 0;
    return true;
}

bool BrioAppBase::RegistryReadString(const std::string& path, std::string& value) {
    // The buffer sets the limit: RegistryRead refuses a string of more than 4096 bytes instead of
    // cutting it short.
    std::vector<char> buffer(4096);
    uint32_t type = 0, length = uint32_t(buffer.size());
    if (!RegistryRead(path, type, buffer.data(), length) || type != kRegistryString) return false;
    value.assign(buffer.data(), length);
    while (!value.empty() && value.back() == '\0') value.pop_back();
    return true;
}

void BrioAppBase::ReadFromRegistry() {
    // Set before the early return, so the step counts as done even when there is no key to read
    // from.
    registryRead = true;
    auto named = strings.find("RegistryKey");
    // A "RegistryKey" entry in the string table replaces the key set before. It has to be settled
    // first, because every registry call below builds its path from it.
    if (named != strings.end()) registryKey = WideToNarrow(named->second);
    if (registryKey.empty()) return;

    int32_t number = 0;
    bool flag = false;
    // Volumes are stored as percentages, so 85 becomes 0.85. A missing value leaves the member as
    // it was, here and in the lines below.
    if (RegistryReadInteger("MusicVolume", number)) sound.musicVolume = number / 100.0;
    if (RegistryReadInteger("SfxVolume", number)) sound.sfxVolume = number / 100.0;
    if (RegistryReadInteger("Muted", number)) sound.muteCount = number;
    if (RegistryReadInteger("PreferredX", number)) window.preferredX = number;
    if (RegistryReadInteger("PreferredY", number)) window.preferredY = number;
    if (RegistryReadBoolean("CustomCursors", flag)) SetCustomCursorsEnabled(flag);
    if (RegistryReadBoolean("WaitForVSync", flag)) screen.waitForVSync = flag;
    // The mark is set to 1 by the next line and back to 0 by WriteToRegistry. Finding it still set
    // means the last run never got that far, so it must be read before it is overwritten.
    if (RegistryReadBoolean("InProgress", flag)) lastRunEndedCleanly = !flag;
    if (!screenSaverMode) RegistryWriteInteger("InProgress", 1);
}

void BrioAppBase::WriteToRegistry() {
    RegistryWriteInteger("MusicVolume", int32_t(sound.musicVolume * 100));
    RegistryWriteInteger("SfxVolume", int32_t(sound.sfxVolume * 100));
    // Only mutes beyond the automatic ones are remembered: a muteCount of 2 with an autoMuteCount
    // of 1 stores 1, while 1 and 1 store 0.
    RegistryWriteInteger("Muted", sound.muteCount - sound.autoMuteCount > 0 ? 1 : 0);
    RegistryWriteInteger("PreferredX", window.preferredX);
    RegistryWriteInteger("PreferredY", window.preferredY);
    RegistryWriteBoolean("CustomCursors", input.customCursorsEnabled);
    RegistryWriteInteger("InProgress", 0);
    RegistryWriteBoolean("WaitForVSync", screen.waitForVSync);
}

// --- command line ---

void BrioAppBase::ReadCommandLine() {
    const std::string line = platform::os::command_line();
    size_t programEnd = 0;
    // A quoted program path may contain blanks, so the search for the first separator starts at
    // its closing quote. From "C:\My Games\g.exe" -play only -play is passed on. Without a closing
    // quote no parameters are parsed.
    if (!line.empty() && line[0] == '"') {
        programEnd = line.find('"', 1);
        if (programEnd == std::string::npos) {
            commandLineRead = true;
            return;
        }
    }
    size_t blank = line.find(' ', programEnd);
    if (blank != std::string::npos) ParseCommandLine(line.substr(blank + 1));
    commandLineRead = true;
}

// Splits the text into name=value pairs at blanks outside quotes. In -demofile="my run.dmo" -play
// the quotes keep the blank in the value, the closing quote hands over the first pair, and the end
// of the text hands over -play with an empty value.
void BrioAppBase::ParseCommandLine(const std::string& text) {
    std::string name, value;
    bool quoted = false;
    bool inValue = false;
    auto finish = [&] {
        // An empty name is skipped, so doubled blanks, or the blank after a closing quote, produce
        // no parameter.
        if (!name.empty()) HandleCommandLineParam(name, value);
        name.clear();
        value.clear();
        inValue = false;
    };
    for (char c : text) {
        // A parameter handled a moment ago may have ended the program; the rest of the line is
        // then dropped.
        if (closing) return;
        if (c == '"') {
            // The closing quote ends the pair it enclosed.
            if (quoted) finish();
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            finish();
        } else if (c == '=' && !inValue) {
            // Only the first equals sign separates. Later ones belong to the value, so a=b=c gives
            // the value "b=c".
            inValue = true;
        } else if (inValue) {
            value += c;
        } else {
            name += c;
        }
    }
    if (!closing) finish();
}

// Returns 0 when no file matches, which makes the first recorded number 1. Both pointers may be
// null, and lowestName is written only when a file was found.
int32_t BrioAppBase::HighestDemoNumber(std::string* lowestName, int32_t* count) {
    std::string prefix = demoFilePrefix;
    if (is_relative_path(prefix)) prefix = AppDataFolder() + prefix;
    std::vector<platform::os::FolderEntry> entries;
    platform::os::scan_folder(prefix + "*.dmo", entries);
    const std::string folder = DirectoryOf(prefix, true);
    const std::string base = FileNameOf(prefix);
    int32_t highest = 0, lowest = -1, found = 0;
    for (const platform::os::FolderEntry& entry : entries) {
        // The wildcard also lets through names with other text after the prefix; these yield -1
        // and are not counted.
        int32_t number = demo_number_of(entry.name, base);
        if (number < 0) continue;
        ++found;
        if (number > highest) highest = number;
        if (lowest < 0 || number < lowest) {
            lowest = number;
            if (lowestName) *lowestName = folder + entry.name;
        }
    }
    if (count) *count = found;
    return highest;
}

void BrioAppBase::HandleCommandLineParam(const std::string& name, const std::string& value) {
    auto place = [](const std::string& file) { return is_relative_path(file) ? AppDataFolder() + file : file; };
    if (name == "-play") {
        playingDemo = true;
        recordingDemo = false;
    } else if (name == "-playnum") {
        // Counts back from the newest recording: with 12 as the highest number, -playnum=3 goes
        // back 2 and plays number 10. A missing value or 0 is raised to 0 steps back, the newest.
        int32_t back = std::max(std::atoi(value.c_str()) - 1, 0);
        int32_t highest = HighestDemoNumber(nullptr, nullptr);
        demoFileName = place(demoFilePrefix + std::to_string(highest - back) + ".dmo");
        playingDemo = true;
        recordingDemo = false;
    } else if (name == "-record") {
        recordingDemo = true;
        playingDemo = false;
    } else if (name == "-recnum") {
        int32_t keep = std::atoi(value.c_str());
        if (keep <= 0) keep = 5;
        std::string lowestName;
        int32_t count = 0;
        int32_t highest = HighestDemoNumber(&lowestName, &count);
        // Room is made for the file about to be recorded. With keep at 5 and files 3 to 7 present,
        // the count 5 exceeds 4, so number 3 is deleted and number 8 is recorded, leaving five
        // again.
        if (count > keep - 1 && !lowestName.empty()) platform::os::delete_file(lowestName);
        demoFileName = place(demoFilePrefix + std::to_string(highest + 1) + ".dmo");
        recordingDemo = true;
        playingDemo = false;
    } else if (name == "-demofile") {
        demoFileName = place(value);
    } else if (name == "-screensaver") {
        screenSaverMode = true;
    } else if (name == "-changedir") {
        changeDir = value;
    } else if (name == "-crash") {
        // The crash reporter's path for a failure nobody handles.
        std::abort();
    } else {
        ShowFatalErrorWide(GetString("INVALID_COMMANDLINE_PARAM", u"Invalid command line parameter: ") +
                           NarrowToWide(name));
        EndProgram(0);
    }
}

}  // namespace Brio
