#!/usr/bin/env python3
"""Plays walkthrough scripts against a level server on 127.0.0.1.

Serves a copy of the build's signed modules (--modules) with level_server.py on a free port,
writes a settings file from --settings whose levelServer points there (under --route, such as
"slow/"), and plays each --script in turn with the headless driver on one fresh store folder.
--flip N flips one bit of byte N of every served module. Passes when every script passes, each
--stderr line was printed exactly once, no other line reports a level failure, and every line
on stderr is one of the game's own (it starts with "orvanel: ").
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_server  # noqa: E402

TIMEOUT_MS = 3000
LEVEL_FAILURE = re.compile(r"^orvanel: level \d+: ")
OWN_LINE = "orvanel: "


def settings_for(template, base):
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text, found = re.subn(r'"levelServer"\s*:\s*"[^"]*"', '"levelServer": "%s"' % base, text)
    if found != 1:
        sys.exit("%s: no levelServer to replace" % template)
    return re.sub(r'"timeoutMs"\s*:\s*\d+', '"timeoutMs": %d' % TIMEOUT_MS, text)


def flip_bit(folder, offset):
    for dirpath, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(dirpath, name)
            with open(path, "r+b") as f:
                f.seek(offset)
                byte = f.read(1)
                f.seek(offset)
                f.write(bytes([byte[0] ^ 0x01]))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--driver", required=True)
    p.add_argument("--content", required=True)
    p.add_argument("--settings", required=True)
    p.add_argument("--modules", required=True)
    p.add_argument("--store", required=True)
    p.add_argument("--script", action="append", required=True)
    p.add_argument("--stderr", action="append", default=[])
    p.add_argument("--route", default="")
    p.add_argument("--flip", type=int)
    a = p.parse_args()

    with tempfile.TemporaryDirectory(prefix="orv-levels-") as work:
        served = os.path.join(work, "www")
        shutil.copytree(a.modules, served)
        if a.flip is not None:
            flip_bit(served, a.flip)
        server = level_server.start(served)
        settings = os.path.join(work, "settings.json")
        with open(settings, "w", encoding="utf-8") as f:
            f.write(settings_for(a.settings, "http://127.0.0.1:%d/%s" % (server.port, a.route)))

        shutil.rmtree(a.store, ignore_errors=True)
        os.makedirs(a.store)
        errors = []
        for script in a.script:
            run = subprocess.run(
                [a.driver, "--headless", "--script", script, "--content", a.content,
                 "--store", a.store, "--settings", settings],
                stdin=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=90)
            sys.stderr.write(run.stderr)
            errors += run.stderr.splitlines()
            if run.returncode != 0:
                print("walkthrough %s failed (exit %d)" % (script, run.returncode))
                return 1
        server.shutdown()

    ok = True
    for line in a.stderr:
        count = errors.count(line)
        if count != 1:
            print("expected the line %r once on stderr, got it %d times" % (line, count))
            ok = False
    for line in errors:
        if not line.startswith(OWN_LINE):
            print("a line on stderr that is not the game's own: %r" % line)
            ok = False
        if LEVEL_FAILURE.match(line) and line not in a.stderr:
            print("unexpected level failure on stderr: %r" % line)
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
