"""Drives the headless game through `--script -`: each batch of commands ends with `dump -`, whose one
line of JSON is the answer. Shared by the kill test and the soak."""

import glob
import json
import os
import subprocess


class GameEnded(Exception):
    """The game is gone: killed, or ended on its own (then `status` says how)."""

    def __init__(self, status, stderr_tail):
        super().__init__(f"the game ended with status {status}: {stderr_tail}")
        self.status = status


class Game:
    started = 0

    def __init__(self, binary, data_dir, probe_url="http://127.0.0.1:9/"):
        self.data_dir = data_dir
        Game.started += 1
        self.log_path = os.path.join(data_dir, f"game-{Game.started}.log")
        self.log = open(self.log_path, "w")
        # The connectivity probe stays on this machine: by default a closed local port (offline).
        command = [binary, "--headless", "--script", "-", "--data-dir", data_dir, "--log",
                   "--probe-url", probe_url]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.log, text=True, bufsize=1)

    def ask(self, commands):
        """Runs the commands, then returns the dumped state."""
        try:
            self.process.stdin.write("".join(c + "\n" for c in commands) + "dump -\n")
            self.process.stdin.flush()
            line = self.process.stdout.readline()
        except (BrokenPipeError, OSError):
            line = ""
        # A line cut short is the game killed while it was writing it.
        if not line.endswith("\n"):
            raise GameEnded(self.process.wait(), self.log_tail())
        return json.loads(line)

    def kill(self):
        self.process.kill()

    def finish(self):
        """Ends the input; the game ends with 0."""
        try:
            self.process.stdin.close()
        except OSError:
            pass
        status = self.process.wait()
        self.log.close()
        return status

    def resident_kb(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def log_text(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def log_tail(self):
        return self.log_text()[-2000:]


def temporary_files(data_dir):
    return glob.glob(os.path.join(data_dir, "**", "*.tmp"), recursive=True)


# A player past the tutorial who has met every species, so that a sale follows every run.
VETERAN = ["Tutorial=false", "RegularId=0,1,2,3,4,5,6,7,8,9,10,11", "RareId=0,1,2,3,4,5,6,7",
           "RubbishId=0,1,2,3,4,5"]


def write_veteran_save(scenario_save, data_dir, money):
    subprocess.run([scenario_save, data_dir, *VETERAN, f"money={money}"], check=True)


# One run from the cast to the sale, the coins landed.
RUN = ["wait 1.2", "tap CastButton", "wait 12", "tap SellButton", "wait 2"]
