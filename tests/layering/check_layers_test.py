#!/usr/bin/env python3
"""The layering check finds each kind of forbidden include in a small tree, and only those."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "tools", "layering", "check_layers.py")
TREE = os.path.join(HERE, "tree")


class CheckLayersTest(unittest.TestCase):
    def test_every_breach_is_named_with_its_file_line_and_reason(self):
        run = subprocess.run([sys.executable, CHECKER, os.path.join(TREE, "modules.txt"), TREE],
                             capture_output=True, text=True, check=False)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(sorted(run.stdout.splitlines()), sorted([
            "engine/core/Scene.h:4: includes engine/ui/Button.h: the core includes nothing above itself",
            "engine/ui/Button.cpp:4: includes game/run/Rod.h: "
            "engine/ knows nothing of the game or the platform services",
            "engine/ui/Button.cpp:5: includes SDL.h: engine_ui does not link SDL2::SDL2",
            "game/run/Rod.cpp:3: includes engine/backend/sdl/Window.h: game/ includes no backend",
            "game/run/Rod.cpp:6: includes box2d/box2d.h: "
            "game/ reaches the platform libraries only through the engine",
            "sdk/ads/Ads.h:4: includes game/run/Rod.h: sdk/ knows nothing of the game",
            "engine/loose/Stray.h: belongs to no module of " + os.path.join(TREE, "modules.txt"),
        ]))


if __name__ == "__main__":
    unittest.main()
