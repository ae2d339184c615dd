#!/usr/bin/env python3
"""Writes resources/OtherData/NewWordData.txt (the board's word pool) once, from Debian's small American
English word list (package wamerican-small): lower-case entries of plain letters a-z, 3 to 8 letters long,
upper-cased, without duplicates, in a fixed shuffled order. Later hand edits (reverse pairs, numerals, blocked words taken out) are kept in the
committed table, so a rerun changes the pool. The table is committed; this is run by hand only
when the pool should change:  python3 tools/word_tables/make_word_tables.py [word list]"""
import random
import re
import sys
from pathlib import Path

SOURCE = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/dict/american-english-small"
OUT = Path(__file__).resolve().parents[2] / "resources" / "OtherData" / "NewWordData.txt"
# Words a family game would rather not hide in a board: the list kept beside this script (the content check reads
# it too), and Roman numerals, which the word list holds as lower-case entries (MIX is a word).
BLOCKED = {line.strip().lower() for line in open(Path(__file__).with_name("blocked_words.txt")) if line.strip()}
NUMERAL = re.compile(r"^m{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})$")


def refused(w):
    return w in BLOCKED or (NUMERAL.match(w) is not None and w != "mix")


words = []
seen = set()
for line in open(SOURCE, encoding="utf-8"):
    w = line.strip()
    if not (3 <= len(w) <= 8) or not w.isascii() or not w.isalpha() or not w.islower() or refused(w):
        continue
    if w not in seen:
        seen.add(w)
        words.append(w.upper())

rng = random.Random(20240607)
short = [w for w in words if len(w) <= 4]
longer = [w for w in words if len(w) > 4]
rng.shuffle(longer)
# Every short word (the online boards draw from the words of at most four letters), then longer ones.
pool = short + longer[: max(0, 4000 - len(short))]
rng.shuffle(pool)
OUT.parent.mkdir(parents=True, exist_ok=True)
OUT.write_text("\n".join(pool), encoding="utf-8")
print(f"{OUT}: {len(pool)} words, {sum(len(w) <= 4 for w in pool)} of at most four letters")
