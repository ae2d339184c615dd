#!/usr/bin/env python3
"""Writes the templates of the single-player mode lists: the classic categories, the separate level map and the unlock
dialog under resources/Prefabs/. The templates are committed; run this by hand only when their look should change:
    python3 tools/modes_templates/make_modes_templates.py
Object names are the screens' contract with their code; keep them as they are."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
from prefab_kit import (BLOCKS, DARK, GREY, PAGE, PALE, WHITE, comp, label, node, picture, rect, save,
                         stretch)  # noqa: E402


# The classic list's difficulty tabs: name, button, the colour of the bar under the chosen one, label.
DIFFICULTY_TABS = (
    ("EasyBtn", "UI/Button_Blue", [0, 0.59, 1, 1], "Easy"),
    ("MediumBtn", "UI/Button_Orange", [1, 0.655, 0.11, 1], "Medium"),
    ("HardBtn", "UI/Button_Red", [1, 0.1, 0.42, 1], "Hard"),
    ("ExtremeBtn", "UI/Button_Purple", [0.706, 0.075, 1, 1], "Extreme"),
)


def difficulty_tab(name, button, bar, title):
    """A difficulty tab: its button, and the coloured bar under its label."""
    return node(name, [
        rect((0.5, 0.5), (0, 0), (238, 96)),
        picture(button, [0, 0, 0, 0], sliced=True, raycast=True),
        comp("Button"),
    ], children=[
        node("Image", [rect((0.5, 0), (0, 14), (48, 7)), picture(color=bar)]),
        node("Text", [stretch((0, 4)), label(title, 40, [0.412, 0.412, 0.412, 1], bold=True)]),
    ])


def top_bar(prefix, title):
    """A mode list's top: the white bar with its line, the back button and the title."""
    return [
        node("TopBg", [
            comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 0],
                 sizeDelta=[0, 200]),
            picture(color=WHITE, raycast=True),
        ], children=[
            node(prefix + "_TopLine", [
                comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 1], anchoredPosition=[0, 0],
                     sizeDelta=[0, 4]),
                picture(color=[0.82, 0.86, 0.92, 1]),
            ]),
        ]),
        node(prefix + "_BackBtn", [
            rect((0, 1), (95, -100), (110, 110)),
            picture("UI/Icon_Back", WHITE, raycast=True, aspect=True),
            comp("Button"),
        ]),
        node(prefix + "_TitleFont", [rect((0.5, 1), (0, -100), (640, 100))], children=[
            node("TitleText", [stretch(), label(title, 60, bold=True)]),
        ]),
    ]


def classic_ui():
    """The classic mode's category list: four difficulty tabs and one tile per category."""
    return node("ClassicUI", [stretch()], active=False, children=[
        node("Bigbackground", [stretch(), picture(color=PAGE, raycast=True)]),
        node("ClassicUI_CategoriesView", [stretch((0, -100.0), (0, -200))], children=[
            node("CategoriesBtnGrid", [
                comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -28],
                     sizeDelta=[-60, 112]),
                picture("UI/RoundRect", WHITE, sliced=True),
                comp("GridLayoutGroup", padding={"left": 8, "right": 8, "top": 8, "bottom": 8}, cellSize=[238, 96],
                     spacing=[6, 0], childAlignment="MiddleCenter", constraint="FixedRowCount", constraintCount=1),
            ], children=[
                *(difficulty_tab(*tab) for tab in DIFFICULTY_TABS),
            ]),
            node("CategoriesScrollView", [
                stretch((0, -80.0), (0, -160)),
                comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, vertical=True,
                     movementType="Clamped"),
            ], children=[
                node("Viewport", [
                    stretch(),
                    picture(color=[1, 1, 1, 0], raycast=True),
                    comp("RectMask2D"),
                ], children=[
                    node("Content", [
                        comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                             anchoredPosition=[0, 0], sizeDelta=[0, 400]),
                        comp("GridLayoutGroup", padding={"left": 0, "right": 0, "top": 24, "bottom": 80},
                             cellSize=[316, 410], spacing=[26, 28], childAlignment="UpperCenter",
                             constraint="FixedColumnCount", constraintCount=3),
                        comp("ContentSizeFitter", verticalFit="PreferredSize"),
                    ]),
                ]),
            ]),
        ]),
        *top_bar("ClassicUI", "Classic"),
        node("ClassicUI_GuideBG", [
            stretch(),
            picture(color=[0, 0, 0, 0.6], raycast=True),
            comp("Button"),
        ], active=False, children=[
            node("ClassicUI_Guide", [
                rect((0.5, 0.5), (0, 0), (820, 360)),
                picture("UI/Panel", WHITE, sliced=True),
            ], children=[
                node("ClassicUI_Guide_Icon", [
                    rect((0.5, 1), (0, -90), (110, 110)),
                    picture("UI/Icon_Play", WHITE, aspect=True),
                ]),
                node("ClassicUI_Guide_Text", [
                    rect((0.5, 0.5), (0, -60), (720, 170)),
                    label("Pick a difficulty, then tap a category to play."),
                ]),
            ]),
        ]),
    ])


