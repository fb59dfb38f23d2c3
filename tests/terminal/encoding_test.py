"""The texts are UTF-8 on a terminal under a UTF-8 locale and GBK everywhere
else; the numbers are the same either way. Each stream decides for itself, so
a file never gets UTF-8 and a terminal never gets GBK under a UTF-8 locale.

Usage: encoding_test.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import unittest

from terminal import Terminal, environment

PROGRAM = None
TRANSCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                          "..", "transcripts", "dialogue", "walkthrough_2x2")

UTF8 = {"LC_ALL": "C.UTF-8"}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def recode(gbk, encoding):
    return gbk.decode("gbk").encode(encoding)


class WholeDialogue(unittest.TestCase):
    """The walkthrough transcript typed at a terminal under each locale."""

    def run_dialogue(self, locale, stdout=None):
        t = Terminal(PROGRAM, env=environment(locale), stdout=stdout)
        t.type(read(TRANSCRIPT + ".in"))
        self.assertEqual(t.finish(), 0)
        return t

    def test_locale_decides_on_a_terminal(self):
        expected_gbk = read(TRANSCRIPT + ".out")
        cases = [
            ("UTF-8 in LC_ALL", UTF8, "utf-8"),
            ("UTF-8 in LANG alone", {"LANG": "C.UTF-8"}, "utf-8"),
            ("UTF-8 LC_CTYPE over a C LANG", {"LANG": "C", "LC_CTYPE": "C.UTF-8"}, "utf-8"),
            ("C LC_ALL over a UTF-8 LANG", {"LC_ALL": "C", "LANG": "C.UTF-8"}, "gbk"),
            ("C locale", {"LC_ALL": "C"}, "gbk"),
            ("no locale set", {}, "gbk"),
            ("zh_CN.GBK, not installed", {"LC_ALL": "zh_CN.GBK"}, "gbk"),
            # Locales whose data this machine may lack: the name decides.
            ("en_US.UTF-8 in LANG", {"LANG": "en_US.UTF-8"}, "utf-8"),
            ("zh_CN.utf8@euro in LC_CTYPE", {"LC_CTYPE": "zh_CN.utf8@euro"}, "utf-8"),
            ("C LC_ALL over en_US.UTF-8", {"LC_ALL": "C", "LANG": "en_US.UTF-8"}, "gbk"),
        ]
        for name, locale, encoding in cases:
            with self.subTest(name):
                t = self.run_dialogue(locale)
                self.assertEqual(t.screen, recode(expected_gbk, encoding))

    def test_file_and_pipe_get_gbk_under_a_utf8_locale(self):
        with tempfile.TemporaryFile() as file:
            t = self.run_dialogue(UTF8, stdout=file)
            file.seek(0)
            self.assertEqual(file.read(), read(TRANSCRIPT + ".out"))
            self.assertEqual(t.screen, b"")
        t = self.run_dialogue(UTF8, stdout=subprocess.PIPE)
        self.assertEqual(t.process.stdout.read(), read(TRANSCRIPT + ".out"))
        t.process.stdout.close()
        self.assertEqual(t.screen, b"")


class Usage(unittest.TestCase):
    """--help follows the same rule as the dialogue."""

    def test_usage_in_the_terminal_encoding(self):
        first_line = " 用法： matinv [--help | --version]\n"
        for locale, encoding in [(UTF8, "utf-8"), ({"LC_ALL": "C"}, "gbk")]:
            with self.subTest(locale):
                t = Terminal(PROGRAM, env=environment(locale), arguments=["--help"])
                self.assertEqual(t.finish(), 0)
                self.assertTrue(t.screen.startswith(first_line.encode(encoding)), t.screen[:80])


class SplitStreams(unittest.TestCase):
    """A typo at a UTF-8 terminal with only one of the two streams on it."""

    # The banner, the dimension prompt, and after the message the prompt again.
    DIALOGUE = " *********矩阵 求逆********* \n *********Tarvimone********* \n" \
        " https://matinv.example.org \n\n" + 2 * " 请输入矩阵维数(输入0退出)： "
    MESSAGE = " 不是有效的维数（应为整数）： 2.5\n"

    def run_typo(self, redirected):
        """Returns the screen and what went to the file that stream
        `redirected` ("stdout" or "stderr") was sent to."""
        with tempfile.TemporaryFile() as file:
            t = Terminal(PROGRAM, env=environment(UTF8), **{redirected: file})
            # What is typed ahead of the message is dropped with the typo;
            # once the message or the prompt after it shows, typing counts.
            t.type("2.5\n0\n")
            t.wait_for((self.MESSAGE if redirected == "stdout" else self.DIALOGUE)
                       .encode("utf-8"))
            t.type("0\n")
            self.assertEqual(t.finish(), 0)
            file.seek(0)
            return t.screen, file.read()

    def test_messages_to_the_terminal_dialogue_to_a_file(self):
        screen, file = self.run_typo("stdout")
        self.assertEqual(screen, self.MESSAGE.encode("utf-8"))
        self.assertEqual(file, self.DIALOGUE.encode("gbk"))

    def test_dialogue_to_the_terminal_messages_to_a_file(self):
        screen, file = self.run_typo("stderr")
        self.assertEqual(screen, self.DIALOGUE.encode("utf-8"))
        self.assertEqual(file, self.MESSAGE.encode("gbk"))

if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
