"""Reads the program through AT-SPI, as a screen reader does, prints what it finds and checks it.

    atspi-dump.py PROGRAM

Run inside a private D-Bus session on an X display; scripts/atspi-dump.sh sets both up. The
script starts PROGRAM with Qt's accessibility bridge on and waits for its main dialog, then:

  1. prints the main dialog's tree and presses both buttons through their AT-SPI action;
  2. prints the trees of the two windows they open;
  3. moves in the top-aligned window's grid with the keyboard, sets the divider's value, drags it
     with the pointer and tabs round the window, printing the events a screen reader follows
     (focus, selection, value);
  4. closes the main dialog with Alt+F4 and expects the program to end with exit code 0.

Every check that fails is printed; the exit code is then 1.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = float(os.environ.get("ALIGNDEMO_WAIT_SECONDS", "30"))
# Where the pointer goes while it drags the divider, from where it took hold of it.
DRAG_OFFSETS = (-20, -40, 60)
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"!! FAILED: {what}")
    return condition


def pump(seconds=0.0):
    """Delivers pending D-Bus messages and events, for at least the given time."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def wait_for(what, condition):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        pump()
        try:
            result = condition()
        except Exception:  # the tree may change under us while the program starts
            result = None
        if result:
            return result
        time.sleep(0.05)
    raise SystemExit(f"atspi-dump: gave up after {WAIT_SECONDS:.0f}s waiting for {what}")


def states(accessible):
    names = {
        pyatspi.STATE_ACTIVE: "active",
        pyatspi.STATE_EDITABLE: "editable",
        pyatspi.STATE_FOCUSABLE: "focusable",
        pyatspi.STATE_FOCUSED: "focused",
        pyatspi.STATE_MULTI_LINE: "multi-line",
        pyatspi.STATE_SELECTABLE: "selectable",
        pyatspi.STATE_SELECTED: "selected",
        pyatspi.STATE_SHOWING: "showing",
    }
    state = accessible.getState()
    return [name for value, name in names.items() if state.contains(value)]


def children(accessible):
    return [accessible.getChildAtIndex(index) for index in range(accessible.childCount)]


def find(accessible, role, name=None):
    """The first accessible of this role (and name) at or below this one, depth first."""
    if accessible.getRole() == role and (name is None or accessible.name == name):
        return accessible
    if accessible.getRole() == pyatspi.ROLE_TABLE:
        return None  # cells are not searched
    for child in children(accessible):
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def cell_mark(cell):
    """One cell in two characters: H column header, R row header, . cell; * selected, > focused."""
    kind = {pyatspi.ROLE_TABLE_COLUMN_HEADER: "H", pyatspi.ROLE_TABLE_ROW_HEADER: "R"}.get(cell.getRole(), ".")
    state = cell.getState()
    flag = ">" if state.contains(pyatspi.STATE_FOCUSED) else "*" if state.contains(pyatspi.STATE_SELECTED) else " "
    return kind + flag


def describe(accessible):
    line = f'{accessible.getRoleName()} "{accessible.name}"'
    if accessible.description:
        line += f' ({accessible.description})'
    extras = []
    interfaces = accessible.get_interfaces()
    if "Value" in interfaces:
        value = accessible.queryValue()
        extras.append(f"value {value.currentValue:g} of {value.minimumValue:g}..{value.maximumValue:g}")
    if "Text" in interfaces:
        text = accessible.queryText()
        extras.append(f"text {text.getText(0, -1)!r}, caret at {text.caretOffset}")
    if "Action" in interfaces and accessible.queryAction().nActions > 0:
        action = accessible.queryAction()
        extras.append("actions " + ", ".join(action.getName(index) for index in range(action.nActions)))
    if "Table" in interfaces:
        table = accessible.queryTable()
        extras.append(f"{table.nRows} rows x {table.nColumns} columns")
    if extras:
        line += "; " + "; ".join(extras)
    return line + "  [" + " ".join(states(accessible)) + "]"


def dump(accessible, depth=0):
    print("  " * depth + describe(accessible))
    if accessible.getRole() == pyatspi.ROLE_TABLE:
        table = accessible.queryTable()
        for row in range(table.nRows):
            marks = "".join(cell_mark(table.getAccessibleAt(row, column)) for column in range(table.nColumns))
            print("  " * (depth + 1) + f"row {row}: {marks}")
        return
    for child in children(accessible):
        dump(child, depth + 1)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, stdout=subprocess.DEVNULL)


