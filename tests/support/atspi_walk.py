#!/usr/bin/python3
# What a screen reader finds of a running program, through the AT-SPI bus:
#   atspi_walk.py controls PID [WINDOW]
#                                every control that takes the keyboard, in each
#                                showing window (or the one named WINDOW, waited
#                                for): "window<TAB>role<TAB>name<TAB>description"
#   atspi_walk.py page TEXT SECONDS
#                                waits until a page process of the program
#                                ("zauchnik-pages") holds TEXT in its page's
#                                tree; prints the role and text found, or exits 1
#   atspi_walk.py word PID TEXT SECONDS
#                                waits until a window of the program is named
#                                with TEXT; prints its role and name, or exits 1
import sys
import time

import pyatspi


def application(pid, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    sys.exit("no application of process %d on the AT-SPI bus" % pid)


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def showing_windows(app, name):
    return [w for w in app if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)
            and (name is None or w.name == name)]


def controls(pid, name=None, seconds=20):
    app = application(pid)
    end = time.time() + seconds
    windows = showing_windows(app, name)
    while not windows and time.time() < end:
        time.sleep(0.2)
        windows = showing_windows(app, name)
    if not windows:
        sys.exit("no showing window named %r: %r" % (name, [w.name for w in app if w is not None]))
    for window in windows:
        for node in walk(window):
            state = node.getState()
            if state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING):
                print("%s\t%s\t%s\t%s" % (window.name, node.getRoleName(), (node.name or "").replace("\n", " "),
                                           (node.description or "").replace("\n", " ")))


def word(pid, text, seconds):
    app = application(pid)
    end = time.time() + seconds
    while time.time() < end:
        for window in app:
            if window is not None and text in (window.name or ""):
                print("%s\t%s" % (window.getRoleName(), window.name))
                return
        time.sleep(0.05)
    names = [(w.getRoleName(), w.name) for w in app if w is not None]
    sys.exit("no window named with %r: %r" % (text, names))


def node_text(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount) or ""
    except Exception:
        return ""


def page(text, seconds):
    end = time.time() + seconds
    seen = []
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name != "zauchnik-pages":
                continue
            for node in walk(app):
                found = (node.name or "") + " " + node_text(node)
                if text in found:
                    print("%s\t%s" % (node.getRoleName(), found.strip()))
                    return
                seen.append((node.getRoleName(), found.strip()))
        time.sleep(0.2)
    sys.exit("no page holds %r; seen: %r" % (text, seen[-20:]))


if __name__ == "__main__":
    if sys.argv[1] == "controls":
        controls(int(sys.argv[2]), sys.argv[3] if len(sys.argv) > 3 else None)
    elif sys.argv[1] == "page":
        page(sys.argv[2], float(sys.argv[3]))
    elif sys.argv[1] == "word":
        word(int(sys.argv[2]), sys.argv[3], float(sys.argv[4]))
