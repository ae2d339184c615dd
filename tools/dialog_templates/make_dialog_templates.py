#!/usr/bin/env python3
"""Writes the templates of the home's dialogs and screens (generic dialog, time-up, gift, rate and wait dialogs,
player badge, profile, country list and row, settings) under resources/Prefabs/. The templates are committed; run
this by hand only when their look should change:  python3 tools/dialog_templates/make_dialog_templates.py
Object names are the screens' contract with their code; keep them as they are."""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
import prefab_kit as kit  # noqa: E402
from prefab_kit import DARK, GREY, PALE, WHITE, stretch, text  # noqa: E402

DIM = [0.07, 0.1, 0.18, 0.62]
BLUE = [0.298, 0.553, 0.965, 1]


# The dialogs name a place first and its anchor last, a sprite before its tint, and list components in line.
def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    return kit.rect(anchor, pos, size, anchor_max, pivot)


def image(sprite=None, color=WHITE, **options):
    return kit.image(color, sprite, **options)


def node(name, *components, children=(), **options):
    return kit.node(name, components, children, **options)


def button(name, pos, size, sprite, label=None, label_name="Label", label_size=46, children=(), label_color=WHITE):
    kids = list(children)
    if label is not None:
        kids.append(node(label_name, rect((0, 4), (size[0] - 30, size[1] - 20)),
                         text(label, label_size, label_color, bold=True)))
    return node(name, rect(pos, size), image(sprite, sliced=True, raycast=True), {"type": "Button"}, children=kids)


def icon_button(name, pos, size, sprite, anchor=(0.5, 0.5)):
    return node(name, rect(pos, size, anchor), image(sprite, raycast=True, aspect=True), {"type": "Button"})


def panel(name, size, children, active=True, pos=(0, 0)):
    return node(name, rect(pos, size), image("UI/Panel", sliced=True, raycast=True), children=children, active=active)


def screen(name, children, active=False):
    return node(name, stretch(), children=children, active=active)


def write(tree):
    path = kit.save(tree, kit.BLOCKS)
    json.loads(path.read_text(encoding="utf-8"))
    print(f"{path.name}")


# ---- generic dialog ------------------------------------------------------------------------------------------

PANEL = (900, 720)


def popups():
    info = lambda y, h, size=44: node("PopupsUI_InfoText", rect((0, y), (780, h)), text("", size, DARK))
    waiting = panel("PopupsUI_WaitingView", PANEL, [
        info(150, 220),
        node("PopupsUI_FindingSkelan", rect((0, -130), (220, 220)), image("UI/Ring", BLUE, imageType="Filled", fillMethod="Radial360", fillAmount=0.72), active=False),
    ], active=False)
    one = panel("PopupsUI_OneView", PANEL, [
        info(70, 380),
        button("PopupsUI_OKBtn", (0, -230), (440, 140), "UI/Button_Green", "OK", "PopupsUI_InText", 50),
    ], active=False)
    two = panel("PopupsUI_TwoView", PANEL, [
        node("PopupsUI_NameText", rect((0, 210), (760, 90)), text("", 52, DARK, bold=True)),
        info(50, 240, 42),
        button("PopupsUI_AgreeBtn", (-205, -230), (380, 140), "UI/Button_Green", "ACCEPT", "PopupsUI_InText"),
        button("PopupsUI_AgainstBtn", (205, -230), (380, 140), "UI/Button_Red", "DECLINE", "PopupsUI_InText"),
    ], active=False)
    get_more = panel("PopupsUI_GetMoreView", PANEL, [
        node("PopupsUI_GetMoreTitle", rect((0, 250), (760, 90)), text("Not enough coins", 56, DARK, bold=True)),
        node("PopupsUI_GetMoreCoin", rect((0, 90), (170, 170)), image("UI/Icon_Coin", aspect=True)),
        node("PopupsUI_GetMoreInfo", rect((0, -60), (760, 110)), text("Get more coins to go on.", 40, GREY)),
        button("PopupsUI_GetMoreBtn", (0, -230), (480, 140), "UI/Button_Orange", "GET MORE", "PopupsUI_InText"),
    ], active=False)
    vertical = panel("PopupsUI_TwoViewVertical", PANEL, [
        node("PopupsUI_VerticalTitle", rect((0, 255), (640, 90)), text("Saved progress found", 52, DARK, bold=True)),
        node("PopupsUI_VerticalInfo", rect((0, 130), (800, 150)),
             text("This Facebook account has its own progress.\nWhich one do you want to keep?", 36, GREY,
                  verticalOverflow="Overflow")),
        button("PopupsUI_UseFbBtnVreticl", (0, -40), (640, 130), "UI/Button_Blue", "USE FACEBOOK DATA"),
        button("PopupsUI_UseLocalBtnVreticl", (0, -210), (640, 130), "UI/Button_Green", "USE LOCAL DATA"),
    ], active=False)
    write(screen("PopupsUI", [
        node("PopupsUI_BackGround", stretch(), image(color=DIM, raycast=True)),
        waiting, one, two, get_more, vertical,
        icon_button("PopupsUI_BackBtn", (370, 280), (90, 90), "UI/Icon_Close"),
    ]))


