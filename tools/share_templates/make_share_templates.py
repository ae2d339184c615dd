#!/usr/bin/env python3
"""Writes the templates of the share cards and the screenshot shown before it is shared under resources/Prefabs/. The
templates are committed; run this by hand only when their look should change:
    python3 tools/share_templates/make_share_templates.py
Object names are the screens' contract with their code; keep them as they are."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
from prefab_kit import (DARK, GREY, LINES_OPEN, PALE, PLAIN, image, label, node, picture, rect, save, stretch, text,
                         then)  # noqa: E402


def card_frame():
    """What every card has: the background, the card, the game's logo and name, and the line at its foot."""
    return [
        node("ShareBg", [stretch(), image(PLAIN, "UI/Background")]),
        node("ShareCard", [rect((0.5, 0.5), (0, 0), (960, 1440)), image(PLAIN, "UI/Panel", sliced=True)]),
        node("ShareLogo", [rect((0.5, 0.5), (0, 590), (170, 170)), image(PLAIN, "UI/Logo", aspect=True)]),
        node("ShareBrand", [rect((0.5, 0.5), (0, 470), (800, 80)), text("Word Search", 56, bold=True)]),
        node("ShareFooter", [
            rect((0.5, 0.5), (0, -620), (860, 70)),
            label("Can you find them all? Play Word Search!", 38, GREY),
        ]),
    ]


# The fixed card's board, line by line; its second line is the word found, marked in gold.
GRID = ("AQLTE", "WORDS", "FINDX", "TEAQL")
FOUND_LINE = 1
GOLD = [1, 0.835, 0.31, 1]


def letter_cell(row, column, letter):
    return node(f"Cell{row}{column}", [
        rect((0.5, 0.5), (-240 + 120 * column, 150 - 120 * row), (108, 108)),
        image(GOLD if row == FOUND_LINE else PALE, "UI/RoundRect", sliced=True),
    ], children=[
        node("Letter", [rect((0.5, 0.5), (0, 0), (108, 108)), text(letter, 60, bold=True)]),
    ])


def share_main_ui():
    """The card with fixed artwork, shared from the failure screen."""
    return node("ShareMainUI", [stretch()], active=False, children=[
        *card_frame(),
        node("ShareGrid", [rect((0.5, 0.5), (0, 0), (620, 500))], children=[
            letter_cell(row, column, letter) for row, line in enumerate(GRID) for column, letter in enumerate(line)
        ]),
        node("ShareHeadline", [rect((0.5, 0.5), (0, -330), (860, 90)), text("Find the hidden words!", 58, bold=True)]),
    ])


