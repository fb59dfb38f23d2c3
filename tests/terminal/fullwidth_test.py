"""Numbers typed with a Chinese input method left in full-width mode, or
pasted from a web page or a PDF with their blanks and minus signs: at a UTF-8
terminal the person types UTF-8, at a GBK terminal GBK. Such a row gives the
inverse of its ASCII twin; a message shows what was typed as the terminal can
show it, what cannot be seen as its code, and nothing that would drive the
terminal.

Usage: fullwidth_test.py PROGRAM
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import suite  # noqa: E402
from terminal import QUIT, run_at_each_terminal  # noqa: E402


def refuse_then_take_four(t, texts, refused):
    """Answers the dimension 1 with each of `refused`, (typed bytes, as the
    message shows them), then with 4, up to the next dimension prompt."""
    t.wait_for(texts.ask_dimension)
    t.type("1\n")
    for typed, shown in refused:
        t.wait_for(texts.row_prompt(1))
        t.type(typed + b"\n")
        t.wait_for(texts.message(suite.not_entry(1, 1) + shown))
    t.wait_for(texts.row_prompt(1))
    t.type("4\n")
    t.wait_for(b"0.25   \n")
    t.wait_for(texts.ask_dimension)


def full_width_rows_give_the_inverse_of_their_ascii_twin(t, texts):
    t.wait_for(texts.ask_dimension)
    t.type(texts.encode("２\n"))
    t.wait_for(texts.row_prompt(1))
    t.type(texts.encode("１　２\n"))
    t.wait_for(texts.row_prompt(2))
    t.type(texts.encode("＋３．０\u3000４Ｅ０\n"))
    t.wait_for(b"-2   1   \n1.5   -0.5   \n")
    t.wait_for(texts.ask_dimension)


def a_message_shows_the_full_width_comma_as_typed(t, texts):
    t.wait_for(texts.ask_dimension)
    t.type("1\n")
    t.wait_for(texts.row_prompt(1))
    t.type(texts.encode("１，５\n"))
    t.wait_for(texts.message(suite.not_entry(1, 1) + "１，５") + texts.row_prompt(1))
    t.type("4\n")
    t.wait_for(b"0.25   \n")
    t.wait_for(texts.ask_dimension)


def pasted_blanks_and_minus_signs_give_the_inverse_of_their_ascii_twin(t, texts):
    # GBK has none of these blanks but U+3000, and of the minus signs U+FE63.
    utf8 = texts is suite.UTF8
    blanks = ["\u00a0\u2009", "\u202f"] if utf8 else ["\u3000", "\u3000"]
    minus = "\u2212" if utf8 else "\ufe63"
    t.wait_for(texts.ask_dimension)
    t.type("2\n")
    t.wait_for(texts.row_prompt(1))
    t.type(texts.encode("1%s2\n" % blanks[0]))
    t.wait_for(texts.row_prompt(2))
    t.type(texts.encode("3e\ufe630%s4e%s0\n" % (blanks[1], minus)))
    t.wait_for(b"-2   1   \n1.5   -0.5   \n")
    t.wait_for(texts.ask_dimension)
    t.type(texts.encode("1\n%s4\n" % minus))
    t.wait_for(b"-0.25   \n")
    t.wait_for(texts.ask_dimension)


def a_message_shows_what_cannot_be_seen_as_its_code(t, texts):
    # The same UTF-8 bytes at either terminal: the program reads a token as
    # UTF-8 wherever its bytes are UTF-8.
    refuse_then_take_four(t, texts, [(b"1\xe2\x80\x8b5", "1<U+200B>5"),
                                     (b"1\xc2\xad5", "1<U+00AD>5"), (b"1\x805", "1<80>5")])


def pasted_dashes_mean_minus_where_a_sign_stands(t, texts):
    # GBK holds two of the four: the hyphen U+2010 and the en dash U+2013.
    # Elsewhere a dash is shown as its code, as is any dash that means no
    # minus (the em dash, GBK's A1 AA).
    dashes = "\u2010\u2011\u2012\u2013" if texts is suite.UTF8 else "\u2010\u2013" * 2
    t.wait_for(texts.ask_dimension)
    t.type("2\n")
    t.wait_for(texts.row_prompt(1))
    t.type(texts.encode("%s1 %s2\n" % (dashes[0], dashes[1])))
    t.wait_for(texts.row_prompt(2))
    t.type(texts.encode("%s3 %s4\n" % (dashes[2], dashes[3])))
    t.wait_for(b"2   -1   \n-1.5   0.5   \n")
    refuse_then_take_four(t, texts, [(texts.encode("5\u20133"), "5<U+2013>3"),
                                     (texts.encode("\u20145"), "<U+2014>5")])


def a_control_sequence_reaches_the_screen_as_codes(t, texts):
    # C2 9B is CSI to a UTF-8 terminal and a valid pair to a GBK one.
    t.wait_for(texts.ask_dimension)
    t.type(b"1\n")
    t.wait_for(texts.row_prompt(1))
    t.type(b"1\xc2\x9b2J\x1b[2J\n")
    t.wait_for(texts.not_entry(1, 1) + b"1<U+009B>2J<U+001B>[2J\n" + texts.row_prompt(1))


# Each case, what is typed last, the exit status the program then ends with,
# and what the screen shows past all that the case waited for (None: not
# looked at).
CASES = [
    (full_width_rows_give_the_inverse_of_their_ascii_twin, "０\n", 0, None),
    (pasted_blanks_and_minus_signs_give_the_inverse_of_their_ascii_twin, QUIT, 0, None),
    (a_message_shows_the_full_width_comma_as_typed, QUIT, 0, None),
    (a_message_shows_what_cannot_be_seen_as_its_code, QUIT, 0, None),
    (pasted_dashes_mean_minus_where_a_sign_stands, QUIT, 0, None),
    # The first 0 is the row's, the second the next dimension.
    (a_control_sequence_reaches_the_screen_as_codes, "0\n0\n", 0, None),
]

if __name__ == "__main__":
    run_at_each_terminal(sys.argv[1], CASES)
    sys.exit(suite.finish())
