"""The app's store file as it lies on disk between runs, for the end-to-end scripts.

  store_file.py dump DIR OUT.json      the file's contents, in the form of the dump-store command
  store_file.py edit DIR OP...         changes the file as another release of the app would have
                                       left it; OP is `set KEY bool|number|text VALUE`,
                                       `delete KEY`, or `raw KEY bool|number|text SQL`: the
                                       kind column as given and the value as SQL writes it
                                       ('abc', 3, 1e308, NULL), kind and value at odds
  store_file.py row DIR KEY            the key's row as SQLite has it: KIND|TYPE|VALUE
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
        if ops[i] == "raw":
            key, kind, sql = ops[i + 1 : i + 4]
            i += 4
            con.execute(f"update entries set type=?, value={sql} where key=?", (TYPES.index(kind), key))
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
    elif command == "row":
        con = connect(directory, "ro")
        print("|".join(str(c) for c in con.execute(
            "select type, typeof(value), quote(value) from entries where key=?", (rest[0],)).fetchone()))
    else:
        sys.exit(f"unknown command {command}")
