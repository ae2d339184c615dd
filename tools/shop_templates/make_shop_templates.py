#!/usr/bin/env python3
"""Writes the templates of the coin store, the toast, the shop, the sign-in gifts and the daily calendar into
resources/Prefabs/. Run once after a change; the output is committed."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefab_kit"))
from prefab_kit import DARK, GREY, PAGE, PALE, WHITE, image, node, rect, save, stretch, text  # noqa: E402

GOLD = [0.96, 0.71, 0.04, 1]
GREEN = [0.18, 0.7, 0.35, 1]


def button(name, r, sprite="UI/Button_Green", label=None, label_name="Text", size=42, children=(), active=True,
           color=WHITE):
    kids = list(children)
    if label is not None:
        kids.append(node(label_name, [stretch(), text(label, size, WHITE, bold=True)]))
    return node(name, [r, image(color, sprite, sliced=True, raycast=True), {"type": "Button"}], kids, active)


def icon_button(name, r, sprite):
    return node(name, [r, image(WHITE, sprite, raycast=True, aspect=True), {"type": "Button"}])


def scroll_view(name, r, content_components, rows):
    return node(name, [r], [
        node("ScrollView", [stretch(), {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                                        "horizontal": False, "vertical": True, "movementType": "Clamped"}], [
            node("Viewport", [stretch(), image([1, 1, 1, 0], raycast=True), {"type": "RectMask2D"}], [
                node("Content", [rect((0, 1), (0, 0), (0, 0), anchor_max=(1, 1), pivot=(0.5, 1))] +
                     content_components, rows)])])])


def column(cell, spacing=20, top=30, bottom=60):
    return [{"type": "GridLayoutGroup", "padding": {"left": 0, "right": 0, "top": top, "bottom": bottom},
             "cellSize": list(cell), "spacing": [0, spacing], "childAlignment": "UpperCenter",
             "constraint": "FixedColumnCount", "constraintCount": 1},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]


def top_bar(title_name, back_name, title, with_coins=True, back_sprite="UI/Icon_Back"):
    parts = [
        node("Bigbackground", [stretch(), image(PAGE, raycast=True)]),
        node("TopBg", [rect((0, 1), (0, -110), (0, 220), anchor_max=(1, 1)), image(WHITE, raycast=True)], [
            node("TopLine", [rect((0, 0), (0, 0), (0, 4), anchor_max=(1, 0)), image([0.82, 0.86, 0.92, 1])])]),
        icon_button(back_name, rect((0, 1), (90, -130), (96, 96)), back_sprite),
        node(title_name, [rect((0.5, 1), (0, -130), (560, 100)), text(title, 60, DARK, bold=True)]),
    ]
    if with_coins:
        parts.append(coin_block())
    return parts


def coin_block(with_add=False):
    kids = [
        node("CoinImage", [rect((0, 0.5), (46, 0), (64, 64)), image(WHITE, "UI/Icon_Coin", aspect=True)]),
        node("CoinText", [rect((0, 0.5), (165, 0), (150, 70)), text("0", 44, DARK, "MiddleLeft", bold=True)]),
    ]
    if with_add:
        kids.append(node("MainUI_Add", [rect((1, 0.5), (-36, 0), (60, 60)), image(GREEN, "UI/Circle", raycast=True),
                                        {"type": "Button"}],
                         [node("Plus", [stretch(), text("+", 48, WHITE, bold=True)])]))
    return node("CoinPos", [rect((1, 1), (-180, -130), (300, 88)), image(PALE, "UI/RoundRect", sliced=True)], kids)


def screen(name, children):
    return {"name": name, "active": False, "components": [stretch()], "children": children}


# ---------------------------------------------------------------- coin store
def coin_row(k, icon, label, price=None, free=None, tick=False, gray=False, icon_text=None, icon_color=WHITE):
    kids = [node("Icon", [rect((0.5, 0.5), (-390, 0), (112, 112)), image(icon_color, icon, aspect=True)],
                 [node("IconText", [stretch(), text(icon_text, 56, WHITE, bold=True)])] if icon_text else [])]
    kids.append(node("Label", [rect((0.5, 0.5), (-110, 0), (420, 110)), text(label, 44, DARK, "MiddleLeft", True)]))
    if price is not None:
        kids.append(button("Coin_Buy", rect((0.5, 0.5), (320, 0), (270, 116)), "UI/Button_Green", price, "PriceText"))
    if free is not None:
        kids.append(button("Coin_Buy", rect((0.5, 0.5), (320, 0), (270, 116)), "UI/Button_Orange", children=[
            node("CoinIcon", [rect((0.5, 0.5), (-60, 0), (58, 58)), image(WHITE, "UI/Icon_Coin", aspect=True)]),
            node("MoneyText", [rect((0.5, 0.5), (51, 0), (140, 70)), text(free, 44, WHITE, "MiddleLeft", True)])]))
    if tick:
        kids.append(node("CoinGou", [rect((0.5, 0.5), (320, 0), (96, 96)), image(GREEN, "UI/Icon_Check", aspect=True)],
                         active=False))
    if gray:
        kids.append(node("ItemBgGray", [stretch(), image([0.55, 0.58, 0.62, 0.55], "UI/RoundRect", sliced=True)],
                         active=False))
    comps = [rect(), image(WHITE, "UI/RoundRect", sliced=True, raycast=True)]
    if k == 6:
        comps.append({"type": "Button"})
    return node("Coin_Item%d" % k, comps, kids)


def coin_ui():
    rows = [coin_row(k, "UI/Icon_Coin", "%d Coins" % n, price=p) for k, (n, p) in
            enumerate([(120, "$0.99"), (360, "$2.99"), (660, "$4.99"), (1440, "$9.99"), (3120, "$19.99")])]
    rows.append(coin_row(5, "UI/Icon_Ad", "Remove Ads", price="$1.99"))
    rows.append(node("TextItem", [rect()], [
        node("Coin_Text", [rect((0.5, 0.5), (0, 0), (900, 90)),
                           dict(text("No more adverts? Tap here to remove them.", 36, [0.2, 0.45, 0.85, 1]),
                                raycastTarget=True), {"type": "Button"}])]))
    rows.append(coin_row(6, "UI/Icon_Play", "Watch a video", free="20", gray=True))
    rows.append(coin_row(7, "UI/Circle", "Like our page", free="100", tick=True, icon_text="f",
                         icon_color=[0.23, 0.35, 0.6, 1]))
    rows.append(coin_row(8, "UI/Circle", "Follow us", free="100", tick=True, icon_text="t",
                         icon_color=[0.11, 0.63, 0.95, 1]))
    rows.append(coin_row(9, "UI/Icon_Share", "Share the game", free="100", tick=True))
    rows.append(node("EmptyItem", [rect()]))
    save(screen("CoinUI", top_bar("ShopUI_TitleFont", "CoinUI_BackBtn", "Coin Store") + [
        scroll_view("ShopUI_CoinView", stretch((0, -116), (0, -232)), column((980, 170)), rows)]))


# ---------------------------------------------------------------- toast
def bubble_ui():
    save({"name": "BubbleUI", "active": False, "components": [rect((0.5, 0.5), (0, 260), (760, 170))], "children": [
        node("Type0", [stretch(), image([0.1, 0.14, 0.22, 0.88], "UI/RoundRect", sliced=True)], [
            node("BubbleUI_InfoText", [stretch((0, 0), (-60, 0)), text("", 40, WHITE, bold=True)])], active=False),
        node("Type1", [stretch(), image([0.1, 0.14, 0.22, 0.88], "UI/RoundRect", sliced=True)], [
            node("CoinImage", [rect((0.5, 0.5), (-85, 0), (100, 100)), image(WHITE, "UI/Icon_Coin", aspect=True)], [
                node("CoinText", [rect((0.5, 0.5), (170, 0), (220, 100)),
                                  text("", 64, GOLD, "MiddleLeft", bold=True, overflow=True)])])], active=False),
        node("Type2", [stretch(), image([0.1, 0.14, 0.22, 0.88], "UI/RoundRect", sliced=True)], [
            node("Done", [rect((0.5, 0.5), (-170, 0), (100, 100)), image(GREEN, "UI/Icon_Check", aspect=True)]),
            node("DoneText", [rect((0.5, 0.5), (80, 0), (360, 100)), text("Purchased!", 52, WHITE, "MiddleLeft", True)])],
             active=False)]})


# ---------------------------------------------------------------- daily calendar
BLUE = [0.2, 0.5, 0.95, 1]
ORANGE = [1.0, 0.6, 0.1, 1]


def daily_ui():
    weekdays = [node("Week%d" % i, [rect((0, 1), (70 + 140 * i, -170), (130, 60)),
                                     text(d, 34, GREY, bold=True)]) for i, d in enumerate("SMTWTFS")]
    calendar = node("CalendarView", [rect((0.5, 1), (0, -720), (1000, 1000)),
                                     image(WHITE, "UI/Panel", sliced=True)], [
        node("CalendarTitleBg", [rect((0, 1), (0, -70), (-40, 100), anchor_max=(1, 1)),
                                 image(BLUE, "UI/RoundRect", sliced=True)], [
            node("CalendarText", [stretch(), text("", 50, WHITE, bold=True)])]),
        *weekdays,
        node("DayLayout", [rect((0, 1), (500, -580), (980, 780)),
                           {"type": "GridLayoutGroup", "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0},
                            "cellSize": [130, 120], "spacing": [10, 10], "childAlignment": "UpperCenter",
                            "constraint": "FixedColumnCount", "constraintCount": 7}])])

    def step(name, label, coins, x):
        # The plate's node reaches high above what it shows, so the arrow it carries stands just over it.
        parts = [
            node("PlateBg", [rect((0.5, 0.5), (0, 150), (220, 180)), image(PALE, "UI/RoundRect", sliced=True)]),
            node("Label", [rect((0.5, 0.5), (0, 200), (220, 60)), text(label, 38, DARK, bold=True)]),
            node("CoinIcon", [rect((0.5, 0.5), (-38, 120), (56, 56)), image(WHITE, "UI/Icon_Coin", aspect=True)]),
            node("CoinText", [rect((0.5, 0.5), (52, 120), (100, 60)), text(str(coins), 40, DARK, "MiddleLeft", True)]),
            node("GouImage", [rect((0.5, 0.5), (105, 255), (64, 64)), image(GREEN, "UI/Icon_Check", aspect=True)],
                 active=False)]
        if name == "EasyBtn":
            # The calendar places the arrow at local x 49 on its step; the pivot takes that back to the step's middle.
            parts.append(node("JianTouImage", [rect((0.5, 0.5), (49, 270), (80, 80), pivot=(0.5 + 49 / 80, 0.5)),
                                               text("\u25bc", 64, ORANGE, bold=True)], active=False))
        return node(name, [rect((0.5, 0.5), (x, 110), (250, 250))], [
            node("CoinBg", [rect((0.5, 0.5), (0, -150), (220, 500))], parts)])

    ladder = node("BattleBtnListView", [rect((0.5, 0), (0, 330), (1000, 560))], [
        node("Linebg", [rect((0.5, 0.5), (0, 110), (640, 14)), image([0.82, 0.86, 0.92, 1], "UI/RoundRect", sliced=True)], [
            node("Line1", [rect((0, 0.5), (160, 0), (320, 14)), image(GREEN, "UI/RoundRect", sliced=True)], active=False),
            node("Line2", [rect((1, 0.5), (-160, 0), (320, 14)), image(GREEN, "UI/RoundRect", sliced=True)],
                 active=False)]),
        step("EasyBtn", "Easy", 20, -330), step("MediumBtn", "Medium", 40, 0), step("HardBtn", "Hard", 60, 330),
        button("PlayButton", rect((0.5, 0.5), (0, -170), (520, 150)), "UI/Button_Green", children=[
            node("PlayText", [stretch(), text("Play", 60, WHITE, bold=True)]),
            node("TransparentImage", [stretch(), image([1, 1, 1, 0.18], "UI/RoundRect", sliced=True)], active=False)]),
        node("BtnEffect", [rect((0.5, 0.5), (0, -170), (600, 200)), image([1, 0.85, 0.2, 0.35], "UI/RoundRect",
                                                                            sliced=True)], active=False)])
    save(screen("DailyUI", top_bar("TitleFont", "BackBtn", "Daily Challenge", with_coins=False) + [calendar, ladder]))

    save({"name": "DailyItem", "active": False,
          "components": [rect(size=(130, 120)), image([1, 1, 1, 0], raycast=True), {"type": "Button"}],
          "children": [
              node("DailyBg", [stretch(), image(PALE, "UI/RoundRect", sliced=True)]),
              node("DailyCurrentBg", [stretch(), image(BLUE, "UI/RoundRect", sliced=True)], active=False),
              node("DailyText", [rect((0.5, 0.5), (0, 20), (120, 70)), text("", 44, DARK, bold=True)], active=False),
              node("MedalsImage0", [rect((0.5, 0), (0, 22), (44, 44)), image(WHITE, "Public/Medal_Easy", aspect=True)],
                   active=False),
              node("MedalsImage1", [rect((0.5, 0), (0, 22), (44, 44)), image(WHITE, "Public/Medal_Medium", aspect=True)],
                   active=False),
              node("MedalsImage2", [rect((0.5, 0), (0, 22), (44, 44)), image(WHITE, "Public/Medal_Hard", aspect=True)],
                   active=False),
              node("DailyItem_Effect", [stretch(), image([1, 0.85, 0.2, 0.3], "UI/RoundRect", sliced=True)],
                   active=False)]})


# ---------------------------------------------------------------- emoji and avatar shop
EMOJI_SUFFIX = ["0", "1", "2", "3", "4", "5", "6", "7", "D0", "D1", "D2", "D3", "8"]
EMOJI_ROWS = [("Shop_Item0", 0, None), ("Shop_Item1", 1, 50), ("Shop_Item2", 2, 100), ("Shop_Item3", 3, 200),
              ("Shop_Item4", 4, 200), ("Shop_Item5", 5, 300), ("Shop_Item6", 6, 400), ("Shop_Item7", 7, 500),
              ("Shop_ItemD0", 8, 600), ("Shop_ItemD1", 9, 600), ("Shop_ItemD2", 10, 600), ("Shop_ItemD3", 11, 800),
              ("Shop_Item8", 12, None)]


def emoji_row(name, set_index, price):
    faces = [node("Emoji%d" % k, [rect((0, 0.5), (90 + 130 * k, 0), (112, 112)),
                                   image(WHITE, "Emoji/emoji_%s_%d" % (EMOJI_SUFFIX[set_index], k), aspect=True)])
             for k in range(4)]
    kids = [node("Shop_ItemBgKuangSelect", [stretch((0, 0), (12, 12)), image(BLUE, "UI/RoundRect", sliced=True)],
                 active=False),
            node("Shop_ItemBg", [stretch(), image(WHITE, "UI/RoundRect", sliced=True)])] + faces
    if price is not None:
        kids.append(button("Shop_Buy", rect((1, 0.5), (-150, 0), (240, 110)), "UI/Button_Orange", children=[
            node("CoinIcon", [rect((0.5, 0.5), (-62, 0), (54, 54)), image(WHITE, "UI/Icon_Coin", aspect=True)]),
            node("MoneyText", [rect((0.5, 0.5), (42, 0), (130, 70)), text(str(price), 42, WHITE, "MiddleLeft", True)])]))
    elif set_index == 12:
        kids.append(button("Shop_InfoBtn", rect((1, 0.5), (-150, 0), (240, 110)), "UI/Button_Blue", "Sign-in gift",
                           size=32))
    else:
        kids.append(node("Shop_Buy", [rect((1, 0.5), (-150, 0), (240, 110)), {"type": "Button"}], active=False))
    kids.append(node("Shop_Have", [rect((1, 0.5), (-150, 0), (240, 110))], [
        node("HaveIcon", [rect((0.5, 0.5), (-84, 0), (64, 64)), image(GREEN, "UI/Icon_Check", aspect=True)]),
        node("HaveText", [rect((0.5, 0.5), (40, 0), (160, 70)), text("Owned", 38, GREEN, "MiddleLeft", True)])],
        active=False))
    return node(name, [rect(), image([1, 1, 1, 0], raycast=True), {"type": "Button"}], kids)


def tab(name, label, x, marked):
    return node(name, [rect((0.5, 1), (x, -300), (420, 96)), image([1, 1, 1, 0], raycast=True), {"type": "Button"}], [
        node("TabBG", [stretch(), image(BLUE, "UI/RoundRect", sliced=True)], active=marked),
        node("TabText", [stretch(), text(label, 44, WHITE if marked else [0, 0, 0, 1], bold=True)])])


def shop_ui():
    rows = [emoji_row(*r) for r in EMOJI_ROWS] + [node("EmptyItem", [rect()])]
    parts = top_bar("ShopUI_TitleFont", "ShopUI_BackBtn", "Shop", with_coins=False)
    parts[1]["components"][0] = rect((0, 1), (0, -180), (0, 360), anchor_max=(1, 1))
    parts += [coin_block(with_add=True),
              tab("ShopUI_EmojiBtn", "Emoji", -220, True), tab("ShopUI_AvatorBtn", "Avatars", 220, False),
              node("ShopUI_UpLine", [rect((0.5, 1), (0, -356), (880, 6)), image([0.82, 0.86, 0.92, 1])]),
              scroll_view("ShopUI_EmojiView", stretch((0, -186), (0, -372)), column((980, 160)), rows),
              scroll_view("ShopUI_AvatorView", stretch((0, -186), (0, -372)), [
                  {"type": "GridLayoutGroup", "padding": {"left": 0, "right": 0, "top": 30, "bottom": 60},
                   "cellSize": [300, 360], "spacing": [30, 30], "childAlignment": "UpperCenter",
                   "constraint": "FixedColumnCount", "constraintCount": 3},
                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [])]
    parts[-1]["active"] = False
    save(screen("ShopUI", parts))

    save({"name": "ShopAvatorItem", "active": False,
          "components": [rect(size=(300, 360)), image([1, 1, 1, 0], raycast=True), {"type": "Button"}],
          "children": [
              node("ShopAvatorItem_BgImage", [stretch((0, 0), (12, 12)), image(BLUE, "UI/RoundRect", sliced=True)],
                   active=False),
              node("ShopAvatorItem_Card", [stretch(), image(WHITE, "UI/RoundRect", sliced=True)]),
              node("ShopAvatorItem_AvatarBg", [rect((0.5, 1), (0, -120), (200, 200)), image(PALE, "UI/Circle")], [
                  node("AvatarIn", [stretch((0, 0), (-16, -16)), image(WHITE, "Avatar/avator", aspect=True)])]),
              node("CheckBoxImage", [rect((1, 1), (-40, -40), (64, 64)), image(GREEN, "UI/Icon_Check", aspect=True)],
                   active=False),
              button("ShopAvatorItem_BuyBtn", rect((0.5, 0), (0, 64), (240, 90)), "UI/Button_Orange", children=[
                  node("CoinIcon", [rect((0.5, 0.5), (-58, 0), (50, 50)), image(WHITE, "UI/Icon_Coin", aspect=True)]),
                  node("MoneyText", [rect((0.5, 0.5), (39, 0), (120, 60)), text("", 38, WHITE, "MiddleLeft", True)])],
                     active=False),
              button("ShopAvatorItem_InfoBtn", rect((0.5, 0), (0, 64), (240, 90)), "UI/Button_Blue", "Sign-in gift",
                     size=30, active=False)]})


# ---------------------------------------------------------------- sign-in gifts
def dim():
    return node("BackGround", [stretch(), image([0.07, 0.1, 0.18, 0.62], raycast=True)])


def daily_gift_ui():
    cells = node("GiftLayout", [rect((0.5, 0.5), (0, 40), (940, 740)),
                                {"type": "GridLayoutGroup", "padding": {"left": 0, "right": 0, "top": 0, "bottom": 0},
                                 "cellSize": [180, 236], "spacing": [10, 16], "childAlignment": "UpperCenter",
                                 "constraint": "FixedColumnCount", "constraintCount": 5}])
    panel = node("Panel", [rect((0.5, 0.5), (0, 0), (1000, 1240)), image(WHITE, "UI/Panel", sliced=True, raycast=True)], [
        node("Title", [rect((0.5, 1), (0, -90), (700, 100)), text("Daily Gifts", 60, DARK, bold=True)]),
        node("Info", [rect((0.5, 1), (0, -170), (860, 60)), text("Come back every day for a new gift!", 36, GREY)]),
        icon_button("BackBtn", rect((1, 1), (-80, -80), (86, 86)), "UI/Icon_Close"),
        cells,
        node("OneBtnView", [rect((0.5, 0), (0, 130), (900, 150))], [
            button("ClaimBtn", rect((0.5, 0.5), (0, 0), (460, 140)), "UI/Button_Green", "Claim", size=56)]),
        node("TwoBtnView", [rect((0.5, 0), (0, 130), (900, 150))], [
            button("ClaimBtnx1", rect((0.5, 0.5), (-230, 0), (400, 140)), "UI/Button_Green", "Claim", size=52),
            button("ClaimBtnx2", rect((0.5, 0.5), (230, 0), (400, 140)), "UI/Button_Orange", children=[
                node("VideoIcon", [rect((0.5, 0.5), (-130, 0), (80, 80)), image(WHITE, "UI/Icon_Play", aspect=True)]),
                node("Text", [rect((0.5, 0.5), (45, 0), (260, 100)), text("Claim x2", 44, WHITE, bold=True)])])],
             active=False)])
    save(screen("DailyGiftUI", [dim(), panel]))

    save({"name": "GiftItem", "active": False, "components": [rect(size=(180, 236))], "children": [
        node("GiftItem_Bg", [stretch(), image(PALE, "UI/RoundRect", sliced=True)]),
        node("GiftItem_SelectView", [stretch((0, 0), (14, 14)), image(ORANGE, "UI/RoundRect", sliced=True)], [
            node("Inner", [stretch((0, 0), (-16, -16)), image([1, 0.97, 0.88, 1], "UI/RoundRect", sliced=True)])],
             active=False),
        node("GiftItem_Name", [rect((0.5, 1), (0, -32), (170, 50)), text("", 32, DARK, bold=True)]),
        node("CoinView", [rect((0.5, 0.5), (0, -20), (170, 150))], [
            node("CoinImage", [rect((0.5, 0.5), (0, 16), (96, 96)), image(WHITE, "UI/Icon_Coin", aspect=True)]),
            node("CoinText", [rect((0.5, 0), (0, 10), (170, 50)), text("", 38, DARK, bold=True)])], active=False),
        node("AvatarView", [rect((0.5, 0.5), (0, -24), (130, 130)), image(WHITE, "UI/Circle")], [
            node("AvatarImage", [stretch((0, 0), (-10, -10)), image(WHITE, "Avatar/avator", aspect=True)])],
             active=False),
        node("GiftView", [rect((0.5, 0.5), (0, -24), (130, 130)), image(WHITE, "UI/Icon_Gift", aspect=True)],
             active=False),
        node("EmojiView", [rect((0.5, 0.5), (0, -24), (130, 130))], [
            node("EmojiImage", [stretch(), image(WHITE, "Emoji/emoji_8_0", aspect=True)])], active=False),
        node("GiftItem_ExpiredView", [stretch(), image([0.1, 0.14, 0.22, 0.45], "UI/RoundRect", sliced=True)], [
            node("Tick", [rect((0.5, 0.5), (0, -10), (100, 100)), image(GREEN, "UI/Icon_Check", aspect=True)])],
             active=False)]})

    def reveal(name, kids, title):
        return node(name, [rect((0.5, 0.5), (0, 0), (900, 900)), image(WHITE, "UI/Panel", sliced=True, raycast=True)], [
            node("Title", [rect((0.5, 1), (0, -100), (800, 100)), text(title, 56, DARK, bold=True)])] + kids + [
            button("GetBtn", rect((0.5, 0), (0, 130), (420, 140)), "UI/Button_Green", "Get", size=56)], active=False)

    categories = [node("CategoriesImage%d" % k, [rect((0.5, 0.5), (-260 + 260 * k, 40), (230, 230)),
                                                  image(WHITE, "UI/Icon_Gift", aspect=True)]) for k in range(3)]
    emojis = [node("EmojiImage%d" % k, [rect((0.5, 0.5), (-300 + 200 * k, 40), (170, 170)),
                                         image(WHITE, "Emoji/emoji_8_%d" % k, aspect=True)]) for k in range(4)]
    avatar = [node("AvatarImage", [rect((0.5, 0.5), (0, 40), (300, 300)), image(PALE, "UI/Circle")], [
        node("AvatarIn", [stretch((0, 0), (-20, -20)), image(WHITE, "Avatar/avator", aspect=True)])])]
    save(screen("DailyGetGiftUI", [dim(), reveal("GiftView", categories, "New categories!"),
                                   reveal("EmojiView", emojis, "New emoji!"), reveal("AvatarView", avatar, "New avatar!")]))


if __name__ == "__main__":
    coin_ui()
    bubble_ui()
    daily_ui()
    shop_ui()
    daily_gift_ui()
