#!/usr/bin/env python3
"""Checks every include of the game's sources against the module graph that the build writes.

A file may include headers of its own module and of the modules its module links (directly, or through
their public links), and the headers of a library only when its module links that library. Beyond the
graph, some rules hold whatever the graph says: game/ and sdk/ reach no SDL, Box2D, curl or backend;
sdk/ includes nothing of game/, engine/ nothing of either; the core includes nothing but itself.

Usage: check_layers.py MODULES_FILE SOURCE_ROOT
MODULES_FILE has one module a line: NAME FOLDER[,FOLDER...] PUBLIC[,...] PRIVATE[,...] ('-' for none).
Prints one line per breach and ends with status 1 when there is any.
"""

import os
import re
import sys

# Header prefixes of the libraries that the graph grants by link name.
LIBRARY_HEADERS = {
    "SDL2::SDL2": re.compile(r"(SDL2/)?SDL(?!_image|_ttf|_mixer)\w*\.h$"),
    "SDL2_image::SDL2_image": re.compile(r"(SDL2/)?SDL_image\.h$"),
    "SDL2_ttf::SDL2_ttf": re.compile(r"(SDL2/)?SDL_ttf\.h$"),
    "sdl2_mixer_headers": re.compile(r"(SDL2/)?SDL_mixer\.h$"),
    "box2d::box2d": re.compile(r"box2d/"),
    "curl_headers": re.compile(r"curl/"),
    "PkgConfig::FONTCONFIG": re.compile(r"fontconfig/"),
    "nlohmann_json::nlohmann_json": re.compile(r"nlohmann/"),
    "tweeny": re.compile(r"tweeny"),
    "CLI11::CLI11": re.compile(r"CLI/"),
}
PLATFORM_LIBRARIES = ("SDL2::SDL2", "SDL2_image::SDL2_image", "SDL2_ttf::SDL2_ttf", "sdl2_mixer_headers",
                      "box2d::box2d", "curl_headers")
SOURCE_FOLDERS = ("engine", "sdk", "game", "app")
CORE_FOLDERS = ("engine/core", "engine/sequence")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# A graph this size is a few dozen lines; anything far larger is not the build's file.
MAX_GRAPH_BYTES = 64 * 1024


class Module:
    def __init__(self, name, folders, public, private):
        self.name = name
        self.folders = folders
        self.public = public
        self.private = private


def split_list(field):
    return [] if field == "-" else [item for item in field.split(",") if item]


def read_graph(path):
    if os.path.getsize(path) > MAX_GRAPH_BYTES:
        sys.exit(f"{path}: larger than {MAX_GRAPH_BYTES} bytes, not a module graph")
    modules = {}
    with open(path, encoding="utf-8") as graph:
        for number, line in enumerate(graph, 1):
            fields = line.split()
            if not fields:
                continue
            if len(fields) != 4:
                sys.exit(f"{path}:{number}: expected NAME FOLDERS PUBLIC PRIVATE, found {line.strip()!r}")
            name, folders, public, private = fields
            modules[name] = Module(name, split_list(folders), split_list(public), split_list(private))
    return modules


def public_closure(modules, name, seen):
    for link in modules[name].public if name in modules else []:
        if link not in seen:
            seen.add(link)
            public_closure(modules, link, seen)
    return seen


def reachable(modules, module):
    """What a module's own code may include: itself, its links, and their public links."""
    allowed = {module.name}
    for link in module.public + module.private:
        allowed.add(link)
        public_closure(modules, link, allowed)
    return allowed


def owner(modules, path):
    best = None
    for module in modules.values():
        for folder in module.folders:
            if (path == folder or path.startswith(folder + "/")) and (
                    best is None or len(folder) > len(best[1])):
                best = (module, folder)
    return best[0] if best else None


def under(path, *folders):
    return path is not None and any(path.startswith(folder + "/") for folder in folders)


def fixed_rule(source, header, library):
    """The rules that hold whatever the graph says; None when the include keeps them."""
    if under(source, "game", "sdk"):
        if library in PLATFORM_LIBRARIES:
            return f"{source.split('/')[0]}/ reaches the platform libraries only through the engine"
        if under(header, "engine/backend"):
            return f"{source.split('/')[0]}/ includes no backend"
    if under(source, "sdk") and under(header, "game"):
        return "sdk/ knows nothing of the game"
    if under(source, "engine") and under(header, "game", "sdk"):
        return "engine/ knows nothing of the game or the platform services"
    if under(source, *CORE_FOLDERS) and (library or (header and not under(header, *CORE_FOLDERS))):
        return "the core includes nothing above itself"
    return None


def check_file(root, source, modules, module, allowed):
    breaches = []
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(2)
            header = target if match.group(1) == '"' and target.split("/")[0] in SOURCE_FOLDERS else None
            library = next((name for name, pattern in LIBRARY_HEADERS.items()
                            if match.group(1) == "<" and pattern.match(target)), None)
            reason = fixed_rule(source, header, library)
            if not reason and header:
                target_module = owner(modules, header)
                if target_module and target_module.name not in allowed:
                    reason = f"{module.name} does not link {target_module.name}"
            if not reason and library and library not in allowed:
                reason = f"{module.name} does not link {library}"
            if reason:
                breaches.append(f"{source}:{number}: includes {target}: {reason}")
    return breaches


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    graph, root = sys.argv[1], sys.argv[2]
    modules = read_graph(graph)
    breaches = []
    for top in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                source = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                module = owner(modules, source)
                if module is None:
                    breaches.append(f"{source}: belongs to no module of {graph}")
                    continue
                breaches += check_file(root, source, modules, module, reachable(modules, module))
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
