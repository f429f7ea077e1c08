#!/usr/bin/env python3
"""Starts the real program many times and checks where each demonstration window first appears.

Each start presses the main dialog's two buttons and reads, for both demonstration windows, where
the window manager put the frame the first time it mapped the window: the client area's place on
the screen less the frame's left and top edges (_NET_FRAME_EXTENTS). Both must stand at their
stored places every time.

Half of the starts are on a display of their own, fresh, where the program and the window manager
start together, the program right before or right after it: the program may be the display's
first client and ask its questions of a window manager that is still coming up, as a program
started at login does. The other half share one
display whose window manager has long been running.

    first-show-check.py --program build/app/aligndemo [--starts 30]

Exit codes: 0 passed, 1 a window stood elsewhere, 2 bad usage, 77 skipped (a tool is missing or
the display could not be started). Needs Debian's xvfb, openbox, xdotool and x11-utils.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdisplay import Display, wait_for  # noqa: E402

SKIP = 77
SCREEN = (2400, 1300)

MAIN = "Form1"
# The demonstration windows, the stored outer top-left of each, and the main dialog's button that
# shows it, in the dialog's client area.
WINDOWS = {"Form2": ((1248, 151), (8 + 37, 8 + 12)), "Form3": ((1338, 263), (8 + 37, 40 + 12))}


class Fault(Exception):
    """A window that did not appear where it belongs, or a program that did not run."""


class NoConnection(Exception):
    """The program found no X server at a display that had just taken a client: the display's
    fault, seen now and then on a loaded machine, not the program's."""


class Program:
    """The program on a display, read and driven as a user's tools would."""

    def __init__(self, path, display):
        self.display = display
        self.process = subprocess.Popen([path], env=display.environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.ids = {}

    def find(self, name):
        if name not in self.ids:
            found = self.display.tool("xdotool", "search", "--all", "--pid", str(self.process.pid), "--name", f"^{name}$")
            if not found or not found.split():
                return None
            self.ids[name] = found.split()[0]
        return self.ids[name]

    def outer_top_left(self, name):
        """Where the window manager put the window's frame; None until it has framed and mapped it."""
        wid = self.find(name)
        if not wid:
            return None
        info = self.display.tool("xwininfo", "-id", wid) or ""
        extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)", self.display.tool("xprop", "-id", wid, "_NET_FRAME_EXTENTS") or "")
        state = re.search(r"window state: (\w+)", self.display.tool("xprop", "-id", wid, "WM_STATE") or "")
        if "IsViewable" not in info or not extents or not state or state.group(1) != "Normal":
            return None
        x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        return (x - int(extents.group(1)), y - int(extents.group(3)))

    def describe(self, name):
        """What the window system says of a window, for a failure message."""
        wid = self.find(name)
        if not wid:
            return f"no window {name}"
        info = self.display.tool("xwininfo", "-id", wid) or ""
        state = self.display.tool("xprop", "-id", wid, "WM_STATE", "_NET_FRAME_EXTENTS") or ""
        return " ".join((re.findall(r"Map State: \w+|Absolute upper-left [XY]:\s+-?\d+", info) + [state]).__iter__()).replace("\n", " ")

    def press(self, button):
        """Clicks one of the main dialog's buttons, at its place in the dialog's client area."""
        main = self.find(MAIN)
        self.display.tool("xdotool", "mousemove", "--window", main, str(button[0]), str(button[1]), "click", "1")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.stderr.read().decode(errors="replace")


def one_start(program_path, display, first_client=None):
    """Starts the program, shows both windows and returns where each frame first stood. On a fresh
    display the program starts right before or right after the window manager (first_client)."""
    if first_client == "after":
        display.start_window_manager()
    program = Program(program_path, display)
    if first_client == "before":
        display.start_window_manager()
    try:
        if not wait_for(display.window_manager_ready) or not wait_for(lambda: program.outer_top_left(MAIN)):
            raise Fault(f"the main dialog did not appear (program {'running' if program.process.poll() is None else 'ended'}; "
                        f"{program.describe(MAIN)})")
        places = {}
        for name, (stored, button) in WINDOWS.items():
            # A click may meet a dialog that the window manager is still placing; it is
            # repeated until the window appears.
            def shown():
                place = program.outer_top_left(name)
                if not place:
                    program.press(button)
                return place
            place = wait_for(shown, interval=0.2)
            if not place:
                raise Fault(f"{name} did not appear")
            places[name] = place
        return places
    finally:
        errors = program.stop()
        if "could not connect to display" in errors:
            raise NoConnection(errors.splitlines()[0])
        if program.process.returncode not in (0, -15):
            raise Fault(f"the program ended with {program.process.returncode}: {errors[-500:]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--starts", type=int, default=30)
    arguments = parser.parse_args()
    for tool in ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is missing (Debian's xvfb, openbox, xdotool, x11-utils)")
            return SKIP

    misplaced = []
    with tempfile.TemporaryDirectory() as workdir:
        shared = None
        try:
            shared = Display(os.path.join(workdir, "shared"), SCREEN)
            shared.start_window_manager()
            if not wait_for(shared.window_manager_ready):
                print("SKIP: openbox did not come up")
                return SKIP
            for start in range(arguments.starts):
                fresh = start % 2 == 0
                order = ("before", "after")[start // 2 % 2] if fresh else None
                for attempt in range(3):
                    display = Display(os.path.join(workdir, f"fresh{start}-{attempt}"), SCREEN) if fresh else shared
                    try:
                        places = one_start(arguments.program, display, first_client=order)
                        break
                    except NoConnection as error:
                        print(f"start {start + 1}, again: {error}", flush=True)
                    finally:
                        if fresh:
                            display.close()
                else:
                    raise Fault(f"start {start + 1}: the program found no X server three times")
                where = f"a fresh display, started {order} the window manager" if fresh else "a running desktop"
                for name, (stored, _) in WINDOWS.items():
                    if places[name] != stored:
                        misplaced.append(f"start {start + 1} on {where}: {name} at {places[name]}, stored {stored}")
                print(f"start {start + 1} on {where}: " + ", ".join(f"{name} at {places[name]}" for name in WINDOWS), flush=True)
        except OSError as error:
            print(f"SKIP: {error}")
            return SKIP
        except Fault as fault:
            print(f"FAIL: {fault}")
            return 1
        finally:
            if shared:
                shared.close()
    if misplaced:
        print("FAIL: windows away from their stored places:\n  " + "\n  ".join(misplaced))
        return 1
    print(f"all {arguments.starts} starts put both windows at their stored places")
    return 0


if __name__ == "__main__":
    sys.exit(main())