def check_main_dialog(dialog):
    check(dialog.getRole() == pyatspi.ROLE_DIALOG, "the main dialog is a dialog")
    labels = [child.name for child in children(dialog) if child.getRole() == pyatspi.ROLE_LABEL]
    check(labels == ["컨트롤들의 Align 속성을 살펴보세요.", "Panel 에 감싸진 컨트롤들을 확인하세요",
                     "컨트롤의 기본크기는 Constants.MinHeight 속성으로 지정"], "the three labels carry their texts")
    for caption in ("패널로감싸기", "Align 변경"):
        button = find(dialog, pyatspi.ROLE_PUSH_BUTTON, caption)
        check(button is not None and button.queryAction().getName(0) == "Press", f'button "{caption}" can be pressed')


def check_window(frame, resized_name, resized_height):
    check(frame.getRole() == pyatspi.ROLE_FRAME, f"{frame.name} is a frame")
    grid = find(frame, pyatspi.ROLE_TABLE, "StringGrid1")
    if check(grid is not None, f"{frame.name}: StringGrid1 is a table"):
        table = grid.queryTable()
        check((table.nRows, table.nColumns) == (5, 5), f"{frame.name}: the grid has 5 x 5 cells")
        check(table.getAccessibleAt(0, 2).getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER, "the fixed row holds column headers")
        check(table.getAccessibleAt(3, 0).getRole() == pyatspi.ROLE_TABLE_ROW_HEADER, "the fixed column holds row headers")
        header = table.getColumnHeader(2)
        check(header is not None and header.getRole() == pyatspi.ROLE_TABLE_COLUMN_HEADER, "the table names a column's header")
        check(table.isSelected(1, 1) and not table.isSelected(1, 2), "column 1, row 1 is the selected cell")
    divider = find(frame, pyatspi.ROLE_SEPARATOR, "Splitter1")
    if check(divider is not None, f"{frame.name}: the divider is a separator"):
        value = divider.queryValue()
        check(value.currentValue == resized_height and value.minimumValue == 30,
              f"{frame.name}: the divider's value is {resized_name}'s height {resized_height}, at least 30")
        check(resized_name in divider.description, f"{frame.name}: the divider says what it resizes")
    memo = find(frame, pyatspi.ROLE_TEXT, "Memo1")
    if check(memo is not None, f"{frame.name}: the memo is a named text"):
        check(memo.queryText().getText(0, -1) == "Memo1\n", f"{frame.name}: the memo reads its text")
    check(find(frame, pyatspi.ROLE_STATUS_BAR) is not None, f"{frame.name}: the status bar is a status bar")
    return grid, divider


