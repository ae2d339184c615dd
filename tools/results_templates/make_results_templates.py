#!/usr/bin/env python3
"""Writes the templates of the single-player results: a level or daily puzzle won or lost, a category game closed under
resources/Prefabs/. The templates are committed; run this by hand only when their look should change:
    python3 tools/results_templates/make_results_templates.py
Object names are the screens' contract with their code; keep them as they are."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
from prefab_kit import (DARK, GREY, LINES_OPEN, PAGE, PALE, PLAIN, comp, image, label, node, picture, rect, save,
                         stretch, text, then)  # noqa: E402


def icon_button(name, pos, size, sprite, icon, icon_x, icon_size, label_x, label_text, font_size, extra=()):
    """A result screen's button: a sliced picture with an icon and a bold label, the label 40 narrower than it."""
    return node(name, [
        rect((0.5, 0.5), pos, size),
        image(PLAIN, sprite, sliced=True, raycast=True),
        comp("Button"),
    ], children=[
        node(name + "_Icon", [
            rect((0.5, 0.5), (icon_x, 0), (icon_size, icon_size)),
            image(PLAIN, icon, aspect=True),
        ]),
        node(name + "_Label", [
            rect((0.5, 0.5), (label_x, 4), (size[0] - 40, size[1])),
            text(label_text, font_size, PLAIN, bold=True),
        ]),
        *extra,
    ])


def settlement_ui():
    """The success screen of challenge levels and daily puzzles."""
    return node("SettlementUI", [stretch(), comp("Animator")], active=False, children=[
        node("SettlementUI_Bg", [stretch(), picture(color=PAGE, raycast=True)]),
        node("SettlementUI_BackBtn", [
            rect((0, 1), (90, -100), (96, 96)),
            image(PLAIN, "UI/Icon_Back", raycast=True, aspect=True),
            comp("Button"),
        ]),
        node("SettlementUI_SettingBtn", [
            rect((1, 1), (-90, -100), (96, 96)),
            image(PLAIN, "UI/Icon_Settings", raycast=True, aspect=True),
            comp("Button"),
        ]),
        node("SettlementUI_Card", [
            rect((0.5, 0.5), (0, 150), (920, 860)),
            image(PLAIN, "UI/Panel", sliced=True),
        ], children=[
            node("Star0", [rect((0.5, 0.5), (-170, 290), (130, 130)), image(PLAIN, "UI/Icon_Star", aspect=True)]),
            node("Star1", [rect((0.5, 0.5), (0, 310), (170, 170)), image(PLAIN, "UI/Icon_Star", aspect=True)]),
            node("Star2", [rect((0.5, 0.5), (170, 290), (130, 130)), image(PLAIN, "UI/Icon_Star", aspect=True)]),
            node("SettlementUI_LevelName", [rect((0.5, 0.5), (0, 130), (820, 110)), text("Level - 1", 76, bold=True)]),
            node("SettlementUI_Subtitle", [rect((0.5, 0.5), (0, 30), (820, 70)), label("Level complete!", 44, GREY)]),
            node("SettlementUI_TimeText", [rect((0.5, 0.5), (0, -40), (600, 60)), label("", 40, GREY)]),
            node("SettlementUI_BestTimeText", [rect((0.5, 0.5), (0, -90), (600, 60)), label("", 40, GREY)]),
            node("RewardBg", [rect((0.5, 0.5), (0, -200), (780, 170)), image(PALE, "UI/RoundRect", sliced=True)]),
            node("ExpIcon", [rect((0.5, 0.5), (-320, -200), (90, 90)), image(PLAIN, "UI/Icon_Exp", aspect=True)]),
            node("SettlementUI_ExpText", [
                rect((0.5, 0.5), (-120, -200), (260, 100)),
                text("EXP +0", 52, DARK, "MiddleLeft", bold=True, overflow=True),
            ]),
            node("SettlementUI_CoinImage", [rect((0.5, 0.5), (190, -200), (300, 100))], children=[
                node("CoinIcon", [rect((0.5, 0.5), (-110, 0), (86, 86)), image(PLAIN, "UI/Icon_Coin", aspect=True)]),
                node("SettlementUI_CoinText", [
                    rect((0.5, 0.5), (60, 0), (200, 100)),
                    text("+0", 56, DARK, "MiddleLeft", bold=True, overflow=True),
                ]),
            ]),
        ]),
        node("SettlementUI_RestartButton", [
            rect((0.5, 0.5), (-225, -500), (400, 150)),
            image(PLAIN, "UI/Button_Blue", sliced=True, raycast=True),
            comp("Button"),
        ], children=[
            node("SettlementUI_RestartButton_Label", [
                rect((0.5, 0.5), (0, 4), (360, 150)),
                text("Replay", 52, PLAIN, bold=True),
            ]),
        ]),
        node("SettlementUI_NextBtn", [
            rect((0.5, 0.5), (225, -500), (400, 150)),
            image(PLAIN, "UI/Button_Green", sliced=True, raycast=True),
            comp("Button"),
        ], children=[
            node("SettlementUI_NextBtn_Label", [
                rect((0.5, 0.5), (0, 4), (360, 150)),
                text("Next", 52, PLAIN, bold=True),
            ]),
            node("TransparentImage", [stretch(), image([1, 1, 1, 0.18], "UI/Button_White", sliced=True)]),
        ]),
        icon_button("SettlementUI_ShareButton", (-225, -690), (400, 130),
                    "UI/Button_Orange", "UI/Icon_Share", -125.0, 78.0, 32.5, "Share", 46),
        icon_button("SettlementUI_EvaluateButton", (225, -690), (400, 130),
                    "UI/Button_Purple", "UI/Icon_Star", -125.0, 78.0, 32.5, "Rate us", 46),
    ])