# ---- player badge ----------------------------------------------------------------------------------------

GOLD = [1.0, 0.757, 0.239, 1]
GREEN = [0.263, 0.769, 0.388, 1]


def avatar_item():
    # The ring and the marker share the badge's centre; the ring's fill starts where the marker formula puts a
    # fill of 0 (turned 36.5 degrees from the bottom).
    write(node("AvatarItem", rect((0, 0), (300, 300)), children=[
        node("AvatarItem_RingBack", rect((0, 0), (250, 250)), image("UI/Ring", [0.82, 0.86, 0.92, 1])),
        node("AvatarItem_Exp", rect((0, 0), (250, 250)),
             image("UI/Ring", GREEN, imageType="Filled", fillMethod="Radial360", fillOrigin=0,
                   fillClockwise=True, fillAmount=0.0), rotation=[0, 0, 36.5]),
        node("AvatarItem_AvatarBg", rect((0, 0), (212, 212)), image("UI/Circle", WHITE, raycast=True), children=[
            node("AvatarItem_AvatarIn", rect((0, 0), (196, 196)), image("Avatar/avator")),
            node("AvatarItem_AvatarBg1", rect((0, 0), (222, 222)), image("UI/Ring", GOLD)),
        ]),
        node("AvatarItem_LevelBg", rect((0, -118), (96, 60)), image("UI/RoundRect", BLUE, sliced=True), children=[
            node("AvatarItem_Level", rect((0, 2), (90, 56)), text("1", 36, WHITE, bold=True)),
        ]),
        node("AvatarItem_Effect_Win", rect((0, 0), (300, 300)), children=[
            # Top left, clear of the flag in the top right corner.
            node("AvatarItem_Star01", rect((-92, 92), (80, 80)), image("UI/Icon_Star", aspect=True), active=False),
        ]),
        node("AvatarItem_CountryBg", rect((92, 84), (84, 58)), image("UI/RoundRect", WHITE, sliced=True), children=[
            node("AvatarItem_Country", rect((0, 0), (76, 50)), image("NewVersion/Flag/guoqi/us")),
        ]),
        node("AvatarItem_ExpImage", rect((67, -90), (92, 52)), image("UI/Button_Green", [1, 1, 1, 0], sliced=True),
             children=[node("AvatarItem_ExpText", rect((0, 0), (150, 48)), text("", 30, [1, 1, 1, 0], bold=True,
                                                                               overflow=True))]),
        node("AvatarItem_OenImage", rect((-88, -84), (64, 64)), image("UI/Icon_Pen", aspect=True),
             active=False),
        node("AvatarItem_Name_Big", rect((0, -190), (560, 70)), text("", 46, DARK, bold=True)),
    ]))


