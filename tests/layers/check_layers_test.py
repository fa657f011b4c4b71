#!/usr/bin/env python3
"""The layer check rejects the fixture tree with each of its faults named, and exits 1."""

import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
check = os.path.join(here, "..", "..", "tools", "layers", "check_layers.py")
fixture = os.path.join(here, "fixture")
run = subprocess.run(
    [sys.executable, check, "--readme", os.path.join(fixture, "README.md"), "--src", os.path.join(fixture, "src")],
    capture_output=True, text=True)
out = run.stdout
expected = [
    'src/sim/Model.h:3: includes "ui/Panel.h": sim may not include ui',
    'src/sim/Model.h:4: includes "state/Record.h": sim may not include state',
    "folder cycle among: sim, state",
    "src/orphan/: not placed in the layer table",
    "`state` sits on `missing`, which it does not place",
]
missing = [e for e in expected if e not in out]
unexpected = [line for line in out.splitlines() if "state/Record.h:2" in line]
if run.returncode != 1 or missing or unexpected:
    print(out)
    print("exit code:", run.returncode)
    for e in missing:
        print("not reported:", e)
    for u in unexpected:
        print("reported wrongly (state may include sim):", u)
    sys.exit(1)
print("the layer check rejects the fixture as it should")
