#!/usr/bin/env python3
"""The docs against the engine and the tree: fails when they drift apart.

Usage: tests/docs/check_docs.py path/to/vorpent

- Every option of the engine's "uci" reply has a row in the README's option
  table and an entry in the man page.
- Every relative link in README.md and docs/*.md resolves: to a file of the
  tree, and to one of its headings when the link names one.
- Every command line in a ```sh block of the README names files, make
  targets, CMake targets and npm scripts that exist.
- The node signature docs/performance.md gives is the count and depth that
  bench/signature records.

Prints each fault and exits 1 when there is one.
"""
import json
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MAN_PAGE = "docs/vorpent.6"
SIGNATURE = "bench/signature"


def uci_options(engine):
    """Each announced option's name and its type, default and range as the
    docs write them: "spin, 8, 4 to 128", "check, false", "button"."""
    out = subprocess.run([engine], input=b"uci\nquit\n", capture_output=True, timeout=60).stdout.decode()
    options = {}
    for name, kind, rest in re.findall(r"^option name (.+?) type (\w+)(.*)$", out, re.M):
        fields = dict(re.findall(r"(default|min|max) (\S+)", rest))
        words = [kind] + ([fields["default"]] if "default" in fields else [])
        if "min" in fields:
            words.append(f"{fields['min']} to {fields['max']}")
        options[name] = ", ".join(words)
    return options


def option_faults(options, readme, man):
    """options: name -> "type, default, range" (a plain list of names checks
    the names alone)."""
    table = dict(re.findall(r"^\| `([^`]+)` \| ([^|]*?) \|", readme, re.M))
    # The man page's UCI OPTIONS section opens each entry (.TP) with the
    # option's name in bold, quoted when it has a blank, then its type,
    # default and range: (spin, default 8, 4 to 128).
    section = re.search(r"^\.SH UCI OPTIONS\n(.*?)(?=^\.SH |\Z)", man, re.M | re.S)
    entries = re.findall(r'^\.TP\n\.BR? (?:"([^"]+)"|(\S+))(?: " \(([^)]*)\)")?', section.group(1) if section else "", re.M)
    man_rows = {quoted or plain: re.sub(r"default ", "", declared) for quoted, plain, declared in entries}
    faults = []
    for name in options:
        expected = options[name] if isinstance(options, dict) else None
        if name not in table:
            faults.append(f"README.md: option {name!r} has no row in the option table")
        elif expected and table[name] != expected:
            faults.append(f"README.md: option {name!r} is {table[name]!r}, the engine announces {expected!r}")
        if name not in man_rows:
            faults.append(f"{MAN_PAGE}: option {name!r} is missing")
        elif expected and man_rows[name] != expected:
            faults.append(f"{MAN_PAGE}: option {name!r} is {man_rows[name]!r}, the engine announces {expected!r}")
    return faults