def categories_item():
    """One category tile of the classic list."""
    return node("CategoriesItem", [
        rect((0.5, 0.5), (0, 0), (316, 410)),
        picture("UI/Panel", WHITE, sliced=True, raycast=True),
        comp("Button"),
    ], active=False, children=[
        node("CategriesItem_Avator", [rect((0.5, 1), (0, -136), (228, 228)), picture("UI/Logo", WHITE, aspect=True)]),
        node("StandAloneItem_Name", [rect((0.5, 0.5), (0, -62), (296, 52)), label("", 38, bold=True, overflow=True)]),
        node("CategriesItem_ScheduleText", [rect((0.5, 0.5), (0, -108), (296, 40)), label("", 30, GREY, bold=True)]),
        node("CategriesItem_StarGrid", [
            rect((0.5, 0.5), (0, -156), (270, 48)),
            comp("GridLayoutGroup", cellSize=[46, 46], spacing=[6, 0], childAlignment="MiddleCenter",
                 constraint="FixedRowCount", constraintCount=1),
        ], children=[
            node("Start0", [
                rect((0.5, 0.5), (0, 0), (46, 46)),
                picture("UI/Icon_StarGrey", WHITE, aspect=True),
            ], children=[
                node("StartIn", [stretch(), picture("UI/Icon_Star", WHITE, aspect=True)], active=False),
            ]),
            node("Start1", [
                rect((0.5, 0.5), (0, 0), (46, 46)),
                picture("UI/Icon_StarGrey", WHITE, aspect=True),
            ], children=[
                node("StartIn", [stretch(), picture("UI/Icon_Star", WHITE, aspect=True)], active=False),
            ]),
            node("Start2", [
                rect((0.5, 0.5), (0, 0), (46, 46)),
                picture("UI/Icon_StarGrey", WHITE, aspect=True),
            ], children=[
                node("StartIn", [stretch(), picture("UI/Icon_Star", WHITE, aspect=True)], active=False),
            ]),
            node("Start3", [
                rect((0.5, 0.5), (0, 0), (46, 46)),
                picture("UI/Icon_StarGrey", WHITE, aspect=True),
            ], children=[
                node("StartIn", [stretch(), picture("UI/Icon_Star", WHITE, aspect=True)], active=False),
            ]),
            node("Start4", [
                rect((0.5, 0.5), (0, 0), (46, 46)),
                picture("UI/Icon_StarGrey", WHITE, aspect=True),
            ], children=[
                node("StartIn", [stretch(), picture("UI/Icon_Star", WHITE, aspect=True)], active=False),
            ]),
        ]),
        node("StandAloneItem_LockImage", [
            rect((0.5, 1), (0, -114), (136, 136)),
            picture("UI/Circle", DARK),
        ], active=False, children=[
            node("LockIcon", [rect((0.5, 0.5), (0, 4), (88, 88)), picture("UI/Icon_Lock", WHITE, aspect=True)]),
        ]),
        node("StandAloneItem_Mask", [stretch((0, 4), (-14, -14)), picture("UI/RoundRect", [1, 1, 1, 0], sliced=True)]),
    ])


