#!/usr/bin/env python3
"""Checks the include rules of the layers (DESIGN.md, "Layers") and prints every include that
breaks one, as FILE:LINE: the include, then the rule. Exits 1 when there is any.

- src/platform/ (the runtime) never includes the game. Its sub-folders include only the groups
  listed for them in RUNTIME_GROUPS; platform/engine.h sits on top and is included only by
  .cpp files; platform/fwd.h (forward declarations) may be included anywhere.
- SDL, GL and curl headers only in platform/desktop/, Bullet headers only in platform/physics/.
- services/ includes only the runtime, its own folder and core/prefs.h.
- A game header includes only runtime headers and headers of its own folder.
- The peers' sources include the runtime and the peers; scene/ may include every game folder;
  only app/ (and tests and benchmarks) include app/.
- Each test folder includes no header above the layer it links against.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

# Which runtime groups each group may include (besides itself and platform/fwd.h).
RUNTIME_GROUPS = {
    "math": set(),
    "io": set(),
    "scene": {"math"},
    "sdk": {"io"},
    "audio": {"math", "scene"},
    "render": {"math", "scene", "io"},  # io: PNG files are written like every runtime file
    "physics": {"math", "scene", "render"},
    "input": {"math", "scene", "render", "physics"},
    "tween": {"math", "scene", "render"},
    "ui": {"math", "scene", "render", "tween"},
    "frame": {"math", "scene", "render", "ui"},
}
RUNTIME_GROUPS["desktop"] = set(RUNTIME_GROUPS) | {"engine"}

PEERS = {"core", "guests", "food", "controls", "ui", "chopping", "minigames", "tutorial",
         "audio", "services"}
GAME = PEERS | {"scene"}

# Library headers and the runtime group that may use them.
LIBRARIES = [
    (re.compile(r"^(SDL2?/|SDL[_.])"), "desktop", "SDL"),
    (re.compile(r"^GL/"), "desktop", "GL"),
    (re.compile(r"^curl/"), "desktop", "curl"),
    (re.compile(r"^(btBulletDynamicsCommon|BulletCollision/|BulletDynamics/|LinearMath/)"),
     "physics", "Bullet"),
]

# Test folder -> the top folders of src/ its includes may reach ("platform" means the whole
# runtime without the desktop back ends, "desktop" adds them).
TEST_LAYERS = {
    "platform": {"platform"},
    "desktop": {"platform", "desktop"},
    "app": None,  # everything
    "e2e": None,
    "fuzz": None,  # the fuzz targets link the application
}
GAME_TEST_LAYER = {"platform"} | GAME

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def includes(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == "<", m.group(2), line.rstrip()


def runtime_group(target):
    """The runtime group of an include path below platform/ ("engine" or "fwd" on top)."""
    parts = target.split("/")
    if len(parts) == 2:
        return parts[1].removesuffix(".h")
    return parts[1]


def check_library(rel, target, problems, where):
    for pattern, allowed, name in LIBRARIES:
        if pattern.match(target):
            parts = rel.parts
            if not (parts[0] == "platform" and len(parts) > 2 and parts[1] == allowed):
                problems.append((where, f"{name} headers belong in platform/{allowed}/ only"))


def check_runtime(rel, is_header, target, problems, where):
    group = rel.parts[1] if len(rel.parts) > 2 else "engine"
    if target.split("/")[0] != "platform":
        problems.append((where, "the runtime never includes the game or the app"))
        return
    to = runtime_group(target)
    if to == "fwd" or to == group:
        return
    if to == "engine":
        if is_header and group != "engine":
            problems.append((where, "only .cpp files include platform/engine.h; "
                                    "a header forward-declares what it needs (platform/fwd.h)"))
        return
    if group == "engine":
        return
    if to not in RUNTIME_GROUPS.get(group, set()):
        allowed = ", ".join(sorted(RUNTIME_GROUPS.get(group, set()))) or "no other group"
        problems.append((where, f"platform/{group}/ may include only {allowed}"))


def check_game(rel, is_header, target, problems, where):
    folder = rel.parts[0]
    to = target.split("/")[0]
    if to == "platform":
        return
    if folder == "services":
        if to != "services" and target != "core/prefs.h":
            problems.append((where, "services/ includes only the runtime, services/ and "
                                    "core/prefs.h; tell the game through an rt::Event"))
        return
    if is_header and to != folder:
        problems.append((where, f"a game header includes only runtime headers and {folder}/; "
                                "forward-declare the peer and include it in the .cpp"))
        return
    if to == "app":
        problems.append((where, "the game never includes the app"))
    elif folder in PEERS and to == "scene":
        problems.append((where, "the scene builds and wires the managers; a peer never "
                                "includes it"))


def check_sources(problems):
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(SRC)
        folder = rel.parts[0]
        is_header = path.suffix == ".h"
        for number, angled, target, line in includes(path):
            where = f"src/{rel}:{number}: {line}"
            if angled:
                check_library(rel, target, problems, where)
                continue
            if not (SRC / target).exists():
                continue  # a third-party header found on the include path
            if folder == "platform":
                check_runtime(rel, is_header, target, problems, where)
            elif folder in GAME:
                check_game(rel, is_header, target, problems, where)
            elif folder != "app":
                problems.append((where, f"src/{folder}/ is in no layer; add it to the "
                                        "layers of scripts/check_layers.py"))


def check_tests(problems):
    for path in sorted((ROOT / "tests").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(ROOT / "tests")
        area = rel.parts[0]
        layer = TEST_LAYERS.get(area, GAME_TEST_LAYER)
        if layer is None:
            continue
        for number, angled, target, line in includes(path):
            if angled or not (SRC / target).exists():
                continue  # library headers and the tests' own fixtures
            top = target.split("/")[0]
            if top == "platform" and target.startswith("platform/desktop/"):
                top = "desktop"
            if top not in layer:
                problems.append((f"tests/{rel}:{number}: {line}",
                                 f"tests/{area}/ links only {' + '.join(sorted(layer))}"))


def main():
    problems = []
    check_sources(problems)
    check_tests(problems)
    for where, rule in problems:
        print(f"{where}\n    {rule}")
    if problems:
        print(f"check_layers: {len(problems)} include(s) break the layers")
        return 1
    print("check_layers: every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
