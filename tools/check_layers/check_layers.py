#!/usr/bin/env python3
"""Fails when a source includes a header of a layer above its own.

The order is the one the libraries link in: each layer may include its own headers and those of
the layers below it. Tests and benchmarks count as the layer whose folder they mirror.
"""
import pathlib
import re
import sys

LAYERS = ["platform", "quill", "framework", "kestrel", "game_base", "adventure", "hidden_object", "farm"]
RANK = {name: i for i, name in enumerate(LAYERS)}
# Folders kept free of the rest of their layer: the rasteriser serves image-free callers too.
SELF_CONTAINED = {"framework/raster": ("framework/raster/",)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of_include(top, path, target):
    if target.startswith("."):
        # A relative include names the folder it reaches, not a layer root.
        resolved = (path.parent / target).resolve()
        try:
            parts = resolved.relative_to(top).parts
        except ValueError:
            return None
        if len(parts) > 2 and parts[0] in ("src", "tests") and parts[1] in RANK:
            return parts[1]
        return None
    first = target.split("/", 1)[0]
    return first if first in RANK else None


def layer_of_file(top, path):
    parts = path.relative_to(top).parts
    if parts[0] in ("src", "tests") and len(parts) > 2 and parts[1] in RANK:
        return parts[1]
    if parts[0] in ("bench", "fuzz"):
        for name in sorted(LAYERS, key=len, reverse=True):
            if parts[-1].startswith(name + "_"):
                return name
    return None


def main():
    top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for folder in ("src", "tests", "bench", "fuzz"):
        for path in sorted((top / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".c", ".inl"):
                continue
            own = layer_of_file(top, path)
            if own is None:
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                for folder, allowed in SELF_CONTAINED.items():
                    inside = path.relative_to(top).as_posix().startswith("src/" + folder + "/")
                    name = match.group(1)
                    if inside and name.startswith(own + "/") and not name.startswith(allowed):
                        faults.append(f"{path.relative_to(top)}:{number}: {folder} includes {name}")
                target = layer_of_include(top, path, match.group(1))
                if target is not None and RANK[target] > RANK[own]:
                    faults.append(f"{path.relative_to(top)}:{number}: {own} includes {match.group(1)} of {target}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) point up a layer")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
