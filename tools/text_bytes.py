#!/usr/bin/env python3
"""Prints a text as the table of src/text/texts.cpp holds it: its characters
in a comment, then its GBK and its UTF-8 bytes as C string literals with
byte escapes. Usage: text_bytes.py TEXT..."""
import sys


def literal(data):
    out = '"'
    escaped = False  # a hex escape would swallow a hex digit after it
    for byte in data:
        char = chr(byte)
        if byte >= 0x80 or char in '"\\':
            out += "\\x%02X" % byte
            escaped = True
        elif escaped and char in "0123456789abcdefABCDEF":
            out += '" "' + char
            escaped = False
        else:
            out += char
            escaped = False
    return out + '"'


for text in sys.argv[1:]:
    print("// %s" % repr(text).replace("'", '"'))
    print("%s,\n%s" % (literal(text.encode("gbk")), literal(text.encode("utf-8"))))
