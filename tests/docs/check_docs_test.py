#!/usr/bin/env python3
"""The docs checker catches each kind of drift, on a small tree of its own."""
import tempfile
import unittest
from pathlib import Path

import check_docs as cd


class DocsCheckerTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)
        (self.root / "docs").mkdir()
        (self.root / "docs" / "a.md").write_text("# Title\n\n## Some `code` heading\n")
        (self.root / "Makefile").write_text("all:\n\ttrue\nrelease-linux:\n\ttrue\nEXE ?= x\n")
        (self.root / "CMakeLists.txt").write_text("add_executable(vorpent main.cpp)\n")
        (self.root / "test.sh").write_text("")

    def tearDown(self):
        self.dir.cleanup()

    def test_an_option_missing_from_the_table_or_the_man_page(self):
        readme = "| `Hash` | spin, 8, 4 to 128 | what |\n| `Clear Hash` | button | what |\n"
        man = ('.SH UCI OPTIONS\n.TP\n.BR Hash " (spin, default 8, 4 to 128)"\n.TP\n.BR "Clear Hash" " (button)"\n'
               '.SH CONSOLE\n.TP\n.B New Option\n')
        options = {"Hash": "spin, 8, 4 to 128", "Clear Hash": "button"}
        self.assertEqual(cd.option_faults(options, readme, man), [])
        faults = cd.option_faults({**options, "New Option": "check, false"}, readme, man)
        self.assertEqual(len(faults), 2)
        self.assertTrue(all("New Option" in f for f in faults))

    def test_a_range_that_drifted(self):
        readme = "| `Hash` | spin, 8, 4 to 128 | what |\n"
        man = '.SH UCI OPTIONS\n.TP\n.BR Hash " (spin, default 8, 4 to 128)"\n'
        faults = cd.option_faults({"Hash": "spin, 8, 1 to 128"}, readme, man)
        self.assertEqual(len(faults), 2)
        self.assertTrue(all("1 to 128" in f for f in faults))

    def test_links(self):
        readme = self.root / "README.md"
        cases = [
            ("[a](docs/a.md)", 0),
            ("[a](docs/a.md#some-code-heading)", 0),
            ("[here](#local)\n\n## Local\n", 0),
            ("[web](https://example.org/x)", 0),
            ("`[not a link](nowhere.md)`", 0),
            ("[a](docs/b.md)", 1),
            ("[a](docs/a.md#no-such-heading)", 1),
            ('<img src="docs/missing.png">', 1),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(len(cd.link_faults(readme, text, self.root)), expected)

    def test_command_lines(self):
        cases = [
            ("make && ./vorpent", 0),
            ("make release-linux", 0),
            ("make release-mac", 1),
            ("cmake -S . -B out -G Ninja && cmake --build out && ./out/vorpent", 0),
            ("cmake --build build --target nothing_such", 1),
            ("./test.sh", 0),
            ("./missing.sh", 1),
            ("./build/not_a_target", 1),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(len(cd.command_faults(line, self.root)), expected, cd.command_faults(line, self.root))

    def test_the_node_signature(self):
        record = "depth 8 nodes 4487193\n"
        said = "At depth 8 (what `vorpent bench` searches) it is\n**4,487,193**; at depth 9"
        self.assertEqual(cd.signature_faults(said, record), [])
        self.assertEqual(len(cd.signature_faults(said, "depth 8 nodes 4487194\n")), 1)
        self.assertEqual(len(cd.signature_faults(said.replace("depth 8", "depth 9"), record)), 1)

    def test_only_sh_blocks_are_command_lines(self):
        text = "```yaml\nname: x\n```\n```sh\n# a comment\nmake all\n```\n"
        self.assertEqual(list(cd.sh_lines(text)), ["make all"])


if __name__ == "__main__":
    unittest.main()
