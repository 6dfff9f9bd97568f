#!/usr/bin/env python3
"""Writes fuzz/ddm.dict, the fuzz targets' dictionary: the words of their
input language, every item name of the catalogue, the codes the module
compares values with (the numbers of the blocks' tables and conditions, the
access rules, the unit codes and the validity table), ddhost's subcommands
and options and the panel's routes. Run it again when the catalogue, the
tables, the command line or the routes change; the dictionary is
committed."""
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
         "byte ", "header ", "dynamic ", "cut ",
         # the panel's requests: the words, the headers that matter, codes' values to look for
         "GET ", "POST ", "PUT ", "OPTIONS ", "/api/", "chunked", "lang ", "describe ", "validity ", "code access ",
         "code private ", "run ", "read ", " step", "answer", "continue", "abort", "state", "reset", "values", "info",
         "catalogue", "variable ", "menu ", "method ", "Host ", "Origin ", "Content-Type ", "Content-Length ",
         "Transfer-Encoding ", "Expect 100-continue", "application/json", "; charset=utf-8", "127.0.0.1:",
         "http://127.0.0.1:", "{\\x22question\\x22: ", "\\x22value\\x22: ", "7391", "8264", "de", "fr", "it", "es", "en",
         "mode online", "mode offline", "page ", " notree", "search ", "save", "load ", "take ", " dataSet",
         " device", "export", "compare", " unset", "changes", "{\\x22format\\x22: \\x22vortex-flowmeter-data-set\\x22, ",
         "\\x22version\\x22: 1, ", "\\x22values\\x22: {", "{\\x22int\\x22: ", "{\\x22float\\x22: ",
         "{\\x22text\\x22: ",
         # ddhost's input: the command line and the values given
         "arg ", "arg --", "given ", "text ", "literal ", "whole ", "real ", "json ", "edit", "setting", "typed ", "#",
         "=", "--help", "1,5", "0x10", "1e-46", "99999999999999999999"]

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

tools = root / "tools"
options = sorted(set(re.findall(r'\b(?:add|flag)\("(--[\w-]+)"', "".join(
    f.read_text() for f in sorted((tools / "ddhost").rglob("*.cpp"))))))
subcommands = re.findall(r'^\s+\{"([a-z]+)", "', (tools / "ddhost/main.cpp").read_text(), re.M)
routes = re.findall(r'\{"(?:GET|POST)",\s+"([a-z/]+)"', (tools / "serve/panel.cpp").read_text())

lines = ["# The fuzz targets' dictionary, written by fuzz/make_dict.py: do not edit."]
lines += ['"%s"' % w for w in words]
for w in options + subcommands + sorted(set(routes)):
    if '"%s"' % w not in lines:
        lines.append('"%s"' % w)
lines += ['"%s"' % n for n in names]
lines += ['"%d"' % c for c in sorted(codes)]
(root / "fuzz/ddm.dict").write_text("\n".join(lines) + "\n")