def follow_events(grid, divider):
    """Moves in the grid and resizes through the divider's value; prints what a reader hears."""
    heard = []

    def listener(event):
        source = event.source
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            if source.getRole() == pyatspi.ROLE_TABLE_CELL:
                cell = source.queryTableCell() if "TableCell" in source.get_interfaces() else None
                position = cell.position if cell else None
                if position is None:  # Qt 6.4 has no table-cell interface: ask the table
                    index = source.getIndexInParent()
                    position = (index // 5, index % 5)
                heard.append(f"focus: cell row {position[0]}, column {position[1]}")
            else:
                heard.append(f'focus: {source.getRoleName()} "{source.name}"')
        elif event.type.startswith("object:state-changed:selected"):
            index = source.getIndexInParent()
            heard.append(f"{'selected' if event.detail1 else 'unselected'}: cell row {index // 5}, column {index % 5}")
        elif event.type.startswith("object:property-change:accessible-value"):
            heard.append(f'value: {source.name} = {source.queryValue().currentValue:g}')

    pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused", "object:state-changed:selected",
                                           "object:property-change:accessible-value")
    try:
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Form2$"], check=True,
                                capture_output=True, text=True).stdout.split()[0]
        # No window manager here: Form2 goes above Form3 for the pointer, and gets the keys.
        xdotool("windowraise", window)
        xdotool("windowfocus", "--sync", window)
        wait_for("StringGrid1 to have the focus", lambda: grid.getState().contains(pyatspi.STATE_FOCUSED))
        for keys in (["Right"], ["Down"], ["shift+Right"]):
            before = len(heard)
            xdotool("key", "--clearmodifiers", *keys)
            wait_for(f"what {keys[0]} announces", lambda: len(heard) > before)
            pump(0.3)  # the rest of what the key caused
        divider.queryValue().currentValue = 150
        wait_for("the divider's new value", lambda: any(entry.startswith("value:") for entry in heard))

        # A drag by hand with the real pointer: each size it applies is announced as it happens.
        extents = divider.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
        xdotool("mousemove", "--sync", str(x), str(y))
        xdotool("mousedown", "1")
        for offset in DRAG_OFFSETS:
            before = len(heard)
            xdotool("mousemove", "--sync", str(x), str(y + offset))
            wait_for(f"the value announced at {offset:+d} pixels of the drag", lambda: len(heard) > before)
            pump(0.1)
        xdotool("mouseup", "1")
        pump(0.3)

        # The divider is no tab stop: a whole round of Tab never gives it the focus.
        tabbing = len(heard)
        for _ in range(4):
            before = len(heard)
            xdotool("key", "--clearmodifiers", "Tab")
            wait_for("what Tab announces", lambda: len(heard) > before)
            pump(0.2)
    finally:
        pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused",
                                                 "object:state-changed:selected",
                                                 "object:property-change:accessible-value")
    print("\nEvents while moving in StringGrid1 (Right, Down, Shift+Right), setting the divider to 150,")
    print(f"dragging it by {', '.join(f'{offset:+d}' for offset in DRAG_OFFSETS)} pixels and pressing Tab 4 times:")
    for entry in heard:
        print("  " + entry)
    check("focus: cell row 1, column 2" in heard, "Right moves the focus to column 2")
    check("focus: cell row 2, column 2" in heard, "Down moves the focus to row 2")
    check("selected: cell row 2, column 3" in heard, "Shift+Right stretches the selected range")
    check("value: Splitter1 = 150" in heard, "the divider announces its new value")
    values = [int(entry.rsplit(" ", 1)[1]) for entry in heard if entry.startswith("value:")]
    dragged = [150 + offset for offset in DRAG_OFFSETS]
    check(values[1:1 + len(dragged)] == dragged, f"the drag announces the heights {dragged} as it goes (heard {values[1:]})")
    check(not divider.getState().contains(pyatspi.STATE_FOCUSABLE), "the divider is not focusable")
    check(not any(entry.startswith("focus: separator") for entry in heard), "Tab never stops at the divider")
    check({'focus: table "StringGrid1"', 'focus: table "StringGrid2"'} <= set(heard[tabbing:]),
          "Tab goes round the window's other controls")


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: atspi-dump.py PROGRAM")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        application = wait_for("the program on the accessibility bus",
                               lambda: next((app for app in children(desktop) if app and app.name == "aligndemo"), None))
        dialog = wait_for("the main dialog", lambda: find(application, pyatspi.ROLE_DIALOG, "Form1"))
        print("The main dialog:")
        dump(dialog, 1)
        check_main_dialog(dialog)

        for caption, title in (("Align 변경", "Form2"), ("패널로감싸기", "Form3")):
            button = find(dialog, pyatspi.ROLE_PUSH_BUTTON, caption)
            button.queryAction().doAction(0)
            wait_for(f"{title} to show", lambda: pyatspi.STATE_SHOWING in
                     find(application, pyatspi.ROLE_FRAME, title).getState().getStates())
        pump(0.5)
        form2 = find(application, pyatspi.ROLE_FRAME, "Form2")
        form3 = find(application, pyatspi.ROLE_FRAME, "Form3")
        for frame in (form2, form3):
            print(f"\n{frame.name}, opened by its button's Press action:")
            dump(frame, 1)
        grid, divider = check_window(form2, "StringGrid1", 238)
        check_window(form3, "PageControl1", 193)
        if grid is not None and divider is not None:
            follow_events(grid, divider)

        main_window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Form1$"], check=True,
                                     capture_output=True, text=True).stdout.split()[0]
        xdotool("windowfocus", "--sync", main_window)
        xdotool("key", "--clearmodifiers", "alt+F4")
        try:
            status = program.wait(timeout=WAIT_SECONDS)
            check(status == 0, f"the program ends with exit code 0 after Alt+F4 (got {status})")
        except subprocess.TimeoutExpired:
            check(False, f"the program ends within {WAIT_SECONDS:.0f}s of Alt+F4")
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait()
    if failures:
        print(f"\n{len(failures)} check(s) failed")
        return 1
    print("\nAll checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
