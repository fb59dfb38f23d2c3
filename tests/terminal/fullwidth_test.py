"""Numbers typed with a Chinese input method left in full-width mode: at a
UTF-8 terminal the person types UTF-8, at a GBK terminal GBK. A full-width
row gives the inverse of its ASCII twin; a message shows what was typed as
the terminal can show it, and nothing that would drive the terminal.

Usage: fullwidth_test.py PROGRAM
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import suite  # noqa: E402
from suite import expect  # noqa: E402
from terminal import run_at_each_terminal  # noqa: E402


def full_width_rows_give_the_inverse_of_their_ascii_twin(t, texts):
    t.wait_for(texts.ask_dimension)
    t.type(texts.encode("２\n"))
    t.wait_for(texts.row_prompt(1))
    t.type(texts.encode("１　２\n"))
    t.wait_for(texts.row_prompt(2))
    t.type(texts.encode("＋３．０\u3000４Ｅ０\n"))
    t.wait_for(b"-2   1   \n1.5   -0.5   \n")
    t.wait_for(texts.ask_dimension)
    t.type(texts.encode("０\n"))
    expect(t.finish() == 0, "status 0 after the dimension ０")


def a_message_shows_the_full_width_comma_as_typed(t, texts):
    t.wait_for(texts.ask_dimension)
    t.type("1\n")
    t.wait_for(texts.row_prompt(1))
    t.type(texts.encode("１，５\n"))
    t.wait_for(texts.message(suite.not_entry(1, 1) + "１，５") + texts.row_prompt(1))
    t.type("4\n")
    t.wait_for(b"0.25   \n")
    t.wait_for(texts.ask_dimension)
    t.type("0\n")
    expect(t.finish() == 0, "status 0 after the dimension 0")


def a_control_sequence_reaches_the_screen_as_question_marks(t, texts):
    # C2 9B is CSI to a UTF-8 terminal and a valid pair to a GBK one.
    t.wait_for(texts.ask_dimension)
    t.type(b"1\n")
    t.wait_for(texts.row_prompt(1))
    t.type(b"1\xc2\x9b2J\x1b[2J\n")
    t.wait_for(texts.not_entry(1, 1) + b"1?2J?[2J\n" + texts.row_prompt(1))
    t.type(b"0\n0\n")
    expect(t.finish() == 0, "status 0 after the dimension 0")


CASES = [
    full_width_rows_give_the_inverse_of_their_ascii_twin,
    a_message_shows_the_full_width_comma_as_typed,
    a_control_sequence_reaches_the_screen_as_question_marks,
]

if __name__ == "__main__":
    run_at_each_terminal(sys.argv[1], CASES)
    sys.exit(suite.finish())
