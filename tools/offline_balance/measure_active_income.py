#!/usr/bin/env python3
"""Measures what active fishing earns, by playing the headless game through --script -.

Each run: cast, steer the hook from side to side while it sinks and rises, sell when the sell dialog
opens, then buy the fishing line and the hook whenever they are affordable (the offline line is never
bought: this measures play alone). Advertisements are off (--ads-fill 0), every species is known
(no pop-up). A stage starts from a save: money and nothing else, the driver buys its way up to the
stage's line and hook levels first, then measures money earned per second of game time over --minutes.

Usage: measure_active_income.py GAME SCENARIO_SAVE --line N --hook N --minutes M
Prints one CSV line: line,hook,earnedPerSecond,runs,seconds
"""
import argparse
import json
import subprocess
import sys
import tempfile

KNOWN = ["RegularId=" + ",".join(map(str, range(12))), "RareId=" + ",".join(map(str, range(8))),
         "RubbishId=0,1,2,3,4,5"]


class Game:
    def __init__(self, game, data):
        self.process = subprocess.Popen(
            [game, "--headless", "--script", "-", "--data-dir", data, "--ads-fill", "0",
             "--probe-url", "http://127.0.0.1:9/"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, *lines):
        for line in lines:
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def state(self):
        self.send("dump -")
        return json.loads(self.process.stdout.readline())

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def one_run(game):
    game.send("tap CastButton", "down 540 1500")
    x = 240
    for _ in range(400):
        x = 840 if x == 240 else 240
        game.send(f"move {x} 1500", "wait 0.25")
        state = game.state()
        if state["windows"]["states"]["WindowdnCaughtFish"] == "Active":
            break
    game.send("up", "wait 0.5", "tap SellButton", "wait 2.5")


def buy(game, state, target_line, target_hook):
    upgrades = state["upgrades"]
    bought = False
    for name, key, target in (("UpgradeLineButton", "line", target_line), ("UpgradeHookButton", "hook", target_hook)):
        if upgrades[key]["interactable"] and upgrades[key]["State"] < target:
            game.send(f"tap {name}", "wait 0.6")
            bought = True
    return bought


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("save")
    parser.add_argument("--line", type=int, required=True)
    parser.add_argument("--hook", type=int, required=True)
    parser.add_argument("--money", type=float, default=0)
    parser.add_argument("--minutes", type=float, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([args.save, data, "Tutorial=false", f"money={args.money}"] + KNOWN, check=True)
        game = Game(args.game, data)
        game.send("wait 1.2")
        state = game.state()
        # Buy up to the stage first; with its starting money this takes no runs.
        while buy(game, state, args.line, args.hook):
            state = game.state()
        start_time, start_money = state["time"], state["money"]["ScoreTotalMoney"]
        spent = 0.0
        runs = 0
        while state["time"] - start_time < args.minutes * 60:
            one_run(game)
            runs += 1
            before = game.state()["money"]["ScoreTotalMoney"]
            # Play buys on, up to the stage's levels only, so the stage stays what it says.
            state = game.state()
            while buy(game, state, args.line, args.hook):
                state = game.state()
            spent += before - state["money"]["ScoreTotalMoney"]
        seconds = state["time"] - start_time
        earned = state["money"]["ScoreTotalMoney"] + spent - start_money
        print(f"{state['upgrades']['line']['State']},{state['upgrades']['hook']['State']},"
              f"{earned / seconds:.3f},{runs},{seconds:.0f}")
        game.close()


if __name__ == "__main__":
    sys.exit(main())