def slug(heading):
    """The anchor a heading gets on the usual Markdown hosts."""
    text = re.sub(r"[`*_]", "", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(markdown):
    return {slug(h) for h in re.findall(r"^#{1,6} (.+)$", strip_fences(markdown), re.M)}


def strip_fences(markdown):
    return re.sub(r"^```.*?^```", "", markdown, flags=re.M | re.S)


def links(markdown):
    text = strip_fences(markdown)
    text = re.sub(r"`[^`\n]*`", "", text)
    found = re.findall(r"\]\(([^)\s]+)\)", text)
    found += re.findall(r'<img [^>]*src="([^"]+)"', text)
    return [t for t in found if not re.match(r"[a-z]+:", t)]


def link_faults(path, markdown, root=ROOT):
    faults = []
    for target in links(markdown):
        file_part, _, anchor = target.partition("#")
        if not file_part:
            if anchor not in anchors(markdown):
                faults.append(f"{path.relative_to(root)}: link {target!r}: no such heading")
            continue
        dest = (path.parent / file_part).resolve()
        if not dest.exists():
            faults.append(f"{path.relative_to(root)}: link {target!r}: no such file")
        elif anchor and dest.suffix == ".md" and anchor not in anchors(dest.read_text()):
            faults.append(f"{path.relative_to(root)}: link {target!r}: no such heading")
    return faults


def make_targets(root):
    text = (root / "Makefile").read_text()
    return set(re.findall(r"^([A-Za-z0-9_.-]+):(?!=)", text, re.M))


def cmake_targets(root):
    names = set()
    for folder, subfolders, files in os.walk(root):
        # Build folders, installed packages and git's own are not the tree's.
        subfolders[:] = [d for d in subfolders if not d.startswith(("build", ".")) and d != "node_modules"]
        for name in files:
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                text = Path(folder, name).read_text()
                names.update(re.findall(r"add_(?:executable|library|custom_target)\(\s*([A-Za-z0-9_-]+)", text))
    return names


def sh_lines(markdown):
    for block in re.findall(r"^```sh\n(.*?)^```", markdown, re.M | re.S):
        yield from (line for line in block.splitlines() if line.strip() and not line.startswith("#"))


def command_faults(line, root=ROOT):
    faults = []
    build_dirs = set(re.findall(r"-B\s+(\S+)", line)) | {"build"}
    for command in re.split(r"&&|\|\||;|\|", line):
        words = command.split()
        if not words:
            continue
        if words[0] == "make":
            for target in (w for w in words[1:] if not w.startswith("-") and "=" not in w):
                if target not in make_targets(root):
                    faults.append(f"{line!r}: no make target {target!r}")
            continue
        if words[0] == "npm" and "--prefix" in words:
            folder = words[words.index("--prefix") + 1]
            rest = [w for w in words[1:] if not w.startswith("-") and w != folder]
            script = rest[-1] if rest and rest[0] in ("start", "run", "test") else None
            scripts = json.loads((root / folder / "package.json").read_text()).get("scripts", {})
            if script and script not in scripts:
                faults.append(f"{line!r}: no npm script {script!r} in {folder}/package.json")
            continue
        if words[0] == "cmake" and "--target" in words:
            target = words[words.index("--target") + 1]
            if target not in cmake_targets(root):
                faults.append(f"{line!r}: no CMake target {target!r}")
        for word in words:
            if word.startswith("-") or "=" in word or "/" not in word and not word.startswith("."):
                continue
            path = word[2:] if word.startswith("./") else word
            if path in ("", ".") or (root / path).exists():
                continue
            # A build product (build/vorpent, or the ./vorpent that make
            # copies out): its name must be a target's.
            if Path(path).name in cmake_targets(root) and (path.split("/")[0] in build_dirs or "/" not in path):
                continue
            faults.append(f"{line!r}: no such file or build product {word!r}")
    return faults


def signature_faults(performance, record):
    depth, nodes = re.match(r"depth (\d+) nodes (\d+)", record).groups()
    said = re.search(r"At depth (\d+) \(what `vorpent bench` searches\) it is\s+\*\*([\d,]+)\*\*", performance)
    if said and said.groups() == (depth, f"{int(nodes):,}"):
        return []
    return [f"docs/performance.md: the node signature is not the one {SIGNATURE} records "
            f"(depth {depth}, {int(nodes):,} nodes)"]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    readme = (ROOT / "README.md").read_text()
    man = (ROOT / MAN_PAGE).read_text() if (ROOT / MAN_PAGE).exists() else ""
    faults = option_faults(uci_options(sys.argv[1]), readme, man)
    for path in [ROOT / "README.md", *sorted((ROOT / "docs").glob("*.md")), ROOT / "bench" / "README.md"]:
        if path.exists():
            faults += link_faults(path, path.read_text())
    for line in sh_lines(readme):
        faults += command_faults(line)
    faults += signature_faults((ROOT / "docs" / "performance.md").read_text(), (ROOT / SIGNATURE).read_text())
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
