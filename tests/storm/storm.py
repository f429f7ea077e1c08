#!/usr/bin/env python3
"""A storm of user input against the real program on a private X display.

Starts Xvfb (on a free display it picks itself) with the openbox window manager, starts the
program there and drives it with xdotool as a user would: clicks, double, right and middle clicks
in all three windows, drags (most of them on or near a divider or a size grip, some ending far
outside the windows), keys, typing in Hangul and ASCII, window resizes from 1 x 1 to larger than
the screen, minimising and restoring the main dialog, and closing and reopening the
demonstration windows. The storm is random but repeatable: the seed is printed, and the same seed
plays the same storm.

After every CHECK_EVERY events, and at the end, it checks that the program is alive, that the
main dialog's buttons bring both demonstration windows back (mapped, at or above the smallest
size they tell the window manager), and at the end that closing the main dialog ends the program
with exit code 0. On a fault it prints the seed, the event number and the last events.

    storm.py --program build/app/aligndemo [--events 1000] [--seed N]

Exit codes: 0 passed, 1 a fault was found, 2 bad usage, 77 skipped (a tool is missing or the
virtual display could not be started). Needs Debian's xvfb, openbox, xdotool and x11-utils.
"""

import argparse
import collections
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
CHECK_EVERY = 50
SCREEN = (1600, 1000)
# Every wait for the program or the window manager gives up after this many seconds.
WAIT_SECONDS = 20.0

MAIN = "Form1"
TOP_ALIGNED = "Form2"
PANEL_WRAPPED = "Form3"
DEMOS = (TOP_ALIGNED, PANEL_WRAPPED)
# The main dialog's buttons in its client area, and the window each one shows.
BUTTONS = {TOP_ALIGNED: (8 + 37, 8 + 12), PANEL_WRAPPED: (8 + 37, 40 + 12)}

# Keys a user presses while working in the windows. Alt+F4 is sent on its own, only while a
# demonstration window is active: on the main dialog it ends the program.
KEYS = [
    "Tab", "shift+Tab", "ctrl+Tab", "ctrl+shift+Tab", "Left", "Right", "Up", "Down",
    "shift+Left", "shift+Down", "Home", "End", "shift+End", "ctrl+Home", "ctrl+End",
    "Prior", "Next", "Escape", "Return", "F2", "space", "BackSpace", "Delete",
    "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+x", "ctrl+z", "shift+Insert", "Menu",
]
TEXTS = ["안녕하세요", "한글", "가나다라마바사", "메모", "abc", "Hello, world", "x", "123 456",
         "aligndemo", "ㅎㅎ", "Align 변경", "\t", "줄\n바꿈"]


class Fault(Exception):
    """What the storm found wrong."""


def run(*command, timeout=5.0, check=False):
    """Runs a tool and returns its output; None when it failed or took too long."""
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None
    if done.returncode != 0:
        if check:
            raise Fault(f"{' '.join(command)} failed: {done.stderr.strip()}")
        return None
    return done.stdout