def share_information_ui():
    """The profile card: badge with the name, cups, best cups, flag, experience bar, level and the game
    counts."""
    return node("ShareInformationUI", [stretch()], active=False, children=[
        *card_frame(),
        node("InformationUI_TopBg", [
            rect((0.5, 0.5), (0, 190), (880, 420)),
            image(PALE, "UI/RoundRect", sliced=True),
        ], children=[
            node("InformationUI_AvatarPos", [rect((0.5, 0.5), (-230, 60), (300, 300))]),
            node("InformationUI_CupBG", [
                rect((0.5, 0.5), (170, 120), (300, 90)),
                image(PLAIN, "UI/RoundRect", sliced=True),
            ], children=[
                node("CupIcon", [rect((0.5, 0.5), (-100, 0), (70, 70)), image(PLAIN, "UI/Icon_Cup", aspect=True)]),
                node("InformationUI_CupText", [
                    rect((0.5, 0.5), (30, 0), (180, 80)),
                    text("0", 48, DARK, "MiddleLeft", bold=True, overflow=True),
                ]),
            ]),
            node("InformationUI_CountryBg", [
                rect((0.5, 0.5), (170, 10), (120, 84)),
                image(PLAIN, "UI/RoundRect", sliced=True),
            ], children=[
                node("InformationUI_Country", [
                    rect((0.5, 0.5), (0, 0), (96, 64)),
                    image(PLAIN, "UI/RoundRect", sliced=True),
                ]),
            ]),
            node("InformationUI_ExpView", [rect((0.5, 0.5), (190, -120), (440, 80))], children=[
                node("InformationUI_LevelBg", [
                    rect((0.5, 0.5), (-180, 0), (80, 80)),
                    image([0.541, 0.361, 0.965, 1], "UI/Circle"),
                ]),
                node("InformationUI_LevelText", [
                    rect((0.5, 0.5), (-180, 0), (80, 80)),
                    text("1", 40, PLAIN, bold=True, overflow=True),
                ]),
                node("InformationUI_LevelLabel", [
                    rect((0.5, 0.5), (-180, 58), (140, 36)),
                    label("Level", 26, [0.45, 0.5, 0.58, 1], overflow=True),
                ]),
                node("InformationUI_ExpBack", [
                    rect((0.5, 0.5), (50, 0), (340, 36)),
                    image([0.8, 0.84, 0.9, 1], "UI/Bar", sliced=True),
                ]),
                node("InformationUI_Exp1", [
                    rect((0.5, 0.5), (-120, 0), (340, 36), pivot=(0, 0.5)),
                    image([0.541, 0.361, 0.965, 1], "UI/Bar", sliced=True),
                ]),
                node("InformationUI_ExpText", [rect((0.5, 0.5), (50, 50), (340, 50)), label("0 / 15 EXP", 32, GREY)]),
            ]),
        ]),
        node("InformationUI_IntermediateBg", [
            rect((0.5, 0.5), (0, -90), (880, 110)),
            image(PALE, "UI/RoundRect", sliced=True),
        ], children=[
            node("BestLabel", [rect((0.5, 0.5), (-200, 0), (400, 80)), label("Best cups", 42, GREY, "MiddleLeft")]),
            node("InformationUI_CupBG", [rect((0.5, 0.5), (200, 0), (300, 80))], children=[
                node("CupIcon", [rect((0.5, 0.5), (-100, 0), (64, 64)), image(PLAIN, "UI/Icon_Cup", aspect=True)]),
                node("InformationUI_CupText", [
                    rect((0.5, 0.5), (30, 0), (180, 80)),
                    text("0", 46, DARK, "MiddleLeft", bold=True, overflow=True),
                ]),
            ]),
        ]),
        node("InformationUI_BottomBg", [
            rect((0.5, 0.5), (0, -360), (880, 380)),
            image(PALE, "UI/RoundRect", sliced=True),
        ], children=[
            node("InformationUI_TotalCountText", [rect((0.5, 0.5), (-320, 30), (200, 90)), text("0", 64, bold=True)]),
            node("InformationUI_TotalCountText_Label", [
                rect((0.5, 0.5), (-320, -40), (200, 60)),
                label("Games", 36, GREY),
            ]),
            node("InformationUI_WonCountText", [rect((0.5, 0.5), (-110, 30), (200, 90)), text("0", 64, bold=True)]),
            node("InformationUI_WonCountText_Label", [
                rect((0.5, 0.5), (-110, -40), (200, 60)),
                label("Wins", 36, GREY),
            ]),
            node("InformationUI_LostCountText", [rect((0.5, 0.5), (100, 30), (200, 90)), text("0", 64, bold=True)]),
            node("InformationUI_LostCountText_Label", [
                rect((0.5, 0.5), (100, -40), (200, 60)),
                label("Losses", 36, GREY),
            ]),
            node("InformationUI_SectorImage", [rect((0.5, 0.5), (320, 0), (200, 200))], children=[
                node("InformationUI_SectorImageLost", [
                    rect((0.5, 0.5), (0, 0), (200, 200)),
                    image([0.941, 0.333, 0.353, 1], "UI/Circle", imageType="Filled", fillMethod="Radial360",
                          fillAmount=0),
                ]),
                node("InformationUI_SectorImageWon", [
                    rect((0.5, 0.5), (0, 0), (200, 200)),
                    image([0.263, 0.769, 0.388, 1], "UI/Circle", imageType="Filled", fillMethod="Radial360",
                          fillAmount=0, fillClockwise=False),
                ]),
                node("InformationUI_Hole", [rect((0.5, 0.5), (0, 0), (120, 120)), image(PLAIN, "UI/Circle")]),
                node("InformationUI_WonRateText", [
                    rect((0.5, 0.5), (0, 0), (120, 80)),
                    text("--", 36, bold=True, overflow=True),
                ]),
            ]),
        ]),
    ])


