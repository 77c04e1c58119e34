#!/usr/bin/env python3
"""Walks the bundled form as a user of a screen reader would, through the
accessibility bus (AT-SPI), the one way into a window under a compositor that
takes no injected input: Next on the welcome page, a name typed into page 2,
Next, then File > Submit, Yes to the question, and the Outbox message's note.

usage: atspi_walk.py <accessibility bus address> <name to type>
Talks to the bus with gdbus, so it needs nothing but python3 and libglib2.0-bin.
"""
import re
import subprocess
import sys
import time

BUS = sys.argv[1]
NAME = sys.argv[2]
REGISTRY = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")


def call(node, method, *args):
    out = subprocess.run(
        ["gdbus", "call", "--address", BUS, "--timeout", "10", "--dest", node[0], "--object-path", node[1],
         "--method", method, *args],
        capture_output=True, text=True)
    return out.stdout


def children(node):
    # gdbus names the type of the first object path only: "(':1.5', objectpath '/a'), (':1.5', '/b')".
    found = re.findall(r"\('([^']+)', (?:objectpath )?'([^']+)'\)", call(node, "org.a11y.atspi.Accessible.GetChildren"))
    return [tuple(f) for f in found]


def name(node):
    m = re.search(r"<'(.*)'>", call(node, "org.freedesktop.DBus.Properties.Get", "org.a11y.atspi.Accessible", "Name"))
    return m.group(1) if m else ""


def role(node):
    m = re.search(r"\('(.*)',\)", call(node, "org.a11y.atspi.Accessible.GetRoleName"))
    return m.group(1) if m else ""


def find(wanted_role, wanted_name, node=None, depth=0):
    """The first node of that role whose name matches, depth first from the program's windows."""
    for child in children(node or REGISTRY):
        if role(child) == wanted_role and re.fullmatch(wanted_name, name(child)):
            return child
        if depth < 10:
            hit = find(wanted_role, wanted_name, child, depth + 1)
            if hit:
                return hit
    return None


def wait_for(wanted_role, wanted_name, what):
    for _ in range(100):
        hit = find(wanted_role, wanted_name)
        if hit:
            return hit
        time.sleep(0.2)
    sys.exit(f"atspi_walk: {what} did not come up ({wanted_role} {wanted_name!r})")


def press(wanted_role, wanted_name, what):
    node = wait_for(wanted_role, wanted_name, what)
    if "true" not in call(node, "org.a11y.atspi.Action.DoAction", "0"):
        sys.exit(f"atspi_walk: {what} cannot be pressed")


wait_for("frame", re.escape("IT Service Request"), "the main window")
press("push button", re.escape("Next >"), "Next on the welcome page")
wait_for("label", re.escape("Page 2 of 7"), "page 2")
field = wait_for("text", "Name", "the Name field of page 2")
if "true" not in call(field, "org.a11y.atspi.EditableText.SetTextContents", NAME):
    sys.exit("atspi_walk: the Name field takes no text")
press("push button", re.escape("Next >"), "Next on page 2")
wait_for("label", re.escape("Page 3 of 7"), "page 3")
press("menu item", "Submit", "File > Submit")
press("push button", "Yes", "Yes to submitting a form not walked to its end")
note = wait_for("label", ".*saved in the Outbox folder.*", "the note that the form is in the Outbox")
print("atspi_walk: " + name(note))
