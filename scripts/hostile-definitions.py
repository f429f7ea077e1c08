#!/usr/bin/env python3
"""Runs the program on definition files made to exhaust it, and checks the bounds that
docs/form-definitions.md states: a file of at most 1 MiB opens and paints within 3 s of CPU and
512 MiB of memory.

    scripts/hostile-definitions.py [--program PATH] [--x11] [--keep DIR] [NAME...]

PATH is the program (build/release/app/aligndemo by default). The files are made in a scratch
folder (or in DIR, and kept there); NAME picks some of them by name. Each run is on Qt's offscreen
platform, or with --x11 on a virtual X display of 1920 x 1080 with openbox (Xvfb and openbox,
started here on a free display number and ended afterwards), where a window's buffer is as large
as the window system lets it be. Each run is under prlimit (CPU time and address space, so that a
broken bound ends the run instead of the machine), for a few seconds: time enough to open the
file, show the window and paint it.
Then the program is asked to end (SIGTERM), and killed if it does not. The CPU time (user and
system, all threads) and the largest resident size of the whole run come from wait4.

A run passes when the program ended as asked (or refused the file at once, exit code 2), within
the CPU time and memory bounds. Exit code 1 if any run did not.
"""

import argparse
import contextlib
import json
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

CPU_BOUND_SECONDS = 3.0
MEMORY_BOUND_BYTES = 512 * 1024 * 1024
# Long enough for the window to be shown and painted; the bounds are on CPU, not on this.
RUN_SECONDS = 6.0
# prlimit's hard stops, well beyond the bounds: a run that reaches them has failed anyway.
CPU_STOP_SECONDS = 30
ADDRESS_SPACE_STOP_BYTES = 8 * 1024 * 1024 * 1024
LARGEST = 16777215


def form(children, settings=None):
    node = {"class": "TForm", "name": "Hostile", "settings": settings or [["ClientWidth", 398], ["ClientHeight", 275]]}
    if children:
        node["children"] = children
    return node


def stacked_panels(align, setting, minimum):
    return form([
        {"class": "TPanel", "name": f"Panel{i}", "settings": [["Align", align], [setting, LARGEST], [minimum, LARGEST]]}
        for i in range(1, 1001)
    ])


def hostile_files():
    """Name -> definition, each small but asking for sizes or counts at the limits."""
    return {
        # The largest window the reader takes: no screen shows it.
        "giant-form": form([], [["Width", LARGEST], ["Height", LARGEST]]),
        "giant-client-area": form([], [["ClientWidth", LARGEST], ["ClientHeight", LARGEST]]),
        # A nested control whose minimum makes the window grow.
        "nested-client-minimum": form([{
            "class": "TPanel", "name": "Outer", "settings": [["Align", "alClient"]],
            "children": [{"class": "TPanel", "name": "Inner",
                          "settings": [["Align", "alClient"], ["Constraints.MinWidth", LARGEST], ["Constraints.MinHeight", LARGEST]]}],
        }]),
        # A grid whose fixed cells are far larger than the grid.
        "grid-giant-cells": form([{
            "class": "TStringGrid", "name": "Grid",
            "settings": [["Align", "alClient"], ["DefaultColWidth", 20000], ["DefaultRowHeight", 20000]],
        }]),
        # Controls as large as the reader allows, placed in a small window.
        "giant-page-control": form([{
            "class": "TPageControl", "name": "Pages", "settings": [["Width", LARGEST], ["Height", LARGEST]],
            "children": [{"class": "TTabSheet", "name": "Sheet1", "settings": [["Caption", "Sheet"]]}],
        }]),
        "giant-memo": form([{"class": "TMemo", "name": "Notes", "settings": [["Width", LARGEST], ["Height", LARGEST]]}]),
        # Stacks whose sums pass 32 bits.
        "thousand-top-panels": stacked_panels("alTop", "Height", "Constraints.MinHeight"),
        "thousand-left-panels": stacked_panels("alLeft", "Width", "Constraints.MinWidth"),
        # A long caption measured again at every setting that touches it.
        "label-autosize-again": form([{
            "class": "TLabel", "name": "Label1",
            "settings": [["Caption", "x" * 200_000]] + [["AutoSize", True]] * 15_000,
        }]),
        # One line of a million characters in a memo.
        # One line longer than a list's text may be: refused at once.
        "memo-long-line": form([{"class": "TMemo", "name": "Notes", "settings": [["Align", "alClient"], ["Lines", ["x" * 1_000_000]]]}]),
        # As many lines of the longest length as 1 MiB holds, all of them in view (no wrapping).
        "memo-longest-lines": form([{"class": "TMemo", "name": "Notes", "settings": [
            ["Align", "alClient"], ["WordWrap", False], ["Lines", ["x" * 10_000] * 100]]}], [["ClientWidth", 1200], ["ClientHeight", 2000]]),
    }


