#!/usr/bin/env python3
"""Fails when an include points up: to a layer above its own, or inside a layer to a folder above.

    check_layers.py [ROOT]      checks the tree (the current folder by default)
    check_layers.py --doc       prints the folder order as docs/architecture.md shows it

The layers are the order the libraries link in: each layer may include its own headers and those
of the layers below it. Tests and benchmarks count as the layer whose folder they mirror.

Inside the engine layers every source folder has a place in FOLDER_ORDER, bottom to top, and a
source may include only headers of its own folder and the folders before it (a file's folder is
the longest listed path that holds it; files elsewhere in the layer are refused). In the game
layers the model folders never include the GUI folders (MODEL_BEFORE_GUI) nor the other folders
above them (MODEL_BEFORE_APP), a core inside the model never includes the model folders built on
it (CORE_BEFORE); since that holds for their headers too, it holds through headers, and a floor folder
includes no other folder of its layer (FLOOR). Above the model the farm's folders have an order of
their own (ABOVE_MODEL, bottom to top: the HUD, the screens, the mini-games, the script bindings
and design tools, and the application, the roof that nothing below includes). Every folder of a
game layer has a place in those lists (the hidden-object layer has no folders): a new folder is
refused until it is placed. A file at the root of a game layer is that layer's wiring, above all
its folders, which none of them includes. Tests may use any folder of their layer: a fixture
often needs a higher piece (a screen around a control).

An include is the project's when its path, quoted or in angle brackets, resolves under src/ or
tests/ to a layer's folder ("farm/rules/game.h", <farm/hud/hud.h>, <farm/../kestrel/x.h>); a
quoted path that begins with "." is read from the including file's folder.

docs/architecture.md shows the same lists between its two markers; the check fails when the two
differ, so the order lives here and the page is rewritten from --doc. Every path the page names in
backticks from the tree's top folders ("src/farm/app/main.cpp", "tests/scenarios/") must exist, so
the map does not outlive a move.
"""
import pathlib
import posixpath
import re
import sys

LAYERS = ["platform", "quill", "framework", "kestrel", "game_base", "adventure", "hidden_object", "farm"]
RANK = {name: i for i, name in enumerate(LAYERS)}

# Bottom to top.
FOLDER_ORDER = {
    "framework": ["raster", "host", "services", "imagelib", "graphics", "fonts", "d3d", "ddraw", "sound",
                  "resources", "widgets", "app"],
    "kestrel": ["logic", "text", "math", "graphics", "io", "xml", "config", "properties", "sound", "resources", "a3d",
                "script", "gui/skin", "gui/spots", "gui/controls", "gui/text", "gui/buttons", "gui/panels",
                "gui/particles", "mini_games", "gui/screens", "designer", "gui/app"],
    "game_base": ["helpers", "logic", "quests", "render", "controllers", "effects", "resources", "gui", "dialogs", "factories"],
}
# Model folders (one unit: they may include each other), then the GUI folders they never include.
MODEL_BEFORE_GUI = {
    "adventure": (["core", "objects", "tasks"], ["interface", "minigames"]),
    "farm": (["rules", "field", "plants", "pests", "shop", "towns", "dialogs", "effects"], ["screens", "hud", "minigames"]),
}
# Folders above the model that are no GUI (what starts and owns the whole, the script bindings, the
# design tools): the model reaches them only through interfaces they implement or register.
MODEL_BEFORE_APP = {"farm": ["app", "script"], "adventure": ["tools", "script"]}
# Inside the model: a core that never includes the folders built on it, which it asks through their
# base interfaces and which register themselves with it.
CORE_BEFORE = {"adventure": (["core", "objects"], ["tasks"])}
# The floor of a game layer: its services, which include no other folder of the layer.
FLOOR = {"farm": "base"}
# Above the model, bottom to top; folders of one entry may include each other, and a folder
# includes only folders of its own entry or earlier ones (and the model and the floor).
ABOVE_MODEL = {"farm": [["hud"], ["screens"], ["minigames"], ["script", "tools"], ["app"]]}

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
# The folders the compiler searches for a project header, the tree's own include paths.
INCLUDE_ROOTS = ("src", "tests")
GAME_LAYERS = ["adventure", "hidden_object", "farm"]
SUFFIXES = (".h", ".cpp", ".c", ".inl")
DOC = "docs/architecture.md"
DOC_BEGIN = "<!-- folder order: written by tools/check_layers/check_layers.py --doc -->"
DOC_END = "<!-- end of folder order -->"
# A backticked path from one of these top folders; placeholders ("<name>") are not checked.
DOC_PATH = re.compile(r"`((?:src|tests|tools|scripts|docs|bench|fuzz|data|cmake|\.ci)/[^`<>*\s]*)`")


