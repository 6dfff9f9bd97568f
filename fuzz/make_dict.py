#!/usr/bin/env python3
"""Writes fuzz/ddm.dict, the fuzz targets' dictionary: the words of their
input language, every item name of the catalogue, and the codes the module
compares values with (the numbers of the blocks' tables and conditions, the
access rules, the unit codes and the validity table). Run it again when the
catalogue or the tables change; the dictionary is committed."""
import pathlib
import re

root = pathlib.Path(__file__).resolve().parent.parent
src = root / "src"

words = ["item ", "kind ", "entry ", "validity ", "set ", "device ", "answer ", "abort ", "ignore", "argument ",
         "context ", "fail ", " int", "null ", "upload", "download", "i:", "l:", "u:", "f:", "d:", "b:1", "t:",
         "long:", "ids:", "nan", "inf", "-inf", "empty", "1e308", "-1e308", "3.4e38", "-3.4e38", "2147483648",
         "-2147483649", "4294967296", "1e-400", "%00", "%ff", "%c3%a4", "\\x0a",
         # the registry store's form
         "ddm-registry 1\\x0a", "key ", "value =", " 1 =", " 4 =", "HKEY_LOCAL_MACHINE", "%5c", "%20", "%25",
         "\\x5cSOFTWARE\\x5cQuillgen\\x5cPB\\x5cDTMs\\x5cE15",
         # the module file's damage
         "byte ", "header ", "dynamic ", "cut "]

names = re.findall(r"^(?:VARIABLE|ITEM)\s*\(\s*\d+\s*,\s*(\w+)", (src / "engine/catalogue.def").read_text(), re.M)

code_files = list(src.glob("items/*/tables.h")) + list(src.glob("items/*/conditions.h")) + [
    src / "items/common/access_rules.h", src / "items/shared/unit_codes.def",
    src / "module/validity_table.cpp", src / "methods/access_methods.cpp"]
codes = set()
for f in code_files:
    text = re.sub(r"//[^\n]*", "", f.read_text())
    text = re.sub(r'"(?:\\.|[^"\\])*"', "", text)
    for n in re.findall(r"(?<![\w.])(\d{2,10})(?![\w.])", text):
        codes.add(int(n))

lines = ["# The fuzz targets' dictionary, written by fuzz/make_dict.py: do not edit."]
lines += ['"%s"' % w for w in words]
lines += ['"%s"' % n for n in names]
lines += ['"%d"' % c for c in sorted(codes)]
(root / "fuzz/ddm.dict").write_text("\n".join(lines) + "\n")
