#!/usr/bin/env python3
"""Writes the game's placeholder sound clips (small 8 kHz mono WAVs) and assets/Audio/clips.json.

Run from the repository root: python3 tools/make_clips.py
The output is deterministic, so a rerun only changes files when this table changes.
"""
import json
import math
import struct
import wave
from pathlib import Path

RATE = 8000
ROOT = Path(__file__).resolve().parent.parent / "assets" / "Audio"


def lcg(seed):
    while True:
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        yield seed / 0x7FFFFFFF * 2.0 - 1.0


def tone(freqs, seconds, decay=0.0, noise=0.0, seed=1):
    """A chord of sines (optionally with noise) under a short attack and an exponential decay."""
    n = int(RATE * seconds)
    rnd = lcg(seed)
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(math.sin(2 * math.pi * f * t) for f in freqs) / max(len(freqs), 1)
        s = s * (1 - noise) + next(rnd) * noise
        env = min(1.0, t / 0.005) * math.exp(-decay * t)
        out.append(s * env)
    return out


def melody(notes, beat, seconds):
    """A looping line of notes (Hz, 0 for a rest), each one beat long, over a soft fifth drone."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        k = int(t / beat)
        f = notes[k % len(notes)]
        local = t - k * beat
        lead = math.sin(2 * math.pi * f * t) * math.exp(-3 * local) if f else 0.0
        drone = 0.3 * (math.sin(2 * math.pi * notes[0] / 2 * t) + math.sin(2 * math.pi * notes[0] * 0.75 * t))
        out.append(0.6 * lead + 0.4 * drone)
    return out


def write(rel, samples):
    path = ROOT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 100 * s))) for s in samples))
    return len(samples) / RATE


# name, file, samples
CLIPS = [
    ("bgm_lobby", "Music/bgm_lobby.wav", lambda: melody([262, 330, 392, 330, 294, 349, 440, 0], 0.5, 4.0)),
    ("bgm_fight", "Music/bgm_fight.wav", lambda: melody([220, 0, 220, 262, 247, 0, 196, 220], 0.25, 4.0)),
    ("bgm_fever", "Music/bgm_fever.wav", lambda: melody([440, 523, 659, 784, 659, 523], 0.125, 3.0)),
    ("ui_click", "Sounds/ui_click.wav", lambda: tone([1200], 0.06, decay=60)),
    ("ui_upclick", "Sounds/ui_upclick.wav", lambda: tone([900, 1350], 0.1, decay=35)),
    ("etfx_shoot_lightning", "Sounds/etfx_shoot_lightning.wav", lambda: tone([1800, 2400], 0.25, 14, 0.5, 7)),
    ("etfx_explosion_frost", "Sounds/etfx_explosion_frost.wav", lambda: tone([180, 2600], 0.4, 9, 0.6, 11)),
    ("sfx_gun_shoot", "Sounds/sfx_gun_shoot.wav", lambda: tone([300], 0.12, 40, 0.7, 3)),
    ("sfx_bullet_hit", "Sounds/sfx_bullet_hit.wav", lambda: tone([500], 0.08, 50, 0.5, 5)),
    ("sfx_slash", "Sounds/sfx_slash.wav", lambda: tone([2000], 0.15, 25, 0.8, 13)),
    ("sfx_slash_roll", "Sounds/sfx_slash_roll.wav", lambda: tone([600, 900], 0.2, 15, 0.4, 17)),
    ("sfx_bullet_time_open", "Sounds/sfx_bullet_time_open.wav", lambda: tone([110, 165], 0.6, 4)),
    ("sfx_bomb", "Sounds/sfx_bomb.wav", lambda: tone([60, 90], 0.5, 7, 0.8, 19)),
    ("sfx_gold_drop", "Sounds/sfx_gold_drop.wav", lambda: tone([1568], 0.15, 30)),
    ("sfx_gold_pick", "Sounds/sfx_gold_pick.wav", lambda: tone([1976, 2637], 0.12, 30)),
    ("ui_level_clear", "Sounds/ui_level_clear.wav", lambda: melody([523, 659, 784, 1047], 0.1, 0.4)),
    ("ui_first_reward", "Sounds/ui_first_reward.wav", lambda: melody([784, 988, 1175, 1568], 0.12, 0.6)),
    ("ui_system_unlock", "Sounds/ui_system_unlock.wav", lambda: tone([523, 784, 1047], 0.5, 6)),
]


def main():
    entries = []
    for name, rel, make in CLIPS:
        length = write(rel, make())
        entries.append({"name": name, "length": round(length, 4), "file": rel})
    (ROOT / "clips.json").write_text(json.dumps({"clips": entries}, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