# ---- time-up, gift, rate and wait dialogs ---------------------------------------------------------------

def coin_button(pos, size, sprite):
    return button("CoinBtn", pos, size, sprite, children=[
        node("CoinBtn_Icon", rect((-70, 2), (64, 64)), image("UI/Icon_Coin", aspect=True)),
        node("CoinBtnText", rect((40, 2), (150, 70)), text("", 48, WHITE, "MiddleLeft", bold=True, overflow=True)),
    ])


def time_out():
    write(screen("PopupTimeOutUI", [
        node("BackGround", stretch(), image(color=DIM, raycast=True)),
        panel("PopupTimeOutUI_Panel", (900, 900), [
            node("PopupTimeOutUI_Title", rect((0, 340), (700, 90)), text("Time's Up!", 60, DARK, bold=True)),
            node("PopupTimeOutUI_Clock", rect((0, 150), (230, 230)), image("UI/Circle", PALE)),
            node("PopupTimeOutUI_Info", rect((0, -40), (780, 110)),
                 text("Add more time and keep playing", 40, GREY)),
        ]),
        node("TimeOutText", rect((0, 150), (220, 160)), text("10", 110, [0.94, 0.33, 0.35, 1], bold=True)),
        node("OneBtnView", rect((0, -250), (860, 160)), children=[
            coin_button((0, 0), (460, 140), "UI/Button_Orange"),
        ]),
        node("TwoBtnView", rect((0, -250), (860, 160)), active=False, children=[
            button("VideoBtn", (-215, 0), (380, 140), "UI/Button_Purple", children=[
                node("VideoBtn_Icon", rect((-95, 2), (76, 76)), image("UI/Icon_Ad", aspect=True)),
                node("VideoBtn_Label", rect((45, 2), (200, 70)), text("FREE", 46, WHITE, bold=True)),
            ]),
            coin_button((215, 0), (380, 140), "UI/Button_Orange"),
        ]),
        icon_button("BackBtn", (370, 370), (90, 90), "UI/Icon_Close"),
    ]))


def gift():
    emoji = [node(f"EmojiImage{i}", rect((-255 + 170 * i, 0), (150, 150)), image("Emoji/emoji_8_0", aspect=True))
             for i in range(4)]
    write(screen("PopupGiftUI", [
        node("BackGround", stretch(), image(color=DIM, raycast=True)),
        panel("PopupGiftUI_Panel", (900, 760), [
            node("PopupGiftUI_Title", rect((0, 280), (700, 90)), text("Sign-in Gift", 56, DARK, bold=True)),
        ]),
        node("EmojiView", rect((0, 80), (760, 200)), children=emoji, active=False),
        node("AvatarView", rect((0, 80), (230, 230)), active=False, children=[
            node("AvatarImage", rect((0, 0), (230, 230)), image("UI/Circle", PALE), children=[
                node("AvatarIn", rect((0, 0), (210, 210)), image("Avatar/avator")),
            ]),
        ]),
        node("PopupGiftUI_InfoText", rect((0, -110), (780, 120)), text("", 40, GREY)),
        button("OKBtn", (0, -260), (420, 140), "UI/Button_Green", "OK", label_size=50),
        icon_button("BackBtn", (370, 300), (90, 90), "UI/Icon_Close"),
    ]))


