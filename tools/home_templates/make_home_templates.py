#!/usr/bin/env python3
"""Writes the templates of the home screen, its announcement dialog and the overlay that blocks input while a screen
opens under resources/Prefabs/. The templates are committed; run this by hand only when their look should change:
    python3 tools/home_templates/make_home_templates.py
Object names are the screens' contract with their code; keep them as they are."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
from prefab_kit import (BLOCKS, DARK, PAGE, PALE, PLAIN, comp, label, node, picture, rect, save, stretch,
                         text)  # noqa: E402


# ---- the home's menu page: one button a mode -----------------------------------------------------------------

def mode_button(name, button, icon, title, subtitle, *extra):
    """A mode's button: its icon on a light disc, its name and a line about it, what the mode shows beside them
    (`extra`) and a clear overlay whose material flag the screen sets while it is shown."""
    return node(name, [
        rect((0.5, 0.5), (0, 0), (1000, 210)),
        picture(button, sliced=True, raycast=True),
        comp("Button"),
    ], children=[
        node("IconBg", [rect((0.5, 0.5), (-378, 0), (150, 150)), picture("UI/Circle", [1, 1, 1, 0.22], aspect=True)]),
        node("Icon", [rect((0.5, 0.5), (-378, 0), (112, 112)), picture(icon, aspect=True)]),
        node("Title", [
            rect((0.5, 0.5), (-285, 30), (420, 74), pivot=(0, 0.5)),
            text(title, 58, PLAIN, "MiddleLeft", bold=True),
        ]),
        node("Subtitle", [
            rect((0.5, 0.5), (-285, -38), (420, 50), pivot=(0, 0.5)),
            label(subtitle, 32, [1, 1, 1, 0.88], "MiddleLeft"),
        ]),
        *extra,
        node("TransparentImage", [
            stretch(),
            picture("UI/RoundRect", [1, 1, 1, 0.0], sliced=True, material={"Active": 1}),
        ]),
    ])


def mode_plate(name, children):
    """The plate at a mode button's right end that holds the player's figure in that mode."""
    return node(name, [rect((0.5, 0.5), (345, 0), (220, 88)), picture("UI/RoundRect", [1, 1, 1, 0.92], sliced=True)],
                children=children)


def figure(icon, text_name, value):
    """An icon and a number, side by side on a plate."""
    return [
        node("Icon", [rect((0.5, 0.5), (-62.0, 0), (58, 58)), picture(icon, aspect=True)]),
        node(text_name, [rect((0.5, 0.5), (30, 0), (140, 80)), text(value, 42, bold=True, overflow=True)]),
    ]


MODE_BUTTONS = (
    mode_button("MainUI_ClassicBtn", "UI/Button_Green", "UI/Icon_Classic", "Classic", "Words by category",
                mode_plate("MainUI_StarPos", figure("UI/Icon_Star", "MainUI_StarText", "0"))),
    mode_button("MainUI_ChallengeBtn", "UI/Button_Blue", "UI/Icon_Challenge", "Challenge", "Timed levels",
                mode_plate("MainUI_LevelPos", [
                    node("MainUI_LevelText", [
                        rect((0.5, 0.5), (0, 0), (200, 80)),
                        text("LEVEL 1", 42, bold=True, overflow=True),
                    ]),
                ])),
    # The daily button's dot shows until the calendar is first opened on the day.
    mode_button("MainUI_DailytasksBtn", "UI/Button_Orange", "UI/Icon_Calendar", "Daily", "Three puzzles a day",
                node("MainUI_Dian", [rect((0.5, 0.5), (478, 86), (48, 48)), picture("UI/Circle", aspect=True)],
                     children=[node("Dot", [
                         rect((0.5, 0.5), (0, 0), (36, 36)),
                         picture("UI/Circle", [0.165, 0.482, 1, 1], aspect=True),
                     ])])),
    mode_button("MainUI_QuickMatchBtn", "UI/Button_Purple", "UI/Icon_Versus", "1 vs 1", "Race a player online",
                mode_plate("MainUI_CupPos", figure("UI/Icon_Cup", "MainUI_CupText", "30"))),
    mode_button("MainUI_PlayWithFriendsBtn", "UI/Button_Red", "UI/Icon_Friends", "Friends", "Challenge a friend"),
)


# ---- the menu at the home's foot: the three pages --------------------------------------------------------------

def menu_button(name, x, title, icon, shown=False, *extra):
    """A page's button: its label lit ("On") while the page is shown, grey ("Off") otherwise, over its icon."""
    def title_label(color):
        return node("Label", [rect((0.5, 0.5), (0, -40), (260, 44)), text(title, 32, color, bold=True)])

    return node(name, [
        rect((0.5, 0.5), (x, 0), (300, 150)),
        picture(color=[1, 1, 1, 0], raycast=True),
        comp("Button"),
    ], children=[
        node("On", [
            rect((0.5, 0.5), (0, 0), (270, 136)),
            picture("UI/RoundRect", [0.298, 0.553, 0.965, 1], sliced=True),
        ], active=shown, children=[title_label(PLAIN)]),
        node("Off", [rect((0.5, 0.5), (0, 0), (270, 136))], active=not shown,
             children=[title_label([0.55, 0.6, 0.68, 1])]),
        node("Icon", [rect((0.5, 0.5), (0, 18), (70, 70)), picture(icon, aspect=True)]),
        *extra,
    ])


