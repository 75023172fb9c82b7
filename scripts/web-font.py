#!/usr/bin/env python3
"""Writes the font of the browser build: WenQuanYi Micro Hei cut down to the characters the game can show.

Usage: web-font.py ROOT OUT.ttf. The characters are every one in the game's sources and tables (the texts all
live there) plus printable ASCII. Rewrites OUT only when its characters changed.
"""
import os
import pathlib
import subprocess
import sys

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def characters(root: pathlib.Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.update("　，。！？：；、“”‘’（）《》【】…—·")
    for folder in ("src", "data"):
        for path in (root / folder).rglob("*"):
            if path.suffix in (".cpp", ".h", ".csv", ".json", ".txt"):
                chars.update(ch for ch in path.read_text(encoding="utf-8", errors="ignore") if ord(ch) > 0x7F)
    return "".join(sorted(chars))


def main() -> int:
    root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    text = characters(root)
    listing = out.with_suffix(".chars")
    if out.exists() and listing.exists() and listing.read_text(encoding="utf-8") == text:
        return 0
    listing.write_text(text, encoding="utf-8")
    subprocess.run(["pyftsubset", FONT, "--font-number=0", f"--text-file={listing}", f"--output-file={out}",
                    "--layout-features=*", "--no-hinting", "--desubroutinize"], check=True)
    print(f"   {len(text)} characters, {os.path.getsize(out) // 1024} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