def rate():
    stars = [node(f"RateUI_Star{i}", rect((-220 + 110 * i, 190), (100, 100)), image("UI/Icon_Star", aspect=True))
             for i in range(5)]
    write(screen("RateUI", [
        node("RateUI_BackGround", stretch(), image(color=DIM, raycast=True)),
        node("RateUI_BottomBG", rect((0, 0), (900, 960)), image("UI/Panel", sliced=True, raycast=True), children=[
            # Narrow enough to stay clear of the close button in the panel's corner.
            node("RateUI_Title", rect((0, 370), (640, 90)), text("Enjoying Word Search?", 46, DARK, bold=True)),
            *stars,
            node("RateUI_Info", rect((0, 50), (780, 120)),
                 text("Tell us with a rating in the store.\nIt takes a few seconds.", 38, GREY)),
            button("RateUI_RateBtn", (0, -110), (600, 130), "UI/Button_Green", "RATE US"),
            button("RateUI_LaterBtn", (-155, -280), (290, 120), "UI/Button_Blue", "LATER", label_size=40),
            button("RateUI_NeverBtn", (155, -280), (290, 120), "UI/Button_Grey", "NEVER", label_size=40),
            icon_button("RateUI_BackBtn", (370, 400), (90, 90), "UI/Icon_Close"),
        ]),
    ]))


def wait_overlay():
    write(screen("FullScreenCircleUI", [
        node("FullScreenCircleUI_BackGround", stretch(), image(color=[0, 0, 0, 0.55], raycast=True)),
        node("LoadingImage", rect((0, 0), (220, 220)),
             image("UI/Ring", WHITE, imageType="Filled", fillMethod="Radial360", fillAmount=0.75)),
    ]))


# ---- settings -------------------------------------------------------------------------------------------

THEMES = [("White", [1, 1, 1, 1]), ("Brown", [0.482, 0.357, 0.271, 1]), ("Gray", [0.612, 0.612, 0.631, 1]),
          ("DarkBlue", [0.157, 0.294, 0.459, 1]), ("Black", [0.173, 0.173, 0.18, 1]),
          ("Pink", [0.98, 0.82, 0.871, 1]), ("Green", [0.22, 0.557, 0.235, 1]), ("Purple", [0.416, 0.267, 0.741, 1])]


def setting_row(name, y, label, icon, children=(), height=150):
    return node(name, rect((0, y), (960, height), anchor=(0.5, 1)), image("UI/RoundRect", WHITE, sliced=True,
                                                                          raycast=True), {"type": "Button"},
                children=[
                    node(name + "_Icon", rect((80, 0), (90, 90), anchor=(0, 0.5)), image(icon, aspect=True)),
                    node(name + "_Label", rect((380, 0), (500, 90), anchor=(0, 0.5)),
                         text(label, 44, DARK, "MiddleLeft", bold=True)),
                    *children])


def switch_marks():
    return [node("SettingUI_OptionOn", rect((-110, 0), (150, 80), anchor=(1, 0.5)),
                 image("UI/Button_Green", sliced=True), children=[
                     node("SettingUI_OptionOnText", rect((0, 3), (140, 70)), text("ON", 38, WHITE, bold=True))]),
            node("SettingUI_OptionOff", rect((-110, 0), (150, 80), anchor=(1, 0.5)),
                 image("UI/Button_Grey", sliced=True), active=False, children=[
                     node("SettingUI_OptionOffText", rect((0, 3), (140, 70)), text("OFF", 38, WHITE, bold=True))])]


