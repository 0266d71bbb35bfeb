#!/usr/bin/env python3
"""Holds every include of the game's folders against the README's map of the
house, and names each include that runs up.

    tools/check_includes.py [source root] [--draw]

The rule lives in README.md alone, in the table under "Map of the house": the
first column names a row's folders, the last what they may include. This
script reads that column as follows, so the table stays plain English:

- `name/` allows every header of that folder, `name/file.h` that one header;
- "nothing" (no name in the cell) allows only the folder's own headers;
- "anything" leaves the row's folders unchecked;
- "and what it may include" / "and what they may include" adds everything the
  rows of the folders named in the cell may include;
- "before it in this row" lets each folder of the row include the folders
  named before it in the row's first column.

Text in parentheses and other words carry no rule. A folder always includes
its own headers; a file belongs to the longest folder of the table that holds
it. Two rules hold whatever the cells say:

- the rows that may include anything (the tests, the benchmarks, the fuzz
  targets and the soak) are no part of the game: no other row may include
  their folders, so game code never includes test, benchmark, fuzz or soak
  code;
- no checked row includes a file of the source tree that lies in no folder
  of the table (tools/, say).

An include is looked up next to the including file first, then from the
source root, which is every library's include folder, then from each folder
of the table (the test programs and the benchmarks also include from tests/,
so an include spelt as they spell it is found too); one that names no file
of the tree (a system or library header) is not checked.

--draw prints the house as its includes draw it: one line per arrow between
two rows' folders, with the number of includes along it. Exit code 1 when an
include runs up or the table cannot be read.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
NAME = re.compile(r"`([^`]+)`")


class Rule:
    def __init__(self, folders, text):
        self.folders = folders  # the row's folders, in the row's order
        self.text = text  # the cell, for the messages
        self.anything = re.search(r"\banything\b", text) is not None
        self.names = [n for n in NAME.findall(text) if "/" in n]
        self.transitive = re.search(r"\bwhat (it|they) may include\b", text) is not None
        self.before_in_row = re.search(r"\bbefore it in this row\b", text) is not None
        if not self.names and not self.anything and not re.search(r"\bnothing\b", text):
            raise ValueError("cannot read the rule '%s' of %s" % (text, ", ".join(folders)))


def read_map(readme):
    """The rows of the map: a list of Rule, from the README's table."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = next(i for i, l in enumerate(lines) if l.startswith("## Map of the house"))
    except StopIteration:
        raise ValueError("README.md has no section 'Map of the house'")
    rules = []
    header = None
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if not line.startswith("|"):
            if rules:
                break
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if header is None:
            header = [c.lower() for c in cells]
            if header[0] != "folder" or header[-1] != "may include":
                raise ValueError("the map's table has no columns 'folder' ... 'may include'")
            continue
        if set(line.replace("|", "").strip()) <= set("- :"):
            continue  # the line under the header
        folders = [n for n in NAME.findall(cells[0]) if n.endswith("/")]
        if not folders:
            raise ValueError("a row of the map names no folder: %s" % line)
        rules.append(Rule(folders, cells[-1]))
    if not rules:
        raise ValueError("the map of the house has no rows")
    return rules


def allowed_names(rules):
    """For every folder of the map: the names (folders and headers) it may
    include besides its own, or None when it is not checked."""
    by_folder = {f: r for r in rules for f in r.folders}
    allowed = {}

    def of(folder, seen):
        if folder in allowed:
            return allowed[folder]
        rule = by_folder[folder]
        if rule.anything:
            allowed[folder] = None
            return None
        if folder in seen:
            raise ValueError("the map's rules run in a circle through %s" % folder)
        names = set(rule.names)
        if rule.before_in_row:
            names.update(rule.folders[: rule.folders.index(folder)])
        if rule.transitive:
            for name in rule.names:
                if name in by_folder:
                    more = of(name, seen | {folder})
                    if more is None:
                        raise ValueError("%s may include 'what %s may include', which is anything"
                                         % (folder, name))
                    names.update(more)
        names.discard(folder)
        allowed[folder] = names
        return names

    for folder in by_folder:
        of(folder, set())
    return allowed


def folder_of(path, folders):
    """The longest folder of the map that holds `path` (relative to the root)."""
    best = None
    for f in folders:
        if path.startswith(f) and (best is None or len(f) > len(best)):
            best = f
    return best


def resolve(target, including, root, folders):
    """The file of the tree an include names, relative to the root, or None
    when it names none (a system or library header)."""
    candidates = [os.path.join(os.path.dirname(including), target), target]
    candidates += [folder + target for folder in folders]
    for candidate in candidates:
        path = os.path.normpath(candidate).replace(os.sep, "/")
        inside = not os.path.isabs(path) and not path.startswith("../")
        if inside and os.path.isfile(os.path.join(root, path)):
            return path
    return None


def may_include(target, names):
    for name in names:
        if name.endswith("/") and target.startswith(name):
            return True
        if target == name:
            return True
    return False


def broken_rule(target, into, room, rules, allowed):
    """Why `room` may not include `target` (a file of the tree, in the folder
    `into` of the map or in none), or None when it may."""
    if into is None:
        return "%s lies in no folder of the map, which no room includes" % target
    if allowed[into] is None:
        apart = [f for f in allowed if allowed[f] is None]
        names = ", ".join(apart[:-1]) + " and " + apart[-1] if len(apart) > 1 else apart[0]
        return ("game code never includes %s (the rows that may include anything, %s, are no"
                " part of the game)" % (into, names))
    if not may_include(target, allowed[room]):
        rule = next(r for r in rules if room in r.folders)
        return "%s may include %s" % (room, rule.text)
    return None


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    draw = "--draw" in sys.argv[1:]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    try:
        rules = read_map(os.path.join(root, "README.md"))
        allowed = allowed_names(rules)
    except ValueError as problem:
        print("include check: README.md, Map of the house: %s" % problem)
        return 1
    folders = list(allowed)
    checked = [f for f in folders if allowed[f] is not None]

    offences = []
    arrows = {}
    files = 0
    for top in sorted(os.listdir(root)):
        if top.startswith(".") or top.startswith("build"):
            continue
        for here, dirs, names in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(here, name), root).replace(os.sep, "/")
                room = folder_of(path, folders)
                if room is None or allowed[room] is None:
                    continue
                files += 1
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = resolve(m.group(1), path, root, folders)
                        if target is None:
                            continue
                        into = folder_of(target, folders)
                        if into == room:
                            continue
                        if into is not None:
                            arrows[(room, into)] = arrows.get((room, into), 0) + 1
                        why = broken_rule(target, into, room, rules, allowed)
                        if why:
                            offences.append((path, number, line.strip(), why))

    if draw:
        for (room, into), count in sorted(arrows.items()):
            print("%-14s -> %-14s %4d" % (room, into, count))
    if offences:
        for path, number, line, why in offences:
            print("%s:%d: %s runs against the map: %s" % (path, number, line, why))
        print("include check: %d include(s) break the map of the house in README.md"
              % len(offences))
        return 1
    print("include check: %d files of %d folders, %d arrows between folders, none running up"
          % (files, len(checked), len(arrows)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
