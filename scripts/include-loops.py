#!/usr/bin/env python3
"""Fails when the folders of src/ include each other in a loop.

Usage: include-loops.py SRC. Each `#include "folder/file.h"` from another folder is an edge between two folders.
Edges made only of includes of the spawner's resources/CloneManager.h (the live inventory and the colour tags that
every subsystem reads) are the one allowed way back down and are left out. Prints each loop it finds.
"""
import collections
import os
import re
import sys

EXCEPTION = "resources/CloneManager.h"
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"/]+)/[^"]+"')


def folder_edges(src):
    edges = collections.defaultdict(set)  # (from, to) -> the headers included
    for directory, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            here = os.path.relpath(path, src).split(os.sep)[0]
            with open(path, encoding="utf-8") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m and m.group(1) != here:
                        edges[(here, m.group(1))].add(line.split('"')[1])
    return edges


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "src"
    edges = folder_edges(src)
    graph = collections.defaultdict(set)
    for (a, b), headers in edges.items():
        if headers != {EXCEPTION}:
            graph[a].add(b)

    def reaches(start, goal):
        seen, stack = set(), [start]
        while stack:
            for nxt in graph[stack.pop()]:
                if nxt == goal:
                    return True
                if nxt not in seen:
                    seen.add(nxt)
                    stack.append(nxt)
        return False

    loops = [(a, b) for a in sorted(graph) for b in sorted(graph[a]) if reaches(b, a)]
    for a, b in loops:
        print(f"include loop: {a} -> {b} ({', '.join(sorted(edges[(a, b)]))}) leads back to {a}")
    return 1 if loops else 0


if __name__ == "__main__":
    sys.exit(main())
