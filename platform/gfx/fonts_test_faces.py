#!/usr/bin/python3
"""Writes fonts_test_faces.h: the two small faces the font tests configure through fontconfig.

- kStrikeFace, a TrueType face "QX Strike Test": outlines (a filled square, advance one em) for
  eight CJK characters and a blank U+3000, and 1-bit strikes for the eight at 10 to 24 pixels
  whose advances are the em plus 3 pixels, so that a glyph or advance taken from a strike shows.
- kSecondFace, a TrueType face "QX Second Test": U+4E2D alone, its outline a filled square
  (advance one em), its ascent and descent 1.4 em together, so that a face sized by its cell
  height in place of its em shows.
- kGrayBitmapFace, a BDF face "QX Gray Test" at 13 pixels and 2 bits a pixel: U+4E2D and U+6587
  as 12 by 12 squares, which FreeType gives in a pixel mode of 4 levels.
- kBitmapFace, a BDF face "QX Bitmap Test" at 13 pixels: U+6587, U+5B57 and U+30C6 as a 12 by
  12 frame one pixel thick, and U+3000 blank.

Run it with Debian's python3-fonttools (/usr/bin/python3 fonts_test_faces.py) from this folder;
the build needs only the header it writes.
"""
import io

from fontTools.fontBuilder import FontBuilder
from fontTools.misc import xmlReader
from fontTools.pens.ttGlyphPen import TTGlyphPen

CHARS = "中文本漢字テキス"
SIZES = range(10, 25)
UPEM = 1000


def outline_face(family, chars, blank, ascent=880, descent=-120):
    names = [".notdef"] + ["uni%04X" % ord(c) for c in chars] + (["uni3000"] if blank else [])
    fb = FontBuilder(UPEM, isTTF=True)
    fb.setupGlyphOrder(names)
    cmap = {ord(c): "uni%04X" % ord(c) for c in chars}
    if blank:
        cmap[0x3000] = "uni3000"
    fb.setupCharacterMap(cmap)
    glyphs = {}
    for n in names:
        pen = TTGlyphPen(None)
        if n not in (".notdef", "uni3000"):
            pen.moveTo((100, 0))
            pen.lineTo((100, 800))
            pen.lineTo((900, 800))
            pen.lineTo((900, 0))
            pen.closePath()
        glyphs[n] = pen.glyph()
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({n: (UPEM, 100 if n not in (".notdef", "uni3000") else 0)
                               for n in names})
    fb.setupHorizontalHeader(ascent=ascent, descent=descent)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=descent, usWinAscent=ascent,
                usWinDescent=-descent)
    fb.setupPost()
    return fb.font


