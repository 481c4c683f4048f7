#!/usr/bin/env python3
"""Writes the class lists that tst_classlistfile reads, with the writers a school's files come
from: openpyxl (.xlsx), odfpy (.ods) and xlwt (.xls), all Debian packages (python3-openpyxl,
python3-odf, python3-xlwt). Then it changes a few files the way other programs write them:

- openpyxl writes strings inline; Excel keeps them in xl/sharedStrings.xml. `as_excel_saves_it`
  moves them there.
- openpyxl writes a formula without a value (it works nothing out); Excel stores the value it
  worked out. `as_excel_saves_it` stores the value given for each such cell.
- No tool on Debian 12 writes a password-protected Office file. One is an OLE compound file whose
  root holds the streams EncryptionInfo and EncryptedPackage; `encrypted_office_file` writes
  such a container (empty streams: the reader looks at the names alone).

Usage: write_class_lists.py FOLDER
"""
import io
import os
import re
import struct
import sys
import zipfile

import openpyxl
import xlwt
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import Table, TableCell, TableRow
from odf.text import P, S

folder = sys.argv[1]


def path(name):
    return os.path.join(folder, name)


def workbook(rows, name):
    book = openpyxl.Workbook()
    sheet = book.active
    for row in rows:
        sheet.append(row)
    book.save(path(name))


def rewrite(name, change):
    """Rewrites the zip `name`, each part through change(part_name, bytes) -> bytes."""
    with zipfile.ZipFile(path(name)) as old:
        parts = [(info, old.read(info.filename)) for info in old.infolist()]
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as new:
        for info, data in parts:
            new.writestr(info.filename, change(info.filename, data))


def as_excel_saves_it(name, values):
    """Inline strings into shared strings, and the stored value of each formula cell in values."""
    shared = []

    def change(part, data):
        if part is None:
            items = "".join("<si><t>%s</t></si>" % s for s in shared)
            return {"xl/sharedStrings.xml": (
                '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.'
                'org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">%s</sst>'
                % (len(shared), len(shared), items)).encode()}
        text = data.decode("utf-8")
        if part == "xl/worksheets/sheet1.xml":
            def to_shared(m):
                shared.append(m.group(2))
                return '<c r="%s" t="s"><v>%d</v></c>' % (m.group(1), len(shared) - 1)
            text = re.sub(r'<c r="([A-Z]+\d+)" t="inlineStr"><is><t>(.*?)</t></is></c>', to_shared,
                          text)
            for cell, value in values.items():
                text = re.sub(r'(<c r="%s"[^>]*><f>[^<]*</f>)<v\s*/?>(</v>)?' % cell,
                              r"\g<1><v>%s</v>" % value, text)
        elif part == "xl/_rels/workbook.xml.rels":
            text = text.replace("</Relationships>", '<Relationship Type="http://schemas.openxml'
                                'formats.org/officeDocument/2006/relationships/sharedStrings" '
                                'Target="sharedStrings.xml" Id="rIdStrings"/></Relationships>')
        elif part == "[Content_Types].xml":
            text = text.replace("</Types>", '<Override PartName="/xl/sharedStrings.xml" Content'
                                'Type="application/vnd.openxmlformats-officedocument.spreadsheetml.'
                                'sharedStrings+xml"/></Types>')
        return text.encode("utf-8")

    # The sheet's strings are gathered before the shared strings part is written (at the end).
    with zipfile.ZipFile(path(name)) as old:
        parts = [(info.filename, old.read(info.filename)) for info in old.infolist()]
    changed = [(part, change(part, data)) for part, data in parts]
    with zipfile.ZipFile(path(name), "w", zipfile.ZIP_DEFLATED) as new:
        for part, data in changed:
            new.writestr(part, data)
        for part, data in change(None, None).items():
            new.writestr(part, data)


