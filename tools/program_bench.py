#!/usr/bin/env python3
"""The program as a player runs it, under a virtual X server.

For each screen (640 x 480, and 1920 x 1080, where the game's full screen is
the display's size) and each presenting path (the window's surface, SDL's
renderer), the built program starts with a fresh save folder and the dummy
audio driver. A tap of the right arrow leads from the title into play (a run
whose play wrote no save is reported as failed), then right is held for a
fixed time, and the figures of that hold are reported side by side:

  cpu%      the program's share of one core (all its threads, from /proc)
  presents  frames presented per second
  rss MiB   the peak resident set (VmHWM)
  first ms  from exec to the first presented frame

Each figure is the median over the runs, with the lowest and highest beside it.
The program logs the time of each present (VORN_PRESENT_LOG) and nothing else
changes in it. Without Xvfb or xdotool the benchmark says so and stops.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TITLE = "Tarro Zedu"
SCREENS = [("640x480", 640, 480), ("1920x1080", 1920, 1080)]
PATHS = ["surface", "renderer"]


def start_xvfb(width, height):
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    deadline = time.monotonic() + 10
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_fd)
    if not number.strip():
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number.decode().strip()


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def presents(log):
    try:
        with open(log) as f:
            return [float(line) for line in f if line.strip()]
    except OSError:
        return []


def xdotool(display, *args):
    env = dict(os.environ, DISPLAY=display)
    return subprocess.run(["xdotool", *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def saved(folder):
    for _, _, files in os.walk(os.path.join(folder, "data")):
        if any(name.endswith(".slot") for name in files):
            return True
    return False


def run_once(program, width, height, path, hold, tap):
    server, display = start_xvfb(width, height)
    folder = tempfile.mkdtemp(prefix="tarro_program_bench_")
    log = os.path.join(folder, "presents")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", VORN_PRESENT=path, VORN_PRESENT_LOG=log,
               XDG_DATA_HOME=os.path.join(folder, "data"), HOME=folder)
    game = None
    try:
        exec_at = time.monotonic()
        game = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = exec_at + 15
        while not presents(log) and time.monotonic() < deadline and game.poll() is None:
            time.sleep(0.005)
        shown = presents(log)
        if not shown:
            raise RuntimeError("no frame was presented")
        first_ms = (shown[0] - exec_at) * 1000
        # The title takes a released direction once its words have fallen in.
        time.sleep(max(0.0, exec_at + tap - time.monotonic()))
        xdotool(display, "search", "--name", f"^{TITLE}$", "windowfocus")
        xdotool(display, "keydown", "Right")
        time.sleep(0.2)
        xdotool(display, "keyup", "Right")
        time.sleep(3)  # the fade into play
        xdotool(display, "keydown", "Right")
        t0, c0 = time.monotonic(), cpu_ticks(game.pid)
        time.sleep(hold)
        t1, c1 = time.monotonic(), cpu_ticks(game.pid)
        xdotool(display, "keyup", "Right")
        rss = peak_rss_mib(game.pid)
        if game.poll() is not None:
            raise RuntimeError(f"the program ended early with status {game.returncode}")
        # Play saves the game as the runner explodes; the title never does.
        if not saved(folder):
            raise RuntimeError("the tap did not lead into play (no save was written)")
        shown = presents(log)
        rate = sum(1 for t in shown if t0 <= t <= t1) / (t1 - t0)
        cpu = (c1 - c0) / os.sysconf("SC_CLK_TCK") / (t1 - t0) * 100
        return {"cpu%": cpu, "presents": rate, "rss MiB": rss, "first ms": first_ms}
    finally:
        if game and game.poll() is None:
            game.send_signal(signal.SIGTERM)  # SDL turns it into a quit
            try:
                game.wait(10)
            except subprocess.TimeoutExpired:
                game.kill()
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the built tarro-zedu")
    parser.add_argument("--hold", type=float, default=20, help="seconds right is held in play (default 20)")
    parser.add_argument("--runs", type=int, default=3, help="runs of each screen and path (default 3)")
    parser.add_argument("--tap", type=float, default=8,
                        help="seconds after exec when right is tapped on the title (default 8)")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"program benchmark skipped: {tool} is not installed")
            return 0
    if not os.access(args.program, os.X_OK):
        print(f"program benchmark: {args.program} is not a built program", file=sys.stderr)
        return 1
    load = os.getloadavg()[0]
    print(f"program benchmark: {args.runs} runs of each, right held {args.hold:g} s, "
          f"load average {load:.1f} on {os.cpu_count()} cores at the start")
    figures = ["cpu%", "presents", "rss MiB", "first ms"]
    header = f"{'screen':<10} {'path':<9}" + "".join(f" {f:>22}" for f in figures)
    print(header)
    for label, width, height in SCREENS:
        for path in PATHS:
            results = []
            for _ in range(args.runs):
                try:
                    results.append(run_once(args.program, width, height, path, args.hold, args.tap))
                except RuntimeError as e:
                    print(f"{label:<10} {path:<9} run failed: {e}")
            if not results:
                continue
            cells = []
            for f in figures:
                values = [r[f] for r in results]
                cells.append(f"{statistics.median(values):8.1f} ({min(values):.1f}-{max(values):.1f})")
            print(f"{label:<10} {path:<9}" + "".join(f" {c:>22}" for c in cells), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