def folder_of(layer, inside):
    """The listed folder holding a path inside an engine layer ("gui/controls/control.h"), or None."""
    parts = inside.split("/")[:-1]
    for length in range(len(parts), 0, -1):
        name = "/".join(parts[:length])
        if name in FOLDER_ORDER[layer]:
            return name
    return None


def game_folders(layer):
    """The folders the lists give a game layer."""
    model, gui = MODEL_BEFORE_GUI.get(layer, ([], []))
    core, above = CORE_BEFORE.get(layer, ([], []))
    folders = set(model + gui + MODEL_BEFORE_APP.get(layer, []) + core + above)
    folders.update(name for entry in ABOVE_MODEL.get(layer, []) for name in entry)
    if layer in FLOOR:
        folders.add(FLOOR[layer])
    return folders


def layer_path(parts):
    """(layer, path inside the layer) of a path's parts from the tree's top, or (None, None)."""
    if len(parts) > 2 and parts[0] in INCLUDE_ROOTS and parts[1] in RANK:
        return parts[1], "/".join(parts[2:])
    return None, None


def target_of_include(top, path, include, angle=False):
    """(layer, path inside the layer) that an include names, or (None, None) outside the layers."""
    if include.startswith(".") and not angle:
        # A relative include names the folder it reaches, not a layer root.
        resolved = (path.parent / include).resolve()
        try:
            return layer_path(resolved.relative_to(top).parts)
        except ValueError:
            return None, None
    for root in INCLUDE_ROOTS:
        layer, inside = layer_path(posixpath.normpath(posixpath.join(root, include)).split("/"))
        if layer:
            return layer, inside
    return None, None


def layer_of_file(top, path):
    parts = path.relative_to(top).parts
    if parts[0] in ("src", "tests") and len(parts) > 2 and parts[1] in RANK:
        return parts[1]
    if parts[0] in ("bench", "fuzz"):
        for name in sorted(LAYERS, key=len, reverse=True):
            if parts[-1].startswith(name + "_"):
                return name
    return None


def folder_fault(layer, own_inside, target_inside):
    """Why a source at own_inside may not include target_inside of the same layer, or None."""
    if layer in FOLDER_ORDER:
        own = folder_of(layer, own_inside)
        target = folder_of(layer, target_inside)
        if target is None:
            return f"includes {layer}/{target_inside}, outside the folder order of {layer}"
        order = FOLDER_ORDER[layer]
        if order.index(target) > order.index(own):
            return f"{layer}/{own} includes {layer}/{target_inside} of the higher folder {layer}/{target}"
        return None
    own = own_inside.split("/")[0]
    target = target_inside.split("/")[0]
    if layer in MODEL_BEFORE_GUI and "/" not in target_inside and "/" in own_inside:
        return f"{layer}/{own} includes {layer}/{target_inside}, the layer's wiring above its folders"
    if FLOOR.get(layer) == own and target != own:
        return f"the floor {layer}/{own} includes {layer}/{target_inside} of the folder {layer}/{target}"
    if layer in MODEL_BEFORE_GUI:
        model, gui = MODEL_BEFORE_GUI[layer]
        if own in model and target in gui:
            return f"model folder {layer}/{own} includes {layer}/{target_inside} of the GUI folder {layer}/{target}"
        if own in model and target in MODEL_BEFORE_APP.get(layer, []):
            return f"model folder {layer}/{own} includes {layer}/{target_inside} of the folder {layer}/{target} above it"
    if layer in ABOVE_MODEL:
        rank = {name: i for i, entry in enumerate(ABOVE_MODEL[layer]) for name in entry}
        if own in rank and target in rank and rank[target] > rank[own]:
            return f"{layer}/{own} includes {layer}/{target_inside} of the higher folder {layer}/{target}"
    if layer in CORE_BEFORE:
        core, above = CORE_BEFORE[layer]
        if own in core and target in above:
            return f"core folder {layer}/{own} includes {layer}/{target_inside} of the folder {layer}/{target} above it"
    return None