def encrypted_office_file(name):
    """An OLE compound file (512-byte sectors) holding the streams of a password-protected file."""
    free, end, fat_sector = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
    header = bytearray(512)
    header[0:8] = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
    struct.pack_into("<HHHHH", header, 0x18, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<I", header, 0x2C, 1)        # one FAT sector
    struct.pack_into("<I", header, 0x30, 1)        # the directory in sector 1
    struct.pack_into("<I", header, 0x38, 4096)     # mini stream cutoff
    struct.pack_into("<IIII", header, 0x3C, end, 0, end, 0)  # no mini FAT, no DIFAT sectors
    struct.pack_into("<I", header, 0x4C, 0)        # the FAT in sector 0
    for i in range(1, 109):
        struct.pack_into("<I", header, 0x4C + 4 * i, free)
    fat = bytearray(struct.pack("<II", fat_sector, end) + b"\xFF" * (512 - 8))

    def entry(name, kind, left, right, child):
        e = bytearray(128)
        encoded = name.encode("utf-16-le") + b"\0\0"
        e[0:len(encoded)] = encoded
        struct.pack_into("<HBB", e, 0x40, len(encoded), kind, 1)
        struct.pack_into("<III", e, 0x44, left, right, child)
        struct.pack_into("<I", e, 0x74, end)
        return e

    nostream = 0xFFFFFFFF
    directory = (entry("Root Entry", 5, nostream, nostream, 1) +
                 entry("EncryptionInfo", 2, nostream, 2, nostream) +
                 entry("EncryptedPackage", 2, nostream, nostream, nostream) +
                 bytearray(128))
    with open(path(name), "wb") as f:
        f.write(header + fat + directory)


# ---- .xlsx --------------------------------------------------------------------------------
# A title row above the header, numbers as numbers, a seat worked out by a formula, one pupil
# without a seat; saved as Excel saves it.
workbook([["三年二班"], ["座號", "姓名", "備註"], [17, "王小明", "愛畫畫"], [2, "陳美玲"],
          ["=2+3", "林志豪"], [None, "Amy Chen"]], "seats.xlsx")
as_excel_saves_it("seats.xlsx", {"A5": "5"})
# A class of 30 with seat numbers, listed last seat first (the end-to-end round reads it): seat n
# is CLASS30_SURNAMES[(n - 1) % 10] + CLASS30_GIVEN[(n - 1) // 10], seat 17 吳美玲.
CLASS30_SURNAMES = "陳林黃張李王吳劉蔡楊"
CLASS30_GIVEN = ["小明", "美玲", "志豪"]
workbook([["座號", "姓名"]] + [[n, CLASS30_SURNAMES[(n - 1) % 10] + CLASS30_GIVEN[(n - 1) // 10]]
                             for n in range(30, 0, -1)], "class30.xlsx")
# As openpyxl writes it: inline strings.
workbook([["姓名"], ["王小明"], ["陳美玲"], ["林志豪"]], "inline.xlsx")
# A name worked out by a formula that was never worked out.
workbook([["座號", "姓名"], [1, "王小明"], [2, "=A1"]], "formula.xlsx")
workbook([["座號", "名字"], [1, "王小明"]], "no_name_column.xlsx")
openpyxl.Workbook().save(path("empty.xlsx"))
workbook([["姓名"]] + [["學生%d" % i] for i in range(1, 202)], "rows201.xlsx")
workbook([["姓名", "座號"], ["王小明", 3], ["陳美玲", 3], ["林志豪", 100], ["Amy", 2.5]],
         "bad_seats.xlsx")
as_excel_saves_it("bad_seats.xlsx", {})

with open(path("seats.xlsx"), "rb") as f:
    whole = f.read()
with open(path("cut.xlsx"), "wb") as f:
    f.write(whole[: len(whole) // 2])
with open(path("not_a_sheet.xlsx"), "wb") as f:
    f.write("姓名\n王小明\n".encode("utf-8"))
open(path("zero.xlsx"), "wb").close()

# A checksum that does not match: the sheet stored unpacked, one of its bytes changed after.
workbook([["姓名"], ["王小明"]], "checksum.xlsx")
with zipfile.ZipFile(path("checksum.xlsx")) as old:
    parts = [(i.filename, old.read(i.filename)) for i in old.infolist()]
with zipfile.ZipFile(path("checksum.xlsx"), "w", zipfile.ZIP_STORED) as new:
    for part, data in parts:
        new.writestr(part, data)
data = bytearray(open(path("checksum.xlsx"), "rb").read())
at = data.index(b"<sheetData>") + 4
data[at] ^= 0x01
open(path("checksum.xlsx"), "wb").write(bytes(data))

# A sheet that unpacks to 64 MB of blanks from a few kilobytes.
workbook([["姓名"], ["王小明"]], "bomb.xlsx")
with zipfile.ZipFile(path("bomb.xlsx")) as old:
    parts = [(i.filename, old.read(i.filename)) for i in old.infolist()]
with zipfile.ZipFile(path("bomb.xlsx"), "w", zipfile.ZIP_DEFLATED) as new:
    for part, data in parts:
        if part == "xl/worksheets/sheet1.xml":
            data = data.replace(b"<sheetData>", b"<sheetData>" + b" " * (64 * 1024 * 1024))
        new.writestr(part, data)

# Entities that expand a billion times over, declared in the sheet.
laughs = ('<!DOCTYPE worksheet [<!ENTITY a "haha">' +
          "".join('<!ENTITY %s "%s">' % (chr(ord("b") + i), ("&%s;" % chr(ord("a") + i)) * 10)
                  for i in range(9)) + "]>")
workbook([["姓名"], ["王小明"]], "entities.xlsx")
rewrite("entities.xlsx", lambda part, data: (
    laughs.encode() + data.replace(b"<t>", b"<t>&j;", 1)
    if part == "xl/worksheets/sheet1.xml" else data))

encrypted_office_file("password.xlsx")

with open(path("large.xlsx"), "wb") as f:
    f.write(whole)
    f.write(b"\0" * (5 * 1024 * 1024))

# ---- .ods ---------------------------------------------------------------------------------
def ods_cell(value=None, repeat=None):
    if value is None:
        cell = TableCell()
    elif isinstance(value, (int, float)):
        cell = TableCell(valuetype="float", value=value)
        cell.addElement(P(text=str(value)))
    else:
        cell = TableCell(valuetype="string")
        p = P()
        words = value.split(" ")
        for i, word in enumerate(words):
            if i:
                p.addElement(S(c=1))
            p.addText(word)
        cell.addElement(p)
    if repeat:
        cell.setAttribute("numbercolumnsrepeated", repeat)
    return cell


document = OpenDocumentSpreadsheet()
table = Table(name="名單")
for values in [["座號", "姓名"], [3, "王小明"], [1, "陳美玲"], [None, "Amy Chen"]]:
    row = TableRow()
    for value in values:
        row.addElement(ods_cell(value))
    row.addElement(ods_cell(None, 1020))
    table.addElement(row)
# As LibreOffice ends a sheet: the empty rows to its last, in one repeated row.
tail = TableRow(numberrowsrepeated=1048570)
tail.addElement(ods_cell(None, 1024))
table.addElement(tail)
document.spreadsheet.addElement(table)
document.save(path("list.ods"))

# LibreOffice with a password: the manifest names how each part is encrypted.
with zipfile.ZipFile(path("list.ods")) as old:
    parts = [(i.filename, old.read(i.filename)) for i in old.infolist()]
with zipfile.ZipFile(path("password.ods"), "w", zipfile.ZIP_DEFLATED) as new:
    for part, data in parts:
        if part == "META-INF/manifest.xml":
            data = re.sub(rb'(<manifest:file-entry manifest:full-path="content.xml"[^>]*)/>',
                          rb'\1><manifest:encryption-data manifest:checksum-type="SHA1/1K" '
                          rb'manifest:checksum="AA=="/></manifest:file-entry>', data)
            assert b"encryption-data" in data
        new.writestr(part, data)

# ---- .xls ---------------------------------------------------------------------------------
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("名單")
for r, values in enumerate([["座號", "姓名"], [5, "王小明"], [12, "陳美玲"], [7, "林志豪"]]):
    for c, value in enumerate(values):
        sheet.write(r, c, value)
book.save(path("list.xls"))
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("名單")
sheet.write(0, 0, "座號")
sheet.write(0, 1, "名字")
book.save(path("no_name_column.xls"))
with open(path("list.xls"), "rb") as f:
    whole = f.read()
with open(path("cut.xls"), "wb") as f:
    f.write(whole[:1536])

# ---- for the benchmark: 40 pupils ---------------------------------------------------------
workbook([["座號", "姓名"]] + [[i, "學生%d號" % i] for i in range(1, 41)], "class40.xlsx")
as_excel_saves_it("class40.xlsx", {})
