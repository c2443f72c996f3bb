#!/usr/bin/env python3
"""Tests of check_generated.py on a copy of the committed files: the check passes on an exact
copy and fails, naming the file, when a committed file differs by one byte or is missing.

Standard library only.  Usage: python3 tools/test_check_generated.py
"""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_generated  # noqa: E402

# The quickest generator; it writes data/*.json and plist/chinese.plist.
GENERATOR = "gen_tables.py"


class CheckGeneratedTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tornvale-check-")
        made = os.path.join(self.tmp, "made")
        code, output = check_generated.regenerate(GENERATOR, made)
        self.assertEqual(code, 0, output)
        # A resource folder holding the committed counterpart of every file the generator writes.
        self.resources = os.path.join(self.tmp, "Resources")
        self.files = []
        for folder, _, files in os.walk(made):
            for name in files:
                rel = os.path.relpath(os.path.join(folder, name), made)
                self.files.append(rel.replace(os.sep, "/"))
                os.makedirs(os.path.dirname(os.path.join(self.resources, rel)), exist_ok=True)
                shutil.copyfile(os.path.join(check_generated.ROOT, "Resources", rel),
                                os.path.join(self.resources, rel))
        self.assertIn("data/level.json", self.files)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def check(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_generated.main([GENERATOR, "--resources", self.resources])
        return code, out.getvalue()

    def test_an_exact_copy_passes(self):
        code, output = self.check()
        self.assertEqual(code, 0, output)

    def test_one_changed_byte_fails_and_names_the_file(self):
        path = os.path.join(self.resources, "data", "level.json")
        with open(path, "r+b") as f:
            f.seek(100)
            byte = f.read(1)
            f.seek(100)
            f.write(bytes([byte[0] ^ 0x01]))
        code, output = self.check()
        self.assertEqual(code, 1)
        self.assertIn("data/level.json: differs from the generated file (first at byte 100;", output)
        self.assertIn("1 file(s) of gen_tables.py differ", output)

    def test_a_missing_or_longer_file_fails(self):
        os.remove(os.path.join(self.resources, "plist", "chinese.plist"))
        with open(os.path.join(self.resources, "data", "musicinfo.json"), "ab") as f:
            f.write(b"\n")
        code, output = self.check()
        self.assertEqual(code, 1)
        self.assertIn("plist/chinese.plist: not committed", output)
        self.assertIn("data/musicinfo.json: differs", output)

    def test_a_generator_that_writes_nothing_under_out_fails(self):
        empty = os.path.join(self.tmp, "empty")
        os.makedirs(empty)
        self.assertEqual(check_generated.compare(empty, self.resources), ["the generator wrote no file under --out"])

    def test_an_unknown_generator_fails(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            self.assertEqual(check_generated.main(["gen_nothing.py"]), 1)
        self.assertIn("no generator tools/gen_nothing.py", out.getvalue())


if __name__ == "__main__":
    unittest.main()