def doc_block():
    lines = [DOC_BEGIN, ""]
    for layer, order in FOLDER_ORDER.items():
        lines.append(f"- `{layer}`: " + ", ".join(f"`{name}`" for name in order))
    for layer, (model, gui) in MODEL_BEFORE_GUI.items():
        lines.append(f"- `{layer}`: the model folders " + ", ".join(f"`{name}`" for name in model) +
                     " never include " + ", ".join(f"`{name}`" for name in gui + MODEL_BEFORE_APP.get(layer, [])))
    for layer, (core, above) in CORE_BEFORE.items():
        lines.append(f"- `{layer}`: the core folders " + ", ".join(f"`{name}`" for name in core) +
                     " never include " + ", ".join(f"`{name}`" for name in above))
    for layer, floor in FLOOR.items():
        lines.append(f"- `{layer}`: `{floor}` includes no other folder of the layer")
    for layer, order in ABOVE_MODEL.items():
        lines.append(f"- `{layer}`: above the model, bottom first: " +
                     ", ".join(" and ".join(f"`{name}`" for name in entry) for entry in order))
    lines.append("- in the game layers a file at the layer's root is its wiring, which no folder includes;"
                 " a folder not listed here is refused")
    lines += ["", DOC_END]
    return "\n".join(lines)


def doc_faults(top):
    page = top / DOC
    if not page.exists():
        return []
    text = page.read_text()
    start, end = text.find(DOC_BEGIN), text.find(DOC_END)
    faults = []
    if start < 0 or end < 0 or text[start:end + len(DOC_END)] != doc_block():
        faults.append(f"{DOC}: the folder order differs from the check's; paste the output of check_layers.py --doc")
    for name in sorted(set(DOC_PATH.findall(text))):
        if not (top / name).exists():
            faults.append(f"{DOC}: names {name}, which is not in the tree")
    return faults


def check(top):
    top = pathlib.Path(top).resolve()
    faults = []
    for folder in ("src", "tests", "bench", "fuzz"):
        for path in sorted((top / folder).rglob("*")):
            if path.suffix not in SUFFIXES:
                continue
            own = layer_of_file(top, path)
            if own is None:
                continue
            rel = path.relative_to(top)
            is_source = rel.parts[0] == "src"
            own_inside = "/".join(rel.parts[2:]) if is_source else None
            if is_source and own in FOLDER_ORDER and folder_of(own, own_inside) is None:
                faults.append(f"{rel}: lies outside the folder order of {own}")
                continue
            if is_source and own in GAME_LAYERS and "/" in own_inside:
                folder = own_inside.split("/")[0]
                if folder not in game_folders(own):
                    faults.append(f"{rel}: lies in {own}/{folder}, a folder without a place in the order of {own}")
                    continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                include = match.group(1) or match.group(2)
                layer, inside = target_of_include(top, path, include, angle=match.group(2) is not None)
                if layer is None:
                    continue
                if RANK[layer] > RANK[own]:
                    faults.append(f"{rel}:{number}: {own} includes {include} of {layer}")
                elif is_source and layer == own:
                    why = folder_fault(own, own_inside, inside)
                    if why:
                        faults.append(f"{rel}:{number}: {why}")
    return faults + doc_faults(top)


def main():
    if sys.argv[1:] == ["--doc"]:
        print(doc_block())
        return 0
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = check(top)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) or file(s) out of order")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