MENU_BUTTONS = (
    menu_button("LeaderBoardsBtn", -340, "Ranks", "UI/Icon_Rank"),
    menu_button("HomeBtn", 0, "Home", "UI/Icon_Home", True),
    # The shop's red point says the coins buy an emoji set not owned yet.
    menu_button("ShopBtn", 340, "Shop", "UI/Icon_Shop", False,
                node("RedPointImage", [rect((0.5, 0.5), (62, 52), (40, 40)), picture("UI/RedPoint", aspect=True)],
                     active=False)),
)


def main_ui_second():
    """The home screen: the menu page (badge, coins, the five mode buttons, settings, connection indicator)
    between the embedded leaderboard and shop pages."""
    return node("MainUI_Second", [stretch()], active=False, children=[
        node("Bigbackground", [stretch(), picture(color=PAGE)]),
        node("TopPanel", [
            stretch(),
            picture(color=[1, 1, 1, 0], raycast=True),
            comp("ScrollRect", content="ChildPanel", viewport=".", horizontal=True, vertical=False,
                 movementType="Clamped", inertia=False, horizontalScrollbar="../BottomPanel/PageBar"),
        ], children=[
            node("ChildPanel", [rect((0, 0), (-1080, 0), (3240, 0), anchor_max=(0, 1), pivot=(0, 0.5))], children=[
                node("LeaderBoardsView", [rect((0, 1), (0, 0), (1080, 1920), pivot=(0, 1))]),
                node("MainUIView", [rect((0, 1), (1080, 0), (1080, 1920), pivot=(0, 1))], children=[
                    node("MainUI_WillDisappear", [rect((0.5, 1), (0, 0), (1080, 400), pivot=(0.5, 1))], children=[
                        node("TopCard", [
                            rect((0.5, 1), (0, -24), (1040, 330), pivot=(0.5, 1)),
                            picture("UI/Panel", sliced=True),
                        ]),
                        node("MainUI_SettingBtn", [
                            rect((0.5, 1), (440, -95), (92, 92)),
                            picture("UI/Circle", PALE, raycast=True, aspect=True),
                            comp("Button"),
                        ], children=[
                            node("Icon", [
                                rect((0.5, 0.5), (0, 0), (76, 76)),
                                picture("UI/Icon_Settings", aspect=True),
                            ]),
                        ]),
                        node("MainUI_Avatar", [rect((0.5, 1), (0, 0), (1080, 400), pivot=(0.5, 1))], children=[
                            node("MainUI_AvatarName", [
                                rect((0.5, 1), (-205, -112), (560, 76), pivot=(0, 0.5)),
                                text("Player", 54, DARK, "MiddleLeft", bold=True, horizontalOverflow="Wrap",
                                     verticalOverflow="Truncate"),
                            ]),
                            node("MainUI_CountryBg", [
                                rect((0.5, 1), (-158, -200), (92, 66)),
                                picture("UI/RoundRect", PALE, sliced=True, raycast=True),
                                comp("Button"),
                            ], children=[
                                node("AvatarItem_Country", [
                                    rect((0.5, 0.5), (0, 0), (76, 50)),
                                    picture("UI/Icon_Globe", aspect=True),
                                ]),
                            ]),
                            node("MainUI_LevelBg", [
                                rect((0.5, 1), (-28, -200), (140, 66)),
                                picture("UI/RoundRect", [0.541, 0.361, 0.965, 1], sliced=True),
                            ], children=[
                                node("LevelLabel", [
                                    rect((0.5, 0.5), (-36, 0), (60, 60)),
                                    text("Lv", 30, PLAIN, bold=True),
                                ]),
                                node("MainUI_LevelText", [
                                    rect((0.5, 0.5), (18, 0), (80, 60)),
                                    text("1", 40, PLAIN, bold=True, overflow=True),
                                ]),
                            ]),
                        ]),
                        node("MainUI_CoinPos", [rect((0.5, 1), (250, -200), (290, 84))], children=[
                            node("MainUI_CoinBG", [
                                rect((0.5, 0.5), (0, 0), (290, 84)),
                                picture("UI/RoundRect", PALE, sliced=True, raycast=True),
                                comp("Button"),
                            ]),
                            node("MainUI_CoinImage", [
                                rect((0.5, 0.5), (-105, 0), (70, 70)),
                                picture("UI/Icon_Coin", aspect=True),
                            ]),
                            node("MainUI_CoinText", [
                                rect((0.5, 0.5), (-5, 0), (130, 80)),
                                text("100", 42, bold=True, overflow=True),
                            ]),
                            node("CoinAdd", [
                                rect((0.5, 0.5), (100, 0), (64, 64)),
                                picture("UI/Circle", [0.298, 0.686, 0.314, 1], aspect=True),
                            ], children=[
                                node("CoinAddText", [stretch((0, 3)), text("+", 52, PLAIN, bold=True)]),
                            ]),
                        ]),
                        node("MainUI_FaceBookBtn", [
                            rect((0.5, 1), (300, -300), (200, 70)),
                            picture("UI/RoundRect", [0.23, 0.35, 0.6, 1], sliced=True, raycast=True),
                            comp("Button"),
                        ], active=False),
                        node("MainUI_FaceBookAddBtn", [
                            rect((0.5, 1), (300, -300), (200, 70)),
                            picture("UI/RoundRect", [0.23, 0.35, 0.6, 1], sliced=True, raycast=True),
                            comp("Button"),
                        ], active=False),
                    ]),
                    node("MainUI_AvatarBg", [
                        rect((0.5, 1), (-350, -190), (230, 230)),
                        picture("UI/Circle", PALE, raycast=True, aspect=True),
                        comp("Button"),
                    ], children=[
                        node("MainUI_ExpBack", [
                            rect((0.5, 0.5), (0, 0), (226, 226)),
                            picture("UI/Ring", [0.86, 0.88, 0.93, 1], aspect=True),
                        ]),
                        node("MainUI_Exp", [
                            rect((0.5, 0.5), (0, 0), (226, 226)),
                            picture("UI/Ring", [0.541, 0.361, 0.965, 1], aspect=True, imageType="Filled",
                                    fillMethod="Radial360", fillOrigin=2, fillClockwise=True, fillAmount=0),
                        ]),
                        node("AvatarItem_AvatarIn", [
                            rect((0.5, 0.5), (0, 0), (182, 182)),
                            picture("Avatar/avator", aspect=True),
                        ]),
                    ]),
                    node("MainUI_Wifi", [
                        rect((0.5, 1), (440, -285), (72, 72)),
                        picture("UI/Circle", PALE, aspect=True),
                    ], active=False, children=[
                        node("Icon", [rect((0.5, 0.5), (0, 0), (56, 56)), picture("UI/Icon_WifiOff", aspect=True)]),
                    ]),
                    node("MainUI_Wifi_C", [
                        rect((0.5, 1), (440, -285), (72, 72)),
                        picture("UI/Circle", PALE, aspect=True),
                    ], active=False, children=[
                        node("MainUI_Quan", [
                            rect((0.5, 0.5), (0, 0), (72, 72)),
                            picture("UI/Ring", [0.298, 0.553, 0.965, 1], aspect=True, imageType="Filled",
                                    fillMethod="Radial360", fillOrigin=2, fillAmount=0.7),
                        ]),
                        node("Icon", [rect((0.5, 0.5), (0, 0), (42, 42)), picture("UI/Icon_Wifi", aspect=True)]),
                    ]),
                    node("MainUI_MainScrollView", [
                        rect((0.5, 1), (0, -420), (1080, 1500), pivot=(0.5, 1)),
                        picture(color=[1, 1, 1, 0], raycast=True),
                        comp("VHScrollRect", content="MainUI_Viewport/MainUI_Content", viewport="MainUI_Viewport",
                             horizontal=False, vertical=True, isVertical=True, movementType="Clamped"),
                    ], children=[
                        node("MainUI_Viewport", [stretch(), comp("RectMask2D")], children=[
                            node("MainUI_Content", [
                                rect((0, 1), (0, 0), (0, 1440), anchor_max=(1, 1), pivot=(0.5, 1)),
                                comp("GridLayoutGroup", padding={"left": 0, "right": 0, "top": 24, "bottom": 240},
                                     cellSize=[1000, 210], spacing=[0, 30], childAlignment="UpperCenter",
                                     constraint="FixedColumnCount", constraintCount=1),
                            ], children=[
                                *MODE_BUTTONS,
                            ]),
                        ]),
                    ]),
                ]),
                node("ShopView", [rect((0, 1), (2160, 0), (1080, 1920), pivot=(0, 1))]),
            ]),
        ]),
        node("BottomPanel", [rect((0, 0), (0, 0), (0, 200), anchor_max=(1, 0), pivot=(0.5, 0))], children=[
            node("MainUI_MenuBg", [
                stretch((0, 6), (-40, -28)),
                picture("UI/Panel", sliced=True, raycast=True),
                comp("ScrollMenuControl", m_Scrollbar="../PageBar",
                     BtnImages=[
                         "LeaderBoardsBtn/On",
                         "HomeBtn/On",
                         "ShopBtn/On",
                         "LeaderBoardsBtn/Off",
                         "HomeBtn/Off",
                         "ShopBtn/Off",
                     ]),
            ], children=[
                *MENU_BUTTONS,
            ]),
            node("PageBar", [
                rect((0.5, 0.5), (0, 0), (0, 0)),
                comp("Scrollbar", direction="LeftToRight", size=0.334, value=0.5),
            ]),
        ]),
    ])


