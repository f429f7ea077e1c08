"""A virtual X display of a check's own: Xvfb on a free display number, and openbox when asked.

Used by the checks that drive the real program as a user's tools would (xdotool, xprop,
xwininfo). Needs Debian's xvfb and openbox.
"""

import os
import random
import select
import subprocess
import time

# Every wait for a display, a window manager or a program gives up after this many seconds.
WAIT_SECONDS = 20.0


def wait_for(condition, seconds=WAIT_SECONDS, interval=0.02):
    """The condition's first true value, or None when it stays false until the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


class Display:
    """Xvfb on a display number of its own, with its settings, cache and runtime folders in
    workdir, so that nothing of the user's is read or written. The window manager is started
    apart (start_window_manager), as a check may want a client on the display before it."""

    def __init__(self, workdir, screen):
        self.workdir = workdir
        self.processes = []
        os.makedirs(workdir, exist_ok=True)
        self.log = os.path.join(workdir, "xvfb.log")
        # A display number away from the low numbers that desktops and other tools take; Xvfb
        # writes it to the pipe once it takes clients.
        number = random.SystemRandom().choice([n for n in range(200, 1000) if not os.path.exists(f"/tmp/.X{n}-lock")])
        read_end, write_end = os.pipe()
        with open(self.log, "w") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", f"{screen[0]}x{screen[1]}x24",
                 "-nolisten", "tcp",
                 # Not reset when the last client leaves: probes come and go, and a server that
                 # resets turns away whoever connects in the meantime.
                 "-noreset"],
                pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_end)
        self.processes.append(self.xvfb)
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
            self.close()
            raise OSError(f"Xvfb did not start on :{number}: {self.log_tail()}")
        self.name = f":{number}"
        self.environment = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb")
        for variable in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
            folder = os.path.join(workdir, variable.lower())
            os.makedirs(folder, 0o700, exist_ok=True)
            self.environment[variable] = folder
        # Other X servers may be starting on this machine at the same time; the one reported must
        # be ours and take clients.
        if self.xvfb.poll() is not None or not wait_for(lambda: self.tool("xprop", "-root", "-len", "0") is not None, seconds=5):
            self.close()
            raise OSError(f"Xvfb reported {self.name} but does not take clients there")

    def tool(self, *command, timeout=5.0):
        """A tool's output on this display; None when it failed or took too long."""
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=self.environment)
        except subprocess.TimeoutExpired:
            return None
        return done.stdout if done.returncode == 0 else None

    def start_window_manager(self):
        self.manager_log = os.path.join(self.workdir, "openbox.log")
        with open(self.manager_log, "w") as log:
            self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.environment,
                                            stdout=subprocess.DEVNULL, stderr=log)
        self.processes.append(self.manager)

    def window_manager_ready(self):
        return "window id" in (self.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or "")

    def log_tail(self, characters=500):
        """The end of Xvfb's log and openbox's, for a message saying why a display failed."""
        text = ""
        for path in (self.log, getattr(self, "manager_log", None),
                     os.path.join(self.workdir, "xdg_cache_home", "openbox", "openbox.log")):
            if path and os.path.exists(path):
                with open(path, errors="replace") as log:
                    text += f" {os.path.basename(path)}: " + log.read().strip()[-characters:]
        return text

    def close(self):
        for process in self.processes[::-1]:
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
