"""Runs the program on a pseudo-terminal and types into it, as a person would.

The terminal's echo and its output processing are turned off, so the screen
holds exactly the bytes the program wrote to standard output and standard
error, in the order they came. Any standard stream may come from or go
elsewhere instead (a file or subprocess.PIPE), as a shell's redirection
would, and a resource limit be set in the program's process (`preexec_fn`),
as `ulimit` would.
"""
import os
import select
import subprocess
import termios
import time

import suite
from suite import expect_equal

CTRL_D = b"\x04"  # the end-of-file key: hands over a partial line, or ends the input
QUIT = "0\n"  # the dimension 0, which ends the program

LOCALE_VARIABLES = ("LANG", "LANGUAGE") + tuple(
    name for name in os.environ if name.startswith("LC_"))


def environment(locale):
    """This process's environment with its locale variables replaced by the
    dict `locale`, e.g. {"LC_ALL": "C.UTF-8"}."""
    env = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
    env.update(locale)
    return env


class Terminal:
    def __init__(self, program, env=None, stdin=None, stdout=None, stderr=None, arguments=(),
                 preexec_fn=None):
        master, slave = os.openpty()
        attrs = termios.tcgetattr(slave)
        attrs[1] &= ~termios.OPOST  # no \n -> \r\n
        attrs[3] &= ~termios.ECHO   # typed text does not appear on the screen
        termios.tcsetattr(slave, termios.TCSANOW, attrs)
        self.master = master
        self.screen = b""
        self.seen = 0  # how much of the screen wait_for has gone past
        self.process = subprocess.Popen(
            [program, *arguments], stdin=slave if stdin is None else stdin,
            stdout=slave if stdout is None else stdout,
            stderr=slave if stderr is None else stderr,
            start_new_session=True, env=env, preexec_fn=preexec_fn)
        os.close(slave)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.kill()

    def type(self, text):
        os.write(self.master, text.encode() if isinstance(text, str) else text)

    def end_input(self):
        """Ctrl-D at the start of a line: the end of input."""
        self.type(CTRL_D)

    def wait_for(self, expected, timeout=5.0):
        """Reads until `expected` appears past what earlier calls have seen;
        returns the screen from there up to the end of `expected`."""
        deadline = time.monotonic() + timeout
        while (found := self.screen.find(expected, self.seen)) < 0:
            left = deadline - time.monotonic()
            if left <= 0 or not self._read(left):
                raise AssertionError("waited for %r; the screen ends with %r"
                                     % (expected, self.screen[-200:]))
        start, self.seen = self.seen, found + len(expected)
        return self.screen[start:self.seen]

    def finish(self, timeout=5.0):
        """Waits for the program to end; returns its exit status."""
        deadline = time.monotonic() + timeout
        while self.process.poll() is None and time.monotonic() < deadline:
            self._read(0.05)
        status = self.process.wait(timeout=max(0.0, deadline - time.monotonic()) + 0.1)
        while self._read(0.05):
            pass
        os.close(self.master)
        self.master = None
        return status

    def kill(self):
        """Ends the program and closes the terminal, where finish() has not:
        a case that fails leaves the program waiting for input."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.master is not None:
            os.close(self.master)
            self.master = None

    def _read(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:  # the program has ended and closed the terminal
            return False
        self.screen += data
        return bool(data)


# A GBK terminal and a UTF-8 one: the locale each is run under and the texts
# it gets.
TERMINALS = [("at a GBK terminal", {"LC_ALL": "zh_CN.GBK"}, suite.GBK),
             ("at a UTF-8 terminal", {"LC_ALL": "C.UTF-8"}, suite.UTF8)]


def run_at_each_terminal(program, cases):
    """Runs each of `cases` on a new terminal of each kind, and reports it. A
    case is a row (case, last, status, after): case(t, texts) types into the
    Terminal t and waits for what it shows, in `texts`; then `last` is typed
    (bytes, or str in the terminal's encoding), the program must end with
    exit status `status`, and what the screen shows past all that the case
    waited for must be `after` (bytes, or a function of the texts), unless it
    is None."""
    def at_a_terminal(case, last, status, after, locale, texts):
        with Terminal(program, env=environment(locale)) as t:
            case(t, texts)
            t.type(texts.encode(last) if isinstance(last, str) else last)
            expect_equal(t.finish(), status, "the exit status after %r" % last)
            if after is not None:
                expect_equal(t.screen[t.seen:], after(texts) if callable(after) else after,
                             "the screen after the prompt")
    for where, locale, texts in TERMINALS:
        for case, last, status, after in cases:
            suite.run("%s %s" % (suite.name_of(case), where), at_a_terminal,
                      case, last, status, after, locale, texts)
