#!/usr/bin/env python3
"""Writes the templates of the leaderboard screen and its row under resources/Prefabs/. The templates are committed;
run this by hand only when their look should change:
    python3 tools/leaderboard_templates/make_leaderboard_templates.py
Object names are the screens' contract with their code; keep them as they are."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
from prefab_kit import (DARK, GREY, LINES_OPEN, PAGE, PALE, PLAIN, comp, image, node, picture, rect, save, stretch,
                         text, then)  # noqa: E402


def leader_boards_ui():
    """The leaderboard: the world and friends lists, the loading row and the player's own row."""
    return node("LeaderBoardsUI", [stretch()], active=False, children=[
        node("LeaderBoardsUI_Bg", [stretch(), picture(color=PAGE, raycast=True)]),
        node("LeaderBoardsUI_BackBtn", [
            rect((0, 1), (90, -100), (96, 96)),
            image(PLAIN, "UI/Icon_Back", raycast=True, aspect=True),
            comp("Button"),
        ]),
        node("LeaderBoardsUI_TitleFont", [rect((0.5, 1), (0, -100), (700, 100)), text("Leaderboard", 64, bold=True)]),
        node("LeaderBoardsUI_WorldBtn", [
            rect((0.5, 1), (-230, -240), (440, 110)),
            image(PLAIN, "UI/RoundRect", sliced=True, raycast=True),
            comp("Button"),
        ], children=[
            node("TabBG", [
                rect((0.5, 0.5), (0, 0), (440, 110)),
                image([0.239, 0.545, 0.949, 1], "UI/RoundRect", sliced=True),
            ]),
            node("LeaderBoardsUI_TabText", [
                rect((0.5, 0.5), (0, 0), (440, 110)),
                text("World", 46, PLAIN, bold=True),
            ]),
        ]),
        node("LeaderBoardsUI_FriendBtn", [
            rect((0.5, 1), (230, -240), (440, 110)),
            image(PLAIN, "UI/RoundRect", sliced=True, raycast=True),
            comp("Button"),
        ], children=[
            node("TabBG", [
                rect((0.5, 0.5), (0, 0), (440, 110)),
                image([0.239, 0.545, 0.949, 1], "UI/RoundRect", sliced=True),
            ]),
            node("LeaderBoardsUI_TabText", [
                rect((0.5, 0.5), (0, 0), (440, 110)),
                text("Friends", 46, PLAIN, bold=True),
            ]),
        ]),
        node("LeaderBoardsUI_WordView", [stretch((0, -160), (0, -320))], children=[
            node("ScrollView", [
                stretch((0, 100), (0, -200)),
                comp("PooledScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False,
                     vertical=True, movementType="Elastic"),
                picture(color=[1, 1, 1, 0], raycast=True),
            ], children=[
                node("Viewport", [stretch(), comp("RectMask2D")], children=[
                    node("Content", [
                        rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, 1)),
                        comp("GridLayoutGroup", padding={"left": 0, "right": 0, "top": 5, "bottom": 5},
                             cellSize=[1000, 140], spacing=[0, 10], childAlignment="UpperCenter",
                             constraint="FixedColumnCount", constraintCount=1),
                        comp("ContentSizeFitter", verticalFit="PreferredSize"),
                    ], children=[
                        node("EmptyItem", [rect((0.5, 1), (0, -75), (1000, 140))], children=[
                            node("LoadingImage", [rect((0.5, 0.5), (0, 0), (80, 80)), image(GREY, "UI/Ring")]),
                        ]),
                    ]),
                ]),
            ]),
            node("MyPosBg", [
                rect((0, 0), (0, 100), (0, 200), anchor_max=(1, 0)),
                picture(color=[0.796, 0.855, 0.933, 1]),
            ]),
            node("LeaderBoardsUI_MyPos", [rect((0.5, 0), (0, 100), (1000, 140))], children=[
                node("EmptyItem", [rect((0.5, 0.5), (0, 0), (1000, 140))], children=[
                    node("LoadingImage", [rect((0.5, 0.5), (0, 0), (80, 80)), image(GREY, "UI/Ring")]),
                ]),
            ]),
        ]),
        node("LeaderBoardsUI_FriendView", [stretch((0, -160), (0, -320))], children=[
            node("ScrollView", [
                stretch((0, 100), (0, -200)),
                comp("ScrollRect", content="Viewport/Content", viewport="Viewport", horizontal=False, vertical=True,
                     movementType="Elastic"),
                picture(color=[1, 1, 1, 0], raycast=True),
            ], children=[
                node("Viewport", [stretch(), comp("RectMask2D")], children=[
                    node("Content", [rect((0, 1), (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, 1))]),
                ]),
            ]),
            node("MyPosBg", [
                rect((0, 0), (0, 100), (0, 200), anchor_max=(1, 0)),
                picture(color=[0.796, 0.855, 0.933, 1]),
            ]),
            node("LeaderBoardsUI_MyPos", [rect((0.5, 0), (0, 100), (1000, 140))]),
        ]),
    ])


