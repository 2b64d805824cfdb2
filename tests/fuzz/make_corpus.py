#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_module_parser into module_corpus/ (see the target for the
input format: a mode byte, then a module file). Seeds with mode 1 are signed by the target
itself, so their signature bytes are left zero here."""
import os
import struct

MAGIC = b"ORVMOD\r\n"
here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "module_corpus")


def module(level, payload, length=None, version=1):
    if length is None:
        length = len(payload)
    return MAGIC + struct.pack("<H", version) + bytes(64) + struct.pack("<HQ", level, length) + payload


payload = bytes(range(48))
seeds = {
    "valid_level12": b"\x01" + module(12, payload),
    "valid_empty_payload": b"\x01" + module(12, b""),
    "other_level": b"\x01" + module(11, payload),
    "length_one_more": b"\x01" + module(12, payload, len(payload) + 1),
    "unsigned": b"\x00" + module(12, payload),
    "truncated_payload": b"\x01" + module(12, payload)[:-7],
    "truncated_signature": b"\x00" + module(12, payload)[:40],
    "magic_only": b"\x00" + MAGIC,
    "version_2": b"\x00" + module(12, payload, version=2),
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
