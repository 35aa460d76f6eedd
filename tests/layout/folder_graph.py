#!/usr/bin/env python3
"""Checks each source folder's README against the folders its code really includes.

Every folder under src/ that holds .h or .cpp files has a README.md with one sentence that
begins "Includes" and says which other folders its `#include "..."` lines reach, each named in
backticks by its path under src/ (`core/`, `platform/engine/`); the sentence ends at the first
full stop or semicolon. A name that is a parent folder
(`platform/`) stands for any folders below it. Words outside backticks are for the reader
("only", "the standard library", "SQLite") and are not checked. The check fails when a README
has no such sentence, names a folder the code does not include, or leaves out one it does, and
prints the sentence the README should carry.

Usage: folder_graph.py <src folder>
"""
import os
import re
import sys

SOURCE_ENDINGS = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
# The sentence runs from "Includes" to the first full stop or semicolon that ends a clause.
INCLUDES_SENTENCE = re.compile(r"(?:^|(?<=[.!?]\s))Includes\b(.*?)(?:[.;](?=\s|$)|$)", re.DOTALL)
NAME = re.compile(r"`([^`]+)`")


def source_folders(src):
    """Folder (path under src, '/'-separated) -> its source files."""
    folders = {}
    for root, _, files in os.walk(src):
        sources = sorted(f for f in files if f.endswith(SOURCE_ENDINGS))
        if sources:
            folder = os.path.relpath(root, src).replace(os.sep, "/")
            folders[folder] = [os.path.join(root, f) for f in sources]
    return folders


def included_folders(src, folder, files, problems):
    """The other folders the files of `folder` include."""
    reached = set()
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for target in INCLUDE.findall(text):
            # Paths are written from src/; a bare name sits beside the including file.
            if os.path.exists(os.path.join(src, target)):
                resolved = target
            elif os.path.exists(os.path.join(os.path.dirname(path), target)):
                resolved = os.path.relpath(os.path.join(os.path.dirname(path), target), src)
            else:
                problems.append(f"{os.path.relpath(path, src)}: includes \"{target}\", which is not under src/")
                continue
            target_folder = os.path.dirname(os.path.normpath(resolved)).replace(os.sep, "/")
            if target_folder != folder:
                reached.add(target_folder)
    return reached


def stated_names(readme_text):
    """The folders named in the README's Includes sentence, or None when it has none."""
    # Paragraphs apart, headings left out: a sentence may begin a paragraph.
    prose = "\n".join(line for line in readme_text.splitlines() if not line.lstrip().startswith("#"))
    for paragraph in re.split(r"\n\s*\n", prose):
        match = INCLUDES_SENTENCE.search(" ".join(paragraph.split()))
        if match:
            return [name.strip().strip("/") for name in NAME.findall(match.group(1))]
    return None


def covers(name, folder):
    return folder == name or folder.startswith(name + "/")


def suggested_sentence(folder, reached, stated):
    """The sentence the README should carry: its own parent names kept where they still fit."""
    names = []
    left = set(reached)
    for name in stated:
        hit = {f for f in left if covers(name, f)}
        if hit and name not in names and name not in left:
            names.append(name)
            left -= hit
    names += sorted(left)
    names = sorted(names)
    if not names:
        return "Includes only the standard library."
    listed = [f"`{n}/`" for n in names]
    if len(listed) == 1:
        return f"Includes only {listed[0]}."
    return "Includes " + ", ".join(listed[:-1]) + " and " + listed[-1] + "."


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    src = sys.argv[1]
    folders = source_folders(src)
    problems = []
    matching = 0
    for folder in sorted(folders):
        reached = included_folders(src, folder, folders[folder], problems)
        readme = os.path.join(src, folder, "README.md")
        shown = f"src/{folder}/README.md"
        if not os.path.exists(readme):
            problems.append(f"{shown} is missing; it should say: {suggested_sentence(folder, reached, [])}")
            continue
        with open(readme, encoding="utf-8") as f:
            stated = stated_names(f.read())
        if stated is None:
            problems.append(f"{shown} has no \"Includes ...\" sentence; it should say: "
                            f"{suggested_sentence(folder, reached, [])}")
            continue
        unknown = [n for n in stated if not any(covers(n, f) for f in folders)]
        stale = [n for n in stated if n not in unknown and not any(covers(n, f) for f in reached)]
        missing = sorted(f for f in reached if not any(covers(n, f) for n in stated))
        if not (unknown or stale or missing):
            matching += 1
            continue
        why = []
        if missing:
            why.append("leaves out " + ", ".join(f"`{f}/`" for f in missing))
        if stale:
            why.append("names " + ", ".join(f"`{n}/`" for n in stale) + ", which the code does not include")
        if unknown:
            why.append("names " + ", ".join(f"`{n}/`" for n in unknown) + ", which is no source folder")
        problems.append(f"{shown} {'; '.join(why)}; it should say: {suggested_sentence(folder, reached, stated)}")
    for line in problems:
        print(line)
    print(f"{matching} of {len(folders)} folder READMEs match their includes; {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
