#!/usr/bin/python3
"""A photo-like image for measuring lossless WEBP loads: in each channel a
smooth gradient at its own angle, blended with a texture of seeded noise a
few pixels across, and fine grain on top; the same bytes on every run.
Written as PNG (fast compression), which cwebp reads.

    tools/webp-photo.py 16383 10240 photo.png
    for z in 0 1 2 3 4 5 6 7 8 9; do cwebp -lossless -z $z photo.png -o photo-$z.webp; done
"""
import random
import sys

from PIL import Image, ImageChops, ImageFilter

Image.MAX_IMAGE_PIXELS = None  # PIL's guard against decompression bombs warns past 89 million pixels


def photo(width, height):
    rng = random.Random(31)

    def noise(w, h):
        return Image.frombytes("L", (w, h), rng.randbytes(w * h))

    channels = []
    for angle in (0, 60, 150):
        gradient = Image.linear_gradient("L").rotate(angle).resize((width, height), Image.BILINEAR)
        texture = noise(max(1, width // 4), max(1, height // 4)).resize((width, height), Image.BICUBIC)
        texture = texture.filter(ImageFilter.GaussianBlur(2))
        grain = noise(width, height).point(lambda v: v // 32)
        channels.append(ImageChops.add(ImageChops.blend(gradient, texture, 0.35), grain, 1, -4))
    return Image.merge("RGB", channels)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    photo(int(sys.argv[1]), int(sys.argv[2])).save(sys.argv[3], compress_level=1)
