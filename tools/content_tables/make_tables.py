#!/usr/bin/env python3
"""Writes the game's small content tables under resources/ once; the tables are committed and this is run by hand
only when they should change:  python3 tools/content_tables/make_tables.py
The country table comes from Debian's iso-codes data (/usr/share/iso-codes/json/iso_3166-1.json)."""
import hashlib
import json
from pathlib import Path

HERE = Path(__file__).resolve().parent
RES = HERE.parents[1] / "resources"
OTHER = RES / "OtherData"


def write(path, lines):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines), encoding="utf-8")
    print(f"{path.relative_to(RES)}: {len(lines)} lines")


def countries():
    data = json.load(open("/usr/share/iso-codes/json/iso_3166-1.json", encoding="utf-8"))["3166-1"]
    rows = []
    for entry in data:
        name = entry.get("common_name") or entry["name"]
        # The table has no quoting: a comma inside a name would split it.
        name = name.replace(",", "")
        rows.append((name, entry["alpha_2"]))
    rows.sort(key=lambda r: r[0])
    # A header, then the full name and the code: the name keys the row and the code names the flag.
    lines = ["Country,Code"]
    lines += [f"{name},{code}" for name, code in rows]
    write(OTHER / "Contry.txt", lines)


def gifts():
    # Day, label, gift type (coin 0, avatar 1, gift box 2, emoji 3), data. The shop promises emoji set 12 on
    # day 7 and the avatars 24 to 27 on days 14, 15, 29 and 30.
    special = {7: (3, "emoji_8_"), 14: (1, "Avator_24"), 15: (1, "Avator_25"), 29: (1, "Avator_26"),
               30: (1, "Avator_27"), 10: (2, "box"), 21: (2, "box"), 25: (2, "box"), 35: (2, "box"),
               40: (2, "box"), 45: (2, "box")}
    coins = [50, 60, 80, 100, 120, 150]
    lines = []
    for day in range(1, 46):
        kind, data = special.get(day, (0, str(coins[(day - 1) % len(coins)])))
        lines.append(f"{day},Day {day},{kind},{data}")
    write(OTHER / "GiftList.txt", lines)