def stand_alone_game_ui():
    """The separate single-player entry that no button opens: a level map and a category list with tabs."""
    return node("StandAloneGameUI", [stretch()], active=False, children=[
        node("Bigbackground", [stretch(), picture(color=PAGE, raycast=True)]),
        node("StandAloneGameUI_StandView", [stretch((0, -170), (0, -340))], active=False, children=[
            node("StandScrollView", [
                stretch(),
                comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, vertical=True,
                     movementType="Clamped"),
            ], children=[
                node("Viewport", [
                    stretch(),
                    picture(color=[1, 1, 1, 0], raycast=True),
                    comp("RectMask2D"),
                ], children=[
                    node("Content", [
                        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                             anchoredPosition=[0, 0], sizeDelta=[0, 29200]),
                    ], children=[
                        node("EmptyItem", [rect((0.5, 1), (0, -120), (600, 100))], children=[
                            node("EmptyItem_Text", [stretch(), label("More levels soon", 40, GREY, bold=True)]),
                        ]),
                    ]),
                ]),
            ]),
        ]),
        node("StandAloneGameUI_CategoriesView", [stretch((0, -170.0), (0, -340))], children=[
            node("CategoriesBtnGrid", [
                comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -28],
                     sizeDelta=[-60, 112]),
                picture("UI/RoundRect", WHITE, sliced=True),
                comp("GridLayoutGroup", padding={"left": 8, "right": 8, "top": 8, "bottom": 8}, cellSize=[238, 96],
                     spacing=[6, 0], childAlignment="MiddleCenter", constraint="FixedRowCount", constraintCount=1),
            ], children=[
                *(difficulty_tab(*tab) for tab in DIFFICULTY_TABS),
            ]),
            node("CategoriesScrollView", [
                stretch((0, -80.0), (0, -160)),
                comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, vertical=True,
                     movementType="Clamped"),
            ], children=[
                node("Viewport", [
                    stretch(),
                    picture(color=[1, 1, 1, 0], raycast=True),
                    comp("RectMask2D"),
                ], children=[
                    node("Content", [
                        comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                             anchoredPosition=[0, 0], sizeDelta=[0, 400]),
                        comp("GridLayoutGroup", padding={"left": 0, "right": 0, "top": 24, "bottom": 80},
                             cellSize=[316, 410], spacing=[26, 28], childAlignment="UpperCenter",
                             constraint="FixedColumnCount", constraintCount=3),
                        comp("ContentSizeFitter", verticalFit="PreferredSize"),
                    ]),
                ]),
            ]),
        ]),
        *top_bar("StandAloneGameUI", "Single Player"),
        node("StandAloneGameUI_TabBar", [rect((0.5, 1), (0, -270), (960, 100))], children=[
            node("StandAloneGameUI_StandBtn", [
                rect((0.5, 0.5), (-245, 0), (470, 100)),
                picture("UI/RoundRect", WHITE, sliced=True, raycast=True),
                comp("Button"),
            ], children=[
                node("TabBG", [
                    stretch((0, 0), (-12, -12)),
                    picture("UI/RoundRect", [0.91, 0.94, 0.99, 1], sliced=True),
                ]),
                node("StandAloneGameUI_TabText1", [
                    stretch(),
                    label("Levels", 44, [0.357, 0.553, 0.937, 1], bold=True),
                ]),
            ]),
            node("StandAloneGameUI_CategoriesBtn", [
                rect((0.5, 0.5), (245, 0), (470, 100)),
                picture("UI/RoundRect", WHITE, sliced=True, raycast=True),
                comp("Button"),
            ], children=[
                node("TabBG", [
                    stretch((0, 0), (-12, -12)),
                    picture("UI/RoundRect", [0.91, 0.94, 0.99, 1], sliced=True),
                ]),
                node("StandAloneGameUI_TabText2", [
                    stretch(),
                    label("Categories", 44, [0.357, 0.553, 0.937, 1], bold=True),
                ]),
            ]),
        ]),
        node("StandAloneGameUI_BlueItemBg", [
            rect((0.5, 0.5), (0, 0), (960, 200)),
            picture("UI/RoundRect", [0.357, 0.553, 0.937, 0.25], sliced=True),
        ], active=False),
        node("StandAloneGameUI_GuideBG", [
            stretch(),
            picture(color=[0, 0, 0, 0.6], raycast=True),
            comp("Button"),
        ], active=False, children=[
            node("StandAloneGameUI_Guide", [
                rect((0.5, 0.5), (0, 0), (820, 360)),
                picture("UI/Panel", WHITE, sliced=True),
            ], children=[
                node("StandAloneGameUI_Guide_Icon", [
                    rect((0.5, 1), (0, -90), (110, 110)),
                    picture("UI/Icon_Play", WHITE, aspect=True),
                ]),
                node("StandAloneGameUI_Guide_Text", [
                    rect((0.5, 0.5), (0, -60), (720, 170)),
                    label("Play the levels one by one, or pick a category to play."),
                ]),
            ]),
        ]),
    ])


