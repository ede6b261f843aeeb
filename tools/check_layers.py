#!/usr/bin/env python3
"""Checks that the program's folders depend only downwards, as the README's diagram draws:

    app -> ui-qt -> wizard -> runner, report -> script, sysinfo, probe -> wire, jobs -> platform, texts
     `---> batch ---'

A folder may include the headers of, and link the libraries of, only the folders of later
layers; folders of one layer stay apart. Only ui-qt/ includes Qt, and only platform/ a
header of the system (the others take the C++ standard library alone).

Usage: check_layers.py SOURCE_DIR. Prints each breach and exits 1 when there is any.
"""
import pathlib
import re
import sys

LAYERS = [
    ["app"],
    ["ui-qt", "batch"],
    ["wizard"],
    ["runner", "report"],
    ["script", "sysinfo", "probe"],
    ["wire", "jobs"],
    ["platform", "texts"],
]
LAYER = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')
ANGLE_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
LIBRARY = re.compile(r"add_(?:library|executable)\(\s*([\w-]+)")
LINK = re.compile(r"target_link_libraries\(\s*([\w-]+)([^)]*)\)", re.S)


def may_use(user, used):
    return user == used or LAYER[used] > LAYER[user]


def sources(root, folder):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix in (".h", ".cpp", ".in") and path.is_file():
            yield path


def include_breaches(root):
    for folder in LAYER:
        for path in sources(root, folder):
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                place = f"{path.relative_to(root)}:{number}"
                project = PROJECT_INCLUDE.match(line)
                if project and project.group(1) in LAYER and not may_use(folder, project.group(1)):
                    yield f"{place}: {folder}/ includes {project.group(1)}/"
                angle = ANGLE_INCLUDE.match(line)
                if not angle or folder == "platform":
                    continue
                header = angle.group(1)
                if header.startswith("Q"):
                    if folder != "ui-qt":
                        yield f"{place}: {folder}/ includes Qt's <{header}>"
                elif not re.fullmatch(r"[a-z_]+", header):
                    yield f"{place}: {folder}/ includes the system's <{header}>"


def cmake_files(root, folder):
    return sorted(p for p in (root / folder).rglob("*") if p.name == "CMakeLists.txt" or p.suffix == ".cmake")


def link_breaches(root):
    owner = {}
    for folder in LAYER:
        for path in cmake_files(root, folder):
            for target in LIBRARY.findall(path.read_text()):
                owner[target] = folder
    for folder in LAYER:
        for path in cmake_files(root, folder):
            for target, libraries in LINK.findall(path.read_text()):
                user = owner.get(target, folder)
                for library in libraries.split():
                    if library in owner and not may_use(user, owner[library]):
                        yield f"{path.relative_to(root)}: {target} ({user}/) links {library} ({owner[library]}/)"


def main():
    root = pathlib.Path(sys.argv[1])
    breaches = list(include_breaches(root)) + list(link_breaches(root))
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