def settlement_failed_ui():
    """The failure screen of challenge levels and daily puzzles."""
    return node("SettlementFailedUI", [stretch(), comp("Animator")], active=False, children=[
        node("SettlementUI_Bg", [stretch(), picture(color=PAGE, raycast=True)]),
        node("SettlementUI_BackBtn", [
            rect((0, 1), (90, -100), (96, 96)),
            image(PLAIN, "UI/Icon_Back", raycast=True, aspect=True),
            comp("Button"),
        ]),
        node("SettlementUI_SettingBtn", [
            rect((1, 1), (-90, -100), (96, 96)),
            image(PLAIN, "UI/Icon_Settings", raycast=True, aspect=True),
            comp("Button"),
        ]),
        node("SettlementUI_Card", [
            rect((0.5, 0.5), (0, 150), (920, 800)),
            image(PLAIN, "UI/Panel", sliced=True),
        ], children=[
            node("ClockIcon", [rect((0.5, 0.5), (0, 240), (180, 180)), image(PLAIN, "UI/Icon_Clock", aspect=True)]),
            node("SettlementUI_LevelName", [rect((0.5, 0.5), (0, 60), (820, 110)), text("Level - 1", 76, bold=True)]),
            node("SettlementUI_Subtitle", [
                rect((0.5, 0.5), (0, -50), (820, 70)),
                text("Time's up!", 48, [0.941, 0.333, 0.353, 1], bold=True),
            ]),
            node("SettlementUI_Hint", [
                rect((0.5, 0.5), (0, -170), (780, 120)),
                label("Find every word before the clock runs out.", 38, GREY),
            ]),
        ]),
        icon_button("SettlementUI_RestartButton", (0, -430), (560, 150),
                    "UI/Button_Green", "UI/Icon_Play", -195.0, 90.0, 37.5, "Replay", 52),
        icon_button("SettlementUI_ShareButton", (0, -620), (560, 130),
                    "UI/Button_Orange", "UI/Icon_Share", -205.0, 78.0, 32.5, "Share", 46),
    ])