def stand_alone_item():
    """One category of the separate entry's list."""
    return node("StandAloneItem", [
        rect((0.5, 0.5), (0, 0), (960, 170)),
        picture("UI/Panel", WHITE, sliced=True, raycast=True),
        comp("Button"),
    ], active=False, children=[
        node("StandAloneItem_StarImage", [
            rect((0, 0.5), (95, 0), (96, 96)),
            picture("UI/Icon_StarGrey", WHITE, aspect=True),
        ], active=False, children=[
            node("StandAloneItem_StarInImage", [stretch(), picture("UI/Icon_Star", WHITE, aspect=True)], active=False),
        ]),
        node("StandAloneItem_Name", [
            rect((0, 0.5), (440, 22), (500, 64)),
            label("", 46, DARK, "MiddleLeft", bold=True),
        ]),
        node("StandAloneItem_Name2", [rect((0, 0.5), (440, -30), (500, 44)), label("", 30, GREY, "MiddleLeft")]),
        node("StandAloneItem_Info", [rect((1, 0.5), (-200, -30), (300, 44)), label("", 30, GREY, "MiddleRight")]),
        node("StandAloneItem_RightName", [
            rect((1, 0.5), (-200, 22), (300, 60)),
            label("", 40, [0.357, 0.553, 0.937, 1], "MiddleRight", bold=True),
        ], active=False),
        node("StandAloneItem_LockImage", [
            rect((0, 0.5), (95, 0), (84, 84)),
            picture("UI/Icon_Lock", WHITE, aspect=True),
        ]),
    ])


def stand_level_item():
    """One level of the level map."""
    return node("StandLevelItem", [rect((0.5, 0), (0, 0), (200, 200)), comp("Button")], active=False, children=[
        node("StandLevelItem_Avator", [rect((0.5, 0.5), (0, 170), (200, 200))], children=[
            node("StandLevelItem_AvatorIn", [stretch()], children=[
                node("StandLevelItem_Complete", [
                    rect((0.5, 0.5), (0, 0), (176, 176)),
                    picture("UI/Circle", [0.298, 0.686, 0.314, 1], raycast=True),
                ], children=[
                    node("StandLevelItem_Name", [
                        rect((0.5, 0.5), (0, 14), (180, 90)),
                        label("", 66, WHITE, bold=True, overflow=True),
                    ]),
                    node("StandLevelItem_Star", [
                        rect((0.5, 0.5), (0, -56), (52, 52)),
                        picture("UI/Icon_Star", WHITE, aspect=True),
                    ]),
                ]),
                node("StandLevelItem_NoComplete", [
                    rect((0.5, 0.5), (0, 0), (176, 176)),
                    picture("UI/Circle", [0.357, 0.553, 0.937, 1], raycast=True),
                ], active=False, children=[
                    node("StandLevelItem_hei", [
                        rect((0.5, 0.5), (0, 0), (236, 236)),
                        picture("UI/Ring", [0.357, 0.553, 0.937, 0.35]),
                    ]),
                    node("StandLevelItem_bai", [
                        rect((0.5, 0.5), (0, 0), (196, 196)),
                        picture("UI/Ring", [1, 1, 1, 0.9]),
                    ]),
                    node("StandLevelItem_Name", [
                        rect((0.5, 0.5), (0, 0), (180, 90)),
                        label("", 66, WHITE, bold=True, overflow=True),
                    ]),
                ]),
            ]),
            node("StandLevelItem_Lock", [
                rect((0.5, 0.5), (0, 0), (176, 176)),
                picture("UI/Circle", [0.8, 0.83, 0.88, 1], raycast=True),
            ], active=False, children=[
                node("StandLevelItem_LockIcon", [
                    rect((0.5, 0.5), (0, 34), (62, 62)),
                    picture("UI/Icon_Lock", WHITE, aspect=True),
                ]),
                node("StandLevelItem_Name", [
                    rect((0.5, 0.5), (0, -34), (180, 90)),
                    label("", 50, [0.42, 0.47, 0.55, 1], bold=True, overflow=True),
                ]),
            ]),
        ]),
    ])


