// Where the adventure finds its documents, its scenes' data and the player's files. Game data
// lies in folders relative to the working folder ("xml", "xml_<language>", "data",
// "data_<language>"); the player's files lie in the product's user data folder.
#pragma once

#include <string>

#include "kestrel/xml/node.h"

namespace quill::wander_trail {

std::string xml_folder();           // "xml"
std::string language_xml_folder();  // "xml_" + language id
// The language's texts, with the objects' display names under "root/object_names/".
std::string language_texts_path();  // "xml_<language>/<language>.xml"
std::string user_defined_path();    // "xml/user_defined.xml"
std::string scenario_path();        // "xml/scenario.xml"
std::string default_scores_path();  // "xml_<language>/default_scores_<language>.xml"

// The product's user data folder + "profiles": one folder per player profile.
std::string profiles_folder();
// The saved game of a profile ("game.sav" for number 0) and its numbered backups ("game3.sav").
// The profile is one folder level: a name that is empty, "." or "..", or holds a '/', a '\' or a
// control character, throws std::invalid_argument rather than reach another folder.
std::string game_save_path(const std::string& profile, int number);
// One table for all profiles: profiles folder + "/wander_trail.hs".
std::string high_scores_path();

std::string data_folder();           // "data"
std::string language_data_folder();  // "data_" + language id
std::string particles_folder();      // "data/psi"
std::string objects_root_folder();   // "data/objects"
std::string common_sounds_folder();  // "data/sounds"
// The folder of a scene's sub-scenes, in data folders, property paths and resource ids alike.
const std::string& sub_scenes_name();  // "sub_scenes"

// A scene's data folder: the objects root folder + "/" + the scenario's "objects_folder" of the
// scene, or the scene's own name when the scenario does not give one (or does not list the
// scene). With a sub-scene name: that folder + "/sub_scenes/" + the sub-scene. The scenario is
// read at the first call and kept for the run; a scene added to it later is seen only after
// forget_scene_folders.
std::string scene_folder(const std::string& scene, const std::string& sub_scene = std::string());
std::string scene_sounds_folder(const std::string& scene);      // scene folder + "/sounds"
std::string scene_mini_games_folder(const std::string& scene);  // scene folder + "/mini_games"
// Drops the scenario's table, so that the next scene_folder reads the document again.
void forget_scene_folders();

// The node at the path below the roots (created with every missing node on the way) gets the
// attribute, replacing an earlier value; answers the node.
kestrel::xml::NodePtr set_xml_attribute_at_path(kestrel::xml::Container& roots, const std::string& path,
                                                const std::string& attribute, const std::u16string& value);

}  // namespace quill::wander_trail