def leader_boards_item():
    """One row: picture, level, flag, rank (a badge for the first three), name and cups."""
    return node("LeaderBoardsItem", [rect((0.5, 1), (0, 0), (1000, 140))], children=[
        node("ItemBg", [rect((0.5, 0.5), (0, 0), (1000, 128)), image(PLAIN, "UI/RoundRect", sliced=True)]),
        then(node("ItemBg_Blue", [
            rect((0.5, 0.5), (0, 0), (1000, 128)),
            image([0.239, 0.545, 0.949, 1], "UI/RoundRect", sliced=True),
        ]), active=False),
        node("LeaderBoardsItem_Number", [
            rect((0.5, 0.5), (-420, 0), (130, 90)),
            text("#4", 42, bold=True, overflow=True),
        ]),
        then(node("LeaderBoardsItem_BestImage", [
            rect((0.5, 0.5), (-420, 0), (96, 96)),
            image(PLAIN, "UI2.0/Leaderboards/no1", aspect=True),
        ]), active=False),
        node("LeaderBoardsItem_AvatarPos", [rect((0.5, 0.5), (-270, 0), (110, 110))], children=[
            node("FriendItem_AvatarBg", [rect((0.5, 0.5), (0, 0), (110, 110)), image(PALE, "UI/Circle")], children=[
                node("FriendItem_AvatarIn", [
                    rect((0.5, 0.5), (0, 0), (100, 100)),
                    image(PLAIN, "Avatar/avator", aspect=True),
                ]),
                then(node("ItemMask_Blue", [rect((0.5, 0.5), (0, 0), (118, 118)), image(PLAIN, "UI/Ring")]),
                     active=False),
            ]),
            node("FriendItem_LevelBg", [
                rect((0.5, 0.5), (40, -40), (50, 50)),
                image([0.541, 0.361, 0.965, 1], "UI/Circle"),
            ], children=[
                node("FriendItem_Level", [
                    rect((0.5, 0.5), (0, 0), (50, 50)),
                    text("1", 28, PLAIN, bold=True, overflow=True),
                ]),
            ]),
            node("FriendItem_Country", [rect((0.5, 0.5), (-42, -40), (46, 34))], children=[
                node("FriendItem_CountryIn", [
                    rect((0.5, 0.5), (0, 0), (46, 34)),
                    image(PLAIN, "UI/RoundRect", sliced=True),
                ]),
            ]),
        ]),
        node("LeaderBoardsItem_Name", [
            rect((0.5, 0.5), (40, 0), (440, 90)),
            text("Player", 40, DARK, "MiddleLeft", bold=True),
        ]),
        node("CupBG", [rect((0.5, 0.5), (370, 0), (200, 80)), image(PALE, "UI/RoundRect", sliced=True)], children=[
            node("CupIcon", [rect((0.5, 0.5), (-60, 0), (60, 60)), image(PLAIN, "UI/Icon_Cup", aspect=True)]),
            node("CupText", [
                rect((0.5, 0.5), (30, 0), (120, 70)),
                text("0", 38, DARK, "MiddleLeft", bold=True, overflow=True),
            ]),
        ]),
    ])


# Each template and the layout it is committed in.
TEMPLATES = (
    (leader_boards_ui, LINES_OPEN),
    (leader_boards_item, LINES_OPEN),
)


if __name__ == "__main__":
    for build, layout in TEMPLATES:
        save(build(), layout)