@contextlib.contextmanager
def virtual_display():
    """A virtual X display with a window manager; gives the environment to run programs in."""
    number = next(n for n in range(90, 200) if not Path(f"/tmp/.X{n}-lock").exists() and not Path(f"/tmp/.X11-unix/X{n}").exists())
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    manager = None
    try:
        deadline = time.monotonic() + 10
        while not Path(f"/tmp/.X11-unix/X{number}").exists():
            if time.monotonic() > deadline or server.poll() is not None:
                raise SystemExit(f"Xvfb did not start on :{number}")
            time.sleep(0.05)
        environment = dict(os.environ, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb")
        environment.pop("WAYLAND_DISPLAY", None)
        manager = subprocess.Popen(["openbox"], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        yield environment
    finally:
        for process in (manager, server):
            if process is not None:
                process.terminate()
                process.wait()


def run(program, path, environment):
    """Runs the program on one file; gives (passed, description)."""
    command = ["prlimit", f"--cpu={CPU_STOP_SECONDS}", f"--as={ADDRESS_SPACE_STOP_BYTES}", program, "--", str(path)]
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    deadline = time.monotonic() + RUN_SECONDS
    asked_to_end = False
    killed = False
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        if pid == process.pid:
            break
        now = time.monotonic()
        if not asked_to_end and now >= deadline:
            process.send_signal(signal.SIGTERM)
            asked_to_end = True
        elif asked_to_end and not killed and now >= deadline + 3:
            process.kill()
            killed = True
        time.sleep(0.05)
    process.returncode = os.waitstatus_to_exitcode(status)
    errors = process.stderr.read().decode(errors="replace").strip()
    cpu = usage.ru_utime + usage.ru_stime
    memory = usage.ru_maxrss * 1024
    code = process.returncode
    ended_well = (code == 0 and asked_to_end) or code == 2
    passed = ended_well and not killed and cpu <= CPU_BOUND_SECONDS and memory <= MEMORY_BOUND_BYTES
    how = "refused" if code == 2 else "ended as asked" if ended_well else f"exit code {code}" + (", killed" if killed else "")
    description = f"{cpu:5.2f} s CPU, {memory / 1048576:6.1f} MiB, {how}"
    if errors and not passed:
        description += "\n    " + "\n    ".join(errors.splitlines()[-5:])
    return passed, description


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = Path(__file__).resolve().parent.parent
    parser.add_argument("--program", default=str(root / "build/release/app/aligndemo"))
    parser.add_argument("--x11", action="store_true", help="run on a virtual X display with a window manager")
    parser.add_argument("--keep", help="make the files in this folder and keep them")
    parser.add_argument("names", nargs="*")
    arguments = parser.parse_args()

    files = hostile_files()
    unknown = [name for name in arguments.names if name not in files]
    if unknown:
        parser.error(f"no such file: {', '.join(unknown)}; there are {', '.join(files)}")
    chosen = arguments.names or list(files)
    display = virtual_display() if arguments.x11 else contextlib.nullcontext(dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    with tempfile.TemporaryDirectory() as scratch, display as environment:
        folder = Path(arguments.keep or scratch)
        folder.mkdir(parents=True, exist_ok=True)
        failures = 0
        for name in chosen:
            path = folder / f"{name}.json"
            path.write_text(json.dumps(files[name], indent=1) + "\n")
            assert path.stat().st_size <= 1024 * 1024
            passed, description = run(arguments.program, path, environment)
            failures += not passed
            print(f"{'ok  ' if passed else 'FAIL'} {name:24} {description}", flush=True)
    print(f"bounds: {CPU_BOUND_SECONDS:g} s CPU, {MEMORY_BOUND_BYTES // 1048576} MiB; {failures} of {len(chosen)} runs broke them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
