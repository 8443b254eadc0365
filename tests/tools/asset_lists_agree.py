#!/usr/bin/env python3
"""The asset files are named in several places: the game's loaders, the
generator and the build that lists its outputs, the tests and the broken-asset
campaign. Each place must name the same files as the game, so that a file
added, renamed or dropped in one is not left untested or ungenerated in
another. Prints each place that differs and what it lacks or adds.

    asset_lists_agree.py SOURCE_DIR
"""
import pathlib
import re
import sys

KINDS = {"gif": "images", "jpg": "images", "ttf": "font", "xm": "music", "wav": "sounds"}
NAME = r"[a-z][a-z0-9_]*\.(?:gif|jpg|ttf|xm|wav)"
PATH = re.compile(r"\b(?:images|font|music|sounds)/" + NAME + r"\b")
BARE = re.compile(r"(?<![/\w])" + NAME + r"\b")


def paths(text):
    return set(PATH.findall(text))


def bare_names(text):
    """Names without their folder, as the generator and its CMake list write
    them; the folder follows from the kind."""
    return {KINDS[n.rsplit(".", 1)[1]] + "/" + n for n in BARE.findall(text)}


def main(root):
    root = pathlib.Path(root)

    def read(*names):
        return "\n".join((root / n).read_text() for n in names)

    game = paths("\n".join(p.read_text() for p in sorted((root / "src").rglob("*.cpp"))))
    # The font is the one asset copied, not drawn: the top CMakeLists names it.
    font = paths(read("CMakeLists.txt"))
    places = {
        "the generator (tools/assetgen)": bare_names(read("tools/assetgen/image_assets.cpp"))
        | paths(read("tools/assetgen/audio_assets.cpp")) | font,
        "the build's outputs (tools/CMakeLists.txt)": bare_names(read("tools/CMakeLists.txt"))
        | paths(read("tools/CMakeLists.txt")) | font,
        "the hostile tests (tests/replay/CMakeLists.txt)": paths(read("tests/replay/CMakeLists.txt")),
        "the hostile runs (tests/replay/hostile_assets.sh)": paths(read("tests/replay/hostile_assets.sh")),
        "the start-up seam test (tests/shell/seams/startup_seam_test.cpp)":
            paths(read("tests/shell/seams/startup_seam_test.cpp")),
        "the campaign (scripts/fuzz_assets.py)": paths(read("scripts/fuzz_assets.py")),
    }
    if len(game) < 2:
        print(f"asset lists: the game's sources name {len(game)} asset files; the pattern is out of date")
        return 1
    failed = 0
    for place, named in places.items():
        lacks, adds = sorted(game - named), sorted(named - game)
        if lacks or adds:
            failed = 1
            print(f"asset lists: {place} differs from the game's {len(game)} files:")
            if lacks:
                print("  lacks " + " ".join(lacks))
            if adds:
                print("  adds " + " ".join(adds))
    if not failed:
        print(f"asset lists: {len(places)} places name the game's {len(game)} files")
    return failed


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]))
