"""Runs the real frostrun binary with a textures.png that is only a header
announcing a huge image, in every format the image loader tells by content:
the report names the size, the status is 1, and the run's peak memory stays
near that of a run refused for an unknown format (decoding would allocate
the whole image first: 268 MB to 3.6 GB). So do the layouts whose cost the
header does not show, stopped by the decode's memory bound, layouts whose
decoder would allocate or work through gigabytes besides the image, and those
whose decoding would take half a minute, hours or for ever (a JPEG of many
scans, an XCF's repeated layers, an XPM's colliding colours): the report names it.

Usage: atlas_size_test.py [emulator...] <frostrun>. Prints each run's time
and peak memory."""
import os
import re
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HANG = 120  # seconds; only a hang takes this long
MARGIN = 128 << 20  # peak memory allowed above the baseline run, bytes


def le16(v): return struct.pack("<H", v)
def le32(v): return struct.pack("<I", v)
def be16(v): return struct.pack(">H", v)
def be32(v): return struct.pack(">I", v)


def pnm(kind):
    maxval = b"" if kind in (1, 4) else b"255\n"
    return lambda w, h: b"P%d\n# a comment\n%d %d\n" % (kind, w, h) + maxval


def pcx(w, h):
    head = bytes([10, 5, 1, 8]) + le16(0) * 2 + le16(w - 1) + le16(h - 1)
    head = head.ljust(65, b"\0") + bytes([3]) + le16(w)
    return head.ljust(128, b"\0")


def lbm(w, h):
    bmhd = be16(w) + be16(h) + b"\0" * 4 + bytes([24, 0, 0, 0]) + b"\0" * 8
    return b"FORM" + be32(40) + b"ILBM" + b"BMHD" + be32(20) + bmhd + b"BODY" + be32(0)


def icocur(kind):
    def write(w, h):
        entry = bytes([0, 0, 0, 0]) + le16(1) + le16(32) + le32(40) + le32(22)
        info = le32(40) + le32(w) + le32(2 * h) + le16(1) + le16(32) + b"\0" * 24
        return le16(0) + le16(kind) + le16(1) + entry + info
    return write


def tiff(w, h):
    """Uncompressed 8-bit grey in one strip, which lies beyond the end."""
    tags = ((256, 4, w), (257, 4, h), (258, 3, 8), (259, 3, 1), (262, 3, 1), (273, 4, 122), (277, 3, 1),
            (278, 4, h), (279, 4, w * h & 0xFFFFFFFF))
    entries = b"".join(le16(tag) + le16(kind) + le32(1) + le32(value) for tag, kind, value in tags)
    return b"II*\0" + le32(8) + le16(len(tags)) + entries + le32(0)


def xcf(w, h):
    return b"gimp xcf file\0" + be32(w) + be32(h) + be32(0) + be32(0) + be32(0)


def webp(w, h):
    vp8x = bytes([0x02, 0, 0, 0]) + le32(w - 1)[:3] + le32(h - 1)[:3]
    return b"RIFF" + le32(22) + b"WEBP" + b"VP8X" + le32(10) + vp8x


