#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A game played by ear, with the desktop's screen reader itself: Orca, on an
X display of the test's own under openbox, with its own session and
accessibility buses, speaking through speech-dispatcher into a file of the
test's own (screen_reader.py). Keys only, as a blind player plays: Tab round
the window, a word set by tabbing out of the guess field, a wrong move and a
right one, a stake change, the hint, a purchase refused and one made, the
about window opened and closed. After each step what the player hears is
checked against the facts: the control the focus is on, named by its caption
and described by its hint, the box a move shows, and what the step changed,
said once, in the game's own words, whatever has the focus; no control that
gave the focus away is heard as focused.
Usage: played_by_ear_test.py <executable> <window facts (JSON)> <work directory>"""
import sys

from harness.atspi_tree import MESSAGE_BOX_ROLE, control_text, game_window, has_role, walk
from harness.checks import fail, poll
from harness.display import SCREEN_READER_LEAKS_LEFT_OUT, Desktop
from harness.facts import Facts
from harness.screen_reader import ScreenReader, same_utterance

# The main window's controls in their tab order (facts: TabOrder in U.ui).
TAB_ORDER = ("Button1", "Edit1", "Button2", "Button3", "ScrollBar1", "CheckBox1", "Button4", "Button5")


def main(game, facts, work):
    controls = facts.controls
    title = facts.main_window["title"]
    about_title = facts.about_window["title"]
    steps = {step["step"]: step for step in facts.played_by_ear}
    separator = facts.spoken_separator

    def spoken_name(name):
        control = controls[name]
        return control["accessibleName"] or control["caption"]

    with Desktop(work, window_manager="openbox") as desktop:
        desktop.start_accessibility_bus()
        # The pointer off the window: a tooltip would be read too.
        desktop.xdotool("mousemove", "0", "0")
        reader = ScreenReader(desktop)
        reader.start()

        # With no setting of its own, the game's accessibility follows the
        # session's: the screen reader has switched it on.
        mark = len(reader.heard())
        process = desktop.start([game], "game.log", SCREEN_READER_LEAKS_LEFT_OUT)
        reader.wait_for([title, spoken_name("Button1"), controls["Button1"]["hint"]], "the window and its focus", mark)

        def key(*keys):
            mark = len(reader.heard())
            for name in keys:
                desktop.xdotool("key", name)
            return mark

        def typed(text):
            desktop.xdotool("type", text)

        def focus_heard(name, since):
            reader.wait_for([spoken_name(name), controls[name]["hint"]], f"the focus on {name}", since)

        announcements = []

        def announced(step, since, drawn=None):
            """Waits for what the step changed, said in one utterance; drawn:
            the text of the part the facts leave to the draw."""
            parts = [drawn if part is None else part for part in steps[step]["said"]]
            utterance = separator.join(parts)
            reader.wait_for_utterance(utterance, f"what {step} changed", since)
            announcements.append((step, utterance))

        # Tab into the field, a word typed by the second player, and Tab out:
        # the set-word button takes it and hands the focus straight back.
        focus_heard("Edit1", key("Tab"))
        typed(steps["word"]["typed"])
        announced("word", key("Tab"))

        # Round the window from the field, the set-word button gone.
        for name in TAB_ORDER[3:] + TAB_ORDER[:2]:
            focus_heard(name, key("Tab"))

        # A wrong move, then a right one: the field holds the wrong guess,
        # selected, when the focus comes back to it.
        typed(steps["wrongMove"]["typed"])
        focus_heard("Button1", key("shift+Tab"))
        since = key("Return")
        focus_heard("Edit1", since)
        announced("wrongMove", since)
        if box_button(facts) is not None:
            fail("the wrong move showed a box")

        typed(steps["rightMove"]["typed"])
        focus_heard("Button1", key("shift+Tab"))
        since = key("Return")
        # Orca says the box with its text as it opens, then its button as the
        # focus. Orca 48, when it gets to the key that opened the box only once
        # the box is there (under load), says the box and at once cuts itself
        # short to echo the key: then only the button is heard.
        button = poll(lambda: box_button(facts), "the box of the right move on the accessibility bus")
        if reader.wait_for_either([[facts.application_name] + steps["rightMove"]["messages"], [button]],
                                  "the box of the right move", since) == 1:
            print("Orca cut its reading of the box short")
        else:
            # Its caption, its text once, then its button as the focus.
            reader.wait_for([button], "the box's button", since)
            said = " ".join(reader.heard()[since:])
            for message in steps["rightMove"]["messages"]:
                if said.count(message) != 1:
                    fail(f"the box's text {message!r} was said {said.count(message)} times: {said!r}")
        since = key("Return")
        announced("rightMove", since)
        focus_heard("Edit1", since)

        # The stake one up: the bar locks and hands the focus to the window.
        focus_heard("Button3", key("Tab"))
        focus_heard("ScrollBar1", key("Tab"))
        since = key("Right")
        announced("stake", since)
        reader.wait_for([title], "the focus on the window after the stake", since)

        # The hint: its button goes, the focus to the window, the number shows.
        focus_heard("Button1", key("Tab"))
        focus_heard("Edit1", key("Tab"))
        focus_heard("Button3", key("Tab"))
        before = control_text(facts, "Label1")

        def number():
            shown = control_text(facts, "Label1")
            return shown not in (None, "", before) and shown

        since = key("space")
        number = poll(number, "the hint's number on the window")
        announced("hint", since, number)
        reader.wait_for([title], "the focus on the window after the hint", since)

        # Moves refused (too few points), then a point bought.
        focus_heard("Button1", key("Tab"))
        focus_heard("Button5", key("shift+Tab"))
        announced("refusedPurchase", key("space"))
        focus_heard("Button4", key("shift+Tab"))
        announced("purchase", key("space"))

        # The about window from the menu, by keys, and closed again by the
        # window manager. Alt alone does not always hand the keys to the menu
        # bar (seen under load, with the screen reader listening to the keys):
        # Down then moves the focus on, as it does from a button, and a player
        # goes back and tries again. Orca may say a window's title as the menu
        # closes, before the window opens or closes: the focus it lands on tells.
        for attempt in range(3):
            since = key("alt", "Down")
            if reader.wait_for_either([[about_title], [spoken_name("Button5")]], "the menu", since) == 0:
                break
            print("Alt did not reach the menu bar: once more")
            focus_heard("Button4", key("shift+Tab"))
        else:
            fail("the menu bar never took the keys")
        since = key("Return")
        reader.wait_for([facts.about_window["controls"][0]["caption"]], "the focus in the about window", since)
        focus_heard("Button4", key("alt+F4"))
        # The main window closed by the window manager, as a player closes it:
        # the game ends by itself with 0, its checked build's leak check passed.
        key("alt+F4")
        desktop.wait_for_clean_end(process, "Alt+F4 on the main window", 60, facts)

        heard = reader.heard()
        for step, utterance in announcements:
            times = sum(1 for line in heard if same_utterance(line, utterance))
            if times != 1:
                fail(f"what {step} changed was said {times} times: {utterance!r}")
        # The set-word button had the focus only on its way to the field.
        button2 = controls["Button2"]
        if any(button2["hint"] in line for line in heard):
            fail("the set-word button was heard as the focus: " + repr(heard))
        if sum(line.count(button2["caption"]) for line in heard) != 1:
            fail(f"{button2['caption']!r} was heard other than once: {heard!r}")
    print("PASS")


def box_button(facts):
    """The name of the button of the message box the game shows, as the
    accessibility bus has it; None while it shows none."""
    box = game_window(facts, MESSAGE_BOX_ROLE, facts.application_name)
    if box is None:
        return None
    return next((node.get_name() for node in walk(box) if has_role(node, "PUSH_BUTTON")), None)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(sys.argv[1], Facts(sys.argv[2]), sys.argv[3])
