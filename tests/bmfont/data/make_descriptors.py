#!/usr/bin/env python3
"""Writes the two descriptor twins of the real-descriptor tests, straight
from the published bitmap-font descriptor layout (not from our writers):
frost_text.fnt as common generator tools lay the text form out (aligned
columns, CR LF line ends) and frost_binary.fnt in the binary form, version 3.
Run it in this folder: python3 make_descriptors.py"""
import struct

chars = [  # id, x, y, width, height, xoffset, yoffset, xadvance, page, chnl
    (32, 0, 0, 0, 0, 0, 25, 8, 0, 15),
    (65, 2, 2, 19, 22, -1, 4, 17, 0, 15),
    (84, 23, 2, 17, 22, -1, 4, 15, 0, 15),
    (86, 42, 2, 19, 22, -1, 4, 17, 0, 15),
    (97, 63, 8, 15, 17, 0, 9, 14, 0, 15),
    (8364, 2, 2, 18, 22, -2, 4, 16, 1, 15),
    (248, 22, 8, 15, 18, 0, 9, 15, 1, 15),
    (127744, 39, 1, 24, 24, 0, 3, 26, 1, 15),
]
kern = [(65, 84, -2), (65, 86, -2), (84, 97, -3)]

lines = [
    'info face="Frost Sans Bold" size=-32 bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
    'padding=0,1,0,1 spacing=1,1 outline=0',
    'common lineHeight=32 base=26 scaleW=128 scaleH=64 pages=2 packed=0 alphaChnl=1 redChnl=0 greenChnl=0 blueChnl=0',
    'page id=0 file="frost sans_0.png"',
    'page id=1 file="frost sans_1.png"',
    'chars count=%d' % len(chars),
]
for c in chars:
    lines.append('char id=%-6d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d '
                 'page=%-2d chnl=%d' % c)
lines.append('kernings count=%d' % len(kern))
for k in kern:
    lines.append('kerning first=%-3d second=%-3d amount=%-2d' % k)
with open('frost_text.fnt', 'wb') as f:
    f.write(('\r\n'.join(lines) + '\r\n').encode())


def block(t, payload):
    return bytes([t]) + struct.pack('<I', len(payload)) + payload


info = struct.pack('<hBBHB4B2BB', -32, 0x10 | 0x40 | 0x80, 0, 100, 1, 0, 1, 0, 1, 1, 1, 0) + b'Frost Sans Bold\0'
common = struct.pack('<HHHHHBBBBB', 32, 26, 128, 64, 2, 0, 1, 0, 0, 0)
pages = b'frost sans_0.png\0frost sans_1.png\0'
charbytes = b''.join(struct.pack('<IHHHHhhhBB', *c) for c in chars)
kernbytes = b''.join(struct.pack('<IIh', *k) for k in kern)
with open('frost_binary.fnt', 'wb') as f:
    f.write(b'BMF\x03' + block(1, info) + block(2, common) + block(3, pages) + block(4, charbytes) +
            block(5, kernbytes))
