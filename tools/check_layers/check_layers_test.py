#!/usr/bin/env python3
"""The layer check on small trees it builds: what it must refuse, and a clean tree it must accept."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import check_layers  # noqa: E402


def make_tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def includes(*names):
    return "".join(f'#include "{name}"\n' for name in names)


# Includes that keep to the order: down a layer, down the folder order, inside a folder, the GUI
# of a game layer to its model, the farm's GUI down its own order (screens to the HUD, mini-games
# to both, the application to all), a layer's wiring at its root to its folders, the adventure's
# core and objects to each other, its tasks to them and its tools to all three, a test
# reaching any folder of its layer, angle brackets for the system's and libraries' headers, and
# the hidden-object layer's files at its root.
CLEAN = {
    "src/framework/host/image_host.h": includes("quill/log/log_channel.h"),
    "src/framework/graphics/image.cpp": includes("framework/graphics/image.h", "framework/host/image_host.h"),
    "src/framework/app/app.cpp": includes("framework/widgets/widget.h", "../raster/raster_types.h"),
    "src/kestrel/gui/app/app.cpp": includes("framework/app/app.h", "kestrel/gui/screens/basic_screen.h"),
    "src/kestrel/gui/screens/basic_screen.h": includes("kestrel/gui/controls/control.h", "kestrel/config/config.h"),
    "tests/framework/host/host_test.cpp": includes("framework/app/app.h"),
    "src/farm/screens/farm_screen.cpp": includes("farm/rules/game.h", "farm/hud/hud.h"),
    "src/farm/minigames/mini_game_screen.cpp": includes("farm/screens/farm_screen.h", "farm/hud/gui_host.h"),
    "src/farm/script/map_api.cpp": includes("farm/screens/map_screen.h", "farm/rules/game.h"),
    "src/farm/app/farm_wiring.cpp": includes("farm/script/map_api.h", "farm/tools/editor.h",
                                            "farm/minigames/mini_game_screen.h", "adventure/wiring.h"),
    "src/adventure/wiring.cpp": includes("adventure/tasks/find_task.h", "adventure/tools/lists.h"),
    "tests/farm/hud/panel_test.cpp": includes("farm/app/app.h", "farm/screens/farm_screen.h"),
    "src/farm/rules/game.cpp": includes("farm/field/farm.h", "farm/base/game_paths.h"),
    "src/farm/base/game_paths.cpp": includes("farm/base/visuals/interface_utils.h", "farm/base/flat_key.h"),
    "src/adventure/core/scene.cpp": includes("adventure/objects/scene_object.h"),
    "src/adventure/objects/scene_object.cpp": includes("adventure/core/scene.h"),
    "src/adventure/tasks/find_task.cpp": includes("adventure/objects/find_task_base.h", "adventure/core/scene.h"),
    "src/adventure/tools/lists.cpp": includes("adventure/core/design_tools.h", "adventure/tasks/find_task.h"),
    "src/quill/io/stream.cpp": "#include <vector>\n#include <boost/shared_ptr.hpp>\n#include <quill/io/stream.h>\n",
    "src/hidden_object/hunt_game.cpp": includes("hidden_object/hunt_game.h", "adventure/core/scene.h"),
}


class CheckLayersTest(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            make_tree(root, files)
            return check_layers.check(root)

    def test_a_clean_tree_passes(self):
        self.assertEqual(self.faults(CLEAN), [])

    def test_includes_against_the_orders_are_refused(self):
        cases = [
            ("a higher layer", "src/framework/graphics/image.cpp", includes("kestrel/gui/control.h"),
             "src/framework/graphics/image.cpp:1: framework includes kestrel/gui/control.h of kestrel"),
            ("a higher layer from a test", "tests/quill/io/stream_test.cpp", includes("framework/host/image_host.h"),
             "tests/quill/io/stream_test.cpp:1: quill includes framework/host/image_host.h of framework"),
            ("a higher folder", "src/framework/host/image_host.cpp", includes("framework/widgets/widget.h"),
             "src/framework/host/image_host.cpp:1: framework/host includes framework/widgets/widget.h"
             " of the higher folder framework/widgets"),
            ("a higher folder, relatively", "src/framework/raster/fill.cpp", includes("../graphics/image.h"),
             "src/framework/raster/fill.cpp:1: framework/raster includes framework/graphics/image.h"
             " of the higher folder framework/graphics"),
            ("a higher folder nested in a folder", "src/kestrel/gui/controls/control.cpp",
             includes("kestrel/gui/screens/basic_screen.h"),
             "src/kestrel/gui/controls/control.cpp:1: kestrel/gui/controls includes kestrel/gui/screens/basic_screen.h"
             " of the higher folder kestrel/gui/screens"),
            ("a model folder reaching the GUI", "src/farm/pests/pest.cpp", includes("farm/hud/pest_spot.h"),
             "src/farm/pests/pest.cpp:1: model folder farm/pests includes farm/hud/pest_spot.h"
             " of the GUI folder farm/hud"),
            ("a model folder reaching the GUI of the adventure", "src/adventure/objects/door.cpp",
             includes("adventure/interface/cursor.h"),
             "src/adventure/objects/door.cpp:1: model folder adventure/objects includes adventure/interface/cursor.h"
             " of the GUI folder adventure/interface"),
            ("the adventure's core reaching a task", "src/adventure/core/input.cpp",
             includes("adventure/tasks/find_task.h"),
             "src/adventure/core/input.cpp:1: core folder adventure/core includes adventure/tasks/find_task.h"
             " of the folder adventure/tasks above it"),
            ("the adventure's objects reaching a design tool", "src/adventure/objects/exit.cpp",
             includes("adventure/tools/lists.h"),
             "src/adventure/objects/exit.cpp:1: model folder adventure/objects includes adventure/tools/lists.h"
             " of the folder adventure/tools above it"),
            ("an adventure task reaching the script bindings", "src/adventure/tasks/find_task.cpp",
             includes("adventure/script/scene_wrapper.h"),
             "src/adventure/tasks/find_task.cpp:1: model folder adventure/tasks includes"
             " adventure/script/scene_wrapper.h of the folder adventure/script above it"),
            ("the farm's floor reaching another folder", "src/farm/base/game_paths.cpp",
             includes("farm/rules/game.h"),
             "src/farm/base/game_paths.cpp:1: the floor farm/base includes farm/rules/game.h of the folder farm/rules"),
            ("a model folder reaching the application", "src/farm/towns/town.cpp", includes("farm/app/app.h"),
             "src/farm/towns/town.cpp:1: model folder farm/towns includes farm/app/app.h"
             " of the folder farm/app above it"),
            ("a model folder reaching the script bindings", "src/farm/plants/plant.cpp",
             includes("farm/script/plant_api.h"),
             "src/farm/plants/plant.cpp:1: model folder farm/plants includes farm/script/plant_api.h"
             " of the folder farm/script above it"),
            ("the HUD reaching a screen", "src/farm/hud/panel.cpp", includes("farm/screens/quest_screen.h"),
             "src/farm/hud/panel.cpp:1: farm/hud includes farm/screens/quest_screen.h of the higher folder farm/screens"),
            ("a screen reaching a mini-game", "src/farm/screens/views.cpp",
             includes("farm/minigames/mini_game_screen.h"),
             "src/farm/screens/views.cpp:1: farm/screens includes farm/minigames/mini_game_screen.h"
             " of the higher folder farm/minigames"),
            ("a screen reaching the application", "src/farm/screens/menu.cpp", includes("farm/app/app.h"),
             "src/farm/screens/menu.cpp:1: farm/screens includes farm/app/app.h of the higher folder farm/app"),
            ("a mini-game reaching the application", "src/farm/minigames/fly.cpp",
             includes("farm/app/game_session.h"),
             "src/farm/minigames/fly.cpp:1: farm/minigames includes farm/app/game_session.h"
             " of the higher folder farm/app"),
            ("the script bindings reaching the application", "src/farm/script/app_api.cpp",
             includes("farm/app/app.h"),
             "src/farm/script/app_api.cpp:1: farm/script includes farm/app/app.h of the higher folder farm/app"),
            ("a folder reaching the layer's wiring", "src/adventure/interface/panel.cpp",
             includes("adventure/wiring.h"),
             "src/adventure/interface/panel.cpp:1: adventure/interface includes adventure/wiring.h,"
             " the layer's wiring above its folders"),
            ("a folder outside the order", "src/framework/app/app.cpp", includes("framework/attic/old.h"),
             "src/framework/app/app.cpp:1: includes framework/attic/old.h, outside the folder order of framework"),
            ("a file at the layer's root", "src/framework/loose.cpp", includes("framework/host/image_host.h"),
             "src/framework/loose.cpp: lies outside the folder order of framework"),
            ("a higher layer in angle brackets", "src/framework/graphics/fill.cpp", "#include <kestrel/gui/control.h>\n",
             "src/framework/graphics/fill.cpp:1: framework includes kestrel/gui/control.h of kestrel"),
            ("a higher layer in angle brackets through ..", "src/quill/io/load.cpp",
             "#include <quill/../farm/rules/game.h>\n",
             "src/quill/io/load.cpp:1: quill includes quill/../farm/rules/game.h of farm"),
            ("a GUI folder in angle brackets", "src/farm/pests/nest.cpp", "#  include <farm/hud/pest_spot.h>\n",
             "src/farm/pests/nest.cpp:1: model folder farm/pests includes farm/hud/pest_spot.h"
             " of the GUI folder farm/hud"),
            ("a farm folder without a place", "src/farm/orchard/tree.cpp", includes("farm/rules/game.h"),
             "src/farm/orchard/tree.cpp: lies in farm/orchard, a folder without a place in the order of farm"),
            ("a folder in the hidden-object layer", "src/hidden_object/panels/panel.h", "",
             "src/hidden_object/panels/panel.h: lies in hidden_object/panels,"
             " a folder without a place in the order of hidden_object"),
        ]
        for why, name, text, fault in cases:
            with self.subTest(why):
                self.assertEqual(self.faults({**CLEAN, name: text}), [fault])

    def test_the_page_must_show_the_checks_order(self):
        page = "# How it is put together\n\n" + check_layers.doc_block() + "\n"
        self.assertEqual(self.faults({**CLEAN, "docs/architecture.md": page}), [])
        stale = page.replace("`host`, ", "")
        self.assertEqual(self.faults({**CLEAN, "docs/architecture.md": stale}),
                         ["docs/architecture.md: the folder order differs from the check's;"
                          " paste the output of check_layers.py --doc"])

    def test_the_page_names_only_paths_in_the_tree(self):
        page = ("# How it is put together\n\n" + check_layers.doc_block() +
                "\n\n`src/farm/rules/game.cpp`, `src/adventure/core/`, `src/farm/<folder>/`, `Game`\n")
        self.assertEqual(self.faults({**CLEAN, "docs/architecture.md": page}), [])
        moved = page + "`src/farm/rules/gone.cpp` and `tests/scenarios/`\n"
        self.assertEqual(self.faults({**CLEAN, "docs/architecture.md": moved}),
                         ["docs/architecture.md: names src/farm/rules/gone.cpp, which is not in the tree",
                          "docs/architecture.md: names tests/scenarios/, which is not in the tree"])

    def test_the_exit_code_tells_the_result(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            make_tree(root, CLEAN)
            script = [sys.executable, str(HERE / "check_layers.py"), str(root)]
            self.assertEqual(subprocess.run(script, capture_output=True).returncode, 0)
            make_tree(root, {"src/framework/host/up.cpp": includes("framework/app/app.h")})
            result = subprocess.run(script, capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("framework/host includes framework/app/app.h", result.stdout)


if __name__ == "__main__":
    unittest.main()