def announcement_ui():
    """The announcement dialog: a notice (one button) or an upgrade offer (two)."""
    return node("AnnouncementUI", [stretch()], active=False, children=[
        node("PopupsUI_BackGround", [stretch(), picture(color=[0, 0, 0, 0.55], raycast=True)]),
        node("PopupsUI_BottomBG", [
            rect((0.5, 0.5), (0, 0), (800, 650)),
            picture("UI/Panel", sliced=True, raycast=True),
        ], children=[
            node("PopupsUI_TatleText", [rect((0.5, 1), (0, -70), (640, 80)), text("", 52, bold=True, richText=False)]),
            node("PopupsUI_BackBtn", [
                rect((1, 1), (-56, -56), (84, 84)),
                picture("UI/Icon_Close", raycast=True, aspect=True),
                comp("Button"),
            ]),
            node("PopupsUI_InfoText", [
                stretch((0, 20), (-100, -320)),
                label("", 40, [0.33, 0.38, 0.47, 1], richText=False, lineSpacing=1.1),
            ]),
            node("PopupsUI_TwoView", [rect((0.5, 0), (0, 110), (700, 120))], active=False, children=[
                node("PopupsUI_AgainstBtn", [
                    rect((0.5, 0.5), (-170, 0), (300, 110)),
                    picture("UI/Button_Grey", sliced=True, raycast=True),
                    comp("Button"),
                ], children=[
                    node("PopupsUI_InText", [stretch((0, 4)), text("LATER", 44, PLAIN, bold=True)]),
                ]),
                node("PopupsUI_AgreeBtn", [
                    rect((0.5, 0.5), (170, 0), (300, 110)),
                    picture("UI/Button_Green", sliced=True, raycast=True),
                    comp("Button"),
                ], children=[
                    node("PopupsUI_InText", [stretch((0, 4)), text("UPGRADE", 44, PLAIN, bold=True)]),
                ]),
            ]),
            node("PopupsUI_OneView", [rect((0.5, 0), (0, 110), (700, 120))], active=False, children=[
                node("PopupsUI_OKBtn", [
                    rect((0.5, 0.5), (0, 0), (360, 110)),
                    picture("UI/Button_Blue", sliced=True, raycast=True),
                    comp("Button"),
                ], children=[
                    node("PopupsUI_InText", [stretch((0, 4)), text("OK", 44, PLAIN, bold=True)]),
                ]),
            ]),
        ]),
    ])


def loading_ui():
    """The overlay that takes the input while a screen opens."""
    return node("LoadingUI", [
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
        picture(color=[0, 0, 0, 0], raycast=True),
    ], active=False, children=[
        node("LoadingUI_Text", [
            comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[600, 80]),
            comp("Text", text="", fontSize=40, alignment="MiddleCenter", raycastTarget=False),
        ]),
    ])


# Each template and the layout it is committed in.
TEMPLATES = (
    (main_ui_second, BLOCKS),
    (announcement_ui, BLOCKS),
    (loading_ui, BLOCKS),
)


if __name__ == "__main__":
    for build, layout in TEMPLATES:
        save(build(), layout)
