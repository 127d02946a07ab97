#!/usr/bin/env python3
"""The Greek catalogues are complete: lupdate, run over the windows' sources
into a copy of lang/almanox_el.ts, leaves no entry unfinished; neither file
holds an unfinished entry; every translation keeps the placeholders of its
English text, in their order; and the program's own translations are in
characters code page 1253 holds, like everything else the organiser shows and
stores.

check_translations.py LUPDATE SOURCE_ROOT DIR...
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def texts_of(translation):
    forms = [f.text or "" for f in translation.iter("numerusform")]
    return forms if forms else [translation.text or ""]


def check(path, own, problems):
    placeholder = re.compile(r"%(?:\d|n)")
    for context, message in messages(path):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        where = "%s: %s: %r" % (os.path.basename(path), context, source)
        kind = translation.get("type") if translation is not None else "unfinished"
        if kind in ("unfinished", "vanished", "obsolete"):
            problems.append("%s is %s" % (where, kind))
            continue
        for text in texts_of(translation):
            if not text:
                problems.append("%s has an empty translation" % where)
            # In the order of the English text: a translation that swaps
            # two numbers reads as well as the right one and says the
            # wrong thing. A plural form may leave out %n ("one entry").
            wanted = placeholder.findall(source)
            found = placeholder.findall(text)
            if message.get("numerus") == "yes":
                wanted = [p for p in wanted if p != "%n"]
                found = [p for p in found if p != "%n"]
            if found != wanted:
                problems.append("%s: placeholders differ in %r" % (where, text))
            if own:
                try:
                    html.unescape(text).encode("cp1253")
                except UnicodeEncodeError:
                    problems.append("%s: %r is not in code page 1253" % (where, text))


def main():
    lupdate, root, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        updated = os.path.join(tmp, "almanox_el.ts")
        shutil.copy(os.path.join(root, "lang", "almanox_el.ts"), updated)
        run = subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete",
                              "-target-language", "el", "-I", "."] + dirs + ["-ts", updated],
                             cwd=root, capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        check(updated, True, problems)
    check(os.path.join(root, "lang", "qt_el.ts"), False, problems)
    for problem in problems:
        print(problem)
    if problems:
        print("%d problem(s); run `cmake --build build --target almanox_update_translations` "
              "and translate what is unfinished in lang/almanox_el.ts" % len(problems))
        return 1
    print("translations: complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
