#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random instants while it plays runs and pauses (each pause
writes both saves and the settings), then starts it again over the same data folder. After every
kill the save must load, with the balance of the last finished pause or of the one under way; the
settings must load; and no temporary file may be left once the game has started again.
Usage: kill-test.py GAME SCENARIO_SAVE DATA_DIR [--trials N] [--seed S]"""

import argparse
import os
import random
import shutil
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import RUN, Game, GameEnded, temporary_files, write_veteran_save  # noqa: E402

PAUSES = ["pause", "resume"] * 10
# Lines the game writes when a file it starts from cannot be used.
DAMAGE = ("Failed to load file", "is damaged", "cannot be read", "ignoring bad value")


def play_until_killed(game, state, delay):
    """Plays runs and pauses until the kill; returns the balances a save may hold afterwards."""
    saved = in_memory = state["money"]["ScoreTotalMoney"]
    timer = threading.Timer(delay, game.kill)
    timer.start()
    try:
        while True:
            in_memory = game.ask(RUN)["money"]["ScoreTotalMoney"]
            game.ask(PAUSES)
            saved = in_memory
    except GameEnded as ended:
        if ended.status != -9:
            raise
        # Killed in a run, `in_memory` is still the last saved balance; killed in the pauses, the save
        # is the previous one or the new one.
        return {saved, in_memory}
    finally:
        timer.cancel()


def check_restart(game, allowed):
    state = game.ask([])
    problems = []
    shown, loaded = state["money"]["ScoreTotalMoney"], state["gameData"]["money"]
    if not state["dataManager"]["gameDataLoaded"]:
        problems.append("the save did not load")
    if shown != loaded:
        problems.append(f"shown balance {shown} differs from the loaded one {loaded}")
    if loaded not in allowed:
        problems.append(f"loaded balance {loaded}, expected one of {sorted(allowed)}")
    log = game.log_text()
    problems += [f"log: {line}" for line in log.splitlines() if any(d in line for d in DAMAGE)]
    problems += [f"left after the start: {path}" for path in temporary_files(game.data_dir)]
    return state, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("scenario_save")
    parser.add_argument("data_dir")
    parser.add_argument("--trials", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    random.seed(options.seed)
    shutil.rmtree(options.data_dir, ignore_errors=True)
    os.makedirs(options.data_dir)
    write_veteran_save(options.scenario_save, options.data_dir, 100)

    # One cycle of a run and its pauses, timed, sets the window the kills fall in.
    started = time.monotonic()
    game = Game(options.game, options.data_dir)
    state = game.ask(RUN + PAUSES)
    cycle = time.monotonic() - started
    game.finish()

    allowed = {state["money"]["ScoreTotalMoney"]}
    failures = corrupt = lost = leftovers = 0
    for trial in range(1, options.trials + 1):
        game = Game(options.game, options.data_dir)
        state, problems = check_restart(game, allowed)
        if problems:
            failures += 1
            corrupt += any("log:" in p or "did not load" in p for p in problems)
            lost += any("expected one of" in p for p in problems)
            print(f"trial {trial}: " + "; ".join(problems), file=sys.stderr)
        allowed = play_until_killed(game, state, random.uniform(0.0, 2.5 * cycle))
        game.log.close()
        leftovers += bool(temporary_files(options.data_dir))

    print(f"kill trials: {options.trials}, corrupt: {corrupt}, lost: {lost}, trials with any problem: "
          f"{failures}, kills that left a temporary file: {leftovers}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
