#!/usr/bin/env python3
"""A bot plays many complete runs in one session of the headless game, online (the connectivity probe
is answered by a local server), with sales, videos, upgrades and pauses, and checks the money at every
step: never negative, a sale credits exactly the haul (times the video's factor), a purchase costs
exactly the price shown, and after a pause a second game started over the same data folder loads the
balance shown. The bot buys upgrades in the first half of the session only; the resident memory over
the last third (the world no longer grows: the line is as long as it will get) may grow by less than the
given limit.
Usage: soak-test.py GAME SCENARIO_SAVE DATA_DIR [--runs N] [--memory-limit-kb K (0: not checked)]"""

import argparse
import http.server
import os
import shutil
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import RUN, Game, write_veteran_save  # noqa: E402

# Each deeper line wakes more sections, whose objects are made once: memory rightly grows while the
# bot buys line levels, so it is measured only once the buying has stopped and the deepest sections
# have been visited.
BUYING_SHARE = 1 / 2
WARM_UP_SHARE = 2 / 3
UPGRADES = {"line": "UpgradeLineButton", "hook": "UpgradeHookButton", "offline": "UpgradeOfflineButton"}
SUFFIXES = ["", "K", "M", "B", "T", "Qd", "Qn", "Sx", "Sp", "Oc"]


class Problems(list):
    def check(self, ok, message):
        if not ok:
            self.append(message)
            print(message, file=sys.stderr)


class AnyReplyCountsAsOnline(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(500)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


def shown_amount(text):
    """The amount of a "$1.25K" price and how far the true one may be from it (the display rounds)."""
    digits = text.lstrip("$")
    for power, suffix in reversed(list(enumerate(SUFFIXES))):
        if suffix and digits.endswith(suffix):
            return float(digits[: -len(suffix)]) * 1000**power, 0.005 * 1000**power
    return float(digits), 0.0


class Bot:
    def __init__(self, game, problems):
        self.game, self.problems = game, problems
        self.state = game.ask([])
        self.done = {"sales": 0, "videos": 0, "purchases": 0, "saves compared": 0}

    def ask(self, commands):
        self.state = self.game.ask(commands)
        self.problems.check(self.money() >= 0, f"negative balance {self.money()}")
        return self.state

    def money(self):
        return self.state["money"]["ScoreTotalMoney"]

    def play_run(self, watch_video):
        self.ask(RUN[:-2])
        # A longer line makes a longer run: it has ended when the dialog opens or the cast is back.
        for _ in range(60):
            if self.state["windows"]["top"] is not None or self.state["cast"]["interactable"]:
                break
            self.ask(["wait 1"])
        if self.state["windows"]["top"] != "WindowdnCaughtFish":
            self.problems.check(self.state["hook"]["AmountCaught"] == 0,
                                f"a run with a catch ended without the sell dialog: {self.state['windows']}")
            return
        dialog, before = self.state["sellDialog"], self.money()
        video = watch_video and self.state["ads"]["rewarded"]["loaded"] and dialog["videoButton"]["interactable"]
        factor = dialog["priceMultiplier"] if video else 1
        self.ask(["tap VideoButton", "wait 5.5", "tap AdCloseButton", "wait 2"] if video else RUN[-2:])
        self.done["sales"] += 1
        self.done["videos"] += video
        expected = before + dialog["costAllfish"] * factor
        self.problems.check(self.money() == expected,
                            f"sale of {dialog['costAllfish']} x{factor}: {before} -> {self.money()}")
        if self.state["ads"]["interstitial"]["showing"]:
            self.ask(["wait 5.5", "tap AdCloseButton"])

    def buy_upgrades(self):
        for key, button in UPGRADES.items():
            line, before = self.state["upgrades"][key], self.money()
            if not line["interactable"] or line["AllProductsBuyed"]:
                continue
            self.ask([f"tap {button}", "wait 0.5"])
            bought = self.state["upgrades"][key]["State"] != line["State"]
            self.done["purchases"] += bought
            price, tolerance = shown_amount(line["price"]) if bought else (0.0, 0.0)
            self.problems.check(abs(before - self.money() - price) <= tolerance,
                                f"{key} at {line['price']} (bought: {bought}): {before} -> {self.money()}")

    def pause_and_compare_save(self, binary, data_dir, probe_url):
        self.ask(["pause", "resume"])
        reader = Game(binary, data_dir, probe_url)
        loaded = reader.ask([])["gameData"]["money"]
        reader.finish()
        self.done["saves compared"] += 1
        self.problems.check(loaded == self.money(), f"saved balance {loaded}, shown {self.money()}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("scenario_save")
    parser.add_argument("data_dir")
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--memory-limit-kb", type=int, default=1024)
    options = parser.parse_args()
    shutil.rmtree(options.data_dir, ignore_errors=True)
    os.makedirs(options.data_dir)
    write_veteran_save(options.scenario_save, options.data_dir, 0)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), AnyReplyCountsAsOnline)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    probe_url = f"http://127.0.0.1:{server.server_port}/"

    problems = Problems()
    game = Game(options.game, options.data_dir, probe_url)
    bot = Bot(game, problems)
    warm_kb = 0
    for run in range(1, options.runs + 1):
        bot.play_run(watch_video=run % 3 == 0)
        if run <= options.runs * BUYING_SHARE:
            bot.buy_upgrades()
        if run % 10 == 0:
            bot.pause_and_compare_save(options.game, options.data_dir, probe_url)
        if run == int(options.runs * WARM_UP_SHARE):
            warm_kb = game.resident_kb()
    growth_kb = game.resident_kb() - warm_kb
    status = game.finish()
    problems.check(status == 0, f"the game ended with {status}: {game.log_tail()}")
    if options.memory_limit_kb:
        problems.check(growth_kb < options.memory_limit_kb,
                       f"memory grew by {growth_kb} KB after the warm-up")
    print(f"soak runs: {options.runs}, money errors: {len(problems)}, memory growth after the warm-up: "
          f"{growth_kb} KB, final balance: {bot.money()}, " + ", ".join(f"{k}: {v}" for k, v in bot.done.items()))
    server.shutdown()
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
