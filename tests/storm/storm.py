#!/usr/bin/env python3
"""A storm of user input against the real program on a private X display.

Starts Xvfb (on a free display it picks itself) with the openbox window manager, starts the
program there and drives it with xdotool as a user would: clicks, double, right and middle clicks
in all three windows, drags (most of them on or near a divider or a size grip, some ending far
outside the windows), keys, typing in Hangul and ASCII, window resizes from 1 x 1 to larger than
the screen, minimising and restoring the main dialog, and closing and reopening the
demonstration windows. The storm is random but repeatable: the seed is printed, and the same seed
plays the same storm.

A loaded machine lets the program fall seconds behind the input. Before each event the storm
waits until the program has handled the ones before it (it answers a _NET_WM_PING only then), so
that every event meets the windows as the program has left them; and Alt+F4, which ends the
program on the main dialog, is pressed only while the window meant has the input focus, looked at
with the X server grabbed so that nothing can move the focus between the look and the key.

After every CHECK_EVERY events, and at the end, it checks that the program is alive, that the
main dialog's buttons bring both demonstration windows back (mapped, at or above the smallest
size they tell the window manager), and at the end that closing the main dialog ends the program
with exit code 0. On a fault it prints the seed, the event number and the last events.

    storm.py --program build/app/aligndemo [--events 1000] [--seed N]

Exit codes: 0 passed, 1 a fault was found, 2 bad usage, 77 skipped (a tool is missing or the
virtual display could not be started). Needs Debian's xvfb, openbox, xdotool (which brings
libX11 and libXtst, used here through ctypes) and x11-utils.
"""

import argparse
import collections
import ctypes
import ctypes.util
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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdisplay import WAIT_SECONDS, Display, wait_for  # noqa: E402

SKIP = 77
CHECK_EVERY = 50
SCREEN = (1600, 1000)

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


