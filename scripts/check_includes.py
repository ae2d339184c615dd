#!/usr/bin/env python3
"""Checks every #include "..." of the sources against the folder map of docs/ARCHITECTURE.md.

A file may include headers of its own folder and of the folders its row allows, directly or through the rows those
allow. A test under tests/<folder>/ may use any header of tests/, desktop/GameBoot.h and the local service, and what
<folder> may use; the tests of a game folder run the whole game, so they may use every folder the game is made of.
Prints every include that reaches up and exits with 1 when there is one.
Usage: scripts/check_includes.py [source-root] [stamp-file]
"""
import os
import re
import sys

ROW = re.compile(r"^\|\s*`([^`]+/)`\s*\|[^|]*\|([^|]*)\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def read_map(path):
    allowed = {}
    for line in open(path, encoding="utf-8"):
        m = ROW.match(line.strip())
        if m:
            allowed[m.group(1)] = re.findall(r"`([^`]+/)`", m.group(2))
    return allowed


def closure(allowed):
    full = {}
    for folder in allowed:
        seen, todo = {folder}, list(allowed[folder])
        while todo:
            f = todo.pop()
            if f in seen:
                continue
            if f not in allowed:
                sys.exit(f"docs/ARCHITECTURE.md: {folder} may use {f}, which has no row")
            seen.add(f)
            todo.extend(allowed[f])
        full[folder] = seen
    return full


def folder_of(path, folders):
    best = None
    for f in folders:
        if path.startswith(f) and (best is None or len(f) > len(best)):
            best = f
    return best


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    allowed = read_map(os.path.join(root, "docs", "ARCHITECTURE.md"))
    full = closure(allowed)
    game = full["desktop/"] - full["online_sdk/"]
    tops = sorted({f.split("/")[0] for f in allowed} | {"tests"})
    files = []
    for top in tops:
        for folder, _, names in os.walk(os.path.join(root, top)):
            files += [os.path.relpath(os.path.join(folder, n), root).replace(os.sep, "/") for n in names]
    errors = []
    for path in files:
        if not path.endswith(SOURCES):
            continue
        is_test = path.startswith("tests/")
        owner = folder_of(path, allowed)
        if owner is None and is_test:
            owner = folder_of(path[len("tests/"):], allowed)
        if owner is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                header = m.group(1)
                if (is_test or owner.startswith(("tests/", "bench/"))) and (
                        header.startswith("tests/") or header == "desktop/GameBoot.h"):
                    continue
                target = folder_of(header, allowed)
                uses = full[owner]
                if is_test and owner not in ("tests/rig/", "tests/common/"):
                    uses = uses | full["local_service/"] | (full["desktop/"] if owner in game else set())
                if target is None:
                    errors.append(f"{path}:{number}: #include \"{header}\" is in no folder of docs/ARCHITECTURE.md")
                elif target not in uses:
                    rows = ", ".join(sorted(allowed[owner]))
                    uses_text = f"{rows} and what those may use" if rows else "no other folder"
                    errors.append(f"{path}:{number}: #include \"{header}\": {owner} may not use {target} "
                                  f"({owner} may use {uses_text}; see docs/ARCHITECTURE.md)")
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"{len(errors)} include(s) reach a folder their folder may not use", file=sys.stderr)
        return 1
    if len(sys.argv) > 2:
        open(sys.argv[2], "w").close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
