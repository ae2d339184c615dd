#!/usr/bin/env python3
"""Writes the templates of the battle screens and their pieces: the single-player and two-player boards, a cell's
letter, a listed word, the drag's letter bubble, the rush's score and the first level's instructions under
resources/Prefabs/. The templates are committed; run this by hand only when their look should change:
    python3 tools/battle_templates/make_battle_templates.py
Object names are the screens' contract with their code; keep them as they are."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
from prefab_kit import (BLOCKS, DARK, GREY, PAGE, PALE, PLAIN, WHITE, WIDE_LINES_OPEN, comp, label, node, picture,
                         rect, save, stretch)  # noqa: E402


def word_scroll_view():
    """The panel under a board with the words to find, three to a row, in a list that scrolls."""
    return node("WordScrollView", [
        comp("RectTransform", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 24],
             sizeDelta=[1040, 300]),
        picture("UI/Panel", WHITE, sliced=True, raycast=True),
        comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, vertical=True,
             movementType="Clamped"),
    ], children=[
        node("Viewport", [stretch((0, 0), (-20, -28)), comp("RectMask2D")], children=[
            node("Content", [
                comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 0],
                     sizeDelta=[0, 260]),
                comp("GridLayoutGroup", padding={"left": 40, "right": 0, "top": 10, "bottom": 10},
                     cellSize=[306, 58], spacing=[12, 8], childAlignment="UpperCenter",
                     constraint="FixedColumnCount", constraintCount=3),
                comp("ContentSizeFitter", verticalFit="PreferredSize"),
            ]),
        ]),
    ])


def stand_alone_battle_ui():
    """The battle screen of the single-player games: board, word list, progress, coins, title and clock."""
    return node("StandAloneBattleUI", [stretch()], children=[
        node("Bigbackground", [stretch(), picture(color=PAGE)]),
        node("Grids", [rect((0.5, 0.5), (0, 0), (1080, 1400))], scale=[0.9, 0.9, 1], children=[
            node("BackgroundIn", [
                comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 1],
                     anchoredPosition=[0, 708], sizeDelta=[1130, 1400]),
                picture("UI/Panel", WHITE, sliced=True),
            ]),
            node("LineGrid", [stretch()]),
            node("WordBg", [stretch()]),
            node("WordGrid", [stretch()]),
        ]),
        node("StandAloneBattleUI_CoinPos", [rect((0.5, 1), (330, -100), (290, 84))], children=[
            node("TopCard", [rect((0.5, 0.5), (-330, -55), (1040, 250)), picture("UI/Panel", WHITE, sliced=True)]),
            node("ScheduleBg", [
                rect((0.5, 0.5), (-330, -105), (230, 64)),
                picture("UI/RoundRect", PALE, sliced=True),
            ], children=[
                node("ScheduleIcon", [
                    rect((0.5, 0.5), (-82, 0), (44, 44)),
                    picture("UI/Icon_Check", WHITE, aspect=True),
                ]),
            ]),
            node("CoinBg", [rect((0.5, 0.5), (0, 0), (290, 84)), picture("UI/RoundRect", PALE, sliced=True)]),
            node("CoinIcon", [rect((0.5, 0.5), (-105, 0), (70, 70)), picture("UI/Icon_Coin", WHITE, aspect=True)]),
            node("StandAloneBattleUI_CoinText", [
                rect((0.5, 0.5), (-5, 0), (130, 80)),
                label("", bold=True, overflow=True),
            ]),
            node("StandAloneBattleUI_CoinAdd", [
                rect((0.5, 0.5), (100, 0), (66, 66)),
                picture("UI/Circle", [0.298, 0.686, 0.314, 1], raycast=True),
                comp("Button"),
            ], children=[
                node("CoinAddText", [stretch((0, 3)), label("+", 52, WHITE, bold=True)]),
            ]),
            node("PromptBtn", [
                rect((0.5, 0.5), (115, -105), (92, 92)),
                picture("UI/Circle", [0.357, 0.553, 0.937, 1], raycast=True),
                comp("Button"),
            ], children=[
                node("PromptIcon", [rect((0.5, 0.5), (0, 2), (68, 68)), picture("UI/Icon_Hint", WHITE, aspect=True)]),
            ]),
        ]),
        node("LevelNameText", [rect((0.5, 1), (-110, -100), (530, 84)), label("", 50, bold=True)]),
        node("ScheduleText", [rect((0.5, 1), (18, -205), (170, 64)), label("", 38, bold=True)]),
        node("SettingBtn", [
            rect((0.5, 1), (-445, -100), (96, 96)),
            picture("UI/Icon_Settings", WHITE, raycast=True),
            comp("Button"),
        ]),
        node("NetWorkBattleUI_TimeView", [rect((0.5, 1), (0, -205), (1000, 64))], children=[
            node("NetWorkBattleUI_TimeImageBg", [
                rect((0.5, 0.5), (0, -54), (960, 12)),
                picture(color=[0.922, 0.922, 0.922, 1]),
            ]),
            node("NetWorkBattleUI_TimeImageIn", [
                rect((0.5, 0.5), (0, -54), (960, 12)),
                comp("Image", color=[0.424, 0.851, 0.078, 1], imageType="Filled", raycastTarget=False,
                     fillMethod="Horizontal"),
            ]),
            node("TimeIcon", [rect((0.5, 0.5), (-440, 0), (50, 50)), picture("UI/Icon_Clock", WHITE, aspect=True)]),
            node("NetWorkBattleUI_TimeText", [rect((0.5, 0.5), (-345, 0), (150, 64)), label("", 38, bold=True)]),
        ]),
        word_scroll_view(),
        node("ListLine", [
            rect((0.5, 0), (0, 264), (560, 96)),
            picture("Public/wordBg95", [0.298, 0.553, 0.965, 1], sliced=True),
        ], active=False, children=[
            node("TopFont", [stretch(), label("", 56, WHITE, bold=True, overflow=True)]),
        ]),
        node("AimsWordGrid", [
            comp("RectTransform", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[20, 38],
                 sizeDelta=[1000, 272]),
            comp("GridLayoutGroup", cellSize=[320, 110], spacing=[10, 20], childAlignment="MiddleCenter",
                 constraint="FixedColumnCount", constraintCount=3),
        ]),
        node("AimsWordGrid0", [
            comp("RectTransform", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[20, 38],
                 sizeDelta=[1000, 272]),
            comp("GridLayoutGroup", cellSize=[320, 120], spacing=[10, 20], childAlignment="MiddleCenter",
                 constraint="FixedColumnCount", constraintCount=3),
        ]),
        node("ModelTransform_Empty", [rect((0.5, 0.5), (0, 0), (100, 100))], active=False, children=[
            node("BoardCell", [stretch((0, 0), (-10, -10)), picture("UI/RoundRect", PALE, sliced=True)]),
        ]),
        node("NetWorkBattleUI_RedAlert", [stretch(), picture(color=[1.0, 0.231, 0.188, 0.3])], active=False),
        node("NetWorkBattleUI_TimeUp", [
            rect((0.5, 0.5), (0, 1500), (760, 200)),
            picture("UI/Panel", [1.0, 0.439, 0.263, 1], sliced=True),
        ], children=[
            node("NetWorkBattleUI_TimeUpText", [stretch(), label("Time's up", 80, WHITE, bold=True)]),
        ]),
    ])


def auto_net_work_battle_ui():
    """The screen of every two-player battle: board, word list, score bar, both badges, clock, time-up and rush
    banners, and the back, settings and emoji buttons."""
    return node("AutoNetWorkBattleUI", [stretch()], active=False, children=[
        node("Bigbackground", [stretch(), picture(color=PAGE)]),
        node("Grids", [rect((0.5, 0.5), (0, -40), (1080, 1400))], scale=[0.85, 0.85, 1], children=[
            node("BackgroundIn", [
                comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 1],
                     anchoredPosition=[0, 708], sizeDelta=[1130, 1400]),
                picture("UI/Panel", WHITE, sliced=True),
            ]),
            node("LineGrid", [stretch()]),
            node("WordBg", [stretch()]),
            node("WordGrid", [stretch()]),
        ]),
        node("TopCard", [
            comp("RectTransform", anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -16],
                 sizeDelta=[1040, 330]),
            picture("UI/Panel", sliced=True),
        ]),
        node("NetWorkBattleUI_BackBtn", [
            rect((0.5, 1), (-450, -90), (96, 96)),
            picture("UI/Icon_Back", raycast=True),
            comp("Button"),
        ]),
        node("SettingBtn", [
            rect((0.5, 1), (450, -90), (96, 96)),
            picture("UI/Icon_Settings", raycast=True),
            comp("Button"),
        ]),
        node("NetWorkBattleUI_MyAvatarPos", [rect((0.5, 1), (-270, -112), (150, 150))]),
        node("NetWorkBattleUI_EnemyAvatarPos", [rect((0.5, 1), (270, -112), (150, 150))]),
        node("NetWorkBattleUI_TimeView", [rect((0.5, 1), (0, -112), (170, 170))], children=[
            node("NetWorkBattleUI_TimeImageBg", [
                rect((0.5, 0.5), (0, 0), (160, 160)),
                picture("UI/Ring", [0.922, 0.922, 0.922, 1]),
            ]),
            node("NetWorkBattleUI_TimeImageIn", [
                rect((0.5, 0.5), (0, 0), (160, 160)),
                picture("UI/Ring", [0.424, 0.851, 0.078, 1], imageType="Filled", fillMethod="Radial360"),
            ]),
            node("NetWorkBattleUI_TimeText", [
                rect((0.5, 0.5), (0, 0), (150, 64)),
                comp("Text", text="", fontSize=34, color=DARK, alignment="MiddleCenter", raycastTarget=False,
                     horizontalOverflow="Overflow", fontStyle="Bold"),
            ]),
        ]),
        node("ScoreBarBack", [rect((0.5, 1), (0, -292), (1012, 58)), picture("UI/RoundRect", PALE, sliced=True)]),
        node("NetWorkBattleUI_GreenImge", [
            comp("RectTransform", anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 0.5], anchoredPosition=[40, -292],
                 sizeDelta=[500.0, 46]),
            picture("UI/RoundRect", [0.424, 0.851, 0.078, 1], sliced=True),
        ]),
        node("NetWorkBattleUI_RedImge", [
            comp("RectTransform", anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 0.5], anchoredPosition=[-40, -292],
                 sizeDelta=[500.0, 46]),
            picture("UI/RoundRect", [0.957, 0.22, 0.22, 1], sliced=True),
        ]),
        node("NetWorkBattleUI_GreenScore", [
            comp("RectTransform", anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 0.5], anchoredPosition=[80, -292],
                 sizeDelta=[120, 46]),
            comp("Text", text="0", fontSize=36, color=PLAIN, alignment="MiddleLeft", raycastTarget=False,
                 horizontalOverflow="Overflow", fontStyle="Bold"),
        ]),
        node("NetWorkBattleUI_RedScore", [
            comp("RectTransform", anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 0.5], anchoredPosition=[-80, -292],
                 sizeDelta=[120, 46]),
            comp("Text", text="0", fontSize=36, color=PLAIN, alignment="MiddleRight", raycastTarget=False,
                 horizontalOverflow="Overflow", fontStyle="Bold"),
        ]),
        node("NetWorkBattleUI_ScheduleText", [
            rect((0.5, 1), (0, -232), (220, 50)),
            comp("Text", text="0 / 0", fontSize=34, color=DARK, alignment="MiddleCenter", raycastTarget=False,
                 horizontalOverflow="Overflow", fontStyle="Bold"),
        ]),
        word_scroll_view(),
        node("NetWorkBattleUI_ListLine", [
            rect((0.5, 0), (0, 372), (560, 96)),
            picture("Public/wordBg95", [0.298, 0.553, 0.965, 1], sliced=True),
        ], active=False, children=[
            node("TopFont", [stretch(), label("", 56, WHITE, bold=True, overflow=True)]),
        ]),
        node("NetWorkBattleUI_EmojiBtn", [
            rect((1, 0), (-90, 390), (110, 110)),
            picture("UI/Circle", [0.18, 0.64, 0.97, 1], raycast=True),
            comp("Button"),
        ], children=[
            node("EmojiIcon", [rect((0.5, 0.5), (0, 0), (80, 80)), picture("Emoji/emoji_0_0", aspect=True)]),
        ]),
        node("ModelTransform", [rect((0.5, 0.5), (0, 0), (0, 0))]),
        node("ModelTransform1", [rect((0.5, 0.5), (0, 0), (0, 0))]),
        node("ModelTransform2", [rect((0.5, 0.5), (0, 0), (0, 0))]),
        node("ModelTransform3", [rect((0.5, 0.5), (0, 0), (0, 0))]),
        node("ModelTransform_Empty", [rect((0.5, 0.5), (0, 0), (100, 100))], active=False, children=[
            node("BoardCell", [stretch((0, 0), (-10, -10)), picture("UI/RoundRect", PALE, sliced=True)]),
        ]),
        node("NetWorkBattleUI_RedAlert", [stretch(), picture(color=[1.0, 0.231, 0.188, 0.3])], active=False),
        node("NetWorkBattleUI_RishTimeAnimation", [
            rect((0.5, 0.5), (0, 120), (900, 260)),
            picture("UI/Panel", [1.0, 0.741, 0.184, 1], sliced=True),
            comp("CanvuiSpriteAnimation", FPS=12,
                 SpriteFrames=["Texture/UI/Panel", "Texture/UI/Panel", "Texture/UI/Panel", "Texture/UI/Panel"]),
        ], active=False, children=[
            node("NetWorkBattleUI_RushIn", [stretch()], children=[
                node("RushInText2", [
                    rect((0.5, 0.5), (0, 30), (800, 110)),
                    comp("Text", text="RUSH TIME", fontSize=84, color=PLAIN, alignment="MiddleCenter",
                         raycastTarget=False, horizontalOverflow="Overflow", fontStyle="Bold"),
                ]),
                node("RushInImage", [rect((0.5, 0.5), (0, -70), (600, 70)), picture(color=[1, 1, 1, 0.0])], children=[
                    node("RushInImageText", [stretch(), label("Open words score double!", 40, PLAIN, overflow=True)]),
                ]),
            ]),
        ]),
        node("NetWorkBattleUI_TimeUp", [
            rect((0.5, 0.5), (0, 1500), (760, 200)),
            picture("UI/Panel", [1.0, 0.439, 0.263, 1], sliced=True),
        ], children=[
            node("NetWorkBattleUI_TimeUpText", [stretch(), label("Time's up", 80, WHITE, bold=True)]),
        ]),
    ])


def letter_item():
    """The letter in a board cell."""
    return node("LetterItem", [stretch()], children=[
        node("LetterItem_LetterText", [
            stretch(),
            label("", 58, [0.141, 0.188, 0.278, 1], bold=True, overflow=True, raycastTarget=True,
                  verticalOverflow="Overflow"),
        ]),
    ])


def word_item():
    """One target word in the word list; greyed and struck through once found."""
    return node("WordItem", [rect((0.5, 0.5), (0, 0), (306, 58))], children=[
        node("WordItem_Chip", [stretch((-20, 0)), picture("UI/RoundRect", PALE, sliced=True)]),
        node("WordItem_Bg", [rect((0.5, 0.5), (0, 0), (200, 58)), picture("UI/RoundRect", WHITE, sliced=True)]),
        node("WordItem_Word", [
            stretch((-20, 0)),
            comp("Text", text="", fontSize=40, color=DARK, alignment="MiddleCenter", fontStyle="Bold",
                 raycastTarget=False, richText=True, horizontalOverflow="Overflow"),
        ]),
        node("WordItem_Line", [rect((0.5, 0.5), (0, 0), (100, 5)), picture(color=GREY)]),
        node("rush_light", [
            rect((0.5, 0.5), (0, 0), (60, 60)),
            picture("UI/Icon_Star", WHITE, aspect=True),
        ], active=False),
    ])


def bubble_word_item():
    """The bubble that shows the letter under the finger while dragging."""
    return node("BubbleWordItem", [rect((0.5, 0.5), (0, 0), (120, 120))], children=[
        node("BubbleWordItem_UpImage", [
            rect((0.5, 0.5), (0, 140), (112, 112)),
            picture("UI/Circle", WHITE),
        ], active=False, children=[
            node("BubbleWordItem_BtnText", [
                stretch((0, 2)),
                label("", 64, [0.141, 0.188, 0.278, 1], bold=True, overflow=True),
            ]),
        ]),
        node("BubbleWordItem_RightImage", [
            rect((0.5, 0.5), (140, 0), (112, 112)),
            picture("UI/Circle", WHITE),
        ], active=False, children=[
            node("BubbleWordItem_BtnText", [
                stretch((0, 2)),
                label("", 64, [0.141, 0.188, 0.278, 1], bold=True, overflow=True),
            ]),
        ]),
        node("BubbleWordItem_LeftImage", [
            rect((0.5, 0.5), (-140, 0), (112, 112)),
            picture("UI/Circle", WHITE),
        ], active=False, children=[
            node("BubbleWordItem_BtnText", [
                stretch((0, 2)),
                label("", 64, [0.141, 0.188, 0.278, 1], bold=True, overflow=True),
            ]),
        ]),
    ])


def add_score_bubble_item():
    """The floating "+score" of the two-player rush."""
    return node("AddScoreBubbleItem", [rect((0.5, 0.5), (0, 0), (200, 100))], children=[
        node("ScoreText", [stretch(), label("", 64, [0.18, 0.639, 0.969, 1], bold=True, overflow=True)]),
    ])


def how_to_play_ui():
    """The instructions over the first challenge level."""
    return node("HowToPlayUI", [stretch(), picture(color=[0.063, 0.094, 0.165, 0.72], raycast=True)], children=[
        node("HowToPlayUI_Card", [rect((0.5, 0.5), (0, 40), (920, 980)), picture("UI/Panel", WHITE, sliced=True)]),
        node("HowToPlayUI_Title", [rect((0.5, 0.5), (0, 430), (800, 100)), label("How to play", 64, bold=True)]),
        node("HowToPlayUI_Sample", [rect((0.5, 0.5), (0, 230), (600, 150))], children=[
            node("SampleCapsule", [
                rect((0.5, 0.5), (0, 0), (440, 130)),
                picture("Public/wordBg130", [1.0, 0.835, 0.31, 1], sliced=True),
            ]),
            node("SampleC", [
                rect((0.5, 0.5), (-150, 0), (150, 150)),
                label("C", 72, [0.141, 0.188, 0.278, 1], bold=True),
            ]),
            node("SampleA", [
                rect((0.5, 0.5), (0, 0), (150, 150)),
                label("A", 72, [0.141, 0.188, 0.278, 1], bold=True),
            ]),
            node("SampleT", [
                rect((0.5, 0.5), (150, 0), (150, 150)),
                label("T", 72, [0.141, 0.188, 0.278, 1], bold=True),
            ]),
        ]),
        node("HowToPlayUI_Text", [
            rect((0.5, 0.5), (0, -40), (780, 300)),
            label("Drag across the letters of a word, in any of the eight directions, to find it.", 46,
                  [0.29, 0.353, 0.471, 1]),
        ]),
        node("HowToPlayUI_BackButton", [
            rect((0.5, 0.5), (0, -330), (360, 130)),
            picture("UI/Button_Green", WHITE, sliced=True, raycast=True),
            comp("Button"),
        ], children=[
            node("HowToPlayUI_BackText", [stretch((0, 4)), label("OK", 56, WHITE, bold=True)]),
        ]),
    ])


# Each template and the layout it is committed in.
TEMPLATES = (
    (stand_alone_battle_ui, BLOCKS),
    (auto_net_work_battle_ui, WIDE_LINES_OPEN),
    (letter_item, BLOCKS),
    (word_item, BLOCKS),
    (bubble_word_item, BLOCKS),
    (add_score_bubble_item, BLOCKS),
    (how_to_play_ui, BLOCKS),
)


if __name__ == "__main__":
    for build, layout in TEMPLATES:
        save(build(), layout)