class XConnection:
    """The storm's own connection to the X server, through Xlib, for the two things no command-line
    tool does: a round trip through the program's event queue, and a key pressed only if a given
    window has the keyboard."""

    CLIENT_MESSAGE = 33
    STRUCTURE_NOTIFY_MASK = 1 << 17

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x11 = self.x11
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name, result, arguments in [
                ("XDefaultRootWindow", ctypes.c_ulong, [ctypes.c_void_p]),
                ("XInternAtom", ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]),
                ("XSelectInput", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]),
                ("XSendEvent", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]),
                ("XPending", ctypes.c_int, [ctypes.c_void_p]),
                ("XNextEvent", ctypes.c_int, [ctypes.c_void_p, ctypes.c_void_p]),
                ("XFlush", ctypes.c_int, [ctypes.c_void_p]),
                ("XSync", ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
                ("XConnectionNumber", ctypes.c_int, [ctypes.c_void_p]),
                ("XGrabServer", ctypes.c_int, [ctypes.c_void_p]),
                ("XUngrabServer", ctypes.c_int, [ctypes.c_void_p]),
                ("XSetInputFocus", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]),
                ("XGetInputFocus", ctypes.c_int, [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int)]),
                ("XGetWindowProperty", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                                      ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]),
                ("XFree", ctypes.c_int, [ctypes.c_void_p]),
                ("XQueryTree", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                              ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
                                              ctypes.POINTER(ctypes.c_uint)]),
                ("XTranslateCoordinates", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                                         ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                                         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]),
                ("XStringToKeysym", ctypes.c_ulong, [ctypes.c_char_p]),
                ("XKeysymToKeycode", ctypes.c_ubyte, [ctypes.c_void_p, ctypes.c_ulong]),
                ("XCloseDisplay", ctypes.c_int, [ctypes.c_void_p])]:
            getattr(x11, name).restype = result
            getattr(x11, name).argtypes = arguments
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            raise Fault("no connection to the X server through Xlib")
        # A window can go away between the look and the request (the program may end at any
        # event); Xlib's own handler would end the storm there, before it reports.
        handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.errors = 0

        def count_error(display, error):
            self.errors += 1
            return 0

        self.error_handler = handler(count_error)
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        x11.XSetErrorHandler.argtypes = [handler]
        x11.XSetErrorHandler(self.error_handler)
        self.root = x11.XDefaultRootWindow(self.display)
        self.atoms = {name: x11.XInternAtom(self.display, name.encode(), 0)
                      for name in ("WM_PROTOCOLS", "_NET_WM_PING", "_NET_ACTIVE_WINDOW")}
        # The program answers a ping by sending it back to the root window, for the structure
        # notifications there.
        x11.XSelectInput(self.display, self.root, self.STRUCTURE_NOTIFY_MASK)
        self.pings = 0

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def ping(self, wid, seconds=WAIT_SECONDS):
        """Sends _NET_WM_PING to a window of the program and waits for the answer, which comes
        only once the program has handled every event that reached it before. False at the
        deadline."""
        x11 = self.x11
        self.pings += 1
        message = self.ClientMessage(type=self.CLIENT_MESSAGE, window=int(wid), message_type=self.atoms["WM_PROTOCOLS"],
                                     format=32)
        message.data[:] = [self.atoms["_NET_WM_PING"], self.pings, int(wid), 0, 0]
        event = self.Event()
        ctypes.memmove(ctypes.byref(event), ctypes.byref(message), ctypes.sizeof(message))
        errors = self.errors
        x11.XSendEvent(self.display, int(wid), 0, 0, ctypes.byref(event))
        x11.XSync(self.display, 0)
        if self.errors != errors:
            return False
        deadline = time.monotonic() + seconds
        while True:
            while x11.XPending(self.display):
                x11.XNextEvent(self.display, ctypes.byref(event))
                if event.type != self.CLIENT_MESSAGE:
                    continue
                answer = self.ClientMessage.from_buffer_copy(event)
                if answer.data[0] == self.atoms["_NET_WM_PING"] and answer.data[1] == self.pings:
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([x11.XConnectionNumber(self.display)], [], [], min(left, 0.5))

    def focus(self):
        """The window with the input focus, and the one the window manager calls active."""
        focused, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x11.XGetInputFocus(self.display, ctypes.byref(focused), ctypes.byref(revert))
        kind, size, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        active = 0
        if self.x11.XGetWindowProperty(self.display, self.root, self.atoms["_NET_ACTIVE_WINDOW"], 0, 1, 0, 0,
                                       ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                       ctypes.byref(after), ctypes.byref(data)) == 0 and data.value:
            if count.value == 1 and size.value == 32:
                active = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
            self.x11.XFree(data)
        return focused.value, active

    def top_level(self, wid):
        """The window on the root that holds a window: the frame the window manager put it in."""
        wid = int(wid)
        while True:
            root, parent, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p(), ctypes.c_uint()
            if not self.x11.XQueryTree(self.display, wid, ctypes.byref(root), ctypes.byref(parent),
                                       ctypes.byref(children), ctypes.byref(count)):
                return 0
            if children.value:
                self.x11.XFree(children)
            if parent.value in (0, root.value):
                return wid
            wid = parent.value

    def top_level_at(self, x, y):
        """The top-most window on the root at a point of the screen (a frame, for a managed window)."""
        tx, ty, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x11.XTranslateCoordinates(self.display, self.root, self.root, x, y, ctypes.byref(tx), ctypes.byref(ty),
                                       ctypes.byref(child))
        return child.value

    def on_top_at(self, wid, x, y):
        """Whether a press at the point would reach the window or its frame."""
        return self.top_level_at(x, y) == self.top_level(wid)

    def drop_focus(self):
        """Gives the input focus to the window under the pointer, as if the user had clicked the
        desktop."""
        pointer_root = 1
        self.x11.XSetInputFocus(self.display, pointer_root, pointer_root, 0)
        self.x11.XSync(self.display, 0)

    def press_if_focused(self, wid, keys):
        """Presses keys (X key names, held in order, released in reverse) only if the window has
        both the input focus and the window manager's activation at that moment: with the
        server grabbed, nothing can move the focus between the look and the key. Returns the
        focused and the active window seen."""
        x11 = self.x11
        codes = [x11.XKeysymToKeycode(self.display, x11.XStringToKeysym(key.encode())) for key in keys]
        x11.XGrabServer(self.display)
        try:
            focused, active = self.focus()
            if focused == int(wid) and active == int(wid):
                for code in codes:
                    self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
                for code in reversed(codes):
                    self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
                x11.XSync(self.display, 0)
        finally:
            x11.XUngrabServer(self.display)
            x11.XSync(self.display, 0)
        return focused, active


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
        self.display = None
        self.app = None
        self.app_log = os.path.join(workdir, "program.log")
        self.ids = {}
        self.main_minimised = False
        self.x = None
        # Where remarks on the events go; the storm sets it.
        self.note = lambda text: None

    # --- Starting and stopping --------------------------------------------------------------

    def start(self):
        try:
            self.display = Display(os.path.join(self.workdir, "display"), SCREEN)
        except OSError as error:
            raise Fault(str(error))
        # The tools run here and the storm's own X connection find the display through the
        # environment.
        os.environ.update(self.display.environment)
        self.display.start_window_manager()
        if not wait_for(self.display.window_manager_ready):
            raise Fault(f"openbox did not start on {self.display.name}:{self.display.log_tail(1500)}")

        self.x = XConnection()
        self.app = subprocess.Popen([self.program], env=self.display.environment, stdout=subprocess.DEVNULL,
                                    stderr=open(self.app_log, "w"))
        main = wait_for(lambda: self.find(MAIN))
        if not main or not wait_for(lambda: MAIN in self.snapshot()):
            raise Fault(f"the main dialog did not appear (program: {self.ended()})")
        return self.display.name

    def stop(self):
        if self.x:
            self.x.close()
            self.x = None
        if self.app and self.app.poll() is None:
            self.app.terminate()
            try:
                self.app.wait(5)
            except subprocess.TimeoutExpired:
                self.app.kill()
                self.app.wait()
        if self.display:
            self.display.close()
            self.display = None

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

    def viewable(self, name):
        window = self.window(name)
        return bool(window) and window.viewable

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

    def settle(self):
        """Waits until the program has caught up with everything done to it so far. The storm acts
        faster than a loaded machine lets the program follow, and the program answers some events
        with requests of its own (a click activates the window clicked, closing the active window
        activates the next one, restoring the main dialog brings the others back); the storm's
        next event must not race those. A ping is answered once the events before it are handled;
        the second one waits for what the program queued while handling them."""
        for _ in range(2):
            if not self.x.ping(self.find(MAIN)):
                state = self.ended()
                raise Fault(f"the program {state}" if state != "running"
                            else f"the program did not answer a ping within {WAIT_SECONDS:.0f} s")

    def activate(self, name, seconds=WAIT_SECONDS):
        """Activates a window through the window manager, as a task list does, and waits until it
        has the input focus and the program has caught up. False if that does not happen by the
        deadline (the window is not mapped, say)."""
        wid = self.find(name)
        if not wid:
            return False
        deadline = time.monotonic() + seconds

        def focused():
            return self.x.focus() == (int(wid), int(wid))

        while True:
            # The request is repeated: the program may move the activation on meanwhile.
            run("xdotool", "windowactivate", wid)
            if wait_for(focused, min(2.0, max(deadline - time.monotonic(), 0))):
                self.settle()
                if focused():
                    if name == MAIN:
                        self.main_minimised = False
                    return True
            if time.monotonic() >= deadline:
                return False
            focus, active = self.x.focus()
            if focus == int(wid) and active != focus:
                # openbox can lose track of the focus (its active window becomes none while a
                # window has the input focus), and activating that window again changes nothing
                # that it would notice. Moving the focus away first makes the next activation a
                # change it sees.
                self.note(f"the window manager lost track of the focus on {name} (active window {active:#x}); "
                          "the focus goes to the desktop and back")
                self.x.drop_focus()


