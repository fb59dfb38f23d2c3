"""The texts are UTF-8 on a terminal under a UTF-8 locale or none ("C",
"POSIX", nothing set), GBK on a terminal under any other locale and in every
pipe and file; the numbers are the same either way. Each stream decides for
itself, so a file never gets UTF-8 and a terminal never gets GBK under a
UTF-8 locale. The usage is Chinese under a zh locale, English under any other.

Usage: encoding_test.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import suite  # noqa: E402
from suite import GBK, UTF8, expect, expect_equal  # noqa: E402
from terminal import Terminal, environment  # noqa: E402

PROGRAM = None
TRANSCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                          "..", "transcripts", "dialogue", "walkthrough_2x2")

UTF8_LOCALE = {"LC_ALL": "C.UTF-8"}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run_dialogue(locale, stdout=None):
    """The walkthrough transcript typed at a terminal under `locale`."""
    with Terminal(PROGRAM, env=environment(locale), stdout=stdout) as t:
        t.type(read(TRANSCRIPT + ".in"))
        expect(t.finish() == 0, "status 0")
    return t


# (case, locale, the encoding the terminal gets); a pipe gets GBK under each.
LOCALES = [
    ("no locale set", {}, "utf-8"),
    ("LANG set but empty", {"LANG": ""}, "utf-8"),
    ("C locale", {"LC_ALL": "C"}, "utf-8"),
    ("POSIX locale", {"LC_ALL": "POSIX"}, "utf-8"),
    ("C LC_ALL over a GBK LANG", {"LC_ALL": "C", "LANG": "zh_CN.GBK"}, "utf-8"),
    ("UTF-8 in LC_ALL", UTF8_LOCALE, "utf-8"),
    ("UTF-8 in LANG alone", {"LANG": "C.UTF-8"}, "utf-8"),
    ("UTF-8 LC_CTYPE over a GBK LANG", {"LANG": "zh_CN.GBK", "LC_CTYPE": "C.UTF-8"}, "utf-8"),
    ("GBK LC_ALL over a UTF-8 LANG", {"LC_ALL": "zh_CN.GBK", "LANG": "C.UTF-8"}, "gbk"),
    # Locales whose data this machine may lack: the name decides.
    ("zh_CN.GBK", {"LC_ALL": "zh_CN.GBK"}, "gbk"),
    ("en_US.UTF-8 in LANG", {"LANG": "en_US.UTF-8"}, "utf-8"),
    ("zh_CN.utf8@euro in LC_CTYPE", {"LC_CTYPE": "zh_CN.utf8@euro"}, "utf-8"),
    ("en_US, no character set named", {"LANG": "en_US"}, "gbk"),
]


def locale_decides_on_a_terminal(locale, encoding):
    expected = read(TRANSCRIPT + ".out").decode("gbk").encode(encoding)
    expect_equal(run_dialogue(locale).screen, expected, "the screen")


def a_file_gets_gbk_under_a_utf8_locale():
    with tempfile.TemporaryFile() as file:
        t = run_dialogue(UTF8_LOCALE, stdout=file)
        file.seek(0)
        expect_equal(file.read(), read(TRANSCRIPT + ".out"), "the file")
        expect_equal(t.screen, b"", "the screen")


def a_pipe_gets_gbk(locale):
    t = run_dialogue(locale, stdout=subprocess.PIPE)
    expect_equal(t.process.stdout.read(), read(TRANSCRIPT + ".out"), "the pipe")
    t.process.stdout.close()
    expect_equal(t.screen, b"", "the screen")


# (locale, the usage's first line with its line end as the terminal gets it)
USAGES = [
    ({"LC_ALL": "zh_CN.UTF-8"}, UTF8.message(suite.USAGE_FIRST_LINE)),
    ({"LC_ALL": "zh_CN.GBK"}, GBK.message(suite.USAGE_FIRST_LINE)),
    ({"LANG": "zh_TW.UTF-8"}, UTF8.message(suite.USAGE_FIRST_LINE)),
    ({"LC_ALL": "C"}, UTF8.message(suite.USAGE_FIRST_LINE_ENGLISH)),
    ({"LC_ALL": "POSIX"}, UTF8.message(suite.USAGE_FIRST_LINE_ENGLISH)),
    ({}, UTF8.message(suite.USAGE_FIRST_LINE_ENGLISH)),
    ({"LANG": "en_US.UTF-8"}, UTF8.message(suite.USAGE_FIRST_LINE_ENGLISH)),
    ({"LC_MESSAGES": "zh_CN.UTF-8", "LANG": "C.UTF-8"}, UTF8.message(suite.USAGE_FIRST_LINE)),
    ({"LC_MESSAGES": "C", "LANG": "zh_CN.UTF-8"}, UTF8.message(suite.USAGE_FIRST_LINE_ENGLISH)),
]


def usage_in_the_language_and_the_terminal_encoding(locale, first_line):
    """--help follows the locale's language, and the same encoding rule as
    the dialogue."""
    with Terminal(PROGRAM, env=environment(locale), arguments=["--help"]) as t:
        expect(t.finish() == 0, "status 0")
    expect(t.screen.startswith(first_line), t.screen[:80])


# A typo at a UTF-8 terminal with only one of the two streams on it: the
# banner, the dimension prompt, and after the message the prompt again.
DIALOGUE = suite.BANNER + 2 * suite.ASK_DIMENSION
MESSAGE = suite.NOT_DIMENSION + "2.5\n"


def typo_with_one_stream_on_the_terminal(redirected):
    """Returns the screen and what went to the file that stream
    `redirected` ("stdout" or "stderr") was sent to."""
    with tempfile.TemporaryFile() as file:
        with Terminal(PROGRAM, env=environment(UTF8_LOCALE), **{redirected: file}) as t:
            # What is typed ahead of the message is dropped with the typo;
            # once the message or the prompt after it shows, typing counts.
            t.type("2.5\n0\n")
            t.wait_for(UTF8.encode(MESSAGE if redirected == "stdout" else DIALOGUE))
            t.type("0\n")
            expect(t.finish() == 0, "status 0")
        file.seek(0)
        return t.screen, file.read()


def messages_to_the_terminal_dialogue_to_a_file():
    screen, file = typo_with_one_stream_on_the_terminal("stdout")
    expect_equal(screen, UTF8.encode(MESSAGE), "the screen")
    expect_equal(file, GBK.encode(DIALOGUE), "the file")


def dialogue_to_the_terminal_messages_to_a_file():
    screen, file = typo_with_one_stream_on_the_terminal("stderr")
    expect_equal(screen, UTF8.encode(DIALOGUE), "the screen")
    expect_equal(file, GBK.encode(MESSAGE), "the file")


if __name__ == "__main__":
    PROGRAM = sys.argv[1]
    for name, locale, encoding in LOCALES:
        suite.run("the whole dialogue at a terminal, " + name,
                  locale_decides_on_a_terminal, locale, encoding)
        suite.run("the whole dialogue through a pipe, " + name, a_pipe_gets_gbk, locale)
    for case in [a_file_gets_gbk_under_a_utf8_locale,
                 messages_to_the_terminal_dialogue_to_a_file,
                 dialogue_to_the_terminal_messages_to_a_file]:
        suite.run(suite.name_of(case), case)
    for locale, first_line in USAGES:
        named = " ".join("%s=%s" % pair for pair in locale.items()) or "no locale"
        suite.run("the usage at a terminal under " + named,
                  usage_in_the_language_and_the_terminal_encoding, locale, first_line)
    sys.exit(suite.finish())
