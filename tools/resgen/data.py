"""Plain data files: instruments, challenges, languages."""
from common import write_json

# (type, unlock level, colour of its row)
INSTRUMENTS = [
    ("piano", 1, [74, 144, 226]),
    ("piano_bright", 3, [80, 200, 230]),
    ("piano_electric", 5, [142, 108, 239]),
    ("piano_honky", 7, [239, 140, 60]),
    ("musicbox", 9, [246, 106, 160]),
    ("tinklebel", 12, [250, 196, 60]),
    ("guitar", 15, [96, 196, 120]),
    ("bass", 18, [60, 96, 170]),
    ("taiko", 22, [220, 72, 72]),
]

# (id, mode, English, simplified, traditional, hot, rec, new); the icon number is the id.
CHALLENGES = [
    (0, "GM_Vellico", "Song Mode", "歌曲模式", "歌曲模式", True, False, False),
    (1, "GM_Endless", "Endless", "无尽模式", "無盡模式", True, True, False),
    (2, "GM_JingDian", "Classic", "经典模式", "經典模式", True, False, False),
    (3, "GM_Relay", "Relay", "接力模式", "接力模式", False, True, False),
    (4, "GM_JinGuBang", "Stick Bridge", "金箍棒", "金箍棒", False, False, False),
    (5, "GM_FLYSKY", "Jumping Ball", "跳跃小球", "跳躍小球", True, False, False),
    (6, "GM_PinIt", "Pin It", "见缝插针", "見縫插針", False, True, False),
    (7, "GM_Orbits", "Orbits", "轨道", "軌道", False, False, False),
    (8, "GM_Move", "Move", "移动方块", "移動方塊", False, False, False),
    (9, "GM_DaYueLiang", "Big Moon", "大月亮", "大月亮", False, False, False),
    (10, "GM_JieTi", "Stair Climber", "爬楼梯", "爬樓梯", False, True, False),
    (11, "GM_Pyramid", "Pyramid", "金字塔", "金字塔", False, False, False),
    (12, "GM_Rotate", "Rotating Rings", "旋转圆环", "旋轉圓環", False, False, False),
    (14, "GM_Candle", "Candle", "蜡烛模式", "蠟燭模式", False, True, False),
    (15, "GM_BlockTen", "Block Ten", "方块十", "方塊十", False, False, False),
    (16, "GM_Merge", "Merge", "合并数字", "合併數字", False, False, False),
    (17, "GM_Timed", "Timed", "限时模式", "限時模式", True, False, False),
    (18, "GM_Lightning", "Lightning", "闪电模式", "閃電模式", False, False, False),
    (19, "GM_CircleJump", "Circle Jump", "绕圈跳", "繞圈跳", False, False, False),
    (20, "CM_Crossing", "Road Crossing", "过马路", "過馬路", False, False, False),
    (21, "GM_Hidden", "Hidden", "隐形模式", "隱形模式", False, False, True),
    (22, "GM_Flap", "Flap", "扑翼飞行", "撲翼飛行", False, False, True),
    (23, "GM_Frozen", "Frozen", "冰冻模式", "冰凍模式", False, False, True),
    (24, "GM_Swing", "Swing", "摇摆", "搖擺", False, False, True),
]

LANGUAGE_NAMES = [
    ("english", "English"), ("chinese", "简体中文"), ("chinese_tradition", "繁體中文"),
    ("french", "Français"), ("italian", "Italiano"), ("german", "Deutsch"),
    ("spanish", "Español"), ("dutch", "Nederlands"), ("russian", "Русский"),
    ("korean", "한국어"), ("japanese", "日本語"), ("hungrian", "Magyar"),
    ("portuguese", "Português"), ("arabic", "العربية"), ("norwegain", "Norsk"),
    ("polish", "Polski"), ("vietnamese", "Tiếng Việt"),
]


def build():
    write_json("data/instrument.json",
               [{"type": t, "level": lv, "color": c} for t, lv, c in INSTRUMENTS])
    entries = []
    for cid, mode, en, cn, tw, hot, rec, new in CHALLENGES:
        e = {"id": cid, "index": cid, "nameEN": en, "nameCN": cn, "nameTW": tw, "gameMode": mode,
             "leaderboard": {"android": "lb_challenge_%02d" % cid}}
        if hot:
            e["hot"] = True
        if rec:
            e["rec"] = True
        if new:
            e["new"] = True
        entries.append(e)
    write_json("data/challenge_list.json", {"challenge_list": entries})
    write_json("data/language_support.json", [{"type": t, "name": n} for t, n in LANGUAGE_NAMES])
