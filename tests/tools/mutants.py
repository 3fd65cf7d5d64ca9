"""Damaged copies of workbooks and text files, made from a seed so that any
one of them can be made again: bit flips, truncation, damaged zip headers,
parts removed or duplicated, damaged markup inside each kind of part, huge
strings and deep nesting."""
import io
import random
import re
import struct
import warnings
import zipfile

# The spreadsheet's limit on the text of one cell.
CELL_TEXT_LIMIT = 32767


def read_package(data):
    """[(name, content)] in archive order."""
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return [(info.filename, archive.read(info)) for info in archive.infolist()]


def write_package(parts):
    out = io.BytesIO()
    with warnings.catch_warnings(), zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as archive:
        warnings.simplefilter("ignore")  # a duplicated part is meant
        for name, content in parts:
            archive.writestr(zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0)), content,
                             compress_type=zipfile.ZIP_DEFLATED, compresslevel=1)
    return out.getvalue()


def part_kind(name):
    lower = name.lower()
    if lower == "[content_types].xml":
        return "content types"
    if lower.endswith(".rels"):
        return "relationships"
    for marker, kind in (("worksheets/", "worksheet"), ("sharedstrings", "shared strings"), ("styles", "styles"),
                         ("workbook.xml", "workbook"), ("docprops/", "properties"), ("theme/", "theme"),
                         ("chartsheets/", "chart sheet"), ("charts/", "chart"), ("drawings/", "drawing")):
        if marker in lower:
            return kind
    return "other"


# Damage to one part's markup: each takes (rng, text) and gives new text.
def _truncated_markup(rng, text):
    return text[:rng.randrange(len(text))]


def _unclosed_tag(rng, text):
    ends = [m.start() for m in re.finditer(rb"</", text)]
    if not ends:
        return text + b"<"
    at = rng.choice(ends)
    close = text.find(b">", at)
    return text[:at] + text[close + 1:]


def _stray_markup(rng, text):
    at = rng.randrange(len(text) + 1)
    return text[:at] + rng.choice([b"<<", b"&", b"&bogus;", b"<a b='1' b='2'/>", b"\xff\xfe", b"\x00", b"]]>",
                                    b"<!DOCTYPE x [<!ENTITY e 'e'>]>", b"&#0;", b"&#x110000;"]) + text[at:]


def _renamed_tag(rng, text):
    tags = [m for m in re.finditer(rb"<([A-Za-z][\w:]*)", text)]
    if not tags:
        return text
    tag = rng.choice(tags)
    return text[:tag.start(1)] + b"zz" + text[tag.end(1):]


def _odd_attribute(rng, text):
    values = [m for m in re.finditer(rb'="([^"]*)"', text)]
    if not values:
        return text
    value = rng.choice(values)
    odd = rng.choice([b"-1", b"4294967296", b"99999999999999999999", b"", b"A0", b"XFD1048577", b"1:2:3",
                      b"../../../x", b"NaN", b"1e999", b"\xc3\x28", "\u00e9\U0001F600".encode()])
    return text[:value.start(1)] + odd + text[value.end(1):]


def _removed_element(rng, text):
    opens = [m.start() for m in re.finditer(rb"<[A-Za-z]", text)]
    if len(opens) < 2:
        return text
    start = rng.choice(opens[1:])
    end = text.find(b">", start)
    return text[:start] + text[end + 1:]


MARKUP_DAMAGE = [_truncated_markup, _unclosed_tag, _stray_markup, _renamed_tag, _odd_attribute, _removed_element]