def wait_for(condition, seconds=WAIT_SECONDS, interval=0.02):
    """Polls condition until it returns something true; returns that, or None at the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


class Window:
    """What the X server says of one top-level window: its client area and state."""

    def __init__(self, wid, x, y, width, height, viewable):
        self.wid = wid
        self.x, self.y, self.width, self.height = x, y, width, height
        self.viewable = viewable

    def point(self, fx, fy):
        """A point inside the client area, at fractions of its size."""
        return (self.x + int(fx * max(self.width - 1, 0)), self.y + int(fy * max(self.height - 1, 0)))


class Desktop:
    """Xvfb with openbox, and the program running on it."""

    def __init__(self, program, workdir):
        self.program = program
        self.workdir = workdir
        self.processes = []
        self.app = None
        self.app_log = os.path.join(workdir, "program.log")
        self.ids = {}
        self.main_minimised = False

    # --- Starting and stopping --------------------------------------------------------------

    def start(self):
        # A display number of its own, away from the low numbers that desktops and other tools
        # take; Xvfb writes it to the pipe once it accepts clients.
        number = random.SystemRandom().choice([n for n in range(200, 1000) if not os.path.exists(f"/tmp/.X{n}-lock")])
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.workdir, "xvfb.log"), "w"))
        os.close(write_end)
        self.processes.append(xvfb)
        # The number comes in two writes, the digits and then a line break; Xvfb ends if the
        # second one finds the pipe closed.
        received = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while not received.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], max(deadline - time.monotonic(), 0))
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                break
            received += chunk
        os.close(read_end)
        if received.decode().strip() != str(number):
            with open(os.path.join(self.workdir, "xvfb.log"), errors="replace") as log:
                raise Fault(f"Xvfb did not start on :{number}: {log.read().strip()[-500:]}")
        os.environ["DISPLAY"] = f":{number}"
        # The window manager's settings, cache and log are its own, not the user's.
        for variable in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME"):
            os.environ[variable] = os.path.join(self.workdir, variable.lower())
            os.mkdir(os.environ[variable])

        wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(self.workdir, "openbox.log"), "w"))
        self.processes.append(wm)
        if not wait_for(lambda: "window id" in (run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or "")):
            logs = ""
            for name in ("openbox.log", "xdg_cache_home/openbox/openbox.log", "xvfb.log"):
                if os.path.exists(os.path.join(self.workdir, name)):
                    with open(os.path.join(self.workdir, name), errors="replace") as log:
                        logs += f"\n{name}: " + log.read().strip()[-1500:]
            raise Fault(f"openbox did not start on :{number} (openbox {'running' if wm.poll() is None else f'ended: {wm.poll()}'}, "
                        f"Xvfb {'running' if xvfb.poll() is None else 'ended'}){logs}")

        environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
        # A bare machine has no per-user runtime directory; Qt wants one.
        runtime = os.path.join(self.workdir, "runtime")
        os.mkdir(runtime, 0o700)
        environment.setdefault("XDG_RUNTIME_DIR", runtime)
        self.app = subprocess.Popen([self.program], env=environment, stdout=subprocess.DEVNULL,
                                    stderr=open(self.app_log, "w"))
        main = wait_for(lambda: self.find(MAIN))
        if not main or not wait_for(lambda: MAIN in self.snapshot()):
            raise Fault(f"the main dialog did not appear (program: {self.ended()})")
        return number

    def stop(self):
        for process in [self.app] + self.processes[::-1]:
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def ended(self):
        """'running', or how the program ended."""
        code = self.app.poll()
        if code is None:
            return "running"
        if code < 0:
            return f"killed by signal {signal.Signals(-code).name} (exit code {128 - code})"
        return f"ended with exit code {code}"

    def log_tail(self, lines=20):
        with open(self.app_log, errors="replace") as log:
            return log.readlines()[-lines:]

    # --- Reading the windows ----------------------------------------------------------------

    def find(self, name):
        """The window id of a form's window, once it exists."""
        if name not in self.ids:
            found = run("xdotool", "search", "--name", f"^{name}$")
            if not found or not found.split():
                return None
            self.ids[name] = found.split()[0]
        return self.ids[name]

    def window(self, name):
        wid = self.find(name)
        if not wid:
            return None
        info = run("xwininfo", "-id", wid)
        if info is None:
            return None

        def number(label):
            match = re.search(rf"{label}:\s+(-?\d+)", info)
            return int(match.group(1)) if match else 0

        return Window(wid, number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                      number("Height"), "IsViewable" in info)

    def wm_state(self, name):
        """'Normal', 'Iconic', or None when the window manager does not manage it (withdrawn)."""
        wid = self.find(name)
        out = run("xprop", "-id", wid, "WM_STATE") if wid else None
        match = re.search(r"window state: (\w+)", out or "")
        return match.group(1) if match else None

    def minimum_size(self, name):
        """The smallest client size the window tells the window manager, or None."""
        out = run("xprop", "-id", self.find(name), "WM_NORMAL_HINTS") or ""
        match = re.search(r"program specified minimum size: (\d+) by (\d+)", out)
        return (int(match.group(1)), int(match.group(2))) if match else None

    def frame_top(self, name):
        out = run("xprop", "-id", self.find(name), "_NET_FRAME_EXTENTS") or ""
        match = re.search(r"= (\d+), (\d+), (\d+), (\d+)", out)
        return int(match.group(3)) if match else 0

    def snapshot(self):
        """Every form window on screen now, by name, in one call. A window that the window manager
        has framed is on screen unless it is minimised, which only the storm does, to the main
        dialog; a hidden one is back on the root."""
        tree = run("xwininfo", "-root", "-tree") or ""
        windows = {}
        for match in re.finditer(
                r'^( +)(0x[0-9a-f]+) "(Form[123])": .*?(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+?(-?\d+)\+?(-?\d+)', tree, re.M):
            indent, wid, name = len(match.group(1)), str(int(match.group(2), 16)), match.group(3)
            self.ids.setdefault(name, wid)
            width, height, x, y = (int(match.group(group)) for group in (4, 5, 6, 7))
            framed = indent > 5
            if framed and width > 0 and height > 0:
                windows[name] = Window(wid, x, y, width, height, True)
        if self.main_minimised:
            windows.pop(MAIN, None)
        return windows

    def active(self):
        return (run("xdotool", "getactivewindow") or "").strip()

    def visible_strangers(self):
        """Names of the program's other mapped windows, such as an exception report."""
        out = run("xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)) or ""
        names = []
        for wid in out.split():
            name = (run("xdotool", "getwindowname", wid) or "").strip()
            if name and name not in (MAIN,) + DEMOS:
                names.append(name)
        return names

    def column(self, wid, x, height):
        """The colours of one column of a window's client area, top to bottom."""
        out = run("import", "-window", wid, "-crop", f"1x{height}+{x}+0", "txt:-", timeout=10) if shutil.which(
            "import") else None
        colours = []
        for line in (out or "").splitlines()[1:]:
            match = re.search(r"#([0-9A-Fa-f]{6})", line)
            colours.append(match.group(1).upper() if match else "")
        return colours

    # --- Acting as the user -----------------------------------------------------------------

    def activate(self, name):
        wid = self.find(name)
        if wid:
            run("xdotool", "windowactivate", "--sync", wid, timeout=3)
        active = bool(wid) and self.active() == wid
        if active and name == MAIN:
            self.main_minimised = False
        return active


class Storm:
    def __init__(self, desktop, seed, events):
        self.desktop = desktop
        self.seed = seed
        self.events = events
        self.random = random.Random(seed)
        self.history = collections.deque(maxlen=20)
        self.number = 0
        self.divider_guess = {TOP_ALIGNED: 238, PANEL_WRAPPED: 240}

    def note(self, text):
        self.history.append(f"#{self.number}: {text}")

    # --- Events -----------------------------------------------------------------------------

    def play(self):
        windows = self.desktop.snapshot()
        choices = [
            (18, self.click), (6, self.double_click), (5, self.right_click), (3, self.middle_click),
            (20, self.drag), (16, self.key), (2, self.alt_f4), (6, self.type_text), (8, self.resize),
            (2, self.minimise_main), (5, self.press_button), (3, self.title_bar),
        ]
        total = sum(weight for weight, _ in choices)
        pick = self.random.uniform(0, total)
        for weight, action in choices:
            pick -= weight
            if pick <= 0:
                break
        action(windows)

    def any_window(self, windows):
        name = self.random.choice(sorted(windows))
        return name, windows[name]

    def some_point(self, window):
        return window.point(self.random.random(), self.random.random())

    def click(self, windows, button=1, repeat=1, what="click"):
        if not windows:
            return self.restore_main(windows)
        name, window = self.any_window(windows)
        x, y = self.some_point(window)
        self.note(f"{what} in {name} at ({x - window.x}, {y - window.y}) [screen {x}, {y}]")
        run("xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(repeat), "--delay", "40", str(button))

    def double_click(self, windows):
        self.click(windows, repeat=2, what="double click")

    def right_click(self, windows):
        self.click(windows, button=3, what="right click")

    def middle_click(self, windows):
        self.click(windows, button=2, what="middle click")

    def divider_y(self, name, window):
        """Where the divider is now, read from the screen: the first band of three rows, below the
        grid's smallest height, in the colour of the status bar."""
        x = window.width // 2
        colours = self.desktop.column(window.wid, x, window.height)
        if len(colours) >= window.height > 40:
            face = colours[window.height - 4]
            for y in range(30, window.height - 20):
                if colours[y] == face and colours[y + 1] == face and colours[y + 2] == face and colours[y - 1] != face:
                    self.divider_guess[name] = y
                    return y
        return self.divider_guess[name]

    def drag(self, windows):
        demos = [name for name in DEMOS if name in windows]
        kind = self.random.random()
        if not windows:
            return self.restore_main(windows)
        if demos and kind < 0.45:
            name = self.random.choice(demos)
            window = windows[name]
            y = self.divider_y(name, window) + self.random.randint(-3, 5)
            start = (window.x + self.random.randint(0, max(window.width - 1, 0)), window.y + y)
            target = "divider"
        elif demos and kind < 0.75:
            name = self.random.choice(demos)
            window = windows[name]
            start = (window.x + window.width - self.random.randint(1, 8), window.y + window.height - self.random.randint(1, 8))
            target = "size grip"
        else:
            name, window = self.any_window(windows)
            start = self.some_point(window)
            target = "anywhere"
        if self.random.random() < 0.25:
            # Far outside every window, or off the screen altogether.
            end = (self.random.randint(-400, SCREEN[0] + 400), self.random.randint(-400, SCREEN[1] + 400))
        else:
            end = (start[0] + self.random.randint(-300, 300), start[1] + self.random.randint(-300, 300))
        steps = self.random.randint(1, 8)
        self.note(f"drag in {name} from the {target} at ({start[0] - window.x}, {start[1] - window.y}) "
                  f"[screen {start[0]}, {start[1]}] to screen ({end[0]}, {end[1]}) in {steps} steps")
        command = ["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"]
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            command += ["sleep", "0.01", "mousemove", str(x), str(y)]
        run(*command, "mouseup", "1", timeout=10)

    def key(self, windows):
        key = self.random.choice(KEYS)
        self.note(f"key {key} (active window {self.active_name()})")
        run("xdotool", "key", "--clearmodifiers", key)

    def type_text(self, windows):
        text = self.random.choice(TEXTS)
        self.note(f"type {text!r} (active window {self.active_name()})")
        run("xdotool", "type", "--delay", "4", text, timeout=10)

    def alt_f4(self, windows):
        demos = [name for name in DEMOS if name in windows]
        if not demos:
            return self.key(windows)
        name = self.random.choice(demos)
        # Menus open in the program hold the keyboard; they go first.
        run("xdotool", "key", "Escape")
        if not self.desktop.activate(name) or not wait_for(lambda: self.desktop.active() == self.desktop.find(name), 0.2):
            self.note(f"Alt+F4 on {name} skipped: it could not be activated")
            return
        self.note(f"Alt+F4 on {name}")
        run("xdotool", "key", "alt+F4")
        # Closing moves the activation on; the next events start from where it went.
        wait_for(lambda: not (self.desktop.window(name) or Window(0, 0, 0, 0, 0, False)).viewable, 3)

    def resize(self, windows):
        if not windows:
            return self.restore_main(windows)
        name, window = self.any_window(windows)
        size = []
        for extent in SCREEN:
            band = self.random.random()
            if band < 0.3:
                size.append(self.random.randint(1, 60))
            elif band < 0.85:
                size.append(self.random.randint(60, extent))
            else:
                size.append(self.random.randint(extent, extent * 3 // 2))
        self.note(f"resize {name} to {size[0]} x {size[1]}")
        run("xdotool", "windowsize", window.wid, str(size[0]), str(size[1]))

    def minimise_main(self, windows):
        if MAIN in windows:
            self.note("minimise the main dialog")
            run("xdotool", "windowminimize", "--sync", self.desktop.find(MAIN), timeout=3)
            self.desktop.main_minimised = True
        else:
            self.restore_main(windows)

    def restore_main(self, windows):
        self.note("restore the main dialog")
        self.desktop.activate(MAIN)

    def press_button(self, windows):
        if MAIN not in windows:
            return self.restore_main(windows)
        name = self.random.choice(DEMOS)
        main = windows[MAIN]
        x, y = BUTTONS[name]
        self.note(f"press the button for {name}")
        run("xdotool", "mousemove", str(main.x + x), str(main.y + y), "click", "1")

    def title_bar(self, windows):
        """Moves or maximises a demonstration window by its title bar, as a user does."""
        demos = [name for name in DEMOS if name in windows]
        if not demos:
            return self.click(windows)
        name = self.random.choice(demos)
        window = windows[name]
        top = self.desktop.frame_top(name)
        # The left part of the title bar: its buttons sit at the right end.
        x = window.x + self.random.randint(20, max(20, window.width // 2))
        y = window.y - max(top // 2, 1)
        if self.random.random() < 0.4:
            self.note(f"double click on the title bar of {name}")
            run("xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "40", "1")
        else:
            dx, dy = self.random.randint(-600, 600), self.random.randint(-400, 400)
            self.note(f"move {name} by its title bar by ({dx}, {dy})")
            run("xdotool", "mousemove", str(x), str(y), "mousedown", "1", "mousemove_relative", "--", str(dx // 2), str(dy // 2),
                "mousemove_relative", "--", str(dx - dx // 2), str(dy - dy // 2), "mouseup", "1")

    def active_name(self):
        active = self.desktop.active()
        for name, wid in self.desktop.ids.items():
            if wid == active:
                return name
        return active or "none"

    # --- Checks -----------------------------------------------------------------------------

    def check(self):
        desktop = self.desktop
        if desktop.ended() != "running":
            raise Fault(f"the program {desktop.ended()}")
        # Nothing of the storm's stays pressed, and open menus close.
        run("xdotool", "keyup", "ctrl", "alt", "shift", "super", "mouseup", "1", "mouseup", "2", "mouseup", "3")
        run("xdotool", "key", "Escape")
        for name in (MAIN,) + DEMOS:
            if not self.shows(name):
                state = desktop.ended()
                raise Fault(f"{name} could not be shown (program {state})" if state == "running" else f"the program {state}")
        strangers = desktop.visible_strangers()
        if strangers:
            raise Fault(f"unexpected windows are open: {', '.join(strangers)}")

    def shows(self, name):
        """Brings a window up as the user would: the main dialog from the task list, a
        demonstration window with its button, and restores it if it was minimised."""
        desktop = self.desktop
        if name != MAIN:
            if not self.shows(MAIN):
                return False
            main = desktop.window(MAIN)
            x, y = BUTTONS[name]
            run("xdotool", "mousemove", str(main.x + x), str(main.y + y), "click", "1")
            if not wait_for(lambda: desktop.find(name) and desktop.wm_state(name)):
                return False
        if desktop.wm_state(name) != "Normal" or not desktop.window(name).viewable:
            # Minimised: showing leaves it so; the user restores it from the window list.
            desktop.activate(name)
        if not wait_for(lambda: desktop.window(name).viewable):
            return False
        if name == MAIN:
            return wait_for(lambda: desktop.activate(MAIN), 5) is not None
        smallest = desktop.minimum_size(name)
        if not smallest or smallest[0] < 1 or smallest[1] < 1:
            raise Fault(f"{name} tells the window manager no usable smallest size: {smallest}")

        def big_enough():
            window = desktop.window(name)
            return window.viewable and window.width >= smallest[0] and window.height >= smallest[1]

        if not wait_for(big_enough, 5):
            window = desktop.window(name)
            raise Fault(f"{name} is {window.width} x {window.height}, below its smallest size {smallest[0]} x {smallest[1]}")
        return True

    def close_main(self):
        desktop = self.desktop
        if not self.shows(MAIN):
            raise Fault("the main dialog could not be activated to close it")
        run("xdotool", "key", "Escape")
        desktop.activate(MAIN)
        run("xdotool", "key", "alt+F4")
        try:
            desktop.app.wait(WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Fault("the program did not end after its main dialog was closed") from None
        if desktop.app.returncode != 0:
            raise Fault(f"closing the main dialog: the program {desktop.ended()}")

    def run(self):
        started = time.monotonic()
        for self.number in range(1, self.events + 1):
            self.play()
            if self.desktop.ended() != "running":
                raise Fault(f"the program {self.desktop.ended()}")
            if self.number % CHECK_EVERY == 0 or self.number == self.events:
                self.check()
                print(f"storm: {self.number} events, all windows showable "
                      f"({time.monotonic() - started:.0f} s)", flush=True)
        self.number = self.events
        self.close_main()
        print(f"storm: passed, {self.events} events with seed {self.seed} in {time.monotonic() - started:.0f} s; "
              "the program ended with exit code 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the program to storm")
    parser.add_argument("--events", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=None, help="default: a new one, printed")
    arguments = parser.parse_args()

    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo") if not shutil.which(tool)]
    if missing:
        print(f"storm: SKIPPED: {', '.join(missing)} missing (packages: xvfb openbox xdotool x11-utils)")
        return SKIP
    if not os.access(arguments.program, os.X_OK):
        print(f"storm: no program at {arguments.program}", file=sys.stderr)
        return 2
    seed = arguments.seed if arguments.seed is not None else random.SystemRandom().randrange(1, 2**31)
    print(f"storm: seed {seed}, {arguments.events} events", flush=True)

    with tempfile.TemporaryDirectory(prefix="storm-") as workdir:
        # The display, the window manager or the program may fail to come up on a crowded
        # machine; each attempt starts all three afresh.
        for attempt in range(1, 4):
            desktop = Desktop(os.path.abspath(arguments.program), os.path.join(workdir, str(attempt)))
            os.mkdir(desktop.workdir)
            try:
                display = desktop.start()
                break
            except Fault as fault:
                desktop.stop()
                print(f"storm: attempt {attempt} to start: {fault}", flush=True)
        else:
            print("storm: SKIPPED: the virtual display, its window manager or the program would not start")
            return SKIP
        print(f"storm: display :{display}", flush=True)
        storm = Storm(desktop, seed, arguments.events)
        try:
            storm.run()
        except Fault as fault:
            print(f"storm: FAULT at event {storm.number} of {arguments.events}, seed {seed}: {fault}")
            print("storm: the last events:")
            for line in storm.history:
                print(f"  {line}")
            print("storm: the program's last output:")
            for line in desktop.log_tail():
                print(f"  {line.rstrip()}")
            print(f"storm: repeat with: {sys.argv[0]} --program {arguments.program} "
                  f"--events {arguments.events} --seed {seed}")
            return 1
        finally:
            desktop.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
