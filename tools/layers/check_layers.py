#!/usr/bin/env python3
"""Checks the include direction of the source tree against the layer table of the README.

Every folder directly under src/ is one layer unit. The README's "Source layout" section holds a
table of the form

    | folder | sits on |
    |---|---|
    | `platform` | |
    | `ui`, `audio` | `platform` |

A file may include files of its own folder and of every folder its folder sits on, directly or
through the folders below. The check fails (exit 1) on an include that points anywhere else, on a
cycle between folders, on a folder of src/ that the table does not place, and on a table that
names a folder it does not define. Folders the table places but that do not exist yet are fine.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ROW = re.compile(r"^\|(.*)\|(.*)\|\s*$")
NAME = re.compile(r"`([^`]+)`")


def read_layer_table(readme_path):
    """Returns {folder: set of folders it sits on directly}, read from the README's table."""
    with open(readme_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    table = {}
    in_layout = False
    in_table = False
    for line in lines:
        if line.startswith("## "):
            in_layout = line.strip() == "## Source layout"
            in_table = False
            continue
        if not in_layout:
            continue
        m = ROW.match(line)
        if not m:
            if in_table:
                break
            continue
        left, right = m.group(1).strip(), m.group(2).strip()
        if left.lower() == "folder" and right.lower() == "sits on":
            in_table = True
            continue
        if not in_table or set(left) <= set("-: "):
            continue
        below = set(NAME.findall(right))
        for folder in NAME.findall(left):
            table[folder] = below
    return table


def closure(table):
    """Every folder each folder may include: its own and all below it, transitively."""
    allowed = {}

    def below(folder, seen):
        if folder in allowed:
            return allowed[folder]
        if folder in seen:
            return set()
        seen.add(folder)
        result = {folder}
        for lower in table.get(folder, ()):
            result |= below(lower, seen)
        allowed[folder] = result
        return result

    for folder in table:
        below(folder, set())
    return allowed


def include_edges(src):
    """(from folder, to folder, including file, included file) for each include across folders."""
    edges = []
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            here = rel.split("/")[0]
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    if os.path.exists(os.path.join(src, target)):
                        resolved = os.path.normpath(target)
                    else:
                        local = os.path.normpath(os.path.join(dirpath, target))
                        if not os.path.exists(local):
                            continue  # not a file of the tree (a system or generated header)
                        resolved = os.path.relpath(local, src)
                    resolved = resolved.replace(os.sep, "/")
                    if resolved.startswith("../"):
                        continue
                    there = resolved.split("/")[0]
                    if there != here:
                        edges.append((here, there, f"{rel}:{number}", resolved))
    return edges


def cycles(graph):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                result.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--readme", required=True, help="the README holding the layer table")
    parser.add_argument("--src", required=True, help="the source folder (src/)")
    args = parser.parse_args()

    table = read_layer_table(args.readme)
    problems = []
    if not table:
        problems.append(f"{args.readme}: no layer table (| folder | sits on |) under '## Source layout'")
    for folder, below in sorted(table.items()):
        for lower in sorted(below - set(table)):
            problems.append(f"{args.readme}: layer table: `{folder}` sits on `{lower}`, which it does not place")
    allowed = closure(table)

    folders = sorted(d for d in os.listdir(args.src) if os.path.isdir(os.path.join(args.src, d)))
    for folder in folders:
        if folder not in table:
            problems.append(f"src/{folder}/: not placed in the layer table of {args.readme}")

    graph = {}
    for here, there, where, target in include_edges(args.src):
        graph.setdefault(here, set()).add(there)
        if here in allowed and there not in allowed[here]:
            problems.append(f"src/{where}: includes \"{target}\": {here} may not include {there}")

    for group in cycles(graph):
        problems.append("folder cycle among: " + ", ".join(group))

    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layer problem(s)")
        return 1
    print(f"layers hold: {len(folders)} folders, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
