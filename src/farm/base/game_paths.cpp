// The farm game's roots and file names.
#include "farm/base/game_paths.h"

#include <cstdint>
#include <exception>
#include <map>
#include <vector>

#include "farm/base/common_param.h"
#include "farm/base/flat_key.h"
#include "farm/base/visuals/interface_utils.h"
#include "framework/services/pak_interface.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/xml/document.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/safe_save.h"
#include "quill/file.h"
#include "quill/log/log_channel.h"

namespace sun_vale {

namespace {

// Builds the game's file paths and keeps the costly results, such as texts read from the publisher
// documents and parsed trees, in one process-wide cache filled on first use. An empty string or
// null pointer there means "not known yet", so the getters fill it when asked. Paths under the
// profiles folder depend on the product folder and are forgotten when it changes, while the
// document paths hang on the xml folder and the language. The cache has no lock, so calls must not
// overlap between threads.
struct GamePathsCache {
    std::string publisher;
    std::string language;
    // Tells an empty folder that was handed over from none handed over yet, which the string alone
    // cannot.
    bool product_set = false;
    std::string product;
    std::string profiles;
    std::string legacy_profiles;
    std::string default_scores;
    std::string items_path;
    std::string skills_path;
    std::shared_ptr<const quill::kestrel::xml::Document> items;
    std::shared_ptr<const quill::kestrel::xml::Document> skills;
    std::map<std::string, std::shared_ptr<const quill::kestrel::xml::Document>> locations;
};

GamePathsCache& game_paths_cache() {
    static GamePathsCache state;
    return state;
}

// Only a non-empty value counts as cached. A document that fails to load, or that lacks the key,
// is therefore read again at the next call. The result refers to the cache itself, so a caller who
// needs the text beyond reset_game_paths must copy it.
const std::string& read_distribution_key(std::string& cached, const char* path, const char* key) {
    if (cached.empty()) {
        std::string value;
        if (read_flat_key(path, key, value)) cached = value;
    }
    return cached;
}

// Copies a player's file to a place that has none yet: the copy appears whole or not at all, so
// a copy cut short never passes for the player's file (which would then not be copied again),
// and it never replaces a file that is there.
void copy_profile_file(const std::string& from, const std::string& to) {
    platform::os::File in;
    if (!in.open(from, platform::os::FileAccess::read, platform::os::FileCreation::open_existing,
                 platform::os::FileKinds::regular_only)) {
        return;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const std::int64_t got = in.read(buffer, sizeof buffer);
        // A read error gives up before anything has been written, so half a file never reaches the
        // new place.
        if (got < 0) return;
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    in.close();
    quill::create_path_folders(to.c_str());
    // Written beside the place first, then moved in by a rename that never replaces: a file that
    // appeared there meanwhile stays the player's.
    const std::string copy = to + ".migrating";
    // For "A.hs" the bytes go to "A.hs.migrating" first. The delete runs only when the save
    // succeeded but the rename did not, which includes the case that the target has appeared
    // meanwhile.
    if (platform::os::save_file(copy, bytes.data(), bytes.size()) && !platform::os::rename_file(copy, to))
        platform::os::delete_file(copy);
}

// Never gives null, even when the load fails. The callers' null test thus means "not parsed yet",
// and a document that failed is not tried again until reset_game_paths.
std::shared_ptr<const quill::kestrel::xml::Document> parse_cached_document(const std::string& path) {
    auto document = std::make_shared<quill::kestrel::xml::Document>();
    document->load(path);
    return document;
}

}  // namespace

const std::string& publisher_folder() {
    return read_distribution_key(game_paths_cache().publisher, "publisher/publisher.xml", "path/@folder");
}

const std::string& language_id() {
    return read_distribution_key(game_paths_cache().language, "publisher/language_id.xml", "language/@lang");
}

const char* xml_folder() { return "xml"; }

const char* scripts_folder() { return "scripts"; }

void set_product_folder(const std::string& folder) {
    GamePathsCache& c = game_paths_cache();
    c.product = folder;
    c.product_set = true;
    // Both folders are derived from the product folder and would keep pointing to the old one; the
    // next call builds them anew.
    c.profiles.clear();
    c.legacy_profiles.clear();
}

std::string product_folder() {
    const GamePathsCache& c = game_paths_cache();
    if (c.product_set) return c.product;
    // Not stored, so it follows the current folder. A profiles folder built from it does stay
    // cached until set_product_folder or reset_game_paths.
    return platform::os::current_folder() + "/";
}

const std::string& profiles_folder() {
    GamePathsCache& c = game_paths_cache();
    if (c.profiles.empty()) {
        // The product folder ends with "/": another would show doubled in every path and log line.
        const std::string product = product_folder();
        c.profiles = product + (!product.empty() && product.back() == '/' ? "profiles" : "/profiles");
    }
    return c.profiles;
}

const std::string& legacy_profiles_folder() {
    GamePathsCache& c = game_paths_cache();
    // Joined without a separator: "/data/farm" gives "/data/farmprofiles" here but
    // "/data/farm/profiles" in profiles_folder. With "/data/farm/" both give the same folder.
    if (c.legacy_profiles.empty()) c.legacy_profiles = product_folder() + "profiles";
    return c.legacy_profiles;
}

std::string migrated_profile_path(const std::string& relative) {
    const std::string path = profiles_folder() + "/" + relative;
    const std::string legacy = legacy_profiles_folder() + "/" + relative;
    // With a product folder ending in "/" both name one folder: the file then exists already.
    if (!quill::file_exists(path.c_str()) && quill::file_exists(legacy.c_str())) {
        // The path is returned whether or not the copy worked, so callers must be ready for a
        // missing file. The legacy file stays where it is; if only the new one is deleted, the
        // next call copies it again.
        copy_profile_file(legacy, path);
    }
    return path;
}

std::string high_score_path(const std::string& name) { return migrated_profile_path(name + ".hs"); }

std::string default_scores_path() {
    GamePathsCache& c = game_paths_cache();
    if (!c.default_scores.empty()) return c.default_scores;
    const std::string& language = language_id();
    // Language "en" gives "xml/en/default_scores_en.xml".
    std::string path = std::string(xml_folder()) + "/" + language + "/default_scores_" + language + ".xml";
    // Kept once the language is known; without it the next call tries again.
    if (!language.empty()) c.default_scores = path;
    return path;
}

const std::string& items_document_path() {
    GamePathsCache& c = game_paths_cache();
    if (c.items_path.empty()) c.items_path = std::string(xml_folder()) + "/locations/items.xml";
    return c.items_path;
}

const std::string& skills_document_path() {
    GamePathsCache& c = game_paths_cache();
    if (c.skills_path.empty()) c.skills_path = std::string(xml_folder()) + "/locations/skills.xml";
    return c.skills_path;
}

std::string champings_document_path() { return std::string(xml_folder()) + "/champings/champings.xml"; }

std::string location_document_path(const std::string& name) {
    return std::string(xml_folder()) + "/locations/" + name + ".xml";
}

std::string quests_document_path(const std::string& location) {
    return std::string(xml_folder()) + "/locations/quests_" + location + ".xml";
}

std::shared_ptr<const quill::kestrel::xml::Document> items_document() {
    GamePathsCache& c = game_paths_cache();
    if (!c.items) c.items = parse_cached_document(items_document_path());
    return c.items;
}

std::shared_ptr<const quill::kestrel::xml::Document> skills_document() {
    GamePathsCache& c = game_paths_cache();
    if (!c.skills) c.skills = parse_cached_document(skills_document_path());
    return c.skills;
}

std::shared_ptr<const quill::kestrel::xml::Document> location_document(const std::string& name) {
    // The lookup adds an empty slot for a new name, which the next line fills. Each name has its
    // own slot, and a tree handed out lives on for its holder even after the cache is reset.
    std::shared_ptr<const quill::kestrel::xml::Document>& slot = game_paths_cache().locations[name];
    if (!slot) slot = parse_cached_document(location_document_path(name));
    return slot;
}

// Nothing is caught here, unlike in register_named_documents: an exception from create_manager
// reaches the caller.
PropertyDocumentFiles load_main_property_documents(quill::kestrel::PropertyManagers& managers) {
    PropertyDocumentFiles files;
    files.language = std::string(xml_folder()) + "/properties_" + language_id() + ".xml";
    managers.create_manager(quill::kestrel::kLangPropertyManagerId, files.language);
    files.common = std::string(xml_folder()) + "/properties" + ".xml";
    managers.create_manager(quill::kestrel::kCommonPropertyManagerId, files.common);
    return files;
}

std::vector<NamedDocument> named_documents() {
    const std::string xml = xml_folder();
    // Nine documents are fixed and each location adds five, so three locations give 9 + 3 * 5 =
    // 24.
    std::vector<NamedDocument> documents{{"bugs", xml + "/bugs.xml"}};
    for (const std::string& location : utils::location_names()) {
        // An empty name would give an empty id and paths such as "xml/locations/.xml".
        if (location.empty()) continue;
        documents.push_back({"hidden_items_" + location, xml + "/locations/hidden_items_" + location + ".xml"});
        documents.push_back({"quests_" + location, quests_document_path(location)});
        documents.push_back({location, location_document_path(location)});
        documents.push_back({"ambients_town_" + location, xml + "/ambients/ambients_town_" + location + ".xml"});
        documents.push_back({"ambients_farm_" + location, xml + "/ambients/ambients_farm_" + location + ".xml"});
    }
    documents.push_back({"ambients_global_map", xml + "/ambients/ambients_global_map.xml"});
    documents.push_back({"trophy", xml + "/trophy.xml"});
    // Stored among the locations' files, but added by hand under its own id.
    documents.push_back({"tutorial", location_document_path("tutorial")});
    documents.push_back({"mini_games", xml + "/mini_games.xml"});
    documents.push_back({"global_map", xml + "/global_map.xml"});
    documents.push_back({"global_shop", xml + "/global_shop_items.xml"});
    documents.push_back({kCommonSceneDocument, xml + "/levels/" + kCommonSceneDocument + ".xml"});
    documents.push_back({"how_to_play", xml + "/how_to_play_" + language_id() + ".xml"});
    return documents;
}

void register_named_documents(quill::kestrel::PropertyManagers& managers) {
    for (const NamedDocument& document : named_documents()) {
        try {
            managers.create_manager(document.id, document.path);
        } catch (const std::exception& e) {
            // The game runs on without it: what reads the document finds its defaults.
            quill::log_error().open() << "The document \"" << document.id << "\" (" << document.path
                                      << ") did not load: " << e.what() << '\n';
        }
    }
}

PropertyDocumentFiles load_property_documents(quill::kestrel::PropertyManagers& managers) {
    // The main documents come first; if one of them throws, no named document is registered.
    const PropertyDocumentFiles files = load_main_property_documents(managers);
    register_named_documents(managers);
    return files;
}

PakInterface* shared_pak_interface() { return GetPakInterface(); }

bool resource_file_exists(const std::string& path) {
    // With an archive layer its answer is final. The layer is asked for at each call, so one
    // published later is picked up.
    if (PakInterface* pak = shared_pak_interface()) return pak->FileExists(path);
    return platform::os::file_exists(path);
}

void reset_game_paths() {
    // Assigns over the same object, so references handed out earlier stay valid but now show empty
    // texts. The product folder counts as not set again, and product_folder falls back to the
    // current folder.
    game_paths_cache() = GamePathsCache();
    // The settings and location names read from the old data go with it.
    reset_common_param();
    utils::reset_location_names();
}

}  // namespace sun_vale
