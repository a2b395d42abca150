// Quest packages added after release: quest archives "quests/*.pak" and quest folders under
// "quests", each with a "version.dat"; documents they share with the base data become patches.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sun_vale {

// The data version this build accepts: a package whose "version/@ver" is at most this is read.
constexpr float kAcceptedQuestVersion = 2.2f;

// Document file name (after the last "\", compared exactly) to the paths it was found at, in
// discovery order.
using QuestDocumentTable = std::map<std::string, std::vector<std::string>>;
// (document path, patch path) pairs in registration order.
using QuestPatchList = std::vector<std::pair<std::string, std::string>>;

// The start-up step: when "game/@use_patches" is on, runs collect_quest_patches. Off, nothing
// happens: no archive is registered and no patch list is filled.
QuestPatchList collect_quest_patches_at_start();

// The whole scan under the program folder, the data folder the program runs in (the current
// folder, to which the archive and document paths are relative): the base documents of "xml",
// every "quests/*.pak" (each registered with the process's archive layer whatever its version;
// the documents of those not newer than the accepted version collected), then the quest
// folders. Every later path of a file name found more than once is registered with the XML
// documents as a patch ("quests/" + path) of its first path. Answers the pairs registered.
QuestPatchList collect_quest_patches();

// Adds every ".xml" file under `folder` (recursively, through the archive layer's listing,
// folders whose name holds ".svn" skipped) at its path relative to `root`, joined with "\".
void collect_xml_documents(const std::string& folder, const std::string& root, QuestDocumentTable& table);
// The stored name of the archive's "version.dat" (any letter case), or an empty text.
std::string find_archive_version_file(const std::string& archive);
// "version/@ver" of the document; "99999" when it cannot be loaded, empty without the key.
std::string read_version(const std::string& path);
// Adds every ".xml" entry of the archive at its stored name less its first folder.
void collect_archive_xml_documents(const std::string& archive, QuestDocumentTable& table);
// Reads every folder under `quests_folder` (".svn" ones skipped) whose version is accepted.
void collect_quest_folders(const std::string& quests_folder, QuestDocumentTable& table, float accepted);

// The numeric value of a version text as the C library reads a leading number: 0 when none.
double version_number(const std::string& text);

}  // namespace sun_vale
