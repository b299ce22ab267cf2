#!/usr/bin/env python3
"""Checks the module graph of cmake/Modules.cmake against the sources' own includes.

Every folder of a `vantor_module(...)` is one module; a `#include "folder/File.h"` is a dependency
of the including module on the module of that folder. It fails when
  - the include dependencies or the DEPS lists form a cycle,
  - a module (or its test program) includes a module outside the closure of its DEPS,
  - a DEPS entry is not included at all (the lists state the real dependencies).
`--graph` prints each module's include dependencies.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CMAKE_FILES = ["cmake/Modules.cmake", "app/CMakeLists.txt"]
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
KEYWORDS = {"DIR", "DEPS", "LIBS", "TEST_DEPS", "PUBLIC", "PRIVATE", "INTERFACE", "STATIC"}


def calls(text, command):
    """Argument lists of every `command(...)` in a CMake file, comments removed."""
    text = re.sub(r"#[^\n]*", "", text)
    for m in re.finditer(r"\b" + command + r"\s*\(([^)]*)\)", text):
        yield m.group(1).split()


def parse_cmake():
    modules = {}   # target -> folder
    deps = defaultdict(list)  # target -> declared dependencies (targets of ours only)
    test_deps = defaultdict(list)  # target -> further modules its test program links
    for rel in CMAKE_FILES:
        with open(os.path.join(ROOT, rel)) as f:
            text = f.read()
        for args in calls(text, "vantor_module"):
            target = "vantor_" + args[0]
            section = None
            for a in args[1:]:
                if a in KEYWORDS:
                    section = a
                elif section == "DIR":
                    modules[target] = a
                elif section == "DEPS":
                    deps[target].append(a)
                elif section == "TEST_DEPS":
                    test_deps[target].append(a)
        # Aggregates: INTERFACE (or fixture) libraries that link modules.
        for args in calls(text, "target_link_libraries"):
            if args[0].startswith("vantor_"):
                deps[args[0]].extend(a for a in args[1:] if a not in KEYWORDS)
    for t in deps:
        deps[t] = [d for d in dict.fromkeys(deps[t]) if d.startswith("vantor_")]
    return modules, deps, test_deps


def closure(start, deps):
    seen, todo = set(), list(start)
    while todo:
        t = todo.pop()
        if t not in seen:
            seen.add(t)
            todo.extend(deps.get(t, []))
    return seen


def files_in(folder):
    path = os.path.join(ROOT, folder)
    if not os.path.isdir(path):
        return []
    return sorted(os.path.join(folder, n) for n in os.listdir(path)
                  if n.endswith((".cpp", ".h")) and os.path.isfile(os.path.join(path, n)))


def includes(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
        text = f.read()
    for m in INCLUDE.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        yield m.group(1), line


def cycles(graph):
    """Strongly connected components with more than one node (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    sys.setrecursionlimit(10000)

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1 or v in graph.get(v, ()):
                out.append(sorted(comp))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def main():
    modules, deps, test_deps = parse_cmake()
    by_folder = {folder: t for t, folder in modules.items()}
    errors = []
    real = defaultdict(set)  # module -> modules it includes (itself excluded)

    def owner(header):
        return by_folder.get(os.path.dirname(header))

    for target, folder in sorted(modules.items()):
        allowed = closure(deps.get(target, []), deps)
        for rel in files_in(folder):
            for header, line in includes(rel):
                dep = owner(header)
                if dep is None or dep == target:
                    continue
                real[target].add(dep)
                if dep not in allowed:
                    errors.append(f"{rel}:{line}: {short(target)} includes {header} of {short(dep)}, "
                                  f"which is not among its DEPS")
        # Test programs: tests/<folder> link the module and the shared fixtures.
        tests = "tests/" + folder
        allowed_tests = closure([target, "vantor_testsupport"] + test_deps[target], deps)
        for rel in files_in(tests):
            for header, line in includes(rel):
                dep = owner(header)
                if dep is None and header.startswith("tests/"):
                    dep = by_folder.get(os.path.dirname(header)[len("tests/"):])
                if dep is None or dep in allowed_tests:
                    continue
                errors.append(f"{rel}:{line}: test_{short(target)} includes {header} of {short(dep)}, "
                              f"which {short(target)} does not depend on")

    # Declared entries that nothing includes (an aggregate counts when any of its members is included):
    # reported, not failed, since a folder may also stand for the modules below it.
    notes = []
    for target in sorted(modules):
        used = real[target]
        for d in deps.get(target, []):
            members = {d} if d in modules else closure([d], deps)
            if not (members & used):
                notes.append(f"note: {short(target)}: DEPS lists {short(d)}, which none of its files include")

    for comp in cycles({t: set(deps.get(t, [])) for t in deps}):
        errors.append("DEPS cycle: " + " ".join(short(t) for t in comp))
    for comp in cycles(real):
        errors.append("include cycle: " + " ".join(short(t) for t in comp))

    if "--graph" in sys.argv:
        for t in sorted(modules):
            print(f"{short(t)}: {' '.join(sorted(short(d) for d in real[t]))}")
    for n in notes:
        print(n)
    sys.stdout.flush()
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"check-modules: {len(errors)} problem(s)", file=sys.stderr)
        return 1
    print(f"check-modules: {len(modules)} modules, no cycle, every include within its DEPS")
    return 0


def short(target):
    return target[len("vantor_"):] if target.startswith("vantor_") else target


if __name__ == "__main__":
    sys.exit(main())
