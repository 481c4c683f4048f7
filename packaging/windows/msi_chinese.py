#!/usr/bin/env python3
"""Puts the installer's Chinese texts into an MSI that wixl built.

wixl (msitools 0.101) writes the database's strings in a one-byte code page and drops those it
cannot write, the Chinese ones among them. This sets the database's code page to 950 (Traditional
Chinese, as Windows Installer reads it on any Windows) and writes the texts with msibuild: the
product's name, the Start menu entry, the launch conditions' messages, and the long names of
installed files whose names are Chinese (from wixl-heat's list, with a short name made up), and
the room's server properties as secure ones.
It also moves the custom action SetRoomServer to just before InstallFinalize, where a deferred
action must stand (wixl puts it after).

wixl itself fails on such a name: before it runs, `msi_chinese.py --ascii-names FILES.wxs` gives
those files a stand-in ASCII name (Name="FILE~n.EXT") in the list, which the second step replaces.

Usage: msi_chinese.py --ascii-names FILES.wxs      (before wixl)
       msi_chinese.py PACKAGE.msi FILES.wxs        (after it)
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PRODUCT_NAME = "時鐘"
MENU_ENTRY = "時鐘"
MENU_DESCRIPTION = "Teldo 教材：讀時鐘的練習"
ONLY_64_BIT = "時鐘只能安裝在 64 位元的 Windows 10 或 11。"
NEWER_INSTALLED = "這台電腦已經安裝了較新版本的時鐘。"
WIX = "{http://schemas.microsoft.com/wix/2006/wi}"


def chinese_file_names(files_wxs):
    """(File id, long name) of every file whose name is not ASCII."""
    found = []
    for element in ElementTree.parse(files_wxs).iter(WIX + "File"):
        name = os.path.basename(element.get("Source"))
        if not name.isascii():
            found.append((element.get("Id"), name))
    return found


def short_name(number, name):
    return f"FILE~{number}{os.path.splitext(name)[1][:4].upper()}"


def give_ascii_names(files_wxs):
    """Adds Name="FILE~n.EXT" to the File elements whose source's name is not ASCII."""
    with open(files_wxs, encoding="utf-8") as wxs:
        text = wxs.read()
    number = 0

    def rename(match):
        nonlocal number
        name = os.path.basename(match.group(1))
        if name.isascii():
            return match.group(0)
        number += 1
        return match.group(0).replace("<File ", f'<File Name="{short_name(number, name)}" ', 1)

    text = re.sub(r'<File [^>]*Source="([^"]*)"[^>]*/>', rename, text)
    with open(files_wxs, "w", encoding="utf-8") as wxs:
        wxs.write(text)


def main():
    if sys.argv[1] == "--ascii-names":
        give_ascii_names(sys.argv[2])
        return
    package, files_wxs = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        codepage = os.path.join(folder, "_ForceCodepage.idt")
        with open(codepage, "w", newline="") as idt:
            idt.write("\r\n\r\n950\t_ForceCodepage\r\n")
        subprocess.run(["msibuild", package, "-i", codepage], check=True)
    queries = [
        f"UPDATE `Property` SET `Value` = '{PRODUCT_NAME}' WHERE `Property` = 'ProductName'",
        f"UPDATE `Shortcut` SET `Name` = 'P2VANTOR|{MENU_ENTRY}', "
        f"`Description` = '{MENU_DESCRIPTION}' WHERE `Shortcut` = 'StartMenuShortcut'",
        f"UPDATE `LaunchCondition` SET `Description` = '{ONLY_64_BIT}' "
        "WHERE `Condition` = 'VersionNT64'",
        f"UPDATE `LaunchCondition` SET `Description` = '{NEWER_INSTALLED}' "
        "WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'",
        "UPDATE `InstallExecuteSequence` SET `Sequence` = 6590 WHERE `Action` = 'SetRoomServer'",
        # The room's server properties reach the deferred action of an elevated install.
        "UPDATE `Property` SET `Value` = 'WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;SERVERHOST;"
        "SERVERPORT;SERVERDATABASE;SERVERUSER;SERVERTEACHERUSER' "
        "WHERE `Property` = 'SecureCustomProperties'",
    ]
    for number, (file_id, name) in enumerate(chinese_file_names(files_wxs), start=1):
        short = short_name(number, name)
        queries.append(f"UPDATE `File` SET `FileName` = '{short}|{name}' WHERE `File` = '{file_id}'")
    for query in queries:
        subprocess.run(["msibuild", package, "-q", query], check=True)


if __name__ == "__main__":
    main()
