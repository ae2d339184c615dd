#!/usr/bin/env python3
"""Writes the templates of the emoji picker and the emoji bubbles of online battles under resources/Prefabs/. The
templates are committed; run this by hand only when their look should change:
    python3 tools/emoji_templates/make_emoji_templates.py
Object names are the screens' contract with their code; keep them as they are."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
from prefab_kit import DARK, PALE, WIDE_LINES_OPEN, comp, node, picture, rect, save, stretch  # noqa: E402

# The emoji sets in the order of the picker's tabs; each has four emoji, "Emoji/emoji_<set>_<0..3>".
SETS = ("0", "1", "2", "3", "4", "5", "6", "7", "D0", "D1", "D2", "D3", "8")
# Where the four emoji of a set stand in the picker, across.
EMOJI_X = (-345, -115, 115, 345)
ARROW = [0.55, 0.55, 0.55, 1]
TAB_BLUE = [0.18, 0.64, 0.97, 1]


def emoji(s, i):
    return f"Emoji/emoji_{s}_{i}"


def set_tab(s):
    """A set's tab in the picker's top row: its first emoji, with a blue bar under the chosen one."""
    return node(f"EmojiType_{s}", [rect((0.5, 0.5), (0, 0), (140, 110))], active=False, children=[
        node("EmojiListUI_TopBtn", [stretch(), picture("UI/RoundRect", PALE, raycast=True), comp("Button")], children=[
            node("EmojiListUI_TopBlue", [
                comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 4],
                     sizeDelta=[-20, 8]),
                picture("UI/RoundRect", TAB_BLUE, sliced=True),
            ], active=False),
            node("TabImage", [rect((0.5, 0.5), (0, 6), (80, 80)), picture(emoji(s, 0), aspect=True)]),
        ]),
    ])


def set_emoji(s):
    """A set's four emoji buttons, shown while its tab is chosen."""
    return node(f"EmojiType_{s}", [stretch()], active=False, children=[
        node(f"EmojiListUI_Emoji{i}", [
            rect((0.5, 0.5), (x, 0), (190, 190)),
            picture("UI/RoundRect", PALE, raycast=True),
            comp("Button"),
        ], children=[
            node("EmojiImage", [rect((0.5, 0.5), (0, 0), (160, 160)), picture(emoji(s, i), aspect=True)]),
        ]) for i, x in enumerate(EMOJI_X)
    ])


def emoji_list_ui():
    """The emoji picker: the owned sets as tabs, three to a page, and the four emoji of the current set."""
    return node("EmojiListUI", [stretch()], active=False, children=[
        node("EmojiListUI_BackGround", [stretch(), picture(color=[0.07, 0.1, 0.18, 0.35], raycast=True)]),
        node("EmojiLIstUI_Pos", [rect((0.5, 0.5), (0, -100), (1040, 420))], children=[
            node("EmojiListPanel", [stretch(), picture("UI/Panel", sliced=True, raycast=True)]),
            node("EmojiListUI_TopTeb", [rect((0.5, 0.5), (-60, 130), (0, 0))], children=[set_tab(s) for s in SETS]),
            node("EmojiLIstUI_LeftRightPos", [rect((0.5, 0.5), (370, 130), (260, 100))], children=[
                node("EmojiLIstUI_LeftBtn", [
                    rect((0.5, 0.5), (-85, 0), (70, 70)),
                    picture("UI/Icon_Back", ARROW, raycast=True),
                    comp("Button"),
                ]),
                node("EmojiLIstUI_PageText", [
                    rect((0.5, 0.5), (0, 0), (100, 60)),
                    comp("Text", text="1/1", fontSize=34, color=DARK, alignment="MiddleCenter", raycastTarget=False,
                         horizontalOverflow="Overflow", fontStyle="Bold"),
                ]),
                node("EmojiLIstUI_RightBtn", [
                    rect((0.5, 0.5), (85, 0), (70, 70)),
                    picture("UI/Icon_Play", ARROW, raycast=True),
                    comp("Button"),
                ]),
            ]),
            node("EmojiListUI_EmojiPos", [rect((0.5, 0.5), (0, -70), (1000, 220))],
                 children=[set_emoji(s) for s in SETS]),
        ]),
    ])


def bubble_emoji_item(s):
    """The bubble of an emoji of set `s` sent in a battle: a speech panel on either side (two widths) and the
    set's four emoji, one shown at a time."""
    def panel(name, x):
        return node(name, [rect((0.5, 0.5), (x, 0), (230, 210)), picture("UI/Panel", sliced=True)], active=False)

    return node(f"BubbleEmojiItem{s}", [rect((0.5, 0.5), (0, 0), (340, 220))], children=[
        panel("BubbleEmojiItem_LeftImage", -100),
        panel("BubbleEmojiItem_RightImage", 100),
        panel("BubbleEmojiItem_LeftImage2", -105),
        panel("BubbleEmojiItem_RightImage2", 105),
        *(node(f"BubbleEmojiItem_{i}", [rect((0.5, 0.5), (0, 0), (160, 160))], active=False, children=[
            node("BubbleEmojiItem_In", [stretch(), picture(emoji(s, i), aspect=True)]),
        ]) for i in range(4)),
    ])


if __name__ == "__main__":
    save(emoji_list_ui(), WIDE_LINES_OPEN)
    for s in SETS:
        save(bubble_emoji_item(s), WIDE_LINES_OPEN)