def settings():
    toggles = []
    for i, (name, color) in enumerate(THEMES):
        x, y = -330 + (i % 4) * 220, 60 - (i // 4) * 170
        toggles.append(node(name, rect((x, y), (150, 150)), image("UI/Circle", [0.8, 0.84, 0.9, 1], raycast=True),
                            {"type": "Toggle", "graphic": "Check", "isOn": False, "group": ".."}, children=[
                                node("Swatch", rect((0, 0), (128, 128)), image("UI/Circle", color)),
                                node("Check", rect((40, -40), (64, 64)), image("UI/Icon_Check", aspect=True)),
                            ]))
    rows = [
        node("SettingUI_ThemeItem", rect((0, -30), (960, 480), anchor=(0.5, 1), pivot=(0.5, 1)),
             image("UI/RoundRect", WHITE, sliced=True), children=[
                 node("SettingUI_ThemeTitle", rect((60, -60), (600, 80), anchor=(0, 1), pivot=(0, 0.5)),
                      text("Theme", 44, DARK, "MiddleLeft", bold=True)),
                 node("SettingUI_ThemeItemImages", rect((0, -40), (960, 380)),
                      {"type": "ToggleGroup", "allowSwitchOff": False}, children=toggles),
             ]),
    ]
    y = -600
    for name, label, icon in [("SettingUI_TimeItem", "Timer", "UI/Icon_Clock"),
                              ("SettingUI_GridItem", "Grid Lines", "UI/Icon_Grid"),
                              ("SettingUI_SoundItem", "Sound", "UI/Icon_Sound")]:
        rows.append(setting_row(name, y, label, icon, switch_marks()))
        y -= 170
    for name, label, icon in [("SettingUI_FaceBookItem", "Like Us", "UI/Icon_Friends"),
                              ("SettingUI_TwitterItem", "Follow Us", "UI/Icon_Share"),
                              ("SettingUI_RateUsItem", "Rate Us", "UI/Icon_Star"),
                              ("SettingUI_MailUsItem", "Mail Us", "UI/Icon_Mail"),
                              ("SettingUI_ShareItem", "Share", "UI/Icon_Share"),
                              ("SettingUI_PrivacyItem", "Privacy Policy", "UI/Icon_Lock")]:
        rows.append(setting_row(name, y, label, icon))
        y -= 170
    rows.append(button("SettingUI_BackItem", (0, y - 20), (700, 140), "UI/Button_Red", "QUIT LEVEL"))
    rows[-1]["components"][0].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1]})
    content_height = -y + 140
    write(screen("SettingUI", [
        node("Bigbackground", stretch(), image(color=[0.867, 0.91, 0.961, 1])),
        node("TopBg", rect((0, 0), (0, 200), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
             image(color=WHITE)),
        node("SettingUI_TitleFont", rect((0, -100), (600, 100), anchor=(0.5, 1)), children=[
            node("TitleText", stretch(), text("Settings", 64, DARK, bold=True))]),
        icon_button("SettingUI_BackBtn", (100, -100), (110, 110), "UI/Icon_Back", anchor=(0, 1)),
        node("SettingUI_ScrollView", rect((0, -110), (0, -220), anchor=(0, 0), anchor_max=(1, 1)),
             image(color=[1, 1, 1, 0], raycast=True),
             {"type": "ScrollRect", "content": "SettingUI_Viewport/SettingUI_Content",
              "viewport": "SettingUI_Viewport", "horizontal": False, "vertical": True}, children=[
                 node("SettingUI_Viewport", stretch(), image(color=[1, 1, 1, 1]), {"type": "Mask",
                                                                                  "showMaskGraphic": False},
                      children=[node("SettingUI_Content",
                                     rect((0, 0), (0, content_height), anchor=(0, 1), anchor_max=(1, 1),
                                          pivot=(0.5, 1)), children=rows)]),
             ]),
    ]))


# ---- profile and country list ----------------------------------------------------------------------------

RED = [0.941, 0.333, 0.353, 1]
TOP = dict(anchor=(0.5, 1), pivot=(0.5, 1))


def header(title, bar_name="TopBg", title_name="TitleText", back_name="BackBtn"):
    return [
        node("Bigbackground", stretch(), image(color=[0.867, 0.91, 0.961, 1])),
        node("TopBg", rect((0, 0), (0, 200), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)), image(color=WHITE)),
        *([] if bar_name == "TopBg" else [
            node(bar_name, rect((0, -200), (0, 4), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                 image(color=[0.82, 0.86, 0.92, 1]))]),
        # The theme colours objects by name: "TopBg" and "TitleText" follow it.
        node(title_name, rect((0, -100), (600, 100), anchor=(0.5, 1)), children=[
            node("TitleText", stretch(), text(title, 64, DARK, bold=True))] if title_name != "TitleText" else [],
             *([] if title_name != "TitleText" else [text(title, 64, DARK, bold=True)])),
        icon_button(back_name, (100, -100), (110, 110), "UI/Icon_Back", anchor=(0, 1)),
    ]


def stat(name, x, y, label, color):
    return [node(name + "Label", rect((x, y + 50), (260, 60)), text(label, 34, GREY)),
            node(name, rect((x, y - 10), (260, 80)), text("0", 56, color, bold=True))]


def information():
    cup_row = lambda: node("InformationUI_CupBG", rect((-230, -140), (320, 96)),
                           image("UI/RoundRect", PALE, sliced=True), children=[
                               node("InformationUI_CupIcon", rect((-110, 0), (70, 70)), image("UI/Icon_Cup", aspect=True)),
                               node("InformationUI_CupText", rect((30, 0), (200, 80)),
                                    text("0", 46, DARK, "MiddleLeft", bold=True)),
                           ])
    top = panel("InformationUI_TopBg", (980, 760), [
        node("InformationUI_AvatarPos", rect((0, 170), (300, 300))),
        cup_row(),
        node("InformationUI_CountryBg", rect((230, -140), (150, 100)), image("UI/RoundRect", PALE, sliced=True),
             children=[node("InformationUI_Country", rect((0, 0), (126, 84)),
                            image("NewVersion/Flag/guoqi/us", raycast=True))]),
        node("InformationUI_ExpView", rect((0, -280), (860, 90)), children=[
            node("InformationUI_ExpBack", rect((30, 0), (760, 44)), image("UI/Bar", [0.88, 0.91, 0.95, 1], sliced=True)),
            node("InformationUI_Exp1", rect((-350, 0), (760, 44), pivot=(0, 0.5)), image("UI/Bar", GREEN, sliced=True)),
            node("InformationUI_ExpText", rect((30, -52), (760, 50)), text("", 32, GREY)),
            node("InformationUI_LevelIcon", rect((-390, 0), (96, 96)), image("UI/Circle", BLUE)),
            node("InformationUI_LevelText", rect((-390, 0), (90, 80)), text("1", 42, WHITE, bold=True)),
        ]),
    ])
    top["components"][0].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                 "anchoredPosition": [0, -220]})
    middle = panel("InformationUI_IntermediateBg", (980, 150), [
        node("InformationUI_BestLabel", rect((-230, 0), (400, 80)), text("Best cups", 42, GREY, "MiddleLeft")),
        node("InformationUI_CupBG", rect((230, 0), (320, 96)), image("UI/RoundRect", PALE, sliced=True), children=[
            node("InformationUI_CupIcon", rect((-110, 0), (70, 70)), image("UI/Icon_Cup", aspect=True)),
            node("InformationUI_CupText", rect((30, 0), (200, 80)), text("0", 46, DARK, "MiddleLeft", bold=True)),
        ]),
    ])
    middle["components"][0].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                    "anchoredPosition": [0, -1000]})
    pie = lambda name, color, clockwise: node(name, rect((0, 0), (300, 300)),
                                              image("UI/Circle", color, imageType="Filled", fillMethod="Radial360",
                                                    fillOrigin=2, fillClockwise=clockwise, fillAmount=0))
    bottom = panel("InformationUI_BottomBg", (980, 520), [
        *stat("InformationUI_TotalCountText", -300, 150, "Games", DARK),
        *stat("InformationUI_WonCountText", -300, 0, "Won", GREEN),
        *stat("InformationUI_LostCountText", -300, -150, "Lost", RED),
        node("InformationUI_SectorImage", rect((200, 0), (320, 320)), image("UI/Circle", [0.88, 0.91, 0.95, 1]),
             children=[
                 pie("InformationUI_SectorImageWon", GREEN, True),
                 pie("InformationUI_SectorImageLost", RED, False),
                 node("InformationUI_SectorHole", rect((0, 0), (190, 190)), image("UI/Circle", WHITE)),
                 node("InformationUI_WonRateText", rect((0, 0), (180, 80)), text("--", 48, DARK, bold=True)),
             ]),
    ])
    bottom["components"][0].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                    "anchoredPosition": [0, -1180]})
    share = button("InformationUI_ShareBtn", (0, 100), (520, 130), "UI/Button_Green", "SHARE")
    share["components"][0].update({"anchorMin": [0.5, 0], "anchorMax": [0.5, 0]})
    fb_in = button("InformationUI_FbInBtn", (-300, 100), (300, 120), "UI/Button_Blue", "LOG IN", label_size=40)
    fb_out = button("InformationUI_FbOutBtn", (300, 100), (300, 120), "UI/Button_Blue", "LOG OUT", label_size=40)
    for b in (fb_in, fb_out):
        b["active"] = False
        b["components"][0].update({"anchorMin": [0.5, 0], "anchorMax": [0.5, 0]})
    write(screen("InformationUI", [*header("Profile", back_name="InformationUI_BackBtn"), top, middle, bottom,
                                   share, fb_in, fb_out]))


