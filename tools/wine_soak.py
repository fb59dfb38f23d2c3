#!/usr/bin/env python3
"""Runs the transcripts of matinv.exe under Wine again and again, to catch a
run that fails now and then, and keeps the evidence of every failed run.

Half the runs go exactly as CTest runs them (transcript.sh through the
build's matinv_under_wine, Wine's debug output off); the other half start
Wine directly with its debug channels for processes, exceptions, modules and
every error on, and tell the channels' lines apart from the program's own
standard error. Runs go two at a time, as CTest's -j2 has them, in phases:
- fresh: each round a new prefix, made by wineboot, then every transcript;
- begun: each round waits for Wine's session to end, so that the round's
  first run begins a new one, as the first test after wine/start did while
  CTest waited for the end of wineboot's output (and so of the session);
- kept: one session begun by tests/wine_start.sh, as wine/start does now,
  and every run in it.

Stop it early with SIGTERM. Each failed run leaves a folder in OUT with its
output, its standard error (with Wine's debug lines when they were on) and a
note; OUT/summary.txt holds the counts, and of the runs with debug lines, how
many began a session (their standard error shows wineboot starting). Usage:
  wine_soak.py WINE BUILD-WIN-DIR OUT [--fresh ROUNDS] [--begun ROUNDS] [--kept RUNS]
"""
import argparse
import concurrent.futures
import os
import pathlib
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parent.parent
TRANSCRIPTS = sorted((SOURCE / "tests" / "transcripts").glob("*/*.in"))
DEBUG = "err+all,+process,+seh,+loaddll"
DEBUG_LINE = re.compile(rb"^[0-9a-f]{4}:(trace|fixme|err|warn):", re.M)
TIMEOUT = 60


def expected(case):
    base = case.with_suffix("")
    read = lambda suffix, default: (base.with_suffix(suffix).read_bytes()
                                    if base.with_suffix(suffix).exists() else default)
    return read(".out", b""), read(".err", b""), int(read(".status", b"0"))


def run_as_ctest(args, case, env):
    """transcript.sh with the build's wrapper: the very command CTest runs."""
    done = subprocess.run(["sh", str(SOURCE / "tests" / "transcript.sh"),
                           str(args.build / "tests" / "matinv_under_wine"), str(case)],
                          env=dict(env, WINEDEBUG="-all"), capture_output=True,
                          timeout=TIMEOUT)
    if done.returncode == 0:
        return None, None
    return {"report": done.stdout + done.stderr}, None


def run_with_debug(args, case, env):
    """Wine started directly with its debug channels on; the program's
    output compared after turning CR LF into LF."""
    with open(case, "rb") as stdin:
        done = subprocess.run([args.wine, str(args.build / "matinv.exe")], stdin=stdin,
                              env=dict(env, WINEDEBUG=DEBUG), capture_output=True,
                              timeout=TIMEOUT)
    lines = done.stderr.splitlines(keepends=True)
    program_err = b"".join(l for l in lines if not DEBUG_LINE.match(l))
    out, err, status = expected(case)
    began = b"wineboot.exe" in done.stderr
    if (done.stdout.replace(b"\r\n", b"\n"), program_err.replace(b"\r\n", b"\n"),
            done.returncode) == (out, err, status):
        return None, began
    return {"status": done.returncode, "stdout": done.stdout, "stderr": done.stderr}, began


def run_one(args, case, env, debug, record):
    started = time.monotonic()
    try:
        failure, began = (run_with_debug if debug else run_as_ctest)(args, case, env)
    except subprocess.TimeoutExpired:
        failure, began = {"report": b"no end within %d s" % TIMEOUT}, (False if debug else None)
    record(case, began, time.monotonic() - started, failure)


