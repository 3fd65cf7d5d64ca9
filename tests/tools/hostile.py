"""Small workbooks that inflate to huge shared strings, the shape of a
hostile file: a run of one character deflates a thousand to one, so 128
million characters fit in about 130 KB."""
import os
import struct
import zipfile
import zlib

CHUNK = 1 << 20


class Deflated:
    """A part given as raw deflate data with its size and checksum. A long
    run of one character is deflated once per megabyte and repeated: after
    a full flush the compressor starts afresh, so each megabyte deflates to
    the same bytes."""

    def __init__(self, pieces):
        compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
        self.data, self.size, self.crc = bytearray(), 0, 0
        for text, repeat in pieces:
            block = compressor.compress(text) + compressor.flush(zlib.Z_FULL_FLUSH)
            for _ in range(repeat):
                self.data += block
                self.crc = zlib.crc32(text, self.crc)
                self.size += len(text)
        self.data += compressor.flush()


def write_zip(path, parts):
    """parts: [(name, bytes or Deflated)]."""
    out, directory = bytearray(), bytearray()
    for name, content in parts:
        if not isinstance(content, Deflated):
            content = Deflated([(content, 1)])
        encoded = name.encode()
        header = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0x5821, content.crc, len(content.data),
                             content.size, len(encoded), 0)
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8, 0, 0x5821, content.crc,
                                 len(content.data), content.size, len(encoded), 0, 0, 0, 0, 0, len(out)) + encoded
        out += header + encoded + content.data
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(parts), len(parts), len(directory), len(out), 0)
    path.write_bytes(bytes(out + directory + end))


def huge_strings_workbook(path, fixture, lengths, padding=0):
    """The fixture workbook with shared strings of these lengths first in its
    table (cells that referred to the first string now refer to the first
    huge one), and `padding` random digits that make the file larger."""
    with zipfile.ZipFile(fixture) as package:
        parts = [(info.filename, package.read(info)) for info in package.infolist()]
    result = []
    for name, content in parts:
        if name == "xl/sharedStrings.xml":
            head, rest = content.split(b"<si>", 1)
            pieces = [(head, 1)]
            for length in lengths:
                pieces += [(b"<si><t>", 1), (b"x" * CHUNK, length // CHUNK), (b"</t></si>", 1)]
            pieces.append((b"<si>" + rest, 1))
            content = Deflated(pieces)
        elif name == "xl/worksheets/sheet1.xml" and padding:
            # Digits do not compress much: they make the file large on disk.
            digits = bytes(48 + b % 10 for b in os.urandom(padding))
            content = content.replace(b"</sheetData>", b'<row r="900"><c r="A900" t="str"><v>' + digits[:30000] +
                                      b"</v></c></row></sheetData>")
            content += b"<!--" + digits + b"-->"
        result.append((name, content))
    write_zip(path, result)
