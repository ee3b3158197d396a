#!/usr/bin/env python3
"""Writes the game's placeholder sprites (small rounded-rectangle PNGs) under assets/Sprites.

Run from the repository root: python3 tools/make_sprites.py
A sprite keeps its own colour, so an image drawn with it can be tinted white and still show that colour.
The output is deterministic, so a rerun only changes files when this table changes.
"""
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "assets" / "Sprites"

# name: (width, height, corner radius, RGBA 0-255)
SPRITES = {
    "LobbyEnterButton": (144, 48, 14, (230, 102, 51, 255)),
    "LobbyPowerBadge": (60, 30, 12, (64, 170, 90, 255)),
    "LobbyArrow": (44, 64, 10, (255, 255, 255, 70)),
    "LobbyShortcut": (80, 32, 10, (46, 86, 140, 255)),
    # Work screen: the job icons and the two currency icons of its reward cells.
    "Work_Icon_Brick": (64, 64, 12, (178, 96, 64, 255)),
    "Work_Icon_Delivery": (64, 64, 12, (232, 170, 60, 255)),
    "Work_Icon_Warehouse": (64, 64, 12, (120, 110, 90, 255)),
    "Work_Icon_Caravan": (64, 64, 12, (90, 150, 80, 255)),
    "Work_Icon_Hunt": (64, 64, 12, (170, 50, 60, 255)),
    "Work_Icon_Ruins": (64, 64, 12, (90, 100, 170, 255)),
    "DropItem_Icon_Coin": (48, 48, 24, (250, 200, 40, 255)),
    "DropItem_Icon_VIPCard": (64, 44, 8, (170, 90, 220, 255)),
    # Training screen: the items' icons, the two currencies and the train button's two faces.
    "Training_Icon_Body": (96, 96, 18, (214, 80, 80, 255)),
    "Training_Icon_Fist": (96, 96, 18, (232, 140, 52, 255)),
    "Training_Icon_Guard": (96, 96, 18, (70, 120, 200, 255)),
    "Training_Icon_Run": (96, 96, 18, (200, 96, 150, 255)),
    "Training_Icon_Shoot": (96, 96, 18, (240, 190, 60, 255)),
    "Training_Icon_Armor": (96, 96, 18, (90, 150, 210, 255)),
    "Training_Icon_Dash": (96, 96, 18, (230, 110, 70, 255)),
    "Training_Icon_Will": (96, 96, 18, (120, 120, 190, 255)),
    "Training_Icon_Blade": (96, 96, 18, (250, 120, 40, 255)),
    "Training_Icon_Drain": (96, 96, 18, (190, 60, 90, 255)),
    "Training_Icon_Wall": (96, 96, 18, (60, 100, 170, 255)),
    "Training_Icon_Limit": (96, 96, 18, (170, 80, 220, 255)),
    "Public_Icon_Card": (48, 48, 8, (150, 90, 230, 255)),
    "Public_Button_Unlock": (160, 64, 16, (60, 170, 90, 255)),
    "Public_Button_Exercise": (160, 64, 16, (230, 140, 40, 255)),
    # badges: a red dot, and the green dot of an affordable level-up
    "RedPointDot": (28, 28, 14, (230, 40, 40, 255)),
    "RedPointGreenUp": (28, 28, 14, (60, 200, 80, 255)),
    # First-pass rewards and the system unlock pages.
    "Icon_VipCard": (96, 64, 12, (200, 150, 40, 255)),
    "Icon_Stamina": (80, 80, 40, (90, 200, 110, 255)),
    "Icon_System_Training": (120, 120, 24, (200, 80, 60, 255)),
    "Icon_System_Equip": (120, 120, 24, (70, 120, 200, 255)),
    "Icon_System_Work": (120, 120, 24, (220, 170, 60, 255)),
    "FirstPass_Ribbon": (380, 80, 20, (210, 50, 50, 255)),
    "Unlock_Ribbon": (380, 80, 20, (60, 140, 210, 255)),
}


def rounded(w, h, r, rgba):
    rows = []
    for y in range(h):
        row = bytearray([0])  # filter: none
        for x in range(w):
            cx = min(max(x, r), w - 1 - r)
            cy = min(max(y, r), h - 1 - r)
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
            row += bytes(rgba) if inside else bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(w, h, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    for name, (w, h, r, rgba) in SPRITES.items():
        (ROOT / f"{name}.png").write_bytes(png(w, h, rounded(w, h, r, rgba)))


if __name__ == "__main__":
    main()
