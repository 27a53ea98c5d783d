"""The app's store file as it lies on disk between runs, for the end-to-end scripts.

  store_file.py dump DIR OUT.json      the file's contents, in the form of the dump-store command
  store_file.py edit DIR OP...         changes the file as another release of the app would have
                                       left it; OP is `set KEY bool|number|text VALUE` or
                                       `delete KEY`
"""
import json
import sqlite3
import sys

TYPES = ["bool", "number", "text"]


def connect(directory, mode):
    return sqlite3.connect(f"file:{directory}/Settings.sqlite?mode={mode}", uri=True)


def dump(directory, out):
    con = connect(directory, "ro")
    assert con.execute("pragma integrity_check").fetchone()[0] == "ok", f"{directory}: damaged store"
    entries = []
    for key, kind, value in con.execute("select key, type, value from entries order by position"):
        if kind == 0:
            value = bool(value)
        entries.append({"key": key, "type": TYPES[kind], "value": value})
    json.dump(entries, open(out, "w"))


def edit(directory, ops):
    con = connect(directory, "rw")
    i = 0
    while i < len(ops):
        if ops[i] == "delete":
            con.execute("delete from entries where key=?", (ops[i + 1],))
            i += 2
            continue
        assert ops[i] == "set", ops[i]
        key, kind, text = ops[i + 1 : i + 4]
        i += 4
        value = {"bool": lambda t: 1 if t == "true" else 0, "number": float, "text": str}[kind](text)
        row = con.execute("select position from entries where key=?", (key,)).fetchone()
        if row:
            con.execute("update entries set type=?, value=? where key=?", (TYPES.index(kind), value, key))
        else:
            pos = con.execute("select coalesce(max(position), -1) + 1 from entries").fetchone()[0]
            con.execute("insert into entries values(?,?,?,?)", (pos, key, TYPES.index(kind), value))
    con.commit()


if __name__ == "__main__":
    command, directory, *rest = sys.argv[1:]
    if command == "dump":
        dump(directory, rest[0])
    elif command == "edit":
        edit(directory, rest)
    else:
        sys.exit(f"unknown command {command}")
