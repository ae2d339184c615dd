#!/usr/bin/env python3
"""Writes the templates of the friends screen, its row and the difficulty picker under resources/Prefabs/, in the
look of the leaderboard and the dialogs. The templates are committed; run this by hand only when their look should
change:  python3 tools/friend_templates/make_friend_templates.py
Object names are the screens' contract with their code; keep them as they are."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "dialog_templates"))
from make_dialog_templates import (BLUE, DARK, DIM, GREY, PALE, WHITE, button, icon_button, image, node,  # noqa: E402
                                   panel, rect, stretch, text, write)

PAGE = [0.867, 0.91, 0.961, 1]
PURPLE = [0.541, 0.361, 0.965, 1]
GREEN = [0.28, 0.56, 0, 1]


def friend_list():
    rows = node("FriendListUI_View", rect((0, -150), (0, -300), (0, 0), (1, 1)), children=[
        node("FriendListUI_ScrollView", stretch(),
             {"type": "ScrollRect", "content": "FriendListUI_Viewport/FriendListUI_Content",
              "viewport": "FriendListUI_Viewport", "horizontal": False, "vertical": True, "movementType": "Elastic"},
             image(color=[1, 1, 1, 0], raycast=True), children=[
                 node("FriendListUI_Viewport", stretch(), {"type": "RectMask2D"}, children=[
                     node("FriendListUI_Content", rect((0, 0), (0, 0), (0, 1), (1, 1), pivot=(0.5, 1)))])])])
    invite = node("FriendListUI_InviteView", rect((0, 0), (0, 0), (0, 0), (1, 1)), children=[
        node("FriendListUI_TipImage", rect((0, 80), (900, 420)), image("UI/Panel", sliced=True), children=[
            node("TipIcon", rect((0, 90), (150, 150)), image("UI/Circle", color=PALE)),
            node("TipFace", rect((0, 90), (110, 110)), image("Avatar/avator", aspect=True)),
            node("TipText", rect((0, -90), (800, 150)),
                 text("No friends here yet.\nInvite your friends to play!", 42, GREY))], active=False),
        button("FriendListUI_InviteBtn", (0, -280), (560, 140), "UI/Button_Blue", "INVITE FRIENDS")])
    # The invitation button sits at the foot of the screen when friends are listed: keep it out of the list.
    invite["children"][1]["components"][0] = rect((0, 110), (560, 140), (0.5, 0))
    return node("FriendListUI", stretch(), children=[
        node("FriendListUI_Bg", stretch(), image(color=PAGE, raycast=True)),
        icon_button("FriendListUI_BackBtn", (90, -100), (96, 96), "UI/Icon_Back", anchor=(0, 1)),
        node("FriendListUI_TitleFont", rect((0, -100), (700, 100), (0.5, 1)), text("Friends", 64, DARK, bold=True)),
        node("FriendListUI_MeImage", rect((-380, -215), (60, 60), (0.5, 1)), image("UI/Circle", color=BLUE),
             children=[node("MeText", rect((0, 0), (60, 60)), text("Me", 24, WHITE, bold=True))], active=False),
        node("FriendListUI_ScoreTitle", rect((60, -215), (700, 70), (0.5, 1)),
             text("Friend - Me", 36, GREY, "MiddleCenter")),
        rows, invite], active=False)


def friend_item():
    avatar = node("FriendItem_AvatarPos", rect((-390, 0), (120, 120)), children=[
        node("FriendItem_AvatarBg", rect((0, 0), (120, 120)), image("UI/Circle", color=PALE), children=[
            node("FriendItem_AvatarIn", rect((0, 0), (108, 108)), image("Avatar/avator", aspect=True))]),
        node("FriendItem_LevelBg", rect((44, -44), (54, 54)), image("UI/Circle", color=PURPLE), children=[
            node("FriendItem_Level", rect((0, 0), (54, 54)), text("1", 28, WHITE, bold=True, overflow=True))])])
    return node("FriendItem", rect((0, 0), (1080, 160), (0.5, 1)), children=[
        node("ItemBg", rect((0, 0), (1000, 148)), image("UI/RoundRect", sliced=True)),
        avatar,
        node("FriendItem_NameText", rect((-110, 0), (400, 90)), text("Friend", 40, DARK, "MiddleLeft", bold=True)),
        node("FriendItem_ScoreText", rect((170, 0), (170, 80)), text("0 - 0", 42, GREEN, bold=True, overflow=True)),
        button("FriendItem_PlayBtn", (380, 0), (200, 110), "UI/Button_Green", "PLAY", label_size=42),
        node("FriendItem_OffLineImage", rect((380, 0), (200, 110)), image("UI/RoundRect", color=PALE, sliced=True),
             children=[node("OffLineText", rect((0, 0), (190, 100)), text("Offline", 38, GREY, bold=True))],
             active=False)])


NAMES = ["Student", "Amateur", "Skilled", "Veteran", "Expert", "Genius"]


def difficulty_entry(i):
    x = -210 if i % 2 == 0 else 210
    y = 200 - (i // 2) * 170
    return node("DifficultyBtn_%d" % i, rect((x, y), (380, 140)), image("UI/RoundRect", color=PALE, sliced=True,
                                                                          raycast=True), {"type": "Button"},
                children=[node("DifficultyBlueImage", rect((0, 0), (380, 140)),
                               image("UI/RoundRect", color=BLUE, sliced=True), active=False),
                          node("DifficultyText", rect((0, 0), (360, 120)),
                               text(NAMES[i], 46, [0.31, 0.31, 0.31, 1], bold=True))])


def select_difficulty():
    return node("FriendSelectDifficultyUI", stretch(), children=[
        node("FriendSelectDifficultyUI_BackGround", stretch(), image(color=DIM, raycast=True), {"type": "Button"}),
        panel("FriendSelectDifficultyUI_Panel", (900, 1000), [
            node("FriendSelectDifficultyUI_Title", rect((-20, 380), (660, 100)),
                 text("Choose the difficulty", 48, DARK, bold=True)),
            node("FriendSelectDifficultyUI_DifficultyGrid", rect((0, 0), (860, 560)),
                 children=[difficulty_entry(i) for i in range(6)]),
            button("FriendSelectDifficultyUI_SelectBtn", (0, -370), (480, 140), "UI/Button_Green", "PLAY"),
            icon_button("FriendSelectDifficultyUI_BackBtn", (370, 420), (90, 90), "UI/Icon_Close")])], active=False)


if __name__ == "__main__":
    for tree in (friend_list(), friend_item(), select_difficulty()):
        write(tree)
