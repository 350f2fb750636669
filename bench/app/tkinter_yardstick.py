"""The start-up benchmark's Python yardstick: the program's main window as a
tkinter program builds it.

Reads the description that widget_tree.tcl gave of the running program (a
Tcl list of records) and makes the same widgets with tkinter's classes, in
the same order, with the same options, canvas items, table columns and rows,
menus, ttk styles, images and geometry, titled "Tralvo"; then runs the main
loop until the window manager asks the window to close. Nothing else: no
data is read and nothing is calculated, so it measures what Python and
tkinter cost a program that shows these widgets.

    python3 tkinter_yardstick.py DESCRIPTION_FILE
"""

import sys
import tkinter as tk
from tkinter import ttk

CLASSES = {
    "Frame": tk.Frame,
    "Label": tk.Label,
    "Button": tk.Button,
    "Canvas": tk.Canvas,
    "Entry": tk.Entry,
    "Text": tk.Text,
    "Menu": tk.Menu,
    "Scrollbar": tk.Scrollbar,
    "Toplevel": tk.Toplevel,
    "TFrame": ttk.Frame,
    "TLabel": ttk.Label,
    "TButton": ttk.Button,
    "TEntry": ttk.Entry,
    "TCombobox": ttk.Combobox,
    "TCheckbutton": ttk.Checkbutton,
    "TRadiobutton": ttk.Radiobutton,
    "TLabelframe": ttk.Labelframe,
    "TNotebook": ttk.Notebook,
    "TSeparator": ttk.Separator,
    "TPanedwindow": ttk.Panedwindow,
    "TScrollbar": ttk.Scrollbar,
    "Treeview": ttk.Treeview,
}


def keywords(root, flat):
    """A flat Tcl list of -option value pairs as tkinter keywords."""
    words = root.tk.splitlist(flat)
    out = {}
    for name, value in zip(words[0::2], words[1::2]):
        key = name[1:]
        out["in_" if key == "in" else key] = value
    return out


def main(description):
    root = tk.Tk(className="Tralvo")
    with open(description, encoding="utf-8") as source:
        records = [
            dict(zip(*[iter(root.tk.splitlist(record))] * 2))
            for record in root.tk.splitlist(source.read())
        ]
    widgets = {".": root}
    style = ttk.Style(root)
    photos = {}
    for r in records:
        kind = r["kind"]
        if kind == "theme":
            style.theme_use(r["name"])
        elif kind == "style":
            style.configure(r["name"], **keywords(root, r["configure"]))
            if r["map"]:
                root.tk.call("ttk::style", "map", r["name"], *root.tk.splitlist(r["map"]))
        elif kind == "image":
            if r["data"]:
                photos[r["name"]] = tk.PhotoImage(name=r["name"], data=r["data"], format="png")
            else:
                photos[r["name"]] = tk.PhotoImage(name=r["name"], width=r["width"],
                                                  height=r["height"])
        elif kind == "root":
            root.title(r["title"])
            width, height = root.tk.splitlist(r["minsize"])
            root.minsize(width, height)
            root.geometry(r["geometry"].split("+")[0])
            root.configure(**keywords(root, r["options"]))
        elif kind == "widget":
            path = r["path"]
            parent = widgets[path.rsplit(".", 1)[0] or "."]
            make = CLASSES.get(r["class"])
            if make is None:
                print("tkinter_yardstick: no class for", r["class"], file=sys.stderr)
                continue
            widgets[path] = make(parent, name=path.rsplit(".", 1)[1], **keywords(root, r["options"]))
        elif kind == "item":
            canvas = widgets[r["canvas"]]
            create = getattr(canvas, "create_" + r["type"])
            create(*root.tk.splitlist(r["coords"]), **keywords(root, r["options"]))
        elif kind == "tree":
            tree = widgets[r["path"]]
            for column in root.tk.splitlist(r["columns"]):
                name, text, width, anchor, stretch, minwidth = root.tk.splitlist(column)
                tree.heading(name, text=text)
                tree.column(name, width=width, anchor=anchor, stretch=stretch, minwidth=minwidth)
            for row in root.tk.splitlist(r["rows"]):
                iid, text, values = root.tk.splitlist(row)
                tree.insert("", "end", iid=iid, text=text, values=root.tk.splitlist(values))
            if r["selection"]:
                tree.selection_set(root.tk.splitlist(r["selection"]))
        elif kind == "menu":
            menu = widgets[r["path"]]
            for entry in root.tk.splitlist(r["entries"]):
                entry_type, options = root.tk.splitlist(entry)
                menu.add(entry_type, **keywords(root, options))
        elif kind == "pack":
            widgets[r["path"]].pack_configure(**keywords(root, r["info"]))
        elif kind == "grid":
            widgets[r["path"]].grid_configure(**keywords(root, r["info"]))
        elif kind == "place":
            widgets[r["path"]].place_configure(**keywords(root, r["info"]))
        elif kind == "gridcolumn":
            widgets[r["path"]].columnconfigure(r["index"], **keywords(root, r["info"]))
        elif kind == "gridrow":
            widgets[r["path"]].rowconfigure(r["index"], **keywords(root, r["info"]))
        elif kind == "nopackpropagate":
            widgets[r["path"]].pack_propagate(False)
        elif kind == "nogridpropagate":
            widgets[r["path"]].grid_propagate(False)
    # The photos no widget shows are the window's icons.
    shown = set()
    for r in records:
        if r["kind"] in ("widget", "item"):
            options = keywords(root, r["options"])
            shown.update(str(options[key]) for key in ("image",) if key in options)
    icons = [photo for name, photo in photos.items() if name not in shown]
    if icons:
        root.iconphoto(True, *icons)
    root.protocol("WM_DELETE_WINDOW", root.destroy)
    root.mainloop()


if __name__ == "__main__":
    main(sys.argv[1])