def settlement_categories_ui():
    """The screen that closes a classic category game: its progress and the reward for completing it."""
    return node("SettlementCategoriesUI", [
        stretch(),
        comp("Animator",
             states={
                 "OutState": [
                     {
                         "path": "SettlementUI_BackBtn",
                         "property": "y",
                         "by": 400,
                         "delay": 0.1,
                         "duration": 0.4,
                         "ease": "InBack",
                     },
                     {
                         "path": "SettlementUI_CoinPos",
                         "property": "y",
                         "by": 400,
                         "delay": 0.15,
                         "duration": 0.4,
                         "ease": "InBack",
                     },
                     {
                         "path": "SettlementUI_ShopBtn",
                         "property": "y",
                         "by": 400,
                         "delay": 0.2,
                         "duration": 0.4,
                         "ease": "InBack",
                     },
                     {
                         "path": "SettlementUI_NextBtn",
                         "property": "y",
                         "by": -900,
                         "delay": 0.1,
                         "duration": 0.45,
                         "ease": "InBack",
                     },
                     {
                         "path": "SettlementCategoriesUI_ShareButton",
                         "property": "y",
                         "by": -900,
                         "delay": 0.2,
                         "duration": 0.45,
                         "ease": "InBack",
                     },
                     {
                         "path": "SettlementCategoriesUI_EvaluateButton",
                         "property": "y",
                         "by": -900,
                         "delay": 0.2,
                         "duration": 0.45,
                         "ease": "InBack",
                     },
                     {
                         "path": "SettlementUI_Card",
                         "property": "scale",
                         "to": 0,
                         "delay": 0.4,
                         "duration": 0.6,
                         "ease": "InBack",
                     },
                 ],
             }),
    ], active=False, children=[
        node("SettlementUI_Bg", [stretch(), picture(color=PAGE, raycast=True)]),
        node("SettlementUI_BackBtn", [
            rect((0, 1), (90, -100), (96, 96)),
            image(PLAIN, "UI/Icon_Back", raycast=True, aspect=True),
            comp("Button"),
        ]),
        node("SettlementUI_CoinPos", [rect((1, 1), (-200, -100), (290, 84))], children=[
            node("CoinBg", [rect((0.5, 0.5), (0, 0), (290, 84)), image(PLAIN, "UI/RoundRect", sliced=True)]),
            node("CoinIcon", [rect((0.5, 0.5), (-105, 0), (70, 70)), image(PLAIN, "UI/Icon_Coin", aspect=True)]),
            node("SettlementUI_CoinText", [
                rect((0.5, 0.5), (-5, 0), (130, 80)),
                text("0", 44, bold=True, overflow=True),
            ]),
            node("SettlementUI_CoinAdd", [
                rect((0.5, 0.5), (100, 0), (66, 66)),
                image([0.298, 0.686, 0.314, 1], "UI/Circle", raycast=True),
                comp("Button"),
            ], children=[
                node("Plus", [rect((0.5, 0.5), (0, 3), (66, 66)), text("+", 54, PLAIN, bold=True)]),
            ]),
        ]),
        node("SettlementUI_ShopBtn", [
            rect((1, 1), (-430, -100), (96, 96)),
            image(PLAIN, "UI/Icon_Shop", raycast=True, aspect=True),
            comp("Button"),
        ], children=[
            then(node("RedPoint", [rect((0.5, 0.5), (34, 34), (34, 34)), image(PLAIN, "UI/RedPoint")]), active=False),
        ]),
        node("SettlementUI_Card", [
            rect((0.5, 0.5), (0, 120), (920, 1060)),
            image(PLAIN, "UI/Panel", sliced=True),
        ], children=[
            node("SettlementUI_TitleText", [rect((0.5, 0.5), (0, 430), (820, 110)), text("Animals", 76, bold=True)]),
            node("SettlementUI_AvatarPos", [rect((0.5, 0.5), (0, 180), (320, 320))], children=[
                node("SettlementUI_AvatarBack", [
                    rect((0.5, 0.5), (0, 0), (280, 280)),
                    image([0.263, 0.769, 0.388, 1], "UI/RoundRect", sliced=True),
                ], children=[
                    node("Check", [rect((0.5, 0.5), (0, 0), (200, 200)), image(PLAIN, "UI/Icon_Check", aspect=True)]),
                ]),
                node("SettlementUI_Avatar", [
                    rect((0.5, 0.5), (0, 0), (320, 320)),
                    image(PALE, "UI/Circle", aspect=True),
                ]),
            ]),
            node("SettementUI_SchedulePos", [rect((0.5, 0.5), (0, -30), (800, 100))], children=[
                node("SettlementUI_Found", [rect((0.5, 0.5), (0, -110), (600, 60)), label("Words found", 40, GREY)]),
                node("SettlementUI_ScheduleText", [
                    rect((0.5, 0.5), (-165, -200), (300, 120)),
                    text("0", 96, DARK, "MiddleRight", bold=True, overflow=True),
                ]),
                node("SettlementUI_AllText", [
                    rect((0.5, 0.5), (145, -200), (300, 120)),
                    label(" / 0", 64, GREY, "MiddleLeft", overflow=True),
                ]),
            ]),
            node("SeetmentUI_ExpCoinPos", [rect((0.5, 0.5), (0, -170), (800, 300))], children=[
                node("SettlementUI_CoinImage", [rect((0.5, 0.5), (-1400, 40), (320, 110))], children=[
                    node("CoinIcon", [
                        rect((0.5, 0.5), (-110, 0), (96, 96)),
                        image(PLAIN, "UI/Icon_Coin", aspect=True),
                    ]),
                    node("SettlementUI_CoinText", [
                        rect((0.5, 0.5), (70, 0), (220, 110)),
                        text("+0", 64, DARK, "MiddleLeft", bold=True, overflow=True),
                    ]),
                ]),
                node("SettlementUI_ExpText", [
                    rect((0.5, 0.5), (-1400, -80), (400, 100)),
                    text("EXP +0", 56, [0.541, 0.361, 0.965, 1], bold=True, overflow=True),
                ]),
            ]),
        ]),
        icon_button("SettlementUI_NextBtn", (0, -560), (620, 150),
                    "UI/Button_Green", "UI/Icon_Play", -225.0, 90.0, 37.5, "Next game", 52, extra=[
            node("TransparentImage", [stretch(), image([1, 1, 1, 0.18], "UI/Button_White", sliced=True)]),
        ]),
        icon_button("SettlementCategoriesUI_ShareButton", (-225, -740), (400, 130),
                    "UI/Button_Orange", "UI/Icon_Share", -125.0, 78.0, 32.5, "Share", 46),
        icon_button("SettlementCategoriesUI_EvaluateButton", (225, -740), (400, 130),
                    "UI/Button_Purple", "UI/Icon_Star", -125.0, 78.0, 32.5, "Rate us", 46),
    ])


# Each template and the layout it is committed in.
TEMPLATES = (
    (settlement_ui, LINES_OPEN),
    (settlement_failed_ui, LINES_OPEN),
    (settlement_categories_ui, LINES_OPEN),
)


if __name__ == "__main__":
    for build, layout in TEMPLATES:
        save(build(), layout)