def country_item():
    write(node("CountryItem", rect((0, 0), (980, 120)), image("UI/RoundRect", WHITE, sliced=True, raycast=True),
               {"type": "Button"}, children=[
                   node("CountryItem_Name", rect((-40, 0), (820, 100)), text("", 42, DARK, "MiddleLeft")),
                   node("CountryItem_Gou", rect((420, 0), (76, 76)), image("UI/Icon_Check", aspect=True),
                        active=False),
               ]))


def country():
    field = node("InputField", rect((0, -280), (900, 110), anchor=(0.5, 1)), image("UI/RoundRect", WHITE,
                                                                                     sliced=True, raycast=True),
                 {"type": "InputField", "textComponent": "InputText", "placeholder": "Placeholder"}, children=[
                     node("Placeholder", rect((-40, 0), (760, 90)), text("Search", 42, [0.7, 0.74, 0.8, 1], "MiddleLeft")),
                     node("InputText", rect((-40, 0), (760, 90)), text("", 42, DARK, "MiddleLeft", richText=False)),
                     node("MagnifierImage", rect((380, 0), (70, 70)), image("UI/Icon_Search", aspect=True)),
                 ])
    top_pos = node("TopCountryPos", rect((0, -410), (900, 90), anchor=(0.5, 1)), children=[
        node("TopCountryBg", rect((0, 0), (300, 84)), image("UI/RoundRect", BLUE, sliced=True)),
        node("TopCountryName", rect((0, 2), (860, 80)), text("", 42, WHITE, bold=True)),
        # Shown in the pill while no country is chosen, as the home shows it.
        node("TopCountryGlobe", rect((0, 0), (60, 60)), image("UI/Icon_Globe", aspect=True), active=False),
    ])
    view = node("CountryView", rect((0, -250), (-60, -540), anchor=(0, 0), anchor_max=(1, 1)), children=[
        node("ScrollView", stretch(), image(color=[1, 1, 1, 0], raycast=True),
             {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
              "vertical": True, "movementType": "Clamped"}, children=[
                 node("Viewport", stretch(), image(color=WHITE), {"type": "Mask", "showMaskGraphic": False},
                      children=[node("Content", rect((0, 0), (0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                                     {"type": "GridLayoutGroup", "cellSize": [980, 120], "spacing": [0, 16],
                                      "constraint": "FixedColumnCount", "constraintCount": 1,
                                      "childAlignment": "UpperCenter"},
                                     {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})]),
             ]),
    ])
    write(screen("CountryUI", [*header("Country", bar_name="UpLine", title_name="TitleFont"), field, top_pos, view]))


if __name__ == "__main__":
    popups()
    avatar_item()
    time_out()
    gift()
    rate()
    wait_overlay()
    settings()
    information()
    country_item()
    country()
