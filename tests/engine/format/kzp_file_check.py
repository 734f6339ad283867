#!/usr/bin/env python3
"""Checks native documents our writer saved against a reader built only on Python's standard library.

kzp_file_check.py CORPUS_FOLDER

Every file of CORPUS_FOLDER but the hand-made broken seeds (named "broken_...") is read: the 20-byte header, the XML part parsed by xml.etree, the chunk sequence walked
with the chunk container check of engine/codec, and every chunk the XML names found in it.
"""
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "codec"))
from pack_container_check import walk  # noqa: E402

PIXEL_TYPES = {"32bpp", "8bpp", "1bpp", "text"}


def named_chunks(root):
    names = []
    thumb = root.find("Thumb")
    assert thumb is not None, "no Thumb"
    names.append(thumb.get("bin"))
    profiles = root.find("ICCProfiles")
    assert profiles is not None, "no ICCProfiles"
    names += [p.get("bin") for p in profiles.findall("ICCProfile")]
    layers = root.find("Layers")
    assert layers is not None, "no Layers"
    for layer in layers.findall("Layer"):
        if layer.get("type") in PIXEL_TYPES:
            names.append(layer.get("bin"))
        names += [s.get("bin") for s in layer.findall("S") if s.get("bin")]
    return names


def check(blob):
    magic, reserved, xml_length, bin_length = struct.unpack_from("<8s3I", blob, 0)
    assert magic == b"kzipack\0" and reserved == 0
    assert 20 + xml_length + bin_length == len(blob)
    root = ElementTree.fromstring(blob[20:20 + xml_length])
    assert root.tag == "Kziapp"
    chunks = walk(blob[20 + xml_length:], 0)
    missing = [name for name in named_chunks(root) if name not in chunks]
    assert not missing, missing
    return len(chunks)


def main():
    corpus = sys.argv[1]
    checked = 0
    for seed in sorted(os.listdir(corpus)):
        if seed.startswith("broken_"):
            continue
        with open(os.path.join(corpus, seed), "rb") as f:
            blob = f.read()
        chunks = check(blob)
        print("%s: %d chunks" % (seed, chunks))
        checked += 1
    assert checked >= 2, "too few saved documents"


if __name__ == "__main__":
    main()