class Storm:
    def __init__(self, desktop, seed, events):
        self.desktop = desktop
        self.seed = seed
        self.events = events
        self.random = random.Random(seed)
        self.history = collections.deque(maxlen=20)
        self.number = 0
        self.divider_guess = {TOP_ALIGNED: 238, PANEL_WRAPPED: 240}
        desktop.note = self.note

    def note(self, text):
        self.history.append(f"#{self.number}: {text}")

    # --- Events -----------------------------------------------------------------------------

    def play(self):
        # Each event starts from where the program has arrived, not from where the storm thinks
        # it is.
        self.desktop.settle()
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

    def aim(self, windows, pick, what, attempts=5):
        """Moves the pointer to a point that pick() chooses and returns it; None if every point
        chosen was on the main dialog's frame. A window the storm means can lie under the main
        dialog, and a press there would land on its title bar, whose close button ends the
        program by design."""
        main = windows.get(MAIN)
        for _ in range(attempts):
            x, y = pick()
            if main and not (main.x <= x < main.x + main.width and main.y <= y < main.y + main.height):
                if self.desktop.x.on_top_at(main.wid, x, y):
                    continue
            return x, y
        self.note(f"{what} skipped: each point chosen was on the main dialog's frame")
        return None

    def click(self, windows, button=1, repeat=1, what="click"):
        if not windows:
            return self.restore_main(windows)
        name, window = self.any_window(windows)
        point = self.aim(windows, lambda: self.some_point(window), f"{what} in {name}")
        if not point:
            return
        x, y = point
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
            divider = self.divider_y(name, window)

            def pick():
                return window.x + self.random.randint(0, max(window.width - 1, 0)), window.y + divider + self.random.randint(-3, 5)

            target = "divider"
        elif demos and kind < 0.75:
            name = self.random.choice(demos)
            window = windows[name]

            def pick():
                return (window.x + window.width - self.random.randint(1, 8),
                        window.y + window.height - self.random.randint(1, 8))

            target = "size grip"
        else:
            name, window = self.any_window(windows)

            def pick():
                return self.some_point(window)

            target = "anywhere"
        start = self.aim(windows, pick, f"drag in {name} from the {target}")
        if not start:
            return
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
        desktop = self.desktop
        # Menus open in the program hold the keyboard; they go first, a submenu with its parent.
        run("xdotool", "key", "Escape", "Escape")
        if not desktop.activate(name):
            self.note(f"Alt+F4 on {name} skipped: it could not be activated")
            return
        # Alt+F4 closes whichever window has the keyboard, and on the main dialog it ends the
        # program: the key goes only if the window meant has it as the key is pressed.
        wid = int(desktop.find(name))
        focused, active = desktop.x.press_if_focused(wid, ["Alt_L", "F4"])
        if (focused, active) != (wid, wid):
            self.note(f"Alt+F4 on {name} skipped: the input focus was on {self.name_of(focused)}, "
                      f"the active window {self.name_of(active)}")
            return
        self.note(f"Alt+F4 on {name}, which had the input focus")
        # The program hides just that window and moves the activation on; the next events start
        # from where it went.
        wait_for(lambda: not desktop.viewable(name) or desktop.ended() != "running")
        if desktop.ended() != "running":
            raise Fault(f"Alt+F4 on {name}, which had the input focus, ended the program: it {desktop.ended()}")
        if desktop.viewable(name):
            self.note(f"{name} stayed open after Alt+F4")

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
            run("xdotool", "windowminimize", self.desktop.find(MAIN))
            self.desktop.main_minimised = True
            if not wait_for(lambda: self.desktop.wm_state(MAIN) == "Iconic"):
                self.note("the main dialog was not minimised")
        else:
            self.restore_main(windows)

    def restore_main(self, windows):
        self.note("restore the main dialog")
        if not self.desktop.activate(MAIN):
            self.note("the main dialog could not be restored")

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
        point = self.aim(windows, lambda: (window.x + self.random.randint(20, max(20, window.width // 2)), window.y - max(top // 2, 1)),
                         f"the title bar of {name}")
        if not point:
            return
        x, y = point
        if self.random.random() < 0.4:
            self.note(f"double click on the title bar of {name}")
            run("xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "40", "1")
        else:
            dx, dy = self.random.randint(-600, 600), self.random.randint(-400, 400)
            self.note(f"move {name} by its title bar by ({dx}, {dy})")
            run("xdotool", "mousemove", str(x), str(y), "mousedown", "1", "mousemove_relative", "--", str(dx // 2), str(dy // 2),
                "mousemove_relative", "--", str(dx - dx // 2), str(dy - dy // 2), "mouseup", "1")

    def active_name(self):
        return self.name_of(self.desktop.active())

    def name_of(self, wid):
        for name, known in self.desktop.ids.items():
            if str(wid) == known:
                return name
        return {"": "none", "0": "none", "1": "the pointer root"}.get(str(wid), str(wid))

    # --- Checks -----------------------------------------------------------------------------

    def check(self):
        desktop = self.desktop
        if desktop.ended() != "running":
            raise Fault(f"the program {desktop.ended()}")
        # Nothing of the storm's stays pressed, and open menus close.
        run("xdotool", "keyup", "ctrl", "alt", "shift", "super", "mouseup", "1", "mouseup", "2", "mouseup", "3")
        run("xdotool", "key", "Escape", "Escape")
        for name in (MAIN,) + DEMOS:
            self.shows(name)
        strangers = desktop.visible_strangers()
        if strangers:
            raise Fault(f"unexpected windows are open: {', '.join(strangers)}")

    def cannot_show(self, name, why):
        """The fault of a window that would not come up, with what the X server says of it."""
        desktop = self.desktop
        state = desktop.ended()
        if state != "running":
            return Fault(f"the program {state}")
        window = desktop.window(name)
        seen = (f"{window.width} x {window.height} at ({window.x}, {window.y}), "
                f"{'viewable' if window.viewable else 'not viewable'}") if window else "no window"
        return Fault(f"{name} could not be shown: {why} (WM_STATE {desktop.wm_state(name)}, {seen}, "
                     f"active window {self.active_name()})")

    def shows(self, name):
        """Brings a window up as the user would: the main dialog from the task list, a
        demonstration window with its button, and restores it if it was minimised."""
        desktop = self.desktop
        if name != MAIN:
            # A window that an earlier click asked for can come up over the main dialog after
            # the main dialog was activated; the button is pressed once nothing covers it.
            deadline = time.monotonic() + WAIT_SECONDS
            while True:
                self.shows(MAIN)
                main = desktop.window(MAIN)
                x, y = BUTTONS[name]
                if desktop.x.on_top_at(main.wid, main.x + x, main.y + y):
                    break
                if time.monotonic() >= deadline:
                    raise self.cannot_show(name, f"its button stays covered by window {desktop.x.top_level_at(main.x + x, main.y + y):#x}")
            run("xdotool", "mousemove", str(main.x + x), str(main.y + y), "click", "1")
            desktop.settle()
            if not wait_for(lambda: desktop.find(name) and desktop.wm_state(name)):
                raise self.cannot_show(name, "its button did not map it")
        if desktop.wm_state(name) != "Normal" or not desktop.viewable(name):
            # Minimised: showing leaves it so; the user restores it from the window list.
            desktop.activate(name)
        if not wait_for(lambda: desktop.viewable(name)):
            raise self.cannot_show(name, "it did not become viewable")
        if name == MAIN:
            if not desktop.activate(MAIN):
                raise self.cannot_show(name, "it could not be activated")
            return
        smallest = desktop.minimum_size(name)
        if not smallest or smallest[0] < 1 or smallest[1] < 1:
            raise Fault(f"{name} tells the window manager no usable smallest size: {smallest}")

        def big_enough():
            window = desktop.window(name)
            return window.viewable and window.width >= smallest[0] and window.height >= smallest[1]

        if not wait_for(big_enough, 5):
            window = desktop.window(name)
            raise Fault(f"{name} is {window.width} x {window.height}, below its smallest size {smallest[0]} x {smallest[1]}")

    def close_main(self):
        desktop = self.desktop
        self.shows(MAIN)
        run("xdotool", "key", "Escape", "Escape")
        wid = int(desktop.find(MAIN))
        if not wait_for(lambda: desktop.activate(MAIN) and desktop.x.press_if_focused(wid, ["Alt_L", "F4"]) == (wid, wid)):
            raise Fault(f"the main dialog could not be given the keyboard to close it (active window {self.active_name()})")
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
            try:
                display = desktop.start()
                break
            except Fault as fault:
                desktop.stop()
                print(f"storm: attempt {attempt} to start: {fault}", flush=True)
        else:
            print("storm: SKIPPED: the virtual display, its window manager or the program would not start")
            return SKIP
        print(f"storm: display {display}", flush=True)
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