def share_game_result_ui():
    """The online match result card: both badges, the result artwork, the score line and the player-left
    mark."""
    return node("ShareGameResultUI", [stretch()], active=False, children=[
        *card_frame(),
        then(node("WinView", [rect((0.5, 0.5), (0, 330), (760, 130))]), active=False, children=[
            node("WinView_Text", [
                rect((0.5, 0.5), (0, 0), (760, 130)),
                text("You win!", 92, [0.263, 0.769, 0.388, 1], bold=True),
            ]),
        ]),
        then(node("DrawView", [rect((0.5, 0.5), (0, 330), (760, 130))]), active=False, children=[
            node("DrawView_Text", [rect((0.5, 0.5), (0, 0), (760, 130)), text("Draw", 92, GREY, bold=True)]),
        ]),
        then(node("LoseView", [rect((0.5, 0.5), (0, 330), (760, 130))]), active=False, children=[
            node("LoseView_Text", [
                rect((0.5, 0.5), (0, 0), (760, 130)),
                text("You lose", 92, [0.941, 0.333, 0.353, 1], bold=True),
            ]),
        ]),
        node("GameResultUI_AvatarPos0", [rect((0.5, 0.5), (-230, 20), (300, 300))]),
        node("GameResultUI_AvatarPos1", [rect((0.5, 0.5), (230, 20), (300, 300))]),
        node("VS", [rect((0.5, 0.5), (0, 20), (140, 100)), text("VS", 64, GREY, bold=True)]),
        node("GameResultUI_VSText", [rect((0.5, 0.5), (0, -300), (700, 110)), text("0 : 0", 80, bold=True)]),
        then(node("GameResultUI_PlayerLeft", [
            rect((0.5, 0.5), (0, -410), (700, 70)),
            label("The other player left", 38, [0.941, 0.333, 0.353, 1]),
        ]), active=False),
    ])


def share_settlement_ui():
    """The level and daily result card."""
    return node("ShareSettlementUI", [stretch()], active=False, children=[
        *card_frame(),
        node("Star0", [rect((0.5, 0.5), (-170, 270), (130, 130)), image(PLAIN, "UI/Icon_Star", aspect=True)]),
        node("Star1", [rect((0.5, 0.5), (0, 290), (170, 170)), image(PLAIN, "UI/Icon_Star", aspect=True)]),
        node("Star2", [rect((0.5, 0.5), (170, 270), (130, 130)), image(PLAIN, "UI/Icon_Star", aspect=True)]),
        node("ShareHeadline", [rect((0.5, 0.5), (0, 110), (860, 100)), text("Level complete!", 68, bold=True)]),
        node("RewardBg", [rect((0.5, 0.5), (0, -120), (780, 200)), image(PALE, "UI/RoundRect", sliced=True)]),
        node("ExpIcon", [rect((0.5, 0.5), (-320, -120), (96, 96)), image(PLAIN, "UI/Icon_Exp", aspect=True)]),
        node("SettlementUI_ExpText", [
            rect((0.5, 0.5), (-120, -120), (280, 110)),
            text("EXP +0", 56, DARK, "MiddleLeft", bold=True, overflow=True),
        ]),
        node("SettlementUI_CoinImage", [rect((0.5, 0.5), (190, -120), (300, 110))], children=[
            node("CoinIcon", [rect((0.5, 0.5), (-110, 0), (90, 90)), image(PLAIN, "UI/Icon_Coin", aspect=True)]),
            node("SettlementUI_CoinText", [
                rect((0.5, 0.5), (60, 0), (200, 110)),
                text("+0", 60, DARK, "MiddleLeft", bold=True, overflow=True),
            ]),
        ]),
    ])


