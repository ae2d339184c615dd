#!/usr/bin/env python3
"""Writes the templates of the quick-match difficulty list, the matching screen and the online result screen into
resources/Prefabs/. Run once after a change; the output is committed."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
from prefab_kit import DARK, GREY, PAGE, WHITE, image, node, rect, save, stretch, text  # noqa: E402

GOLD = [0.96, 0.71, 0.04, 1]
GREEN = [0.18, 0.7, 0.35, 1]
RED = [0.86, 0.26, 0.26, 1]
SHADE = [0.1, 0.12, 0.2, 0.55]

DIFFICULTIES = [("StudentBtn", "Student", 1, 40), ("AmateurBtn", "Amateur", 3, 80), ("SkilledBtn", "Skilled", 5, 120),
                ("VeteranBtn", "Veteran", 7, 160), ("ExpertBtn", "Expert", 10, 240), ("GeniusBtn", "Genius", 20, 320)]
ENTRY_COLOURS = ["Button_Green", "Button_Blue", "Button_Purple", "Button_Orange", "Button_Red", "Button_Blue"]


def button(name, r, sprite, label=None, label_size=44, children=(), active=True, color=WHITE):
    kids = list(children)
    if label is not None:
        kids.append(node(name + "_Text", [stretch(), text(label, label_size, WHITE, bold=True)]))
    plate = sprite.startswith("UI/Button") or sprite == "UI/RoundRect"
    return node(name, [r, image(color, sprite, sliced=plate, raycast=True, aspect=not plate), {"type": "Button"}],
                kids, active)


def screen(name, children):
    return node(name, [stretch(), {"type": "Animator"}], children, active=False)


def back_button(name):
    return button(name, rect((0, 1), (90, -100), (96, 96)), "UI/Icon_Back")


def coins(pos_name, icon, value, with_add, x):
    kids = [node("Bg", [stretch(), image(WHITE, "UI/RoundRect", sliced=True)]),
            node("Icon", [rect((0, 0.5), (40, 0), (64, 64)), image(WHITE, icon, aspect=True)]),
            node("CoinText", [rect((0.5, 0.5), (10, 0), (150, 60)), text(value, 40, DARK, bold=True)])]
    if with_add:
        kids.append(button("MainUI_Add", rect((1, 0.5), (-30, 0), (56, 56)), "UI/Circle", "+", 40, color=GREEN))
    return node(pos_name, [rect((0.5, 1), (x, -210), (280, 80))], kids)


def match_list():
    entries = []
    for i, (name, label, level, win) in enumerate(DIFFICULTIES):
        mask = node("MatchMask", [stretch(), image(SHADE, "UI/RoundRect", sliced=True, raycast=False)], [
            node("MatchLock", [rect((1, 0.5), (-90, 10), (80, 80)), image(WHITE, "UI/Icon_Lock", aspect=True)]),
            node("MatchLockText", [rect((1, 0.5), (-90, -50), (220, 40)), text("Level %d" % level, 30, WHITE)]),
        ], active=(i != 0))
        entries.append(node(name, [rect((0.5, 1), (0, -110 - i * 210), (900, 180)),
                                   image(WHITE, "UI/" + ENTRY_COLOURS[i], sliced=True, raycast=True),
                                   {"type": "Button"}], [
            node("Name", [rect((0, 0.5), (420, 25), (440, 70)), text(label, 56, WHITE, "MiddleLeft", bold=True)]),
            node("Prize", [rect((0, 0.5), (420, -40), (440, 50)),
                           text("Win %d coins" % win, 34, WHITE, "MiddleLeft")]),
            node("Icon", [rect((0, 0.5), (110, 0), (120, 120)), image(WHITE, "UI/Icon_Cup", aspect=True)]),
            mask]))
    view = node("MatchListUI_ScrollView", [stretch((0, -140), (0, -280))], [
        node("ScrollView", [stretch(), {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                                        "horizontal": False, "vertical": True, "movementType": "Elastic"},
                            image([1, 1, 1, 0], raycast=True)], [
            node("Viewport", [stretch(), {"type": "RectMask2D"}], [
                node("Content", [rect((0, 1), (0, 0), (0, 1300), anchor_max=(1, 1), pivot=(0.5, 1))], entries)])])])
    return screen("MatchListUI", [
        node("MatchListUI_Bg", [stretch(), image(PAGE, raycast=True)]),
        back_button("MatchListUI_BackBtn"),
        node("MatchListUI_TitleFont", [rect((0.5, 1), (0, -100), (700, 100)), text("Quick Match", 64, DARK, bold=True)]),
        coins("MatchListUI_CoinPos", "UI/Icon_Coin", "0", True, -170),
        coins("MatchListUI_CupPos", "UI/Icon_Cup", "0", False, 170),
        view])


def quick_match():
    # The prize stands between the player's name (down to y 195) and the opponent's badge (from y -125): the
    # largest coin and the number under it keep clear of both.
    coin_images = [node("CoinImage%d" % i, [rect((0.5, 0.5), (0, 70), (130 + 8 * i, 130 + 8 * i)),
                                            image(WHITE, "UI/Icon_Coin", aspect=True)], active=(i == 0))
                   for i in range(6)]
    return screen("QuickMatchUI", [
        node("QuickMatchUI_Bg", [stretch(), image(PAGE, raycast=True)]),
        back_button("QuickMatchUI_BackBtn"),
        node("QuickMatchUI_Title", [rect((0.5, 1), (0, -100), (700, 100)), text("Finding opponent", 60, DARK, bold=True)]),
        node("QuickMatchUI_Card", [rect((0.5, 0.5), (0, 50), (960, 1160)), image(WHITE, "UI/Panel", sliced=True)]),
        node("QuickMatchUI_PlayerItem0", [rect((0.5, 0.5), (0, 420), (300, 300))]),
        node("QuickMatchUI_PlayerItem1", [rect((0.5, 0.5), (0, -250), (300, 300))]),
        node("QuickMatchUI_FindingSkelan", [rect((0.5, 0.5), (0, -250), (260, 260))], [
            # An open arc, so that its turning shows.
            node("Ring", [stretch(), image(GREY, "UI/Ring", aspect=True, imageType="Filled", fillMethod="Radial360",
                                           fillAmount=0.72)]),
            node("Searching", [rect((0.5, 0), (0, -60), (500, 60)), text("Searching...", 40, GREY)])]),
        node("QuickMatchUI_VSText", [rect((0.5, 0.5), (0, 90), (300, 140)), text("VS", 110, RED, bold=True)]),
        node("QuickMatchUI_CoinView", [rect((0.5, 0.5), (0, 15), (420, 260))], [
            node("CoinPos", [stretch()], coin_images + [
                # The count up puts the number's pivot on the middle of the view: the pivot lies above the
                # number so it is drawn under the coin.
                node("CoinText", [rect((0.5, 0.5), (0, 0), (400, 80), pivot=(0.5, 1.5)),
                                  text("0", 64, GOLD, bold=True)])])],
             active=False)])


def result():
    coin_images = [node("CoinImage%d" % i, [rect((0.5, 0.5), (0, 40), (160, 160)),
                                            image(WHITE, "UI/Icon_Coin", aspect=True)], active=(i == 0))
                   for i in range(6)]
    gain_row = lambda name, icon, child, y: node(name, [rect((0.5, 0.5), (0, y), (120, 90)),
                                                      image(WHITE, icon, aspect=True)], [
        node(child, [rect((1, 0.5), (90, 0), (160, 70)), text("+0", 44, DARK, "MiddleLeft", bold=True)])])
    return screen("GameResultUI", [
        node("GameResultUI_Bg", [stretch(), image(PAGE, raycast=True)]),
        back_button("GameResultUI_BackBtn"),
        node("GameResultUI_CoinPos", [rect((0.5, 1), (0, -100), (300, 84))], [
            button("GameResultUI_CoinBG", stretch(), "UI/RoundRect"),
            node("Icon", [rect((0, 0.5), (44, 0), (64, 64)), image(WHITE, "UI/Icon_Coin", aspect=True)]),
            node("GameResultUI_CoinText", [rect((0.5, 0.5), (20, 0), (180, 60)), text("0", 40, DARK, bold=True)])]),
        button("GameResultUI_LeaderBoardsBtn", rect((1, 1), (-200, -100), (96, 96)), "UI/Icon_Star"),
        button("GameResultUI_ShopBtn", rect((1, 1), (-80, -100), (96, 96)), "UI/Icon_Shop", children=[
            node("RedPoint", [rect((1, 1), (-10, -10), (30, 30)), image(WHITE, "UI/RedPoint")], active=False)]),
        node("GameResultUI_WinOrLostPos", [rect((0.5, 1), (0, -270), (800, 180))], [
            node("GameResultUI_WinImage", [stretch(), text("YOU WIN!", 100, GREEN, bold=True)]),
            node("GameResultUI_LostImage", [stretch(), text("YOU LOSE", 100, RED, bold=True)], active=False),
            node("GameResultUI_DrawImage", [stretch(), text("DRAW", 100, GREY, bold=True)], active=False)]),
        # The card holds both badges with their names, the player-left mark under the opponent's name and the
        # three gains; the banner stands above it and the buttons below it on the shortest phone.
        node("GameResultUI_Card", [rect((0.5, 0.5), (0, 175), (980, 850)), image(WHITE, "UI/Panel", sliced=True)]),
        node("GameResultUI_AvatarPos0", [rect((0.5, 0.5), (-260, 385), (300, 300))]),
        node("GameResultUI_AvatarPos1", [rect((0.5, 0.5), (260, 385), (300, 300))]),
        node("GameResultUI_WinCrown", [rect((0.5, 0.5), (-260, 545), (120, 90)), image(GOLD, "UI/Icon_Star", aspect=True)],
             active=False),
        node("GameResultUI_LoseCrown", [rect((0.5, 0.5), (260, 545), (120, 90)), image(GOLD, "UI/Icon_Star", aspect=True)],
             active=False),
        node("GameResultUI_VSText", [rect((0.5, 0.5), (0, 385), (300, 120)), text("0 - 0", 72, DARK, bold=True)]),
        node("GameResultUI_PlayerLeft", [rect((0.5, 0.5), (260, 130), (340, 50)), text("Player left", 36, RED)],
             active=False),
        gain_row("GameResultUI_CupImage", "UI/Icon_Cup", "GameResultUI_CupText", 35),
        gain_row("GameResultUI_CoinImage", "UI/Icon_Coin", "GameResultUI_CoinText", -65),
        gain_row("GameResultUI_ExpText", "UI/Icon_Star", "GameResultUI_InExpText", -165),
        button("GameResultUI_RematchBtn", rect((0.5, 0), (0, 560), (760, 150)), "UI/Button_Green", "REMATCH"),
        button("GameResultUI_RematchBtnFiend", rect((0.5, 0), (0, 560), (760, 150)), "UI/Button_Green", "REMATCH",
               active=False),
        button("GameResultUI_NewOpponentBtn", rect((0.5, 0), (0, 380), (760, 150)), "UI/Button_Orange", "NEW OPPONENT",
               children=[node("TransparentImage", [stretch(), image([1, 1, 1, 0])])]),
        button("GameResultUI_ShareButton", rect((0, 0), (140, 180), (110, 110)), "UI/Icon_Share"),
        button("GameResultUI_EmojiBtn", rect((1, 0), (-140, 180), (110, 110)), "Emoji/emoji_0_0"),
        # The win's flourish: a star on each side of the banner, clear of its words.
        node("effect_completed", [rect((0.5, 1), (0, -270), (900, 180))], [
            node("star01", [stretch()], [
                node("StarLeft", [rect((0.5, 0.5), (-390, 0), (120, 120)), image(GOLD, "UI/Icon_Star", aspect=True)],
                     rotation=[0, 0, 15]),
                node("StarRight", [rect((0.5, 0.5), (390, 0), (120, 120)), image(GOLD, "UI/Icon_Star", aspect=True)],
                     rotation=[0, 0, -15])], active=False)]),
        node("GameResultUI_EffectPos", [rect((0.5, 0.5), (0, 200), (600, 400))], [
            node("Shade", [stretch(), image(WHITE, "UI/Panel", sliced=True)]),
            node("CoinPos", [stretch()], coin_images + [
                node("CoinText", [rect((0.5, 0.5), (0, 0), (400, 90), pivot=(0.5, 1.6)),
                                  text("0", 70, GOLD, bold=True)])]),
            node("gold_move_left", [rect((0, 0.5), (-60, 0), (100, 100)), image(WHITE, "UI/Icon_Coin", aspect=True)],
                 active=False),
            node("gold_move_right", [rect((1, 0.5), (60, 0), (100, 100)), image(WHITE, "UI/Icon_Coin", aspect=True)],
                 active=False)], active=False)])


def main():
    for tpl in (match_list(), quick_match(), result()):
        save(tpl)


if __name__ == "__main__":
    main()
