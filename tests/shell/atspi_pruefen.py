#!/usr/bin/python3
# What a screen reader sees of a running Kalvo, asked from outside through AT-SPI: every input control
# under the name of its label, with a description; every label of every page readable; the diagram's
# status readout readable. Prints the tree it walked and exits 1 on the first list of failures.
# Run it through atspi_pruefen.sh, which starts the session bus, the AT-SPI bus, a display and Kalvo.
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)  # the action calls' names moved between versions

# (role, name) of every control that must be found, on whichever page it lies.
STEUERELEMENTE = [
    ("text", "a"), ("text", "b"), ("text", "c"), ("text", "d"),
    ("combo box", "Skalierung Preis"), ("combo box", "Skalierung Menge"),
    ("panel", "Modell"), ("combo box", "alpha"), ("combo box", "Startpreis"),
    ("combo box", "Steuersatz"),
    ("panel", "Funktionswahl"), ("text", "Menge"), ("slider", "Menge (Schieber)"),
    ("combo box", "Fixpreis"),
]
# Object names that must never reach a screen reader as a name.
OBJEKTNAMEN = {
    "a_edit", "b_edit", "c_edit", "d_edit", "pskala", "xskala", "alpha_edit", "startpreis_edit",
    "steuersatz_box", "Wert_edit", "fixpreis_box", "Schieber", "funktion_radio", "Werte", "ParSheet",
    "TabSheet2", "TabSheet3", "Elastizitaet", "fixpr", "Zeichnen", "neustart", "schritt",
}
SEITEN = ["Parameter", "Dynamik", "Steuern", "Elastizitäten", "Fixpreis"]
EINGABEROLLEN = {"text", "combo box", "slider", "radio button", "push button"}

fehler = []


def kinder(knoten):
    for i in range(knoten.get_child_count()):
        k = knoten.get_child_at_index(i)
        if k is not None:
            yield k


def alle(knoten):
    yield knoten
    for k in kinder(knoten):
        yield from alle(k)


def zeigt(knoten):
    return knoten.get_state_set().contains(Atspi.StateType.SHOWING)


def anwendung(sekunden=30):
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        desktop = Atspi.get_desktop(0)
        for a in kinder(desktop):
            if a.get_name() == "kalvo":
                # the windows appear a moment after the application registers
                if any(k.get_role_name() == "page tab" for k in alle(a)):
                    return a
        time.sleep(0.3)
    sys.exit("kalvo is not on the AT-SPI desktop")


def drucken(knoten, tiefe=0):
    rolle = knoten.get_role_name()
    if rolle in ("list item", "menu item", "popup menu", "separator"):
        return
    print("  " * tiefe + f"{rolle} | {knoten.get_name()!r} | {knoten.get_description()!r}")
    for k in kinder(knoten):
        drucken(k, tiefe + 1)


def taste_druecken(knoten, aktion):
    for i in range(knoten.get_n_actions()):
        if knoten.get_action_name(i) == aktion:
            return knoten.do_action(i)
    return False


def pruefen(app):
    # The page inside the window with the tabs (below the main window's MDI area).
    seiten = {k.get_name(): k for k in alle(app) if k.get_role_name() == "filler" and k.get_name() in SEITEN}
    reiter = {k.get_name(): k for k in alle(app) if k.get_role_name() == "page tab"}
    for s in SEITEN:
        if s not in seiten or s not in reiter:
            fehler.append(f"page {s!r} missing (page: {s in seiten}, tab: {s in reiter})")
    if fehler:
        return

    for rolle, name in STEUERELEMENTE:
        treffer = [k for k in alle(app) if k.get_role_name() == rolle and k.get_name() == name]
        if not treffer:
            fehler.append(f"no {rolle} named {name!r}")
        elif not treffer[0].get_description():
            fehler.append(f"{rolle} {name!r} has no description")

    for k in alle(app):
        if k.get_name() in OBJEKTNAMEN:
            fehler.append(f"object name as accessible name: {k.get_role_name()} {k.get_name()!r}")

    print("\nPages, read after switching to each through its tab:")
    for s in SEITEN:
        if not taste_druecken(reiter[s], "Press"):
            fehler.append(f"tab {s!r}: no press action")
            continue
        ende = time.monotonic() + 5
        while not zeigt(seiten[s]) and time.monotonic() < ende:
            time.sleep(0.1)
        if not zeigt(seiten[s]):
            fehler.append(f"page {s!r} not showing after pressing its tab")
        labels = [k.get_name() for k in alle(seiten[s]) if k.get_role_name() == "label"]
        print(f"  {s}: " + " | ".join(repr(t) for t in labels))
        if not labels:
            fehler.append(f"page {s!r}: no label readable")
        if any(not t for t in labels):
            fehler.append(f"page {s!r}: a label without text")
        for k in alle(seiten[s]):
            # a box's edit line is a part of the box, which carries the name
            teil = k.get_parent() is not None and k.get_parent().get_role_name() == "combo box"
            if k.get_role_name() in EINGABEROLLEN and not teil and not k.get_name():
                fehler.append(f"page {s!r}: {k.get_role_name()} without a name")
    taste_druecken(reiter[SEITEN[0]], "Press")

    # The diagram's status readout: move the pointer over the plot, then read the panel's text.
    diagramm = next((k for k in alle(app) if k.get_role_name() == "frame" and k.get_name() == "Diagramm"), None)
    if diagramm is None:
        fehler.append("diagram window missing")
        return
    feld = diagramm.get_extents(Atspi.CoordType.SCREEN)
    for dx in (0.4, 0.5):
        Atspi.generate_mouse_event(int(feld.x + feld.width * dx), int(feld.y + feld.height * 0.5), "abs")
        time.sleep(0.5)
    panel = [k for k in alle(diagramm) if k.get_role_name() == "label"]
    text = panel[0].get_name() if panel else None
    print(f"\nDiagram status panel: {text!r}")
    if not text or not text.startswith("Menge = ") or "Preis= " not in text:
        fehler.append(f"diagram status panel not readable: {text!r}")


def main():
    app = anwendung()
    drucken(app)
    pruefen(app)
    if fehler:
        print("\nFAILED:\n  " + "\n  ".join(fehler))
        return 1
    print("\nOK: every control under its name, every label readable")
    return 0


if __name__ == "__main__":
    sys.exit(main())
