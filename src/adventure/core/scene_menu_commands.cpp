// The property window's scene commands.
#include "adventure/core/scene_menu_commands.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/adventure_files.h"
#include "adventure/core/extension_library.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/effects/image_effects.h"
#include "game_base/gui/game_app.h"
#include "game_base/gui/game_screen_system.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "platform/os/file_system.h"
#include "platform/window/message_box.h"
#include "quill/log/log_channel.h"

namespace quill::wander_trail {

namespace {

// "Такой объект уже существует" in windows-1251.
const char kObjectExistsText[] =
    "\xD2\xE0\xEA\xEE\xE9 \xEE\xE1\xFA\xE5\xEA\xF2 \xF3\xE6\xE5 \xF1\xF3\xF9\xE5\xF1\xF2\xE2\xF3\xE5\xF2";
// The caption of both error boxes, the one for an existing picture and the one for a bad name.
const char kObjectExistsCaption[] = "Error";
const char kBadObjectNameText[] = "The name must be a plain file name: no folders, no \"..\"";

std::string shown_objects_path(const WanderTrailScene& scene) {
    return scene_objects_path(scene.name(), scene.current_sub_scene());
}

// The visible object a direct child path of the objects node names; empty otherwise.
boost::shared_ptr<MaterialSceneObject> named_visible_object(const WanderTrailScene& scene, const std::string& path) {
    // The size test leaves room for a slash and at least one character, and keeps the index into
    // `path` in range. With the objects node at "a/objects", the path "a/objects/key" names "key",
    // while "a/objects", "a/objects/" and "a/objects2/key" name nothing.
    const std::string objects = shown_objects_path(scene);
    if (path.size() <= objects.size() + 1 || path.compare(0, objects.size(), objects) != 0 ||
        path[objects.size()] != '/')
        return nullptr;
    const std::string name = path.substr(objects.size() + 1);
    // A deeper path points inside an object's record, not at an object.
    if (name.find('/') != std::string::npos) return nullptr;
    const auto object = scene.find_object(name);
    return object && object->is_visible() ? object : nullptr;
}

void add_empty_object(WanderTrailScene& scene, const SceneMenuDialogs& dialogs) {
    if (!dialogs.enter_text) return;
    // Declared outside the loop, so after a refusal the entry opens again with the text just
    // typed. The loop ends when the entry answers false or an object has been added.
    std::string name = "empty";
    while (dialogs.enter_text(name)) {
        // A typed name is a file name in the scene's folder: a separator or ".." would write elsewhere.
        if (!is_plain_object_file_name(name)) {
            log_warning().open() << "\"" << name << "\" is no file name for an object's picture\n";
            if (dialogs.show_error) dialogs.show_error(kBadObjectNameText, kObjectExistsCaption);
            continue;
        }
        const std::string path = scene_folder(scene.name(), scene.current_sub_scene()) + "/" + name + ".png";
        // Checked before saving, so an existing picture is not overwritten.
        if (platform::os::file_exists(path)) {
            if (dialogs.show_error) dialogs.show_error(kObjectExistsText, kObjectExistsCaption);
            continue;
        }
        // The new object starts as a one-pixel picture in the folder of the shown scene or
        // sub-scene.
        Brio::MemoryImage empty;
        empty.Create(1, 1);
        // The scene is touched only after the picture has been saved; a failed save leaves it as
        // it was.
        if (!kestrel_game::save_image_png(path, empty)) return;
        if (const auto& old = scene.resources()) scene.remove_object(old.get());
        // A fresh resources object takes the place of the old one, at the front. The restart is
        // dispatched last, with the picture on disk and the new object in the scene; without a
        // dispatcher the exchange is made and no restart follows.
        scene.insert_object(boost::make_shared<SceneResourcesObject>(), 0);
        if (kestrel_game::logic::ActionDispatcher* dispatcher = scene.find_action_dispatcher())
            dispatcher->dispatch(
                kestrel_game::logic::FlagAction(kestrel_game::logic::action_names::restart_current_scene, 0));
        return;
    }
}

// The text entry captures a bare pointer to the library's dialog, so the result should not outlive
// the library; run_scene_menu_command uses it within one call.
SceneMenuDialogs default_scene_menu_dialogs() {
    SceneMenuDialogs dialogs;
    // The text entry is the design-mode library's; without it "Add empty object" does nothing.
    if (ExtensionLibrary* library = extensions())
        if (auto* dialog = library->text_dialog())
            dialogs.enter_text = [dialog](std::string& text) { return dialog->enter_text(text); };
    dialogs.show_error = [](const std::string& text, const std::string& caption) {
        platform::window::message_box(nullptr, text, caption,
                                      platform::window::box_style::Ok | platform::window::box_style::IconError);
    };
    return dialogs;
}

}  // namespace

boost::shared_ptr<WanderTrailScene> current_adventure_scene() {
    // Each link from the process's host to the game may be missing: another kind of host, no
    // screen system, no session or another kind of game all give an empty scene, which the menu
    // functions accept and ignore.
    auto* app = dynamic_cast<kestrel_game::gui::App*>(Brio::ImageHost::GetProcessHost());
    kestrel_game::gui::GameScreenSystem* system = app ? app->screen_system() : nullptr;
    if (!system || !system->game_session()) return nullptr;
    const auto game = boost::dynamic_pointer_cast<WanderTrailGame>(system->game_session()->game());
    return game ? game->current_scene() : nullptr;
}

bool is_plain_object_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Slashes and ':' could lead out of the scene's folder, and a zero character would cut the
    // path short where it is passed on as a C string. Other control characters pass, unlike in
    // is_plain_listing_name.
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

void scene_menu_items(const boost::shared_ptr<WanderTrailScene>& scene, const std::string& path,
                      std::vector<std::string>& items) {
    if (!scene) return;
    // At most one command is offered: the objects node of the shown sub-scene gets "add", a
    // visible object directly under it gets "create mask", and any other path gets nothing.
    if (path == shown_objects_path(*scene)) items.push_back(kAddEmptyObjectCommand);
    else if (named_visible_object(*scene, path)) items.push_back(kCreateInputMaskCommand);
}

void run_scene_menu_command(const boost::shared_ptr<WanderTrailScene>& scene, const std::string& command,
                            const std::string& path, const SceneMenuDialogs& dialogs) {
    if (!scene) return;
    if (command == kAddEmptyObjectCommand) {
        add_empty_object(*scene, dialogs);
    } else if (command == kCreateInputMaskCommand) {
        // The path is resolved again here, since the object may have been hidden or removed after
        // the menu was built; the command then does nothing.
        const auto object = named_visible_object(*scene, path);
        kestrel_game::logic::ActionDispatcher* dispatcher = scene->find_action_dispatcher();
        if (object && dispatcher)
            dispatcher->dispatch(
                kestrel_game::logic::ObjectAction(kestrel_game::logic::action_names::create_input_mask, object));
    }
}

// Finds the current scene at each call, so no scene is held between showing the menu and running a
// command.
void scene_menu_items(const std::string& path, std::vector<std::string>& items) {
    scene_menu_items(current_adventure_scene(), path, items);
}

// The dialogs are made anew for each command, so a text entry that has become available since the
// last one is picked up.
void run_scene_menu_command(const std::string& command, const std::string& path) {
    run_scene_menu_command(current_adventure_scene(), command, path, default_scene_menu_dialogs());
}

}  // namespace quill::wander_trail
