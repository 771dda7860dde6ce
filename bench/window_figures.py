#!/usr/bin/env python3
"""The game's start-up, CPU, memory and size figures beside those of the floor programs, as a Markdown table.

    python3 bench/window_figures.py [--build build/default] [--game EXE] [--runs 11] [--start-only] [--out FILE]

Runs under its own Xvfb (1200 x 2000, so that a 1080 x 1920 window fits) unless DISPLAY is set. The floors
are bench/floor/FloorWindow.cpp (an SDL2 window at a size, one frame, quit) and bench/floor/FloorHeadless.cpp
(SDL2 and the C++ runtime: what the headless game cannot start without). Rows:

- start to first frame: wall time from exec to the end of a process that shows one frame and quits
  (`--frames 1`): median and minimum of --runs, the game and its floor run in turns after one uncounted
  run each; the window size comes from the game's remembered window size.
- CPU at 60 fps: cores used (utime + stime from /proc/PID/stat) over 10 s of the play scene at the
  surface, after 4 s for the loading screen; the game paces itself to 60 frames a second.
- software renderer: the same with SDL_RENDER_DRIVER=software, and its frames per second measured as the
  difference of two runs of different frame counts; once more at 540 x 960, where a frame's CPU is far
  below the 16.7 ms slot and the frame pacer alone sets the rate.
- resident memory: VmRSS after 30 s of a run at 540 x 960, with the machine's audio and again with SDL's
  dummy audio driver (a device everywhere, so the decoded sounds count).
- payload: the stripped executable and the installed data and sounds (`cmake --install`).
The game runs as a player's would: with the machine's audio setup (SDL_AUDIODRIVER as the caller has
it) and SDL_RENDER_DRIVER unset except in the rows that name a driver.
- each renderer driver (opengl, opengles2, software): frames per second and cores over the same 10 s.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SETTLE_SECONDS = 4.0
SAMPLE_SECONDS = 10.0
RSS_SECONDS = 30.0
FPS = 60


def tick_rate():
    return os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """utime + stime of a process, in seconds; None once it is gone."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return None
    return (int(fields[11]) + int(fields[12])) / tick_rate()


def resident_mib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024.0
    return None


class Programs:
    def __init__(self, build, game=None):
        self.build = Path(build)
        self.game = Path(game) if game else self.build / "fishing"
        self.floor_window = self.build / "bench" / "fishing_floor_window"
        self.floor_headless = self.build / "bench" / "fishing_floor_headless"
        for program in (self.game, self.floor_window, self.floor_headless):
            if not program.is_file():
                sys.exit(f"window_figures: {program} is missing: build the default preset first")

    def game_command(self, data_dir, frames, width, height, headless=False):
        """The game's command line, its remembered window size set to width x height."""
        data_dir = Path(data_dir)
        data_dir.mkdir(parents=True, exist_ok=True)
        settings = {"window.width": {"int": width}, "window.height": {"int": height}}
        (data_dir / "settings.json").write_text(json.dumps(settings))
        command = [str(self.game), "--frames", str(frames), "--data-dir", str(data_dir)]
        return command + (["--headless"] if headless else [])


def run_wall(command, env):
    start = time.monotonic()
    completed = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.monotonic() - start
    if completed.returncode != 0:
        sys.exit(f"window_figures: {' '.join(command)} failed: {completed.stderr.decode()[-400:]}")
    return elapsed


def start_ms(game, floor, env, runs):
    """Start-up times in ms of the game and of its floor, run in turns so that a change in the machine's
    load meets both alike; the first run of each only warms the file cache and is not counted."""
    run_wall(game, env)
    run_wall(floor, env)
    games, floors = [], []
    for _ in range(runs):
        games.append(run_wall(game, env) * 1000.0)
        floors.append(run_wall(floor, env) * 1000.0)
    return games, floors


def spread(times):
    return f"{statistics.median(times):.0f} ms (min {min(times):.0f})"