def share_settlement_categories_ui():
    """The category result card."""
    return node("ShareSettlementCategoriesUI", [stretch()], active=False, children=[
        *card_frame(),
        node("SettlementUI_TitleText", [rect((0.5, 0.5), (0, 330), (820, 110)), text("Animals", 76, bold=True)]),
        node("SettlementUI_AvatarPos", [rect((0.5, 0.5), (0, 100), (300, 300))], children=[
            node("SettlementUI_AvatarDone", [
                rect((0.5, 0.5), (0, 0), (260, 260)),
                image([0.263, 0.769, 0.388, 1], "UI/RoundRect", sliced=True),
            ], children=[
                node("Check", [rect((0.5, 0.5), (0, 0), (200, 200)), image(PLAIN, "UI/Icon_Check", aspect=True)]),
            ]),
            node("SettlementUI_Avatar", [rect((0.5, 0.5), (0, 0), (300, 300)), image(PALE, "UI/Circle", aspect=True)]),
        ]),
        node("SettementUI_SchedulePos", [rect((0.5, 0.5), (0, -120), (800, 110))], children=[
            node("SettlementUI_ScheduleText", [
                rect((0.5, 0.5), (-165, 0), (300, 110)),
                text("0", 88, DARK, "MiddleRight", bold=True),
            ]),
            node("SettlementUI_AllText", [
                rect((0.5, 0.5), (145, 0), (300, 110)),
                label(" / 0", 60, GREY, "MiddleLeft"),
            ]),
        ]),
        node("SeetmentUI_ExpCoinPos", [rect((0.5, 0.5), (0, -280), (800, 120))], children=[
            node("SettlementUI_ExpText", [
                rect((0.5, 0.5), (-170, 0), (320, 100)),
                text("EXP +0", 52, [0.541, 0.361, 0.965, 1], bold=True),
            ]),
            node("SettlementUI_CoinImage", [rect((0.5, 0.5), (190, 0), (300, 110))], children=[
                node("CoinIcon", [rect((0.5, 0.5), (-110, 0), (86, 86)), image(PLAIN, "UI/Icon_Coin", aspect=True)]),
                node("SettlementUI_CoinText", [
                    rect((0.5, 0.5), (60, 0), (200, 110)),
                    text("+0", 56, DARK, "MiddleLeft", bold=True, overflow=True),
                ]),
            ]),
        ]),
    ])


def shot_effect_ui():
    """A screenshot just taken, shown for a moment before it is shared."""
    return node("ShotEffectUI", [stretch()], active=False, children=[
        node("ShotEffectUI_Dim", [stretch(), picture(color=[0.063, 0.094, 0.165, 0.55], raycast=True)]),
        node("ShotEffectUI_Frame", [rect((0.5, 0.5), (0, 0), (700, 1220)), image(PLAIN, "UI/Panel", sliced=True)]),
        node("ShotEffectUI_Image", [rect((0.5, 0.5), (0, 0), (640, 1160)), picture(aspect=True)]),
    ])


# Each template and the layout it is committed in.
TEMPLATES = (
    (share_main_ui, LINES_OPEN),
    (share_information_ui, LINES_OPEN),
    (share_game_result_ui, LINES_OPEN),
    (share_settlement_ui, LINES_OPEN),
    (share_settlement_categories_ui, LINES_OPEN),
    (shot_effect_ui, LINES_OPEN),
)


if __name__ == "__main__":
    for build, layout in TEMPLATES:
        save(build(), layout)
