#!/usr/bin/env python3
"""Fails when two classes (or structs, unions, enums) share one fully qualified name.

Two definitions of one name in different files break the one-definition rule: the linker keeps
one copy of each inline member and the other class's objects call it. This happened to the frame
animation and the skeleton animation, both once `engine::Animation`.

Reads the C++ sources below each folder given (headers and sources), follows namespace blocks,
and lists every type defined at namespace scope with its qualified name. Types in anonymous
namespaces are local to their file and are left out; so are template specialisations.

Usage: check_names.py ROOT [FOLDER ...]   (relative to ROOT; default: every source folder)
Exit 0 when every name is defined once, 1 with one line per clash otherwise.
"""

import os
import re
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
TOKEN = re.compile(r"[A-Za-z_]\w*|::|[{}();<>:=,]")


def strip(text):
    """Comments, string and character literals and preprocessor lines become blanks."""
    text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r'R"(\w*)\(.*?\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"|\'(\\.|[^\'\\\n])*\'', '""', text)
    return re.sub(r"^\s*#[^\n]*(\\\n[^\n]*)*", " ", text, flags=re.M)


def definitions(text):
    """Yields the qualified name of each type defined at namespace scope."""
    tokens = TOKEN.findall(strip(text))
    scopes = []  # one entry per open brace: a namespace name, "" for anonymous, None for other
    i = 0
    pending_namespace = None
    while i < len(tokens):
        t = tokens[i]
        if t == "namespace":
            j = i + 1
            parts = []
            while j < len(tokens) and tokens[j] not in ("{", ";", "="):
                if tokens[j] != "::" and tokens[j] != "inline":
                    parts.append(tokens[j])
                j += 1
            if j < len(tokens) and tokens[j] == "{":
                pending_namespace = parts
                i = j
                continue
            i = j
            continue
        if t == "{":
            if pending_namespace is not None:
                if not pending_namespace:
                    scopes.append("")
                else:
                    scopes.extend(pending_namespace)
                    # a nested definition "a::b {" closes with one brace: remember how many
                    scopes[-1] = (scopes[-1], len(pending_namespace))
                pending_namespace = None
            else:
                scopes.append(None)
        elif t == "}":
            if scopes:
                top = scopes.pop()
                if isinstance(top, tuple):
                    for _ in range(top[1] - 1):
                        scopes.pop()
        elif t in ("class", "struct", "union", "enum") and all(s is not None for s in scopes):
            prev = tokens[i - 1] if i else ""
            if prev in ("<", ",", "friend", "enum"):  # template parameter, friend, enum class
                i += 1
                continue
            j = i + 1
            if t == "enum" and j < len(tokens) and tokens[j] in ("class", "struct"):
                j += 1
            if j >= len(tokens) or not re.match(r"[A-Za-z_]", tokens[j]):
                i += 1
                continue
            name = tokens[j]
            k = j + 1
            while k < len(tokens) and tokens[k] == "final":
                k += 1
            if k < len(tokens) and tokens[k] in ("{", ":") and "" not in scopes:
                names = [s[0] if isinstance(s, tuple) else s for s in scopes]
                yield "::".join(names + [name])
        i += 1


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-2])
        return 2
    root = argv[1]
    folders = argv[2:] or ["engine", "Classes", "platform", "tests", "fuzz", "bench"]
    seen = {}
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames[:] = sorted(d for d in dirnames if d != "fixtures")  # test data, made-up clashes
            for f in sorted(filenames):
                if not f.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(dirpath, f)
                with open(path, encoding="utf-8", errors="replace") as fh:
                    text = fh.read()
                rel = os.path.relpath(path, root)
                for name in set(definitions(text)):
                    seen.setdefault(name, []).append(rel)
    clashes = {n: files for n, files in seen.items() if len(files) > 1}
    for name in sorted(clashes):
        print("one name, two classes: %s in %s" % (name, ", ".join(clashes[name])))
    if clashes:
        return 1
    print("check_names: %d types, each name defined once" % len(seen))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
