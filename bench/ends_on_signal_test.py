#!/usr/bin/env python3
"""The benchmark programs end on SIGTERM or SIGINT wherever they are: each is
started from the game folder, signalled at once (while it loads) or once it
has done some seconds of work (drawing its frames, playing its mission), and
must be gone by the signal within a deadline. The end itself is immediate;
the deadline leaves room for a busy machine, where a program that takes no
notice goes on for minutes.

    bench/ends_on_signal_test.py <build folder>
"""
import os
import signal
import subprocess
import sys
import time
import unittest

BUILD = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else "build")
GAME = os.path.join(BUILD, "game")
DEADLINE_S = 5.0
WORK_DEADLINE_S = 120.0

# (program, arguments, signal, seconds of its CPU time before the signal: 3
# s into the heaviest frame's benchmark it draws frames, 6 s into the mission
# benchmark it plays, 2.5 s into the trace it plays as well)
CASES = [
    ("qv_bench", ["--benchmark_filter=^BM_HeaviestFrame"], signal.SIGTERM, 3.0),
    ("qv_bench", ["--benchmark_filter=^BM_HeaviestFrame"], signal.SIGINT, 0.0),
    ("qv_mission_bench", [], signal.SIGINT, 6.0),
    ("qv_mission_bench", [], signal.SIGTERM, 0.0),
    ("qv_mission_trace", [], signal.SIGTERM, 2.5),
]


def cpu_seconds(pid):
    """User and system time of the process so far, its threads included."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def start(program, arguments):
    env = dict(os.environ, LP_NUM_THREADS="1", MESA_SHADER_CACHE_DISABLE="true",
               SDL_AUDIODRIVER="dummy", QV_BENCH_FRAMES="100000")
    # A signal a shell left ignored for a job it started stays ignored in
    # the program; a person's Ctrl-C reaches a program that has it as usual.
    return subprocess.Popen([os.path.join(BUILD, "bench", program)] + arguments, cwd=GAME,
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))


class EndOnSignal(unittest.TestCase):
    def test_every_benchmark_ends_on_the_signal(self):
        for program, arguments, number, work in CASES:
            name = signal.Signals(number).name
            with self.subTest(program=program, signal=name, after_cpu_s=work):
                child = start(program, arguments)
                try:
                    until = time.monotonic() + WORK_DEADLINE_S
                    while child.poll() is None and cpu_seconds(child.pid) < work:
                        self.assertLess(time.monotonic(), until, "no work done")
                        time.sleep(0.05)
                    self.assertIsNone(child.poll(), "ended before the signal")
                    child.send_signal(number)
                    sent = time.monotonic()
                    try:
                        code = child.wait(timeout=DEADLINE_S)
                    except subprocess.TimeoutExpired:
                        self.fail("still running %.0f s after %s" % (DEADLINE_S, name))
                    self.assertEqual(code, -number, "ended otherwise than by the signal")
                    print("%s: %s after %.1f s of work, gone in %.0f ms"
                          % (program, name, work, (time.monotonic() - sent) * 1000), flush=True)
                finally:
                    if child.poll() is None:
                        child.kill()
                        child.wait()


if __name__ == "__main__":
    unittest.main()