FORMATS = {
    "PNG": lambda w, h: b"\x89PNG\r\n\x1a\n" + be32(13) + b"IHDR" + be32(w) + be32(h) + bytes([8, 6, 0, 0, 0]),
    "BMP": lambda w, h: b"BM" + b"\0" * 12 + le32(40) + le32(w) + le32(h) + le16(1) + le16(32) + b"\0" * 24,
    "GIF": lambda w, h: b"GIF89a" + le16(w) + le16(h) + b"\0\0\0" + b"\x2c" + b"\0" * 4 + le16(w) + le16(h) + b"\0",
    "JPEG": lambda w, h: b"\xff\xd8\xff\xc0" + be16(17) + bytes([8]) + be16(h) + be16(w) + bytes([3]) + b"\x01\x11\0\x02\x11\0\x03\x11\0"
            + b"\xff\xda" + be16(12) + b"\x03\x01\0\x02\x11\x03\x11\0\x3f\0",  # the start of scan ends the library's JPEG test
    "PBM (P1)": pnm(1), "PGM (P2)": pnm(2), "PPM (P3)": pnm(3),
    "PBM (P4)": pnm(4), "PGM (P5)": pnm(5), "PPM (P6)": pnm(6),
    "PCX": pcx, "LBM": lbm, "ICO": icocur(1), "CUR": icocur(2), "TIFF": tiff, "XCF": xcf,
    "XPM": lambda w, h: b'/* XPM */\nstatic char *atlas[] = {\n"%d %d 1 1",\n' % (w, h),
    "XV": lambda w, h: b"P7 332\n#END_OF_COMMENTS\n%d %d 255\n" % (w, h),
    "WEBP": webp,
    "QOI": lambda w, h: b"qoif" + be32(w) + be32(h) + bytes([4, 0]) + bytes(7) + b"\x01",  # and the end marker
}
# TIFF, XCF, PNG, PCX, WEBP: what the decoder allocates or goes through besides
# the image, declared by a few bytes of header (or a lossless WEBP's stream
# before its pixels): libtiff's buffer for one tile or strip, libpng's text,
# the XCF colour map, PCX's scan lines, libwebp's tables. Each is refused
# before decoding, naming the cost; decoding took 6 to 8 GB, or 15 to 57 s.
def tiff_of(tags, data):
    """Little-endian, the values too long for their entry after the directory, then data (DATA: its offset)."""
    extra = 8 + 2 + 12 * len(tags) + 4
    fields = [b"".join((le16 if kind == 3 else le32)(v) for v in values) for _, kind, values in tags]
    data_at = extra + sum(len(f) for f in fields if len(f) > 4)
    entries, values_out = b"", b""
    for (tag, kind, values), field in zip(tags, fields):
        field = field.replace(le32(DATA), le32(data_at))
        entries += le16(tag) + le16(kind) + le32(len(values))
        if len(field) > 4:
            entries += le32(extra + len(values_out))
            values_out += field
        else:
            entries += field.ljust(4, b"\0")
    return b"II*\0" + le32(8) + le16(len(tags)) + entries + le32(0) + values_out + data


DATA = 0xFFFFFFFF


def tiff_tile():
    """16 x 16 in one Zstandard 32768 x 32768 tile of 16-bit RGBA: 8 GiB, with the 270 KB of data
    libtiff wants before it believes a tile that large (1/33000 of it)."""
    tags = ((256, 4, [16]), (257, 4, [16]), (258, 3, [16] * 4), (259, 3, [50000]), (262, 3, [2]), (277, 3, [4]),
            (322, 4, [32768]), (323, 4, [32768]), (324, 4, [DATA]), (325, 4, [270000]), (338, 3, [2]))
    return tiff_of(tags, bytes(270000)), "TIF", "one tile", 32768 * 32768 * 8, 1 << 30


def tiff_strip():
    """1024 x 1024 of 3000 16-bit samples a pixel in one LZW strip: 5.86 GiB."""
    tags = ((256, 4, [1024]), (257, 4, [1024]), (258, 3, [16] * 3000), (259, 3, [5]), (262, 3, [2]),
            (273, 4, [DATA]), (277, 3, [3000]), (278, 4, [1024]), (279, 4, [16]))
    return tiff_of(tags, bytes(16)), "TIF", "one strip", 1024 * 1024 * 3000 * 2, 1 << 30


def xcf_colour_map():
    """38 bytes: 1 x 1 and a colour map of 2^31 - 1 colours."""
    return (b"gimp xcf file\0" + be32(1) + be32(1) + be32(0) + be32(1) + be32(0) + be32(0x7FFFFFFF), "XCF",
            "its colour map", 0x7FFFFFFF * 3, 1 << 30)


def png_text():
    """1 x 1 with 999 zTXt chunks of 7.8 KB, each inflating to libpng's limit of 8000000 bytes."""
    def chunk(kind, data):
        return be32(len(data)) + kind + data + be32(zlib.crc32(kind + data))
    text = b"Comment\0\0" + zlib.compress(b"a" * 7999000, 9)  # an empty text (a 0 first) is not kept
    pixels = zlib.compress(bytes(5), 9)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", be32(1) + be32(1) + bytes([8, 6, 0, 0, 0])) +
            chunk(b"zTXt", text) * 999 + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))
    return data, "PNG", "its text chunks", 998 * min(8000000, 1032 * len(text)), 64 << 20