def unlock_categories_ui():
    """The dialog over the category list for a locked category: unlock it for coins, or buy all categories."""
    return node("UnlockCategoriesUI", [stretch()], active=False, children=[
        node("UnlockCategoriesUI_BackGround", [
            stretch(),
            picture(color=[0.07, 0.1, 0.18, 0.62], raycast=True),
            comp("Button"),
        ]),
        node("UnlockCategoriesUI_Panel", [
            rect((0.5, 0.5), (0, 0), (900, 820)),
            picture("UI/Panel", WHITE, sliced=True, raycast=True),
        ], children=[
            node("UnlockCategoriesUI_Title", [
                rect((0.5, 1), (0, -90), (700, 90)),
                label("Locked Category", 56, bold=True),
            ]),
            node("UnlockCategoriesUI_BackBtn", [
                rect((1, 1), (-80, -80), (86, 86)),
                picture("UI/Icon_Close", WHITE, raycast=True, aspect=True),
                comp("Button"),
            ]),
            node("UnlockCategoriesUI_LockIcon", [
                rect((0.5, 0.5), (0, 150), (170, 170)),
                picture("UI/Icon_Lock", WHITE, aspect=True),
            ]),
            node("UnlockCategoriesUI_Info", [
                rect((0.5, 0.5), (0, -10), (760, 120)),
                label("Unlock this category with coins,\nor unlock every category at once.", 36, GREY),
            ]),
            node("UnlockNeed", [
                rect((0.5, 0.5), (0, -115), (500, 76)),
                picture("UI/RoundRect", PALE, sliced=True),
            ], children=[
                node("UnlockNeed_Label", [rect((0, 0.5), (130, 0), (220, 70)), label("You have", 36, GREY)]),
                node("Money", [rect((0.5, 0.5), (90, 0), (280, 70))], children=[
                    node("Money_CoinIcon", [
                        rect((0.5, 0.5), (-60, 0), (58, 58)),
                        picture("UI/Icon_Coin", WHITE, aspect=True),
                    ]),
                    node("UnlockNeed_MoneyText", [
                        rect((0.5, 0.5), (42, 0), (130, 70)),
                        label("", 42, DARK, "MiddleLeft", bold=True, overflow=True),
                    ]),
                ]),
            ]),
            node("UnlockOneBtn", [
                rect((0.5, 0.5), (-212, -280), (396, 136)),
                picture("UI/Button_Green", WHITE, sliced=True, raycast=True),
                comp("Button"),
            ], children=[
                node("UnlockOneBtn_Label", [
                    rect((0.5, 0.5), (-92, 0), (170, 70)),
                    label("Unlock", 44, WHITE, "MiddleRight", bold=True),
                ]),
                node("UnlockOneBtn_Price", [rect((0.5, 0.5), (0, 0), (260, 70))], children=[
                    node("UnlockOneBtn_CoinIcon", [
                        rect((0.5, 0.5), (40, 0), (58, 58)),
                        picture("UI/Icon_Coin", WHITE, aspect=True),
                    ]),
                    node("UnlockOneBtn_MoneyText", [
                        rect((0.5, 0.5), (142, 0), (130, 70)),
                        label("", 44, WHITE, "MiddleLeft", bold=True, overflow=True),
                    ]),
                ]),
            ]),
            node("UnlockAllBtn", [
                rect((0.5, 0.5), (212, -280), (396, 136)),
                picture("UI/Button_Orange", WHITE, sliced=True, raycast=True),
                comp("Button"),
            ], children=[
                node("UnlockAllBtn_Label", [
                    rect((0.5, 0.5), (0, 22), (360, 56)),
                    label("Unlock All", 42, WHITE, bold=True),
                ]),
                node("UnlockAllBtn_Price", [rect((0.5, 0.5), (0, -26), (360, 44)), label("$4.99", 34, WHITE)]),
            ]),
        ]),
    ])


# Each template and the layout it is committed in.
TEMPLATES = (
    (classic_ui, BLOCKS),
    (categories_item, BLOCKS),
    (stand_alone_game_ui, BLOCKS),
    (stand_alone_item, BLOCKS),
    (stand_level_item, BLOCKS),
    (unlock_categories_ui, BLOCKS),
)


if __name__ == "__main__":
    for build, layout in TEMPLATES:
        save(build(), layout)
