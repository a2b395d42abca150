// The farm game's roots and file names: publisher folder, language id, document paths, the
// profiles folder with the move of files from its legacy place, and the process's archive layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

class PakInterface;

namespace quill::kestrel {
class PropertyManagers;
namespace xml {
class Document;
}
}  // namespace quill::kestrel

namespace sun_vale {

// "path/@folder" of "publisher/publisher.xml" and "language/@lang" of
// "publisher/language_id.xml", each read once the document loads and kept for the run. Empty
// until then, and a failed read is tried again at the next call; a missing attribute is empty.
const std::string& publisher_folder();
const std::string& language_id();

const char* xml_folder();      // "xml"
const char* scripts_folder();  // "scripts"

// The product folder of the engine's path module: the user's data folder with company,
// product and publisher, ending with "/". The application hands it over whenever the module
// recomputes it (which forgets the folders built from it); until then the current folder and
// "/" stand in, as the module joins names to the program's folder while it has no product.
void set_product_folder(const std::string& folder);
std::string product_folder();

// The folder "profiles" in the product folder (one separator between them, whether or not the
// product folder ends with one), and the product folder joined with "profiles" as older versions
// named it; built on first use.
const std::string& profiles_folder();
const std::string& legacy_profiles_folder();

// profiles folder + "/" + relative. When no file is there but the legacy profiles folder holds
// one at the same place, it is copied over first (folders made; a failed copy is ignored).
std::string migrated_profile_path(const std::string& relative);

// The score file of a high-score table: profiles folder + "/" + name + ".hs", migrated.
std::string high_score_path(const std::string& name);
// xml folder + "/" + language + "/default_scores_" + language + ".xml", the language being the
// one the skin is given (the language id); kept once the language is known.
std::string default_scores_path();
const std::string& items_document_path();                       // xml/locations/items.xml
const std::string& skills_document_path();                      // xml/locations/skills.xml
std::string champings_document_path();                          // xml/champings/champings.xml
std::string location_document_path(const std::string& name);    // xml/locations/<name>.xml
std::string quests_document_path(const std::string& location);  // xml/locations/quests_<location>.xml

// Trees parsed once and kept for the run (a document that does not load gives an empty tree,
// kept likewise).
std::shared_ptr<const quill::kestrel::xml::Document> items_document();
std::shared_ptr<const quill::kestrel::xml::Document> skills_document();
std::shared_ptr<const quill::kestrel::xml::Document> location_document(const std::string& name);

// The two property documents of the game: the application records them as its language and
// common property files.
struct PropertyDocumentFiles {
    std::string language;  // xml/properties_<language id>.xml
    std::string common;    // xml/properties.xml
};
// Loads the language document into the language manager ("lang_property_manager_id") and then
// the common one into the common manager ("common_property_manager_id"), each replacing what the
// manager held; answers the two paths.
PropertyDocumentFiles load_main_property_documents(quill::kestrel::PropertyManagers& managers);

// The adventure layer's common scene, a named document of the farm game too.
constexpr char kCommonSceneDocument[] = "common_scene";

// A document the game reads by id, loaded into a manager of its own at start-up.
struct NamedDocument {
    std::string id;
    std::string path;
};
// In registration order: "bugs"; for each location of the location list (sorted) its hidden
// items, quests, own, town and farm ambients documents; then "ambients_global_map", "trophy",
// "tutorial", "mini_games", "global_map", "global_shop", "common_scene" and "how_to_play".
std::vector<NamedDocument> named_documents();
// Registers each named document under its id, read-only when the registry is. One that does not
// load is logged and the rest are registered.
void register_named_documents(quill::kestrel::PropertyManagers& managers);

// Both steps at once, as tests want the documents the program reads.
PropertyDocumentFiles load_property_documents(quill::kestrel::PropertyManagers& managers);

// The process's archive layer (the published PakInterface), or null.
PakInterface* shared_pak_interface();
// Whether the file exists in an archive or on disk; the disk alone without an archive layer.
bool resource_file_exists(const std::string& path);

// Forgets every cached text and tree, and the product folder (tests).
void reset_game_paths();

}  // namespace sun_vale