def pcx_scan_lines():
    """130 bytes: 1 x 16384 (a texture's most here) of 4 planes of 32767 bytes a line (the most: the
    decoder's count is signed); a run of count 0 never ends."""
    head = bytes([10, 5, 1, 1]) + le16(0) + le16(0x10000 - 8192) + le16(0) + le16(8191)
    head = head.ljust(65, b"\0") + bytes([4]) + le16(32767)
    return head.ljust(128, b"\0") + b"\xc0\0", "PCX", "its scan lines", 16384 * 4 * 32767, 1 << 30


def xcf_layers():
    """262 KB: a 64 x 64 image whose layer list names 100 times one layer of 65536 tiles (16384 x 16384),
    all of them one run-length tile: the decoder decodes every mention again (98 s)."""
    head = b"gimp xcf file\0" + be32(64) + be32(64) + be32(0) + be32(17) + be32(4) + bytes([1, 0, 0, 0]) + be32(0) * 2
    layer_at = len(head) + 4 * 101 + 4
    layer = be32(16384) * 2 + be32(0) * 2 + be32(8) + be32(4) + be32(1) + be32(15) + be32(8) + be32(0) * 2 + be32(0) * 2
    hierarchy_at = layer_at + len(layer) + 8
    level_at = hierarchy_at + 20
    tile_at = level_at + 8 + 4 * 65537
    return (head + be32(layer_at) * 100 + be32(0) + be32(0) + layer + be32(hierarchy_at) + be32(0) +
            be32(16384) * 2 + be32(4) + be32(level_at) + be32(0) + be32(16384) * 2 + be32(tile_at) * 65536 + be32(0) +
            b"\x7f\x10\x00\x80" * 4)


def xpm_colliding():
    """981 KB: 20000 colours whose 5-character keys share one bucket of the decoder's hash table (of 32768), and
    400 x 300 pixels of a key of that bucket no colour has: each look-up walks all 20000 (6 to 14 s on a loaded
    machine; 680 KB of 16000 colours over 300 x 250 pixels, 3 s, are within the time their image leaves)."""
    size, keys, chars = 32768, [], range(ord("#"), ord("~") + 1)
    for a in chars:
        for b in chars:
            for c in chars:
                for d in chars:
                    h = (((a * 33 + b) * 33 + c) * 33 + d) * 33
                    last = (7 - h) % size
                    if last in chars:
                        keys.append(bytes([a, b, c, d, last]))
                        if len(keys) > 20000:
                            colours = b"".join(b'"' + k + b' c #102030",\n' for k in keys[:-1])
                            row = b'"' + keys[-1] * 400 + b'",\n'
                            return b'/* XPM */\nstatic char *a[] = {\n"400 300 20000 5",\n' + colours + row * 300


# XCF, XPM: decoding time beyond the file's size and its image, refused before decoding naming the work.
SLOW = {"XCF layers": (xcf_layers, r"an XCF image of 64 x 64 pixels with 100 layers \(\d+ tiles, \d+ pixels blended\) "
                                   r"and 0 channels, counted until past the limit"),
        "XPM colliding colours": (xpm_colliding, r"an XPM image of 400 x 300 pixels and 20000 colours of 5 characters, "
                                                 r"its pixels' colour look-ups comparing \d+ keys or more")}


def xpm_of_colours_a(colours):
    """2 x 1 pixels "ab" under `colours` colour lines of the one character "a"."""
    return (b'/* XPM */\nstatic char *a[] = {\n"2 1 %d 1",\n' % colours + b'"a c #102030",\n' * colours +
            b'"ab"\n};\n')


# XPM: files the decoder would crash on (SIGSEGV: it looks a pixel's character up in a slot nobody filled, up to
# 256 colours of one character) or never finish (sizing its table), refused for what they are.
XPM_FAULT = (r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is an XPM image of %d x %d pixels "
             r"and %s of 1 character%s: its decoder would %s$")
FAULTS = [
    ("XPM colour table never sized", b'/* XPM */\nstatic char *a[] = {\n"1 1 1073741825 1",\n',
     XPM_FAULT % (1, 1, "1073741825 colours", ", more than its colour table can be sized for", "never finish")),
    ("XPM pixel of no colour", xpm_of_colours_a(1),
     XPM_FAULT % (2, 1, "1 colour", " with a pixel of a character no colour has", "crash")),
    ("XPM pixel of no colour among 256", xpm_of_colours_a(256),
     XPM_FAULT % (2, 1, "256 colours", " with a pixel of a character no colour has", "crash")),
]