class Log:
    def __init__(self, out):
        self.out = out
        # runs, failures, runs with debug lines, of which began a session
        self.runs = {phase: [0, 0, 0, 0] for phase in ("fresh", "begun", "kept")}
        self.wineboots = 0
        self.phase = None
        self.log = open(out / "log.txt", "a", buffering=1)

    def record(self, case, began, seconds, failure):
        counts = self.runs[self.phase]
        counts[0] += 1
        counts[2] += began is not None
        counts[3] += bool(began)
        if failure is None:
            return
        counts[1] += 1
        folder = self.out / ("failure-%s-%d" % (self.phase, counts[0]))
        folder.mkdir()
        for name, data in failure.items():
            (folder / name).write_bytes(data if isinstance(data, bytes) else b"%d\n" % data)
        note = "%s %s debug=%s began a session=%s %.2f s\n" % (
            time.strftime("%H:%M:%S"), case.relative_to(SOURCE), began is not None, began,
            seconds)
        (folder / "note").write_text(note)
        self.log.write("FAILED " + folder.name + " " + note)

    def summary(self):
        text = "".join("%s: %d runs, %d failed; %d with debug lines, %d of them began a session\n"
                       % (phase, *counts) for phase, counts in self.runs.items())
        text += "wineboot: %d prefixes made\n" % self.wineboots
        (self.out / "summary.txt").write_text(text)
        self.log.write(time.strftime("%H:%M:%S ") + text.replace("\n", "; ") + "\n")


def run_pairs(args, jobs, env, log):
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        for f in [pool.submit(run_one, args, case, env, debug, log.record)
                  for case, debug in jobs]:
            f.result()


def wineserver(args):
    return os.path.join(os.path.dirname(args.wine), "wineserver")


def wait_for_server(args, env):
    """Waits until the prefix's wineserver, and so its session, has ended."""
    subprocess.run([wineserver(args), "-w"], env=env)


def make_prefix(args, log):
    prefix = tempfile.mkdtemp(prefix="wine-soak-")
    env = dict(os.environ, WINEPREFIX=prefix)
    subprocess.run([args.wine, "wineboot"], env=dict(env, WINEDEBUG="-all"),
                   timeout=300, capture_output=True)
    log.wineboots += 1
    return prefix, env


def fresh_rounds(args, rng, log):
    """A new prefix each round, then at once every transcript."""
    for _ in range(args.fresh):
        prefix, env = make_prefix(args, log)
        try:
            run_pairs(args, [(case, rng.random() < 0.5) for case in TRANSCRIPTS], env, log)
        finally:
            wait_for_server(args, env)
            shutil.rmtree(prefix, ignore_errors=True)
        log.summary()


def begun_rounds(args, rng, log):
    """Each round waits for the session to end, so that the first transcript
    of the round begins a new one, as the first test after wine/start did
    when CTest waited for the end of wineboot's output."""
    prefix, env = make_prefix(args, log)
    try:
        for _ in range(args.begun):
            wait_for_server(args, env)
            run_pairs(args, [(case, rng.random() < 0.5) for case in TRANSCRIPTS], env, log)
            log.summary()
    finally:
        wait_for_server(args, env)
        shutil.rmtree(prefix, ignore_errors=True)


def kept_runs(args, rng, log):
    """One session begun by tests/wine_start.sh, as CTest's wine/start now
    does, and the transcripts in it."""
    prefix, env = make_prefix(args, log)
    try:
        wait_for_server(args, env)
        subprocess.run(["sh", str(SOURCE / "tests" / "wine_start.sh"), wineserver(args),
                        args.wine, str(args.out / "wine_session.log")],
                       env=dict(env, WINEDEBUG="-all"), check=True)
        for done in range(0, args.kept, 100):
            run_pairs(args, [(rng.choice(TRANSCRIPTS), rng.random() < 0.5)
                             for _ in range(min(100, args.kept - done))], env, log)
            log.summary()
    finally:
        subprocess.run([wineserver(args), "-k"], env=env)
        wait_for_server(args, env)
        shutil.rmtree(prefix, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wine")
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--fresh", type=int, default=0, help="rounds")
    parser.add_argument("--begun", type=int, default=40, help="rounds")
    parser.add_argument("--kept", type=int, default=1500, help="runs")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    args.build = args.build.resolve()
    args.out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(args.seed)
    log = Log(args.out)
    # Stopped early, it still leaves its prefix behind it and the exact counts.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(1))
    try:
        for log.phase, phase in (("fresh", fresh_rounds), ("begun", begun_rounds),
                                 ("kept", kept_runs)):
            phase(args, rng, log)
    finally:
        log.summary()


if __name__ == "__main__":
    main()
