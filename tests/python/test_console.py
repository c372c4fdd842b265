"""The root search's console pause inside Python: its message goes to
standard error and nothing is read from standard input, which a Python
program may hold open (a notebook, a pipe) and never write."""

import os
import subprocess
import sys
import textwrap

# At -316 bar and 111 °C the Pitzer–Sterner bisection of H2O runs out of
# halvings and pauses, as fugax-cli's tests of the pause find it.
CHILD = textwrap.dedent("""
    import fugax
    print(repr(float(fugax.volume("H2O", -0.316228, 111))))
    text = fugax.report("pure", pmin=-0.316228, pmax=-0.316228, tmin=111, tmax=111)
    print("pause" in text)
""")


def test_pause_writes_to_standard_error_and_reads_nothing(tmp_path):
    read_end, write_end = os.pipe()  # standard input that stays open and empty
    out_path, err_path = tmp_path / "out.txt", tmp_path / "err.txt"
    try:
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            child = subprocess.Popen([sys.executable, "-c", CHILD], stdin=read_end, stdout=out, stderr=err)
            try:
                status = child.wait(timeout=120)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
                raise AssertionError("the call waited on standard input")
    finally:
        os.close(read_end)
        os.close(write_end)
    output, errors = out_path.read_text().split("\n"), err_path.read_text()
    assert status == 0, errors
    assert "pause in RTBIS - too many bisections\n" in errors
    float(output[0])  # the volume was computed and printed
    assert output[1] == "False"  # the report holds no console message



# Every point of this call pauses (the point above, repeated), so the number
# of messages on standard error counts the points computed. An alarm raises
# KeyboardInterrupt a moment into the call, as Ctrl+C does; the call stops
# there, far short of its points, rather than when its loop ends.
INTERRUPTED_CHILD = textwrap.dedent("""
    import signal
    import numpy as np
    import fugax

    def interrupt(signum, frame):
        raise KeyboardInterrupt

    points = 2_000_000
    pressures = np.full(points, -0.316228)
    signal.signal(signal.SIGALRM, interrupt)
    signal.setitimer(signal.ITIMER_REAL, 0.2)
    try:
        fugax.volume("H2O", pressures, 111)
        print("finished")
    except KeyboardInterrupt:
        print("interrupted")
    print(repr(float(fugax.volume("H2O", 5, 500))))
    print(points)
""")


def test_an_interrupt_stops_a_long_call_and_the_next_call_is_as_before(tmp_path):
    err_path = tmp_path / "err.txt"
    with open(err_path, "wb") as err:
        done = subprocess.run([sys.executable, "-c", INTERRUPTED_CHILD], stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=err, text=True, timeout=600)
    assert done.returncode == 0
    outcome, volume, points = done.stdout.split("\n")[:3]
    assert outcome == "interrupted"
    messages = err_path.read_text().count("pause in RTBIS - too many bisections\n")
    assert 0 < messages < int(points) // 2
    assert volume == repr(float(subprocess.run(
        [sys.executable, "-c", "import fugax; print(repr(float(fugax.volume('H2O', 5, 500))))"],
        stdout=subprocess.PIPE, text=True, check=True).stdout.strip()))


# A report of 10^6 points of H2O at 10^12 °C and up to 1 kbar, where the
# bisection gives up at nearly every point (999 874 messages for the whole
# report), cut short by an alarm as Ctrl+C would: it stops with far fewer.
INTERRUPTED_REPORT = textwrap.dedent("""
    import signal
    import fugax

    def interrupt(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGALRM, interrupt)
    signal.setitimer(signal.ITIMER_REAL, 0.2)
    try:
        fugax.report("pure", pmin=0.000001, pmax=1, pinc=0.000001, tmin=1e12, tmax=1e12, checks=True)
        print("finished")
    except KeyboardInterrupt:
        print("interrupted")
    print(fugax.report("ax") == fugax.report("ax"))
""")


def test_an_interrupt_stops_a_long_report(tmp_path):
    err_path = tmp_path / "err.txt"
    with open(err_path, "wb") as err:
        done = subprocess.run([sys.executable, "-c", INTERRUPTED_REPORT], stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=err, text=True, timeout=600)
    assert done.returncode == 0
    assert done.stdout.split("\n")[:2] == ["interrupted", "True"]
    messages = err_path.read_text().count("pause in RTBIS - too many bisections\n")
    assert 0 < messages < 999874 // 2