def groups_stream(header, height=16384):
    """A lossless 16383 x 16383 (16384 x `height` with the `header` of a VP8L chunk) of all four transforms
    (predictors and colour transforms in blocks of 512 pixels, 256 colours), a colour cache of 11 bits and
    blocks of 64 x 64 pixels each naming a group of prefix codes of its own, in codes of no bits: at 16384 x 16384,
    65,536 groups, for which libwebp reserves 1.3 GB of tables (0.33 GB touched) beside its 1 GiB copy of the
    image; 63,488 at the largest lossless size, 16384 x 15872."""
    out, held = bytearray(), [0, 0]  # bits least significant first

    def put(value, count):
        for i in range(count):
            held[0] |= ((value >> i) & 1) << held[1]
            held[1] += 1
            if held[1] == 8:
                out.append(held[0])
                held[0] = held[1] = 0

    def one_symbol(symbol):  # a code of no bits: simple, one symbol, of 1 bit or 8
        put(1, 1), put(0, 1), put(int(symbol > 1), 1), put(symbol, 8 if symbol > 1 else 1)

    def five_of_no_bits():
        for symbol in (0, 0, 0, 255, 0):
            one_symbol(symbol)

    def eight_bit_literals(alphabet):  # lengths 8 for the 256 literals, 0 after, in codes of one bit each
        put(0, 1), put(12 - 4, 4)
        for i in range(12):
            put(1 if i in (2, 11) else 0, 3)
        put(0, 1)
        for symbol in range(alphabet):
            put(1 if symbol < 256 else 0, 1)

    def code8(value):  # a literal of an eight-bit code, its most significant bit first
        for i in range(7, -1, -1):
            put((value >> i) & 1, 1)

    groups = 256 * ((height + 63) // 64)
    if header:
        put(0x2F, 8), put(16383, 14), put(height - 1, 14), put(1, 1), put(0, 3)
    put(1, 1), put(2, 2)  # subtract green
    for kind in (0, 1):  # predictors, colour transforms: blocks of 512 x 512, in codes of no bits
        put(1, 1), put(kind, 2), put(9 - 2, 3), put(0, 1), five_of_no_bits()
    put(1, 1), put(3, 2), put(255, 8), put(0, 1), five_of_no_bits()  # 256 colours
    put(0, 1)
    put(1, 1), put(11, 4)  # the colour cache
    put(1, 1), put(6 - 2, 3), put(0, 1)  # groups of 64 x 64 pixels, the group image without a cache
    eight_bit_literals(280), eight_bit_literals(256), one_symbol(0), one_symbol(0), one_symbol(0)
    for group in range(groups):
        code8(group & 0xFF), code8(group >> 8)
    for group in range(groups):
        five_of_no_bits()
    if held[1]:
        out.append(held[0])
    return bytes(out)


# what libwebp allocates for the stream of groups_stream at `width` x `height` (not the file itself): its copy of
# the image with 17 rows more, the transforms' data, the group image, the groups' tables (5004 entries of 4 bytes
# and a record of 568 bytes each), the colour cache
def groups_stream_cost(width, height):
    blocks = ((width + 511) // 512) * ((height + 511) // 512)
    groups = ((width + 63) // 64) * ((height + 63) // 64)
    return 4 * width * (height + 17) + 4 * (2 * blocks + 256) + 4 * groups + groups * (4 * 5004 + 568) + (4 << 11)


def webp_groups(height=15872):
    """341 KB: the lossless stream of groups_stream, 16384 x `height` (352 KB at 16384 x 16384, whose decoding
    took twice the time of a plain image of that size)."""
    out = groups_stream(True, height)
    if len(out) % 2:
        out += b"\0"
    data = b"RIFF" + le32(12 + len(out)) + b"WEBPVP8L" + le32(len(out)) + out
    return (data, "WEBP", "its own copy of the image and the prefix-code tables of every group its stream names",
            groups_stream_cost(16384, height), 1 << 30)


def webp_alpha_groups():
    """A lossy 16383 x 16383 whose alpha is the stream of groups_stream (a key frame's header alone: it is refused
    before it is decoded). With a real frame (830 KB) it decoded for 6 s and reserved 3.9 GB of address space."""
    alpha = b"\1" + groups_stream(False)  # lossless, not filtered
    alpha += b"\0" * (len(alpha) % 2)
    frame = b"\x10\0\0\x9d\x01\x2a" + struct.pack("<HH", 16383, 16383)
    chunks = (b"VP8X" + le32(10) + b"\x10\0\0\0" + le32(16382)[:3] + le32(16382)[:3] + b"ALPH" + le32(len(alpha))
              + alpha + b"VP8 " + le32(len(frame)) + frame)
    data = b"RIFF" + le32(4 + len(chunks)) + b"WEBP" + chunks
    # two planes of a byte a pixel, the lossy decoder's 1024 columns of 2048 bytes
    return (data, "WEBP", "its alpha planes and the lossless alpha stream's copy of the image and prefix-code tables "
            "of every group it names",
            2 * 16383 * 16383 + 2048 * 1024 + groups_stream_cost(16383, 16383), 1 << 30)


COSTLY = {"TIFF tile": tiff_tile, "TIFF strip": tiff_strip, "XCF colour map": xcf_colour_map,
          "PNG text": png_text, "PCX scan lines": pcx_scan_lines, "WEBP of 63488 groups": webp_groups,
          "lossy WEBP whose alpha names 65536 groups": webp_alpha_groups}


# JPEG: a multi-scan image keeps all its coefficients (2 bytes each, 512 MiB a
# component at 16384 x 16384), and every scan walks all the blocks of its
# components, data or not. Decoding these took 34 to 42 s, or held 2.5 to
# 3.3 GB; each is refused before decoding, naming its scans or its
# coefficients.
def jpeg_segment(marker, body):
    return bytes([0xFF, marker]) + be16(len(body) + 2) + body


def jpeg_of(frame, components, scans, side=16384, luma=0x11, restart_interval=0):
    """side x side (16384 x 16384) of `components`, the first sampled `luma` (0x22: 4:2:0), the others
    1 x 1; each scan (components, Ss, Se) with no data. Huffman tables of one code each unless
    arithmetic-coded (frames C9, CA); a restart interval when not 0."""
    out = b"\xff\xd8" + jpeg_segment(0xDB, b"\0" + b"\1" * 64)
    if frame < 0xC8:
        out += jpeg_segment(0xC4, b"\x00\x01" + b"\0" * 15 + b"\0") + jpeg_segment(0xC4, b"\x10\x01" + b"\0" * 15 + b"\0")
    if restart_interval:
        out += jpeg_segment(0xDD, be16(restart_interval))
    out += jpeg_segment(frame, bytes([8]) + be16(side) + be16(side) + bytes([components]) +
                        b"".join(bytes([i + 1, luma if i == 0 else 0x11, 0]) for i in range(components)))
    for held, ss, se in scans:
        out += jpeg_segment(0xDA, bytes([len(held)]) + b"".join(bytes([i + 1, 0]) for i in held) + bytes([ss, se, 0]))
    return out + b"\xff\xd9"


BAD_SCAN = ((0,), 5, 4)  # a band that ends before it starts: libjpeg refuses it
DC_SCAN = ((0,), 0, 0)
JPEG_WORK = (r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is an? %s of %d scans over %d "
             r"blocks, whose decoding would take %d units of work \(about a nanosecond each\), more than the "
             r"%d it may take$")
# ... the file's scans and blocks alone, whatever each block is weighed
JPEG_SCANS = (r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is an? %s of %d scans over %d "
              r"blocks, whose decoding would take \d+ units of work \(about a nanosecond each\), more than the \d+ "
              r"it may take$")
JPEG_BYTES = (r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is a JPG image whose decoder "
              r"would need %d bytes for its coefficients, more than the 1073741824 it may take$")
BLOCKS = 2048 * 2048  # of one component
LIMIT = 10 ** 10 - 16384 * 16384 * 5  # the 10 s less a 16384 x 16384 JPEG's own pass, 5 units a pixel
JPEGS = [
    ("JPEG of 1000 empty scans, then a bad one", jpeg_of(0xC2, 1, [DC_SCAN] * 1000 + [BAD_SCAN]),
     JPEG_WORK % ("progressive JPEG", 1000, BLOCKS, 1000 * BLOCKS * 10, LIMIT)),
    ("JPEG of 1000 empty scans", jpeg_of(0xC2, 1, [DC_SCAN] * 1000),
     JPEG_WORK % ("progressive JPEG", 1000, BLOCKS, 1000 * BLOCKS * 10, LIMIT)),
    ("arithmetic-coded JPEG of 300 empty scans", jpeg_of(0xCA, 1, [DC_SCAN] * 300),
     JPEG_WORK % ("arithmetic-coded progressive JPEG", 300, BLOCKS, 300 * BLOCKS * 40, LIMIT)),
    ("CMYK JPEG, one scan, then a bad one", jpeg_of(0xC2, 4, [((0, 1, 2, 3), 0, 0), BAD_SCAN]),
     JPEG_BYTES % (4 * BLOCKS * 128)),
    ("YCbCr 4:4:4 JPEG, one scan", jpeg_of(0xC2, 3, [((0, 1, 2), 0, 0)]), JPEG_BYTES % (3 * BLOCKS * 128)),
    # a baseline image whose first scan holds luma alone keeps every coefficient, whatever the later scans hold
    ("baseline YCbCr 4:4:4 JPEG, a scan of luma, then one of all three",
     jpeg_of(0xC0, 3, [((0,), 0, 63), ((0, 1, 2), 0, 63)]), JPEG_BYTES % (3 * BLOCKS * 128)),
    # a sequential arithmetic-coded scan decodes every block on from zero bits, restarting at each
    ("sequential arithmetic-coded 4:2:0 JPEG of 47 scans of luma, a restart at every unit",
     jpeg_of(0xC9, 3, [((0,), 0, 63)] * 47, luma=0x22, restart_interval=1),
     JPEG_SCANS % ("arithmetic-coded JPEG", 47, BLOCKS + 2 * BLOCKS // 4)),
]
JPEG_SECONDS = 20  # twice the most a decode may take; decoding the scans took 34 to 42 s


def tiff_of_jpeg_scans(scans):
    """64 x 64 grey in one strip of a progressive JPEG of `scans` DC scans: libtiff stops it at the game's
    scan limit (20), after a warning about progressive mode."""
    strip = jpeg_of(0xC2, 1, [DC_SCAN] * scans, side=64)
    tags = ((256, 4, [64]), (257, 4, [64]), (258, 3, [8]), (259, 3, [7]), (262, 3, [1]), (273, 4, [DATA]),
            (277, 3, [1]), (278, 4, [64]), (279, 4, [len(strip)]))
    return tiff_of(tags, strip)


TIFF_SCANS = (r"^Exception@(\.\./)*vela/rendering/imagedecoder\.cpp\(\d+\): textures\.png: couldn't decode the "
              r"image: a JPEG-compressed tile or strip reached libtiff's limit of 20 scans "
              r"\(LIBTIFF_JPEG_MAX_ALLOWED_SCAN_NUMBER\)$")


SVG = b'<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"></svg>\n'

# GIF, JPEG/SVG, ICO, WEBP: layouts each decoder reads its own way, at sizes
# it would allocate gigabytes for (WEBP's lossless header reaches 16384 x
# 16384 at most, within the bound: it is checked in process).
GIF_SCREEN = b"GIF89a" + le16(1) + le16(1) + b"\x80\0\0" + b"\0\0\0\xff\xff\xff"


def gif_after(before, w, h):
    """A frame of w x h after `before`: a code size and no data."""
    return GIF_SCREEN + before + b"\x2c" + le32(0) + le16(w) + le16(h) + b"\0" + b"\x02\0;"


def gif_skipped(w, h, code_size):
    return b"\x2c" + le32(0) + le16(w) + le16(h) + b"\0" + bytes([code_size]) + b"\x02\x4c\x01\0"


def jpeg_in_stuffed_zero(w, h):
    """libjpeg finds the frame header inside what the library's test skips."""
    frame = b"\xff\xc0" + be16(17) + bytes([8]) + be16(h) + be16(w) + bytes([3]) + b"\x01\x11\0\x02\x11\0\x03\x11\0"
    return b"\xff\xd8\xff\0" + be16(2 + len(frame)) + frame + b"\xff\xda" + be16(12) + b"\x03\x01\0\x02\x11\x03\x11\0\x3f\0"


def ico_cut_entry(w, h):
    """35 bytes: the cut second entry's offset (10) points into the first."""
    return (le16(0) + le16(1) + le16(2) + b"\0\0\x10\0\x28\0\0\0" + le32(w) + le32(2 * h)
            + b"\0\0\x20\0" + b"\0" * 8 + bytes([10]))


LAYOUTS = [
    ("GIF, a stray byte first", 65535, 65535, gif_after(b"\0", 65535, 65535)),
    ("GIF, an empty first control sub-block", 65535, 65535,
     gif_after(b"\x21\xf9\0\x2c" + b"\0\0\0\0\x01\0\x01\0" + b"\0" * 36 + b"\0", 65535, 65535)),
    ("GIF, a frame of code size 13 first", 65535, 65535, gif_after(gif_skipped(1, 1, 13), 65535, 65535)),
    ("GIF, a frame of 0 x 0 first", 65535, 65535, gif_after(gif_skipped(0, 0, 2), 65535, 65535)),
    ("JPEG, a frame header in a stuffed zero", 65500, 65500, jpeg_in_stuffed_zero(65500, 65500)),
    ("ICO, its last entry cut", 40000, 40000, ico_cut_entry(40000, 40000)),
]
SVG_AFTER_JPEG_START = b"\xff\xd8\xff" + SVG


# [memory bound] Layouts whose cost no header check sees today: the decoder
# allocates from bytes past the header (a GIF frame after one that fails, an
# ICO entry cut by the end of the file), or the
# header is another format's (an SVG after a JPEG start the library's check
# rejects). The bound on SDL's memory functions refuses the allocation; a
# header reader that learns these layouts may name the size first, which
# is as good. Either way the run must stay near the baseline's memory.
def gif_after_failed_frame(empty_first, w, h):
    def frame(fw, fh):
        return b"," + le32(0) + le16(fw) + le16(fh) + b"\0"
    first = frame(0, 0) + b"\x02\x02\x44\x01\0" if empty_first else frame(1, 1) + b"\x0d"
    return b"GIF89a" + le16(1) + le16(1) + b"\0\0\0" + first + frame(w, h) + b"\x02\x02\x44\x01\0;"


def ico_last_entry_cut(w, h):
    """35 bytes: the second entry's offset (10, its one byte left) points into
    the first entry, whose bytes read as a 32-bit w x h bitmap header."""
    return le16(0) + le16(1) + le16(2) + b"\x01\x01\x01\0" + le32(40) + le32(w) + le32(2 * h) + le16(1) + \
        le16(32) + le32(0) + le32(0) + b"\x0a"


def by_size(w, h):
    return (r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is %d x %d pixels, "
            r"too large for " % (w, h))


# Name, file, and the header's refusal that may come first.
MEMORY_BOUND = [
    ("GIF after a frame of LZW code size 13", gif_after_failed_frame(False, 65535, 65535), by_size(65535, 65535)),
    ("GIF after a 0 x 0 frame", gif_after_failed_frame(True, 65535, 65535), by_size(65535, 65535)),
    ("SVG after FF D8 FF",
     b'\xff\xd8\xff\n<svg xmlns="http://www.w3.org/2000/svg" width="17000" height="17000"><rect width="1" '
     b'height="1"/></svg>\n', r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is an SVG image"),
    ("ICO with its last entry cut", ico_last_entry_cut(40000, 40000), by_size(40000, 40000)),
]
BOUND_REPORT = (r"^Exception@(\.\./)*vela/rendering/imagedecoder\.cpp\(\d+\): textures\.png: the decoder asked for "
                r"\d+ bytes at once, too many for an image: at most 1074790400 bytes \(1 GiB at 4 bytes a pixel and 1 MiB "
                r"for the decoder's rows\); the decode was stopped there$")


def run(command, folder):
    """Status, first report line, seconds and peak resident bytes of one run."""
    started = time.monotonic()
    child = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    status = None
    while status is None:
        pid, raw, usage = os.wait4(child.pid, os.WNOHANG)
        if pid == child.pid:
            status = os.waitstatus_to_exitcode(raw)
        elif time.monotonic() - started > HANG:
            child.kill()
            pid, raw, usage = os.wait4(child.pid, 0)
            status = "still running after %d s" % HANG
        else:
            time.sleep(0.05)
    seconds = time.monotonic() - started
    child.returncode = 0  # reaped above
    report = child.stderr.read().decode(errors="replace").splitlines()
    return status, (report[0] if report else ""), seconds, usage.ru_maxrss * 1024


def main():
    command = sys.argv[1:]
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        atlas = os.path.join(folder, "textures.png")

        def attempt(data):
            with open(atlas, "wb") as out:
                out.write(data)
            return run(command, folder)

        status, first, seconds, baseline = attempt(b"no image at all\n")
        print("baseline (unknown format): status %s, %.1f s, %.0f MB: %s" % (status, seconds, baseline / 1e6, first))
        if status != 1:
            print("FAIL: the baseline run gave status %s" % status)
            return 1
        def refused(label, data, *wanted, most_seconds=HANG):
            """1 when the run of `data` is not refused as one of `wanted` (first
            report lines) with status 1 and a peak near the baseline's, within
            `most_seconds`."""
            status, first, seconds, peak = attempt(data)
            print("%s (%d bytes): status %s, %.1f s, %.0f MB" % (label, len(data), status, seconds, peak / 1e6))
            problems = []
            if seconds > most_seconds:
                problems.append("%.1f s" % seconds)
            if status != 1:
                problems.append("status %s" % status)
            if not any(re.match(pattern, first) for pattern in wanted):
                problems.append("first line '%s'" % first)
            if peak > baseline + MARGIN:
                problems.append("peak memory %.0f MB, baseline %.0f MB" % (peak / 1e6, baseline / 1e6))
            for problem in problems:
                print("FAIL: %s: %s" % (label, problem))
            return int(len(problems) != 0)

        cases = [(name, w, h, writer(w, h)) for name, writer in FORMATS.items()
                 for w, h in ((30000, 30000), (16385, 16385))]
        cases += LAYOUTS
        for name, w, h, data in cases:
            if name == "LBM":
                w = (w + 15) // 16 * 16  # the decoder's rows are whole sixteens
            failures += refused("%s %d x %d" % (name, w, h), data,
                                r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is %d x %d pixels, "
                                r"too large for (a texture|an image): " % (w, h))
        for name, data in (("SVG", SVG), ("SVG after a JPEG start", SVG_AFTER_JPEG_START)):
            failures += refused(name, data, r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is an "
                                            r"SVG image, which is not loaded: ")
        for name, data, by_header in MEMORY_BOUND:  # [memory bound]
            failures += refused(name, data, BOUND_REPORT, by_header)
        for name, writer in COSTLY.items():  # TIFF, XCF, PNG, PCX, WEBP
            data, decoder, what, cost, limit = writer()
            failures += refused(name, data,
                                r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is an? %s image "
                                r"whose decoder would need %d bytes for %s, more than the %d it may take$"
                                % (decoder, cost, what, limit))
        failures += refused("WEBP of 65536 groups", webp_groups(16384)[0],
                            r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is 16384 x 16384 "
                            r"pixels, too large for a lossless WEBP: at most 260046848 pixels \(16384 x 15872, ")
        for name, (writer, what) in SLOW.items():  # XCF, XPM, WEBP, PNG
            failures += refused(name, writer(),
                                r"^Exception@(\.\./)*vela/rendering/bitmap\.cpp\(\d+\): textures\.png is %s, whose decoding "
                                r"would take \d+ units of work \(about a nanosecond each\), more than the \d+ it may "
                                r"take$" % what)
        for name, data, report in FAULTS:  # XPM
            failures += refused(name, data, report)
        for name, data, report in JPEGS:
            failures += refused(name, data, report, most_seconds=JPEG_SECONDS)
        if len(command) == 1:  # the Windows build, run through an emulator, has no TIFF decoder
            failures += refused("TIFF strip of 30 JPEG scans", tiff_of_jpeg_scans(30), TIFF_SCANS)
    if failures:
        print("%d failed" % failures)
        return 1
    print("atlas size checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