def saved(font):
    # Fixed dates, so that the script writes the same bytes at every run.
    font["head"].created = font["head"].modified = 0
    font.recalcTimestamp = False
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def strike_face():
    font = outline_face("QX Strike Test", CHARS, True)

    # The strikes: each character a hollow square of ppem - 2 pixels, advance ppem + 3.
    eblc = ['<EBLC><header version="2.0"/>']
    ebdt = ['<EBDT><header version="2.0"/>']
    for i, p in enumerate(SIZES):
        side = p - 2
        line = ("<ascender value='%d'/><descender value='-%d'/><widthMax value='%d'/>"
                "<caretSlopeNumerator value='0'/><caretSlopeDenominator value='0'/>"
                "<caretOffset value='0'/><minOriginSB value='0'/><minAdvanceSB value='0'/>"
                "<maxBeforeBL value='0'/><minAfterBL value='0'/><pad1 value='0'/>"
                "<pad2 value='0'/>" % (p - p // 8, p // 8, p + 3))
        eblc.append("<strike index='%d'><bitmapSizeTable>"
                    "<sbitLineMetrics direction='hori'>%s</sbitLineMetrics>"
                    "<sbitLineMetrics direction='vert'>%s</sbitLineMetrics>"
                    "<colorRef value='0'/><startGlyphIndex value='1'/>"
                    "<endGlyphIndex value='%d'/><ppemX value='%d'/><ppemY value='%d'/>"
                    "<bitDepth value='1'/><flags value='1'/></bitmapSizeTable>"
                    "<eblc_index_sub_table_1 imageFormat='1' firstGlyphIndex='1' "
                    "lastGlyphIndex='%d'>" % (i, line, line, len(CHARS), p, p, len(CHARS)))
        ebdt.append("<strikedata index='%d'>" % i)
        rows = []
        for y in range(side):
            bits = "".join("1" if y in (0, side - 1) or x in (0, side - 1) else "0"
                           for x in range(side))
            bits += "0" * (-len(bits) % 8)
            rows.append("<row value='%s'/>" % "".join(
                "%02X" % int(bits[k:k + 8], 2) for k in range(0, len(bits), 8)))
        for c in CHARS:
            n = "uni%04X" % ord(c)
            eblc.append("<glyphLoc name='%s'/>" % n)
            ebdt.append("<ebdt_bitmap_format_1 name='%s'><SmallGlyphMetrics>"
                        "<height value='%d'/><width value='%d'/><BearingX value='1'/>"
                        "<BearingY value='%d'/><Advance value='%d'/></SmallGlyphMetrics>"
                        "<rowimagedata bitDepth='1' width='%d' height='%d'>%s</rowimagedata>"
                        "</ebdt_bitmap_format_1>"
                        % (n, side, side, side - p // 8, p + 3, side, side, "".join(rows)))
        eblc.append("</eblc_index_sub_table_1></strike>")
        ebdt.append("</strikedata>")
    eblc.append("</EBLC>")
    ebdt.append("</EBDT>")
    for xml in ("".join(eblc), "".join(ebdt)):
        reader = xmlReader.XMLReader(io.BytesIO(("<ttFont>%s</ttFont>" % xml).encode()), font)
        reader.read()
    return saved(font)


def bitmap_face(family, bits, glyphs):
    lines = ["STARTFONT 2.2",
             "FONT -qx-%s-Medium-R-Normal--13-130-75-75-C-130-ISO10646-1" % family,
             "SIZE 13 75 75 %d" % bits, "FONTBOUNDINGBOX 13 13 0 -2", "STARTPROPERTIES 7",
             "FAMILY_NAME \"%s\"" % family, "PIXEL_SIZE 13", "FONT_ASCENT 11", "FONT_DESCENT 2",
             "SPACING \"C\"", "CHARSET_REGISTRY \"ISO10646\"", "CHARSET_ENCODING \"1\"",
             "ENDPROPERTIES", "CHARS %d" % len(glyphs)]
    for code, h, rows in glyphs:
        lines += ["STARTCHAR u%04X" % code, "ENCODING %d" % code, "SWIDTH 1000 0",
                  "DWIDTH 13 0", "BBX %d %d 0 -1" % (h, h) if h else "BBX 0 0 0 0", "BITMAP"]
        lines += rows
        lines.append("ENDCHAR")
    lines.append("ENDFONT")
    return ("\n".join(lines) + "\n").encode()


def array(name, data):
    body = ",".join("0x%02x" % b for b in data)
    wrapped = []
    while body:
        cut = body.find(",", 90)
        cut = len(body) if cut < 0 else cut + 1
        wrapped.append("    " + body[:cut])
        body = body[cut:]
    return "inline constexpr unsigned char %s[] = {\n%s\n};\n" % (name, "\n".join(wrapped))


def main():
    with open("fonts_test_faces.h", "w") as out:
        out.write("// Written by fonts_test_faces.py, which says what the faces hold.\n")
        out.write("#pragma once\n\n// clang-format off\nnamespace gfx::test_faces {\n\n")
        out.write(array("kStrikeFace", strike_face()))
        out.write("\n")
        out.write(array("kSecondFace", saved(outline_face("QX Second Test", "中", False, 1100, -300))))
        out.write("\n")
        frame = ["FFF0"] + ["8010"] * 10 + ["FFF0"]
        glyphs = [(ord(c), 12, frame) for c in "文字テ"] + [(0x3000, 0, [])]
        out.write(array("kBitmapFace", bitmap_face("QX Bitmap Test", 1, glyphs)))
        out.write("\n")
        glyphs = [(ord(c), 12, ["FFFFFF"] * 12) for c in "中文"]
        out.write(array("kGrayBitmapFace", bitmap_face("QX Gray Test", 2, glyphs)))
        out.write("\n} // namespace gfx::test_faces\n// clang-format on\n")


if __name__ == "__main__":
    main()