def sample_running(command, env, settle, sample):
    """(cores over `sample` seconds after `settle`, resident MiB at the end) of a running process."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        before, start = cpu_seconds(process.pid), time.monotonic()
        time.sleep(sample)
        after, end = cpu_seconds(process.pid), time.monotonic()
        rss = resident_mib(process.pid)
    finally:
        process.kill()
        process.wait()
    if before is None or after is None:
        sys.exit(f"window_figures: {' '.join(command)} ended before it was measured")
    return (after - before) / (end - start), rss


def frames_per_second(make_command, env):
    """Frames a second once the play scene runs: two runs that differ only in their frame count."""
    short, long = FPS * 6, FPS * 16
    elapsed_short = run_wall(make_command(short), env)
    elapsed_long = run_wall(make_command(long), env)
    return (long - short) / max(elapsed_long - elapsed_short, 1e-6)


def payload_mb(build, game):
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run(["cmake", "--install", str(build), "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        binary = Path(prefix) / "bin" / "fishing"
        shutil.copyfile(game, binary)
        subprocess.run(["strip", str(binary)], check=True)
        share = Path(prefix) / "share" / "fishing"
        data = sum(f.stat().st_size for f in share.rglob("*") if f.is_file())
        return (binary.stat().st_size + data) / 1e6, binary.stat().st_size / 1e6, data / 1e6


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1200x2000x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        sys.exit("window_figures: Xvfb did not start")
    return server, f":{number}"


def environment(display, driver=None):
    env = dict(os.environ, DISPLAY=display)
    env.pop("SDL_RENDER_DRIVER", None)
    if driver:
        env["SDL_RENDER_DRIVER"] = driver
    return env


def ratio(value, floor):
    return f"{value / floor:.2f}x" if floor else "—"


def measure(programs, runs, work, start_only=False):
    rows = []
    data = lambda name: str(Path(work) / name)

    def startup(label, game, floor, env, factor):
        games, floors = start_ms(game, floor, env, runs)
        game_ms, floor_ms = statistics.median(games), statistics.median(floors)
        rows.append((label, spread(games), spread(floors),
                     f"{ratio(game_ms, floor_ms)} (of the minima {ratio(min(games), min(floors))})",
                     f"at most {factor}x the floor", game_ms <= factor * floor_ms))

    env = environment(programs.display)
    for width, height in ((540, 960), (1080, 1920)):
        startup(f"start to first frame, {width}x{height} window",
                programs.game_command(data(f"start{width}"), 1, width, height),
                [str(programs.floor_window), str(width), str(height)], env, 1.3)
    startup("start to first frame, headless",
            programs.game_command(data("headless"), 1, 540, 960, headless=True),
            [str(programs.floor_headless)], env, 1.5)
    if start_only:
        return rows, {}

    long_run = FPS * int(SETTLE_SECONDS + SAMPLE_SECONDS + 30)
    cores, _ = sample_running(programs.game_command(data("cpu"), long_run, 1080, 1920), env,
                              SETTLE_SECONDS, SAMPLE_SECONDS)
    floor_cores, _ = sample_running([str(programs.floor_window), "1080", "1920", str(long_run)], env,
                                    SETTLE_SECONDS, SAMPLE_SECONDS)
    rows.append(("CPU at 60 fps, 1080x1920, surface scene, the game's renderer", f"{cores:.2f} cores",
                 f"{floor_cores:.2f} cores", ratio(cores, floor_cores), "at most 1 core", cores <= 1.0))

    drivers = {}
    for driver in ("opengl", "opengles2", "software"):
        denv = environment(programs.display, driver)
        fps = frames_per_second(lambda n: programs.game_command(data(f"fps-{driver}"), n, 1080, 1920), denv)
        driver_cores, _ = sample_running(programs.game_command(data(f"cpu-{driver}"), long_run, 1080, 1920),
                                         denv, SETTLE_SECONDS, SAMPLE_SECONDS)
        drivers[driver] = (fps, driver_cores)
    soft_fps, soft_cores = drivers["software"]
    rows.append(("software renderer (no GL), 1080x1920", f"{soft_fps:.0f} fps, {soft_cores:.2f} cores", "—",
                 "—", "60 fps within 1 core", soft_fps >= FPS - 1.5 and soft_cores <= 1.0))
    paced_fps = frames_per_second(lambda n: programs.game_command(data("fps-software-540"), n, 540, 960),
                                  environment(programs.display, "software"))
    rows.append(("software renderer (no GL), 540x960: frames a second, set by the pacer alone",
                 f"{paced_fps:.1f} fps", "—", "—", "60.0 fps", paced_fps >= FPS - 0.5))

    _, rss = sample_running(programs.game_command(data("rss"), long_run, 540, 960), env, RSS_SECONDS, 0.1)
    _, floor_rss = sample_running([str(programs.floor_window), "540", "960", str(long_run)], env,
                                  RSS_SECONDS, 0.1)
    rows.append(("resident memory after 30 s of a run, 540x960", f"{rss:.0f} MiB", f"{floor_rss:.0f} MiB",
                 ratio(rss, floor_rss), "at most floor + 25 MiB", rss <= floor_rss + 25.0))
    # A machine without sound (this one, often) plays silently and decodes no sound at all; SDL's dummy
    # audio driver opens a device anywhere, so the decoded sounds are counted as a player's machine has them.
    sound_env = dict(env, SDL_AUDIODRIVER="dummy")
    _, sound_rss = sample_running(programs.game_command(data("rss-sound"), long_run, 540, 960), sound_env,
                                  RSS_SECONDS, 0.1)
    rows.append(("resident memory after 30 s, 540x960, with an audio device (SDL's dummy driver)",
                 f"{sound_rss:.0f} MiB", f"{floor_rss:.0f} MiB", ratio(sound_rss, floor_rss),
                 "at most floor + 25 MiB", sound_rss <= floor_rss + 25.0))

    total, binary, installed = payload_mb(programs.build, programs.game)
    rows.append(("own payload: binary + data + sounds", f"{total:.1f} MB ({binary:.1f} + {installed:.1f})",
                 "—", "—", "at most 3 MB", total <= 3.0))
    return rows, drivers


def table(rows, drivers):
    lines = ["| figure | game | floor | ratio | goal | met |", "| --- | --- | --- | --- | --- | --- |"]
    lines += [f"| {label} | {game} | {floor} | {r} | {goal} | {'yes' if met else 'no'} |"
              for label, game, floor, r, goal, met in rows]
    if drivers:
        lines += ["", "| renderer driver, 1080x1920, surface scene | frames per second (paced to 60) | cores |",
                  "| --- | --- | --- |"]
        lines += [f"| {driver} | {fps:.0f} | {cores:.2f} |" for driver, (fps, cores) in drivers.items()]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/default", help="build folder of the default preset")
    parser.add_argument("--runs", type=int, default=11, choices=range(1, 101), metavar="1..100",
                        help="runs per start-up figure (median and minimum)")
    parser.add_argument("--game", help="the game's executable, if not the build's (an older one, to compare)")
    parser.add_argument("--out", help="also write the table to this file")
    parser.add_argument("--start-only", action="store_true", help="only the start-up rows (about a minute)")
    options = parser.parse_args()
    if not shutil.which("strip") or not shutil.which("cmake"):
        sys.exit("window_figures: needs strip and cmake")
    programs = Programs(options.build, options.game)
    server = None
    programs.display = os.environ.get("DISPLAY")
    if not programs.display:
        server, programs.display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as work:
            rows, drivers = measure(programs, options.runs, work, options.start_only)
    finally:
        if server:
            server.terminate()
            server.wait()
    text = table(rows, drivers)
    print(text, end="")
    if options.out:
        Path(options.out).write_text(text)


if __name__ == "__main__":
    main()