def avatars():
    lines = []
    for i in range(28):
        if i < 6:
            price = 0
        elif i < 24:
            price = 200 + 100 * ((i - 6) // 3)
        else:
            price = 10000  # sign-in gifts only
        lines.append(f"Avator_{i},{price}")
    write(OTHER / "AvatorShop.txt", lines)


def attribution():
    lines = []
    for name in (HERE / "attribution_events.txt").read_text().split():
        token = hashlib.md5(name.encode()).hexdigest()[:6]
        lines.append(f"{name},{token}")
    write(OTHER / "AdjustID.txt", lines)


def levels():
    # LevelName, rows (cells across), columns (rows down), word count, longest word (3-7, else no limit),
    # map x, map y, seconds, seconds after buying more time, coins for more time.
    lines = ["LevelName,Rows,Columns,WordCount,MaxLength,PosX,PosY,Time,AddTime,NeedCoin"]
    xs = [0, 260, 0, -260]
    for level in range(1, 56):
        rows = min(5 + (level - 1) // 5, 15)
        columns = rows + (1 if level % 2 == 0 and rows < 15 else 0)
        words = min(3 + (level - 1) // 3, 20)
        max_length = min(3 + (level - 1) // 8, 7, rows)
        if level > 48:
            max_length = 0
        seconds = 60 + 10 * ((level - 1) // 2)
        lines.append(f"{level},{rows},{columns},{words},{max_length},{xs[level % 4]},{240 * (level - 1)},"
                     f"{seconds},30,{20 + 10 * ((level - 1) // 10)}")
    write(OTHER / "WordSearch.txt", lines)


CATEGORIES = {
    "Animals": """CAT DOG COW PIG HEN OWL FOX BAT RAT ELK YAK EMU APE BEAR DEER GOAT LION WOLF MOLE FROG TOAD
        SEAL MULE HARE LAMB HORSE TIGER ZEBRA CAMEL MOUSE SHEEP OTTER SKUNK GOOSE EAGLE RAVEN SNAKE PANDA KOALA LLAMA
        MONKEY RABBIT DONKEY TURTLE BEAVER JAGUAR BADGER FALCON PARROT WALRUS GIRAFFE ELEPHANT KANGAROO HAMSTER
        DOLPHIN PENGUIN OSTRICH LEOPARD CHEETAH GORILLA SQUIRREL HEDGEHOG ANTELOPE BUFFALO PORCUPINE CROCODILE
        ALLIGATOR CHIMPANZEE RHINOCEROS HIPPOPOTAMUS""",
    "Fruits": """FIG KIWI LIME PEAR PLUM DATE SLOE APPLE GRAPE LEMON MANGO MELON PEACH OLIVE GUAVA PAPAYA BANANA
        CHERRY ORANGE QUINCE LYCHEE TOMATO APRICOT AVOCADO COCONUT KUMQUAT PUMELO DAMSON MEDLAR RAISIN SATSUMA
        TANGERINE PINEAPPLE BLUEBERRY CRANBERRY RASPBERRY BLACKBERRY STRAWBERRY GOOSEBERRY WATERMELON MULBERRY
        NECTARINE GRAPEFRUIT CANTALOUPE PERSIMMON CLEMENTINE ELDERBERRY POMEGRANATE DRAGONFRUIT PASSIONFRUIT""",
    "Colors": """RED TAN TEAL NAVY BLUE GOLD GRAY JADE LIME PINK ROSE RUBY SAND PLUM WINE AQUA BEIGE BLACK BROWN
        CORAL CREAM GREEN IVORY KHAKI LILAC MAUVE OCHRE PEACH SEPIA SLATE WHITE AMBER AZURE OLIVE BRONZE CHERRY
        COPPER INDIGO MAROON ORANGE PURPLE SALMON SILVER VIOLET YELLOW CRIMSON EMERALD MAGENTA SAFFRON SCARLET
        CHARCOAL LAVENDER MAHOGANY SAPPHIRE TURQUOISE AQUAMARINE CHARTREUSE VERMILION""",
}


def categories():
    write(OTHER / "CategoriesList.txt", list(CATEGORIES))
    for name, words in CATEGORIES.items():
        items = words.split()
        assert len(items) == len(set(items)), name
        write(RES / "WordData" / f"{name}.txt", items)


# Colour themes, in ColorType order: White, Brown, Gray, DarkBlue, Black, Pink, Green, Purple.
GAME_COLORS = {
    "Bigbackground": ["#F4F4F4", "#6F4E37", "#8E8E93", "#1F3A5F", "#1C1C1E", "#F8BBD0", "#2E7D32", "#5E35B1"],
    "Background": ["#FFFFFF", "#7B5B45", "#9C9CA1", "#284B75", "#2C2C2E", "#FAD1DE", "#388E3C", "#6A44BD"],
    "TopBg": ["#FFFFFF", "#5D4030", "#7A7A80", "#18304F", "#111113", "#F48FB1", "#1B5E20", "#4527A0"],
    "BottomBg": ["#FFFFFF", "#5D4030", "#7A7A80", "#18304F", "#111113", "#F48FB1", "#1B5E20", "#4527A0"],
    "TopFont": ["#333333", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#4A148C", "#FFFFFF", "#FFFFFF"],
    "TitleText": ["#333333", "#FFF3E0", "#FFFFFF", "#E3F2FD", "#F2F2F7", "#4A148C", "#E8F5E9", "#EDE7F6"],
    "WordBg": ["#FFFFFF", "#8D6E63", "#AEAEB2", "#30557F", "#3A3A3C", "#FCE4EC", "#43A047", "#7E57C2"],
    "ListLine": ["#DDDDDD", "#A1887F", "#C7C7CC", "#4A6E98", "#48484A", "#F06292", "#66BB6A", "#9575CD"],
    "Grids": ["#FFFFFF", "#8D6E63", "#AEAEB2", "#30557F", "#2C2C2E", "#FCE4EC", "#43A047", "#7E57C2"],
    "GridLine": ["#E0E0E0", "#795548", "#8E8E93", "#3D6391", "#3A3A3C", "#F8BBD0", "#2E7D32", "#673AB7"],
    "GridText": ["#222222", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#4A148C", "#FFFFFF", "#FFFFFF"],
    "SingleHighLight-Our": ["#4FC3F7B0", "#FFB74DB0", "#64B5F6B0", "#FFD54FB0", "#4DD0E1B0", "#BA68C8B0",
                            "#FFF176B0", "#F06292B0"],
    "SingleHighLight-Enemy": ["#E57373B0", "#E57373B0", "#E57373B0", "#E57373B0", "#E57373B0", "#E57373B0",
                              "#E57373B0", "#E57373B0"],
}
HIGHLIGHT_BASE = ["#EF9A9A", "#F48FB1", "#CE93D8", "#9FA8DA", "#81D4FA", "#80CBC4", "#C5E1A5", "#FFE082",
                  "#FFCC80", "#BCAAA4", "#B0BEC5"]
TOPIC_COLORS = {
    "TopicIcon": ["#5C6BC0", "#FFCC80", "#FFFFFF", "#FFD54F", "#0A84FF", "#AD1457", "#FFEB3B", "#FFD740"],
    "CategoriesIcon": ["#5C6BC0", "#FFCC80", "#FFFFFF", "#FFD54F", "#0A84FF", "#AD1457", "#FFEB3B", "#FFD740"],
    "CategoriesName": ["#333333", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#4A148C", "#FFFFFF", "#FFFFFF"],
}


def colours():
    rows = dict(GAME_COLORS)
    for i, base in enumerate(HIGHLIGHT_BASE):
        name = f"SingleHighLight-{i + 1}"
        rows[name] = [base + "B0"] * 8
    write(OTHER / "UI_color" / "GameColor.txt", [",".join([k] + v) for k, v in rows.items()])
    write(OTHER / "UI_color" / "TopicICON.txt", [",".join([k] + v) for k, v in TOPIC_COLORS.items()])
    for name, cols in list(rows.items()) + list(TOPIC_COLORS.items()):
        assert len(cols) == 8, name


if __name__ == "__main__":
    countries()
    gifts()
    avatars()
    attribution()
    levels()
    categories()
    colours()
