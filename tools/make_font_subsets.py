#!/usr/bin/python3
"""Makes the program's built-in typefaces, resources/fonts/VantorKai.ttf and VantorSans.ttf:
subsets of AR PL UKai TW (Debian fonts-arphic-ukai) and DejaVu Sans (fonts-dejavu-core) holding
exactly the characters that the window shows (the Kai face also the few letters that make
fontconfig count it as Latin, see LATIN_FOR_FONTCONFIG).

The characters come from build/shown_text (target shown_text), which opens the window offscreen
and lists, for each built-in face, what the widgets that use it can show. Run it again whenever a
text of the window changes; tst_fontsubset fails until then.

    cmake --build build --target shown_text
    /usr/bin/python3 tools/make_font_subsets.py [build/shown_text] [resources/fonts]

Needs python3-fonttools. The subsets are renamed, as both licences ask of modified fonts, and
carry a note of what was changed (the Arphic Public License asks for one in each modified file).
"""
import datetime
import os
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

UKAI = "/usr/share/fonts/truetype/arphic/ukai.ttc"
UKAI_FACE = "AR PL UKai TW"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# The family name the program registers and asks for -> (source, file written).
FACES = {
    "Vantor Kai": ("ukai", "VantorKai.ttf"),
    "Vantor Sans": ("dejavu", "VantorSans.ttf"),
}

# Besides A-Z and a-z, fontconfig counts a face as Latin (language "en") only when it holds these
# letters. Qt loads a face that is not Latin once for each script at every size (the Kai face's
# Chinese and its digits and signs), which doubles the faces loaded at start-up.
LATIN_FOR_FONTCONFIG = "ÀÇÈÉÊËÏÑÔÖàçèéêëïñôö"
EXTRA = {
    "Vantor Kai": LATIN_FOR_FONTCONFIG,
}


def shown_characters(tool):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([tool], check=True, capture_output=True, env=env).stdout.decode("utf-8")
    shown = {}
    for line in out.splitlines():
        family, _, characters = line.partition("\t")
        shown[family] = characters
    return shown


def source_font(which):
    if which == "ukai":
        for font in TTCollection(UKAI).fonts:
            if font["name"].getDebugName(1) == UKAI_FACE:
                return font, UKAI_FACE
        sys.exit("no %s in %s" % (UKAI_FACE, UKAI))
    return TTFont(DEJAVU), "DejaVu Sans"


def rename(font, family, origin, characters):
    note = ("%s: a subset of %s made on %s by tools/make_font_subsets.py of P2_Vantor, holding "
            "only the %d characters the program shows; glyphs unchanged."
            % (family, origin, datetime.date.today().isoformat(), len(characters)))
    names = font["name"]
    full = family
    postscript = family.replace(" ", "") + "-Regular"
    for record in list(names.names):
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (4, 18):
            record.string = full
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID == 3:
            record.string = "%s %s" % (postscript, datetime.date.today().isoformat())
    for nameID in (1, 4, 6):
        if names.getName(nameID, 3, 1, 0x409) is None:
            names.setName({1: family, 4: full, 6: postscript}[nameID], nameID, 3, 1, 0x409)
    # The note of the change, where font tools show it (description) and beside the copyright.
    names.setName(note, 10, 3, 1, 0x409)
    names.setName(note, 10, 1, 0, 0)
    copyright_ = names.getDebugName(0) or ""
    if "P2_Vantor" not in copyright_:
        names.setName(copyright_ + " Modified: " + note, 0, 3, 1, 0x409)


def make(family, which, path, characters):
    font, origin = source_font(which)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    subsetter = subset.Subsetter(options=options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    cmap = font.getBestCmap()
    missing = [c for c in characters if ord(c) not in cmap]
    if missing:
        sys.exit("%s lacks %s" % (origin, " ".join(missing)))
    rename(font, family, origin, characters)
    font.save(path)
    print("%s: %d characters, %d bytes" % (path, len(characters), os.path.getsize(path)))


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else "build/shown_text"
    folder = sys.argv[2] if len(sys.argv) > 2 else "resources/fonts"
    shown = shown_characters(tool)
    for family, (which, file) in FACES.items():
        characters = shown.get(family, "") + EXTRA.get(family, "")
        make(family, which, os.path.join(folder, file), "".join(sorted(set(characters))))


if __name__ == "__main__":
    main()
