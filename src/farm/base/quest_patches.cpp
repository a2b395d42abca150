// The quest-package scan and the patch chains it registers.
#include "farm/base/quest_patches.h"

#include <cstdlib>

#include "farm/base/flat_key.h"
#include "farm/base/game_config_values.h"
#include "farm/base/game_paths.h"
#include "framework/services/pak_interface.h"
#include "kestrel/xml/document.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_scan.h"
#include "platform/os/path.h"
#include "quill/log/log_channel.h"

namespace sun_vale {

namespace {

// Folders below this depth are not scanned: a link cycle must not recurse forever.
constexpr int kMaxQuestFolderDepth = 32;

// Both listing sources are reduced to this, so the scans below need not know whether a name came
// from an archive or from the disk.
struct QuestListing {
    std::string name;
    bool folder = false;
};

// The entries of a folder as the process's archive layer lists them (packed entries and loose
// files alike), or as the disk does without one.
std::vector<QuestListing> list_quest_folder(const std::string& folder) {
    // With "/" throughout, the archive layer sees a path inside the current folder as relative.
    const std::string pattern = platform::os::to_slashes(folder) + "/*.*";
    std::vector<QuestListing> out;
    if (PakInterface* pak = shared_pak_interface()) {
        PakFindData data;
        // FindFirst has already put the first match into `data`, hence the do-while: reading
        // starts before FindNext. A null state means no match, and there is then nothing to close.
        PakFindState* state = pak->FindFirst(pattern, &data);
        if (!state) return out;
        do {
            out.push_back({data.mFileName, (data.mAttributes & PakFindData::kDirectory) != 0});
        } while (pak->FindNext(state, &data));
        // Closed once FindNext has run out; the entries were copied into `out`, so nothing refers
        // to the state afterwards.
        pak->FindClose(state);
        return out;
    }
    std::vector<platform::os::FolderEntry> entries;
    if (!platform::os::scan_folder(pattern, entries)) return out;
    for (const platform::os::FolderEntry& entry : entries) out.push_back({entry.name, entry.info.directory});
    return out;
}

// `separators` is a set of characters, not a sequence: "a\b/c" gives "c" with "\/" but "b/c" with
// "\" alone. Text without a separator comes back whole.
std::string text_after_last(const std::string& text, const char* separators) {
    const std::size_t cut = text.find_last_of(separators);
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

std::string lowered_text(std::string text) {
    for (char& c : text) c = platform::os::lower_case(c);
    return text;
}

// The dot is part of the result and letter case is dropped, so "Quests.XML" gives ".xml"; a name
// without a dot gives an empty text.
std::string document_extension(const std::string& file_name) {
    const std::size_t dot = file_name.rfind('.');
    return dot == std::string::npos ? std::string() : lowered_text(file_name.substr(dot));
}

void collect_documents_below(const std::string& folder, const std::string& root, QuestDocumentTable& table, int depth) {
    if (depth > kMaxQuestFolderDepth) return;
    for (const QuestListing& entry : list_quest_folder(folder)) {
        // These name the folder itself and its parent; entering them would walk the same files
        // again.
        if (entry.name == "." || entry.name == "..") continue;
        if (entry.folder) {
            if (entry.name.find(".svn") != std::string::npos) continue;
            collect_documents_below(folder + "\\" + entry.name, root, table, depth + 1);
            continue;
        }
        if (document_extension(entry.name) != ".xml") continue;
        std::string relative = folder;
        // Cuts the root and the separator after it: folder "C:\game\xml\a" under root "C:\game"
        // becomes "xml\a". The prefix is compared character by character, so `folder` has to be
        // built from the same text as `root`.
        if (relative.compare(0, root.size(), root) == 0) relative.erase(0, std::min(relative.size(), root.size() + 1));
        // Keyed by the bare file name, so documents of one name meet in one list whatever folders
        // they lie in. The order of appending decides which becomes the base path.
        table[entry.name].push_back(relative + "\\" + entry.name);
    }
}

// Walks the packed entries of one archive, its own entry passed over; `visit` answers false to stop.
template <class Visit>
void walk_quest_archive(const std::string& archive, Visit visit) {
    // A private reader holding just this archive, so the walk sees no entries of other archives or
    // of the disk.
    PakInterface own;
    own.AddArchive(archive);
    const std::string bare = text_after_last(archive, "\\/");
    for (const auto& entry : own.Entries()) {
        if (entry.second.mName == bare) continue;
        if (!visit(entry.second.mName)) return;
    }
}

}  // namespace

// Reading stops at the first character that does not continue the number: "2.1b" gives 2.1 and
// "1.2.3" gives 1.2.
double version_number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

void collect_xml_documents(const std::string& folder, const std::string& root, QuestDocumentTable& table) {
    collect_documents_below(folder, root, table, 0);
}

std::string find_archive_version_file(const std::string& archive) {
    std::string found;
    walk_quest_archive(archive, [&found](const std::string& stored) {
        // Just the last part of the stored name is compared, so the file may lie in any folder of
        // the archive; the first match ends the walk.
        if (lowered_text(text_after_last(stored, "\\")) != "version.dat") return true;
        found = stored;
        return false;
    });
    return found;
}

std::string read_version(const std::string& path) {
    std::string version;
    if (!read_flat_key(platform::os::to_slashes(path), "version/@ver", version)) return "99999";
    return version;
}

void collect_archive_xml_documents(const std::string& archive, QuestDocumentTable& table) {
    walk_quest_archive(archive, [&table](const std::string& stored) {
        const std::string file_name = text_after_last(stored, "\\");
        if (document_extension(file_name) == ".xml") {
            // A stored "pack\xml\a.xml" is entered as "xml\a.xml"; a name without a folder is
            // entered unchanged.
            const std::size_t first = stored.find('\\');
            table[file_name].push_back(first == std::string::npos ? stored : stored.substr(first + 1));
        }
        return true;
    });
}

void collect_quest_folders(const std::string& quests_folder, QuestDocumentTable& table, float accepted) {
    for (const QuestListing& entry : list_quest_folder(quests_folder)) {
        // Loose files directly under the quests folder carry no version and are ignored.
        if (!entry.folder || entry.name == "." || entry.name == "..") continue;
        if (entry.name.find(".svn") != std::string::npos) continue;
        const std::string version = read_version(quests_folder + "/" + entry.name + "/" + "version.dat");
        // The limit is a float widened to double: 2.2f is about 2.20000005, so a package marked
        // "2.2" still passes.
        if (version_number(version) <= static_cast<double>(accepted)) {
            // The root is the quests folder, so the paths start with the package's folder name,
            // ready for the "quests/" prefix put on when patches are registered.
            collect_xml_documents(quests_folder + "\\" + entry.name, quests_folder, table);
        }
    }
}

QuestPatchList collect_quest_patches() {
    const std::string program_folder = platform::os::current_folder();
    QuestDocumentTable table;
    // Must come before the packages: the first path of a name is the document that gets patched,
    // and this puts the base data's path there.
    collect_xml_documents(program_folder + "\\xml", program_folder, table);

    std::vector<platform::os::FolderEntry> archives;
    platform::os::scan_folder(program_folder + "/quests/*.pak", archives);
    for (const platform::os::FolderEntry& file : archives) {
        if (file.info.directory) continue;
        const std::string archive = "quests\\" + file.name;
        // Registered whatever its version: its files can be opened by name all the same.
        if (PakInterface* pak = shared_pak_interface()) pak->AddArchive(archive);
        // The name found is that of an entry inside the archive and is then read like an ordinary
        // path, so the archive has to be registered first.
        const std::string version = read_version(find_archive_version_file(archive));
        if (version_number(version) <= static_cast<double>(kAcceptedQuestVersion)) {
            collect_archive_xml_documents(archive, table);
        } else {
            quill::log_info().open() << "Quest package " << archive << " of version " << version
                                     << " is newer than this game reads\n";
        }
    }
    collect_quest_folders(program_folder + "\\quests", table, kAcceptedQuestVersion);

    QuestPatchList registered;
    for (const auto& entry : table) {
        const std::vector<std::string>& paths = entry.second;
        // Starts at 1 because path 0 is the document itself. With "xml\a.xml" and then
        // "pack\a.xml" listed, the pair is "xml\a.xml" and "quests/pack\a.xml"; a name found once
        // yields no patch.
        for (std::size_t i = 1; i < paths.size(); ++i) {
            const std::string patch = "quests/" + paths[i];
            quill::kestrel::xml::register_patch(paths.front(), patch);
            registered.emplace_back(paths.front(), patch);
        }
    }
    return registered;
}

QuestPatchList collect_quest_patches_at_start() {
    if (!use_patches()) return QuestPatchList();
    return collect_quest_patches();
}

}  // namespace sun_vale
