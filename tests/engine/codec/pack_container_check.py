#!/usr/bin/env python3
"""Checks the chunk container against a reader and writer built only on Python's standard library.

pack_container_check.py CORPUS_FOLDER OUTPUT_FILE TEST_BINARY

1. Every seed in CORPUS_FOLDER (one start-offset byte, then a container our writer made) is walked
   chunk by chunk; each header must be well formed and each zlib chunk must inflate to its raw size.
2. A container is written to OUTPUT_FILE and TEST_BINARY's PackContainerTest.ReadsAForeignFile reads it.
"""
import os
import struct
import subprocess
import sys
import zlib

HEADER = 132
# Inputs the fuzzer found and the corpus keeps so that the replay runs them again: they are not
# containers our writer made, so the walk below does not take them.
FOUND_BY_FUZZER = {"empty_unknown_compression"}


def walk(blob, start):
    chunks = []
    at = start
    while at + HEADER <= len(blob) and blob[at:at + 4] == b"PAC ":
        total, compression, stored, raw = struct.unpack_from("<4I", blob, at + 4)
        name = blob[at + 68:at + HEADER].split(b"\0", 1)[0].decode("ascii")
        assert total == stored + HEADER, (name, total, stored)
        assert blob[at + 20:at + 68] == bytes(48), name
        assert blob[at + 68 + len(name):at + HEADER] == bytes(HEADER - 68 - len(name)), name
        data = blob[at + HEADER:at + HEADER + stored]
        assert len(data) == stored, name
        if compression == 1:
            plain = zlib.decompress(data) if stored else b""
            assert len(plain) == raw, (name, len(plain), raw)
        else:
            assert compression == 0 and raw == stored, name
        chunks.append(name)
        at += HEADER + stored
    assert at == len(blob), "bytes after the last chunk"
    return chunks


def chunk(name, data, compress):
    body = zlib.compress(data) if compress else data
    header = b"PAC " + struct.pack("<4I", len(body) + HEADER, 1 if compress else 0, len(body), len(data))
    header += bytes(48) + name.encode("ascii").ljust(64, b"\0")
    return header + body


def main():
    corpus, output, binary = sys.argv[1:4]
    seeds = sorted(seed for seed in os.listdir(corpus) if seed not in FOUND_BY_FUZZER)
    assert seeds, "no seeds"
    for seed in seeds:
        with open(os.path.join(corpus, seed), "rb") as f:
            blob = f.read()
        assert walk(blob[1:], blob[0]), seed
    with open(output, "wb") as f:
        f.write(chunk("brush", b"stored brush entry", False))
        f.write(chunk("thumb", b"thumbnail " * 50, True))
        f.write(chunk("n" * 63, b"", True))
    env = dict(os.environ, REDUD_FOREIGN_PACK=output)
    result = subprocess.run([binary, "--gtest_filter=PackContainerTest.ReadsAForeignFile"], env=env,
                            capture_output=True, text=True)
    sys.stdout.write(result.stdout)
    assert result.returncode == 0 and "1 test." in result.stdout and "SKIPPED" not in result.stdout
    print("pack container check: %d seeds walked, foreign file read" % len(seeds))


if __name__ == "__main__":
    main()
