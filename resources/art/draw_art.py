#!/usr/bin/python3
"""Draws the program's pictures: icon, tool bar strip, menu bitmaps, image
buttons, banner and splash. Run it after changing a drawing and commit the
files it writes beside itself (needs Debian's python3-pil and fonts-dejavu).

Every small picture is drawn on a 16-unit grid at 16 times its final size and
reduced with a Lanczos filter, so edges stay smooth; edge pixels are then
settled onto the background each kind of picture needs (the tool bar's mask
colour, or the window face colour for bitmaps drawn without a mask).
"""
import os
from PIL import Image, ImageDraw, ImageFont, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

MASK = (192, 192, 192)     # the tool bar's transparent colour
FACE = (240, 240, 240)     # window and menu face colour
SCALE = 16                 # supersampling factor

INK = (40, 52, 72)
PAPER = (255, 255, 255)
SHEET_GREEN = (33, 115, 70)
SHEET_LIGHT = (214, 236, 222)
FOLDER = (232, 178, 58)
FOLDER_DARK = (176, 122, 22)
BLUE = (44, 104, 184)
BLUE_LIGHT = (160, 196, 240)
GREEN = (46, 160, 67)
RED = (206, 52, 52)
GOLD = (250, 196, 40)


class Pen:
    """Draws on a 16-unit grid (or `units` units) at a pixel size."""

    def __init__(self, pixels, units=16):
        self.k = pixels * SCALE / units
        self.img = Image.new("RGBA", (pixels * SCALE, pixels * SCALE), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def p(self, pts):
        return [(x * self.k, y * self.k) for x, y in pts]

    def poly(self, pts, fill, outline=INK, width=1.0):
        self.d.polygon(self.p(pts), fill=fill)
        if outline:
            self.d.line(self.p(pts + [pts[0]]), fill=outline, width=max(1, int(width * self.k)), joint="curve")

    def rect(self, x0, y0, x1, y1, fill, outline=INK, width=1.0, radius=0.0):
        box = [x0 * self.k, y0 * self.k, x1 * self.k, y1 * self.k]
        self.d.rounded_rectangle(box, radius=radius * self.k, fill=fill,
                                 outline=outline, width=int(width * self.k) if outline else 0)

    def line(self, pts, fill=INK, width=1.0):
        self.d.line(self.p(pts), fill=fill, width=max(1, int(width * self.k)), joint="curve")

    def ellipse(self, x0, y0, x1, y1, fill, outline=INK, width=1.0):
        self.d.ellipse([x0 * self.k, y0 * self.k, x1 * self.k, y1 * self.k], fill=fill,
                       outline=outline, width=int(width * self.k) if outline else 0)

    def text(self, x, y, s, size, fill=INK, bold=True):
        font = ImageFont.truetype(FONT_BOLD if bold else FONT, int(size * self.k))
        self.d.text((x * self.k, y * self.k), s, font=font, fill=fill, anchor="mm")

    def result(self):
        n = self.img.width // SCALE
        return self.img.resize((n, n), Image.LANCZOS)


# ---- Drawings, each on a 16-unit grid ------------------------------------

def page(pen, x0=2.5, y0=0.5, x1=12.5, y1=15.5, fill=PAPER):
    fold = 3.5
    pen.poly([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], fill)
    pen.poly([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], (220, 226, 236))


def star(pen, cx, cy, r):
    import math
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
    pen.poly(pts, GOLD, outline=(170, 120, 0), width=0.6)


def draw_new(pen):
    page(pen)
    for y in (6, 8.5, 11):
        pen.line([(4.5, y), (10.5, y)], fill=(150, 160, 180), width=0.8)
    star(pen, 12, 4, 3.6)


def folder(pen):
    pen.poly([(0.5, 3), (6, 3), (7.5, 4.8), (14.5, 4.8), (14.5, 14), (0.5, 14)], FOLDER_DARK)
    pen.poly([(2.5, 7), (15.5, 7), (14, 14), (0.5, 14)], FOLDER)


def draw_open(pen):
    folder(pen)
    pen.line([(9, 2.5), (12, 0.8), (12, 4.5)], fill=GREEN, width=1.4)


def floppy(pen, body=BLUE):
    pen.rect(1, 1, 15, 15, body, radius=1.2)
    pen.rect(4, 1.5, 12, 6, (236, 240, 246), outline=None)
    pen.rect(9.5, 2.2, 11, 5.2, INK, outline=None)
    pen.rect(3.5, 9, 12.5, 15, PAPER, width=0.8)
    pen.line([(5, 11), (11, 11)], fill=(150, 160, 180), width=0.8)
    pen.line([(5, 13), (11, 13)], fill=(150, 160, 180), width=0.8)


def draw_save(pen):
    floppy(pen)


def draw_saveas(pen):
    floppy(pen, body=(92, 132, 196))
    # a pencil across the corner
    pen.poly([(8, 15.5), (8.6, 12.6), (14.2, 7), (16, 8.8), (10.4, 14.4)], GOLD, width=0.7)
    pen.poly([(8, 15.5), (8.6, 12.6), (10.4, 14.4)], (250, 224, 180), width=0.7)


def plus(pen, cx, cy, r, colour=GREEN):
    t = r * 0.36
    pen.poly([(cx - t, cy - r), (cx + t, cy - r), (cx + t, cy - t), (cx + r, cy - t), (cx + r, cy + t),
              (cx + t, cy + t), (cx + t, cy + r), (cx - t, cy + r), (cx - t, cy + t), (cx - r, cy + t),
              (cx - r, cy - t), (cx - t, cy - t)], colour, outline=(20, 90, 35), width=0.6)


def sheet(pen, x0=1, y0=1.5, x1=12.5, y1=14.5):
    pen.rect(x0, y0, x1, y1, PAPER, outline=SHEET_GREEN, width=1)
    pen.rect(x0, y0, x1, y0 + 3, SHEET_GREEN, outline=None)
    for x in (x0 + (x1 - x0) / 3, x0 + 2 * (x1 - x0) / 3):
        pen.line([(x, y0 + 3), (x, y1)], fill=(150, 190, 165), width=0.6)
    for y in (y0 + 6.5, y0 + 9.5):
        pen.line([(x0, y), (x1, y)], fill=(150, 190, 165), width=0.6)


def draw_add_file(pen):
    sheet(pen)
    plus(pen, 11.8, 11.8, 3.8)


def draw_run(pen):
    pen.poly([(3.5, 1.5), (14.5, 8), (3.5, 14.5)], GREEN, outline=(20, 100, 35), width=1)


def draw_stop(pen):
    pen.rect(2, 2, 14, 14, RED, outline=(140, 20, 20), radius=2)
    pen.rect(4.5, 4.5, 11.5, 11.5, (240, 110, 110), outline=None, radius=1)


def draw_exit(pen):
    pen.rect(1.5, 1, 9.5, 15, (150, 100, 60), outline=INK, width=0.8)
    pen.rect(3, 2.5, 8, 13.5, (196, 142, 90), outline=None)
    pen.ellipse(6.3, 7.5, 7.5, 8.7, GOLD, outline=None)
    pen.poly([(9, 6.5), (12, 6.5), (12, 4), (15.5, 8), (12, 12), (12, 9.5), (9, 9.5)], RED,
             outline=(140, 20, 20), width=0.6)


def draw_options(pen):
    import math
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        r = 7 if i % 2 == 0 else 5.4
        pts.append((8 + r * math.cos(a), 8 + r * math.sin(a)))
    pen.poly(pts, (150, 160, 176), width=0.8)
    pen.ellipse(5.4, 5.4, 10.6, 10.6, FACE + (255,), width=0.8)


def operation_list(pen):
    pen.rect(1, 1.5, 12.5, 14.5, PAPER, width=0.9)
    for y in (4.5, 8, 11.5):
        pen.ellipse(2.7, y - 0.9, 4.5, y + 0.9, BLUE, outline=None)
        pen.line([(5.8, y), (10.8, y)], fill=INK, width=0.9)


def draw_add_operation(pen):
    operation_list(pen)
    plus(pen, 11.8, 11.8, 3.8)


def draw_remove(pen):
    pen.line([(3, 3), (13, 13)], fill=RED, width=3.2)
    pen.line([(13, 3), (3, 13)], fill=RED, width=3.2)


def draw_edit(pen):
    operation_list(pen)
    pen.poly([(7, 15.5), (7.6, 12.6), (13.6, 6.6), (15.6, 8.6), (9.6, 14.6)], GOLD, width=0.7)
    pen.poly([(7, 15.5), (7.6, 12.6), (9.6, 14.6)], (250, 224, 180), width=0.7)


def draw_help_online(pen):
    pen.ellipse(1, 1, 15, 15, BLUE_LIGHT, outline=BLUE, width=1)
    pen.ellipse(5, 1, 11, 15, None, outline=BLUE, width=0.8)
    pen.line([(8, 1), (8, 15)], fill=BLUE, width=0.8)
    pen.line([(1.5, 6), (14.5, 6)], fill=BLUE, width=0.8)
    pen.line([(1.5, 10), (14.5, 10)], fill=BLUE, width=0.8)


def draw_help(pen):
    pen.ellipse(1, 1, 15, 15, BLUE, outline=(20, 60, 130), width=0.8)
    pen.text(8, 8.3, "?", 11, fill=PAPER)


def draw_tutorial(pen):
    pen.poly([(8, 3), (14.8, 1.5), (14.8, 13), (8, 14.5)], (250, 246, 230), width=0.8)
    pen.poly([(8, 3), (1.2, 1.5), (1.2, 13), (8, 14.5)], PAPER, width=0.8)
    for y in (5, 7.5, 10):
        pen.line([(3, y - 0.4), (6.6, y + 0.4)], fill=(150, 160, 180), width=0.6)
        pen.line([(9.4, y + 0.4), (13, y - 0.4)], fill=(150, 160, 180), width=0.6)


def draw_button_add(pen):
    pen.ellipse(0.8, 0.8, 15.2, 15.2, GREEN, outline=(20, 100, 35), width=0.7)
    pen.rect(3.8, 6.8, 12.2, 9.2, PAPER, outline=None, radius=0.4)
    pen.rect(6.8, 3.8, 9.2, 12.2, PAPER, outline=None, radius=0.4)


def draw_button_remove(pen):
    pen.ellipse(0.8, 0.8, 15.2, 15.2, RED, outline=(140, 20, 20), width=0.7)
    pen.rect(3.8, 6.8, 12.2, 9.2, PAPER, outline=None, radius=0.4)


def draw_icon(pen):
    # Two stacked workbooks with a run arrow: many files, one pass.
    pen.rect(4.5, 0.8, 15.2, 11.5, SHEET_LIGHT, outline=SHEET_GREEN, width=0.8, radius=0.8)
    pen.rect(0.8, 3.2, 12, 15.2, PAPER, outline=SHEET_GREEN, width=0.9, radius=0.8)
    pen.rect(0.8, 3.2, 12, 6.4, SHEET_GREEN, outline=None, radius=0.8)
    for x in (4.5, 8.2):
        pen.line([(x, 6.4), (x, 15.2)], fill=(150, 190, 165), width=0.5)
    for y in (9.3, 12.2):
        pen.line([(0.8, y), (12, y)], fill=(150, 190, 165), width=0.5)
    pen.text(6.4, 4.9, "Q", 3.2, fill=PAPER)
    pen.poly([(9.5, 8.5), (15.5, 12), (9.5, 15.5)], GOLD, outline=(170, 110, 0), width=0.6)


# ---- Output --------------------------------------------------------------

def settle(img, background, mask=None):
    """Puts an RGBA picture on a solid background; with a mask colour, pixels
    mostly transparent become that colour (the tool bar draws them clear)."""
    out = Image.new("RGB", img.size, background)
    out.paste(img, mask=img.split()[3])
    if mask:
        alpha = img.split()[3].load()
        px = out.load()
        for y in range(img.height):
            for x in range(img.width):
                if alpha[x, y] < 110:
                    px[x, y] = mask
    return out


def save_bmp(img, name):
    img.save(os.path.join(HERE, name), format="BMP")


TOOLBAR = [draw_new, draw_open, draw_save, draw_saveas, draw_add_file,
           draw_run, draw_stop, draw_options, draw_exit]

MENU = {
    "menu_new.bmp": draw_new, "menu_open.bmp": draw_open, "menu_save.bmp": draw_save,
    "menu_saveas.bmp": draw_saveas, "menu_run.bmp": draw_run, "menu_stop.bmp": draw_stop,
    "menu_exit.bmp": draw_exit, "menu_add_file.bmp": draw_add_file,
    "menu_add_operation.bmp": draw_add_operation, "menu_remove.bmp": draw_remove,
    "menu_edit.bmp": draw_edit, "menu_help_online.bmp": draw_help_online,
    "menu_help.bmp": draw_help, "menu_tutorial.bmp": draw_tutorial,
}


def render(fn, pixels):
    pen = Pen(pixels)
    fn(pen)
    return pen.result()


def toolbar():
    strip = Image.new("RGB", (16 * len(TOOLBAR), 16), MASK)
    for i, fn in enumerate(TOOLBAR):
        strip.paste(settle(render(fn, 16), FACE, mask=MASK), (16 * i, 0))
    save_bmp(strip, "toolbar.bmp")


def menus():
    # Menu item bitmaps are drawn without a mask, on the menu's face colour.
    for name, fn in MENU.items():
        save_bmp(settle(render(fn, 13), FACE), name)


def buttons():
    save_bmp(settle(render(draw_button_add, 24), FACE), "button_add.bmp")
    save_bmp(settle(render(draw_button_remove, 24), FACE), "button_remove.bmp")


def icon():
    sizes = [16, 24, 32, 48, 64, 128, 256]
    images = [render(draw_icon, s) for s in sizes]
    images[-1].save(os.path.join(HERE, "quorvel.ico"), format="ICO",
                    sizes=[(s, s) for s in sizes], append_images=images[:-1])


def gradient(w, h, top, bottom):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def banner():
    # Wide enough for the largest half of a maximised window; the picture
    # control shows its left part.
    w, h = 2000, 32
    img = gradient(w, h, (250, 252, 255), (212, 226, 244))
    d = ImageDraw.Draw(img)
    d.line([(0, h - 1), (w, h - 1)], fill=(150, 176, 214))
    d.line([(0, 0), (w, 0)], fill=(255, 255, 255))
    d.rectangle([0, 0, 3, h - 2], fill=(44, 104, 184))
    save_bmp(img, "banner.bmp")


def splash():
    w, h = 480, 359
    img = gradient(w, h, (24, 62, 112), (16, 112, 84))
    d = ImageDraw.Draw(img, "RGBA")
    # a faint sheet grid across the background
    for x in range(0, w, 48):
        d.line([(x, 0), (x, h)], fill=(255, 255, 255, 22))
    for y in range(0, h, 20):
        d.line([(0, y), (w, y)], fill=(255, 255, 255, 22))
    logo = render(draw_icon, 128)
    img.paste(logo, (40, 84), logo)
    title = ImageFont.truetype(FONT_BOLD, 56)
    body = ImageFont.truetype(FONT, 17)
    small = ImageFont.truetype(FONT, 13)
    d.text((190, 120), "Quorvel", font=title, fill=(255, 255, 255))
    d.text((192, 186), "Batch processing for", font=body, fill=(226, 238, 250))
    d.text((192, 208), "spreadsheet workbooks", font=body, fill=(226, 238, 250))
    d.text((40, h - 40), "Version 1.50", font=small, fill=(200, 220, 240))
    d.text((w - 40, h - 40), "Starting...", font=small, fill=(200, 220, 240), anchor="ra")
    d.rectangle([0, 0, w - 1, h - 1], outline=(10, 40, 80))
    save_bmp(img, "splash.bmp")


if __name__ == "__main__":
    toolbar()
    menus()
    buttons()
    icon()
    banner()
    splash()