def _huge_text(rng):
    """Markup for more characters than a cell holds: just over the limit, or
    by far (the shape of a small file that inflates to a huge string)."""
    length = rng.choice([CELL_TEXT_LIMIT + 1, 100_000, 2_000_000, 20_000_000])
    unit, characters = rng.choice([(b"x", 1), ("\u00e9".encode(), 1), (b"ab&amp;", 3)])
    return unit * (length // characters + 1)


def _with_huge_text(rng, kind, content, text):
    """`content` of a part of that kind with `text` where it makes a cell
    text, a property or a sheet name; unchanged when there is no such place."""
    if kind == "shared strings":
        return content.replace(b"<si>", b"<si><t>" + text + b"</t></si><si>", 1)
    if kind == "worksheet":
        # In a row of its own below every other, so that nothing else is wrong with it.
        cell = rng.choice([b'<c r="A1048000" t="inlineStr"><is><t>' + text + b"</t></is></c>",
                           b'<c r="A1048000" t="str"><v>' + text + b"</v></c>",
                           b'<c r="A1048000"><f>' + text + b"</f></c>"])
        content = re.sub(rb"<sheetData\s*/>", b"<sheetData></sheetData>", content)
        return content.replace(b"</sheetData>", b'<row r="1048000">' + cell + b"</row></sheetData>", 1)
    if kind == "properties":
        return re.sub(rb"(<dc:title>|<dc:creator>|<Company>|<Application>)", lambda tag: tag.group(1) + text,
                      content, count=1)
    return content.replace(b'<sheet name="', b'<sheet name="' + text, 1)


def _deep_nesting(depth):
    return b"<a>" * depth + b"</a>" * depth


class Mutator:
    def __init__(self, seed):
        self.rng = random.Random(seed)

    # Damage to any file, byte by byte.
    def bit_flips(self, data):
        data = bytearray(data)
        for _ in range(self.rng.randint(1, 24)):
            at = self.rng.randrange(len(data))
            data[at] ^= 1 << self.rng.randrange(8)
        return bytes(data)

    def truncation(self, data):
        return data[:self.rng.randrange(len(data))]

    # Damage to the zip structure.
    def zip_header(self, data):
        data = bytearray(data)
        signatures = [m.start() for m in re.finditer(rb"PK\x01\x02|PK\x03\x04|PK\x05\x06", bytes(data))]
        at = self.rng.choice(signatures)
        kind = bytes(data[at:at + 4])
        fields = {b"PK\x03\x04": [6, 8, 14, 18, 22, 26, 28],
                  b"PK\x01\x02": [8, 10, 16, 20, 24, 28, 30, 32, 42],
                  b"PK\x05\x06": [8, 10, 12, 16, 20]}[kind]
        field = at + self.rng.choice(fields)
        value = self.rng.choice([0, 1, 0xFFFF, 0xFFFFFFFF, 0x7FFFFFFF, self.rng.randrange(1 << 32)])
        if field + 4 <= len(data):
            data[field:field + 4] = struct.pack("<I", value)
        return bytes(data)

    def part_removed(self, data):
        parts = read_package(data)
        del parts[self.rng.randrange(len(parts))]
        return write_package(parts)

    def part_duplicated(self, data):
        parts = read_package(data)
        name, content = self.rng.choice(parts)
        parts.insert(self.rng.randrange(len(parts) + 1), (self.rng.choice([name, name.upper()]), content))
        return write_package(parts)

    # Damage inside the markup of one part, of a kind chosen first so that
    # every kind is hit.
    def markup(self, data):
        parts = read_package(data)
        kinds = sorted({part_kind(name) for name, _ in parts if name.endswith((".xml", ".rels"))})
        kind = self.rng.choice(kinds)
        index = self.rng.choice([i for i, (name, _) in enumerate(parts)
                                 if part_kind(name) == kind and name.endswith((".xml", ".rels"))])
        name, content = parts[index]
        parts[index] = (name, self.rng.choice(MARKUP_DAMAGE)(self.rng, content))
        return write_package(parts), kind

    def huge_string(self, data):
        parts = read_package(data)
        text = _huge_text(self.rng)
        places = [i for i, (name, _) in enumerate(parts)
                  if part_kind(name) in ("shared strings", "worksheet", "properties", "workbook")]
        self.rng.shuffle(places)
        for index in places:
            name, content = parts[index]
            changed = _with_huge_text(self.rng, part_kind(name), content, text)
            if changed != content:
                parts[index] = (name, changed)
                break
        return write_package(parts)

    def deep_nesting(self, data):
        parts = read_package(data)
        index = self.rng.choice([i for i, (name, _) in enumerate(parts) if name.endswith(".xml")])
        name, content = parts[index]
        close = content.rfind(b"</")
        if close < 0:
            close = len(content)
        parts[index] = (name, content[:close] + _deep_nesting(self.rng.choice([300, 100_000])) + content[close:])
        return write_package(parts)

    # Damage to text files.
    def text_damage(self, data):
        rng = self.rng
        choice = rng.randrange(6)
        if choice == 0:
            field = b"y" * rng.choice([CELL_TEXT_LIMIT + 1, 1_000_000])
            return data + field + b"\r\n"
        if choice == 1:
            return data + b'"' + b"q" * rng.choice([CELL_TEXT_LIMIT + 1, 3_000_000]) + b'"\r\n'
        if choice == 2:
            return data + b'"unterminated ' + data
        if choice == 3:
            return data + b",".join([b"1"] * 16_400) + b"\r\n"
        if choice == 4:
            return data[:len(data) // 2] + b"\x00\xff\xfe\xc3\x28" + data[len(data) // 2:]
        return b"\xff\xfe" + data  # a byte order mark that lies

    def workbook(self, data):
        """A damaged workbook and the kind of damage."""
        kind = self.rng.choice(["bit flips", "truncation", "zip header", "part removed", "part duplicated",
                                "markup", "markup", "markup", "huge string", "deep nesting"])
        if kind == "markup":
            mutant, part = self.markup(data)
            return mutant, "markup of the " + part
        method = getattr(self, kind.replace(" ", "_"))
        return method(data), kind

    def text(self, data):
        kind = self.rng.choice(["bit flips", "truncation", "text damage", "text damage"])
        return getattr(self, kind.replace(" ", "_"))(data), kind
