#!/usr/bin/env python3
"""The include check against planted includes: a scratch copy of the source
tree (README.md and every source file) gets one include at a time in a game
room's file, the check runs on the copy as IncludeArrows runs it on the tree,
and must fail, naming that file and line, for every include a game room may
not make, and pass for one it may.

    tools/check_includes_test.py [source root]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), ".."))
CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")

# (room's file, include planted as its first line). Test headers spelt as the
# game's flags find them, as the test programs spell them (their include
# folder is tests/) and as a path up and down; the benchmarks, a fuzz target,
# the soak, the content generator, the launcher and a file outside every room.
FORBIDDEN = [
    ("app/cc_screen_help.cpp", '#include "tests/support/shared_game.h"'),
    ("app/cc_screen_help.cpp", '#include "support/shared_game.h"'),
    ("app/cc_screen_help.cpp", '#include "../tests/support/game_folder.h"'),
    ("engine/renderer.cpp", '#include <tests/support/game_folder.h>'),
    ("world/cc_game_world.cpp", '#include "drawing/gl_test_context.h"'),
    ("towers/cc_pad_list.cpp", '#include "bench/frame_units.h"'),
    ("saves/cc_save_format.cpp", '#include "fuzz/fuzz_input.h"'),
    ("assembly/cc_world_assembly.cpp", '#include "soak/soak.cpp"'),
    ("app/cc_screen_help.cpp", '#include "assets/art/text.h"'),
    ("app/cc_screen_help.cpp", '#include "launcher/start_u.h"'),
    ("platform/window.cpp", '#include "tools/empty.cpp"'),
    # A launcher file is checked too, and a header a row does name.
    ("launcher/start.cpp", '#include "tests/support/x_server.h"'),
    ("engine/renderer.cpp", '#include "app/cc_game_app.h"'),
    # Headers are read as well: test code included by a game header reaches
    # every file that includes the header, in whichever room.
    ("engine/renderer.h", '#include "support/shared_game.h"'),
    ("app/cc_main_menu_buttons.h", '#include "tests/drawing/drawn_quads.h"'),
]
ALLOWED = [
    ("app/cc_screen_help.cpp", '#include "engine/renderer.h"'),
    ("app/cc_screen_help.cpp", "#include <vector>"),
]


def copy_sources(root, into):
    for here, dirs, names in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
        for name in names:
            if name.endswith(SOURCE_SUFFIXES) or os.path.relpath(os.path.join(here, name),
                                                                 root) == "README.md":
                source = os.path.join(here, name)
                target = os.path.join(into, os.path.relpath(source, root))
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(source, target)


def run_check(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class PlantedIncludes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="qv-includes-")
        copy_sources(ROOT, cls.scratch)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def planted(self, path, include):
        """The check's exit code and output with `include` as the file's first line."""
        file = os.path.join(self.scratch, path)
        with open(file, encoding="utf-8") as f:
            text = f.read()
        try:
            with open(file, "w", encoding="utf-8") as f:
                f.write(include + "\n" + text)
            return run_check(self.scratch)
        finally:
            with open(file, "w", encoding="utf-8") as f:
                f.write(text)

    def test_the_tree_as_it_stands_passes(self):
        code, output = run_check(ROOT)
        self.assertEqual(code, 0, output)
        code, output = run_check(self.scratch)
        self.assertEqual(code, 0, output)

    def test_a_forbidden_include_fails_naming_its_file_and_line(self):
        for path, include in FORBIDDEN:
            with self.subTest(path=path, include=include):
                self.assertTrue(os.path.exists(os.path.join(self.scratch, path)), path)
                code, output = self.planted(path, include)
                self.assertEqual(code, 1, output)
                self.assertIn("%s:1: %s runs against the map" % (path, include), output)
                self.assertIn("1 include(s) break the map", output)

    def test_test_code_is_named_as_what_game_code_never_includes(self):
        code, output = self.planted("app/cc_screen_help.cpp", '#include "support/shared_game.h"')
        self.assertEqual(code, 1, output)
        self.assertIn("game code never includes tests/", output)

    def test_an_allowed_include_passes(self):
        for path, include in ALLOWED:
            with self.subTest(path=path, include=include):
                code, output = self.planted(path, include)
                self.assertEqual(code, 0, output)


if __name__ == "__main__":
    unittest.main()
