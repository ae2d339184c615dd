#!/usr/bin/env python3
"""Checks that every UI template under resources/Prefabs/ comes from its generator (tools/*_templates/): runs each
generator into a folder of its own and compares what it writes with the committed templates, byte for byte. Fails,
naming each, on a template that differs (edited by hand, or a generator changed without regenerating), a committed
template that no generator writes, and a generated template that is not committed.
    python3 tools/check_templates.py"""
import difflib
import os
import subprocess
import sys
import tempfile
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
PREFABS = TOOLS.parent / "resources" / "Prefabs"


def regenerate(into):
    """Runs every template generator with its output sent to `into`; false when one fails."""
    ok = True
    for generator in sorted(TOOLS.glob("*_templates/make_*.py")):
        env = {**os.environ, "WS_TEMPLATE_DIR": str(into), "PYTHONDONTWRITEBYTECODE": "1"}
        run = subprocess.run([sys.executable, str(generator)], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            print(f"{generator.relative_to(TOOLS.parent)} failed:\n{run.stderr}")
            ok = False
    return ok


def first_difference(committed, generated):
    diff = difflib.unified_diff(committed.read_text(encoding="utf-8").splitlines(keepends=True),
                                generated.read_text(encoding="utf-8").splitlines(keepends=True),
                                "committed", "generated", n=1)
    lines = list(diff)[:12]
    return "".join(lines) if lines else "  (they differ only at the end: a newline)\n"


def main():
    with tempfile.TemporaryDirectory(prefix="wordsearch-templates-") as folder:
        out = Path(folder)
        ok = regenerate(out)
        committed = {p.name for p in PREFABS.glob("*.prefab.json")}
        generated = {p.name for p in out.glob("*.prefab.json")}
        for name in sorted(committed - generated):
            print(f"{name}: committed, but no generator in tools/*_templates/ writes it")
            ok = False
        for name in sorted(generated - committed):
            print(f"{name}: generated, but not in resources/Prefabs/")
            ok = False
        for name in sorted(committed & generated):
            if (PREFABS / name).read_bytes() != (out / name).read_bytes():
                print(f"{name}: differs from what its generator writes")
                print(first_difference(PREFABS / name, out / name), end="")
                ok = False
        if ok:
            print(f"{len(committed)} templates regenerate byte for byte")
        return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
