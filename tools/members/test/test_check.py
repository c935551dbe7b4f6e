"""check.py on its fixture: fixture/tables.json is complete for
fixture/fix/Engine.h and fixture/accessors.txt, and each change to the tables
or the allow-list below turns the verdict and names the member."""

import copy
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(os.path.dirname(HERE), "check.py")
FIXTURE = os.path.join(HERE, "fixture")

with open(os.path.join(FIXTURE, "tables.json")) as f:
    TABLES = json.load(f)
with open(os.path.join(FIXTURE, "allow.txt")) as f:
    ALLOW = f.read()


def table(tables, name):
    return next(c for c in tables["classes"] if c["name"] == name)


def run(edit=None, allow=ALLOW):
    """The exit status and the output lines of the check on the fixture, with
    edit applied to a copy of its tables."""
    tables = copy.deepcopy(TABLES)
    if edit:
        edit(tables)
    with tempfile.TemporaryDirectory() as work:
        tables_path = os.path.join(work, "tables.json")
        allow_path = os.path.join(work, "allow.txt")
        with open(tables_path, "w") as f:
            json.dump(tables, f)
        with open(allow_path, "w") as f:
            f.write(allow)
        done = subprocess.run(
            [sys.executable, CHECK, "--tables", tables_path, "--allow", allow_path, "--root", FIXTURE,
             "--headers", os.path.join(FIXTURE, "fix"), "-I", FIXTURE,
             "--accessors", os.path.join(FIXTURE, "accessors.txt")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return done.returncode, [line.strip() for line in done.stdout.splitlines()]


def remove(name, group, member):
    return lambda tables: table(tables, name)[group].remove(member)


class MemberCheck(unittest.TestCase):
    def test_complete_tables_pass(self):
        # Nothing asked for the constructors, init, operators, the deleted
        # member, staticClass, staticInit, non-public members, the second
        # overload of move, the accessors by their own names, the interface or
        # the detail namespace.
        status, lines = run()
        self.assertEqual(status, 0, lines)
        self.assertEqual(lines, ["every public member of 8 classes is in its table"])

    def test_a_member_missing_from_its_table_fails_naming_it(self):
        cases = [
            ("fix.Base", "instance", "size", "fix.Base: size"),
            ("fix.Base", "static", "count", "fix.Base: count"),
            ("fix.Base", "instance", "move", "fix.Base: move"),
            ("fix.Base", "instance", "speed", "fix.Base: speed (property)"),
            ("fix.Base", "static", "total", "fix.Base: total (property)"),
            # A reader of a hidden field stands for the field's own name.
            ("fix.Base", "instance", "_level", "fix.Base: level (property)"),
            ("fix.Derived", "instance", "extra", "fix.Derived: extra"),
            # Tables of other names: by the end of the name, the C++ class
            # that filled them, the allow-list.
            ("fix._Derived.Part", "instance", "weight", "fix.Derived.Part: weight (in fix._Derived.Part)"),
            ("fix.Box_Int", "instance", "take", "fix.Box: take (in fix.Box_Int)"),
            ("fix._Tools_Impl_", "static", "twice", "fix.Tools: twice (in fix._Tools_Impl_)"),
            # A static pair taking its value first is two functions, not a property.
            ("fix._Tools_Impl_", "static", "set_half", "fix.Tools: set_half (in fix._Tools_Impl_)"),
            # Registered without the underscore that keeps it off a keyword.
            ("fix.Wrap_Derived", "instance", "union", "fix.Wrap: union (in fix.Wrap_Derived)"),
        ]
        for name, group, member, line in cases:
            with self.subTest(member=member):
                status, lines = run(remove(name, group, member))
                self.assertEqual(status, 1, lines)
                self.assertIn(line, lines)
                self.assertIn("fix (1)", lines)

    def test_an_override_is_found_in_its_base_table(self):
        # The tables of Derived and Wrap lack update; by name it is found in
        # Base's and dispatches to the override, until Base's loses it too.
        status, lines = run(remove("fix.Base", "instance", "update"))
        self.assertEqual(status, 1, lines)
        self.assertIn("fix.Base: update", lines)
        self.assertIn("fix.Derived: update", lines)
        self.assertIn("fix.Wrap: update (in fix.Wrap_Derived)", lines)

    def test_accessors_registered_by_their_own_names_leave_the_property_missing(self):
        def accessors_only(tables):
            members = table(tables, "fix.Base")["instance"]
            members.remove("speed")
            members += ["get_speed", "set_speed"]
        status, lines = run(accessors_only)
        self.assertEqual(status, 1, lines)
        self.assertIn("fix.Base: speed (property)", lines)
        self.assertFalse([line for line in lines if "_speed" in line], lines)

    def test_a_static_member_registered_as_an_instance_member_fails(self):
        def as_instance(tables):
            table(tables, "fix.Base")["static"].remove("count")
            table(tables, "fix.Base")["instance"].append("count")
        status, lines = run(as_instance)
        self.assertEqual(status, 1, lines)
        self.assertIn("fix.Base: count (registered as an instance member)", lines)

    def test_a_class_without_a_table_fails_unless_allowed(self):
        status, lines = run(lambda t: t["classes"].remove(table(t, "fix._Derived.Part")))
        self.assertEqual(status, 1, lines)
        self.assertIn("fix.Derived.Part: (no table)", lines)
        status, lines = run(lambda t: t["classes"].remove(table(t, "fix.Base")))
        self.assertEqual(status, 1, lines)
        self.assertIn("fix.Base: (no table) (its staticClass() is not run by the bootstrap)", lines)
        status, lines = run(allow="")
        self.assertEqual(status, 1, lines)
        self.assertIn("fix.Loose: (no table)", lines)

    def test_argument_counts_by_name_are_the_headers(self):
        def arity(name, member, counts):
            def edit(tables):
                if member == "init":
                    table(tables, name)["constructor"] = counts
                else:
                    table(tables, name)["arity"][member] = counts
            return edit
        cases = [
            # scale(by, times = 2): the fewest where the defaults start.
            (arity("fix.Base", "scale", [2, 2]), "fix.Base: scale (arguments): 2 by name, 1..2 in the header"),
            (arity("fix.Base", "scale", [1, 3]), "fix.Base: scale (arguments): 1..3 by name, 1..2 in the header"),
            # The overloads of move together take one or two.
            (arity("fix.Base", "move", [1, 1]), "fix.Base: move (arguments): 1 by name, 1..2 in the header"),
            (arity("fix.Base", "set_speed", [0, 0]), "fix.Base: set_speed (arguments): 0 by name, 1 in the header"),
            # A class made by name takes its init's arguments by name.
            (arity("fix.Base", "init", None), "fix.Base: init (arguments): none by name, 1 in the header"),
            (arity("fix.Base", "init", [0, 2]), "fix.Base: init (arguments): 0..2 by name, 1 in the header"),
            (arity("fix.Base", "init", [None, 2]), "fix.Base: init (arguments): at most 2 by name, 1 in the header"),
        ]
        for edit, line in cases:
            with self.subTest(line=line):
                status, lines = run(edit)
                self.assertEqual(status, 1, lines)
                self.assertIn(line, lines)
        # A count the builder does not know (a body reading its arguments itself) is not held against the header.
        def unknown(tables):
            del table(tables, "fix.Base")["arity"]["scale"]
            table(tables, "fix.Base")["constructor"] = [None, 1]
        self.assertEqual(run(unknown)[0], 0)
        # Nor is a class that cannot be made by name.
        def not_made(tables):
            table(tables, "fix.Base")["creatable"] = False
            table(tables, "fix.Base")["constructor"] = None
        self.assertEqual(run(not_made)[0], 0)
        allowed = ALLOW + "fix.Base: scale (arguments) -- kept for a test\n"
        self.assertEqual(run(arity("fix.Base", "scale", [2, 2]), allowed)[0], 0)

    def test_an_accessor_operation_of_the_class_reference_is_a_method_too(self):
        status, lines = run(remove("fix.Base", "instance", "set_speed"))
        self.assertEqual(status, 1, lines)
        self.assertIn("fix.Base: set_speed (an operation in the class reference, not registered as one)", lines)
        # The allow-list takes such a gap by the operation's name.
        allowed = ALLOW + "fix.Base: set_speed -- kept for a test\n"
        self.assertEqual(run(remove("fix.Base", "instance", "set_speed"), allowed)[0], 0)

    def test_the_allow_list(self):
        extra_gone = remove("fix.Derived", "instance", "extra")
        allowed = ALLOW + "fix.Derived: extra -- kept for a test\n"
        self.assertEqual(run(extra_gone, allowed)[0], 0)
        # An entry that allows nothing any more is drift too.
        status, lines = run(None, allowed)
        self.assertEqual(status, 1, lines)
        self.assertIn("allow-list entry matches no gap: fix.Derived: extra", lines)
        status, lines = run(None, ALLOW + "fix.Loose = fix.Loose_Impl_ -- no such table\n")
        self.assertEqual(status, 1, lines)
        self.assertIn("allow-list entry matches no gap: fix.Loose = fix.Loose_Impl_", lines)
        # Every entry says why.
        status, lines = run(extra_gone, ALLOW + "fix.Derived: extra\n")
        self.assertEqual(status, 2, lines)
        self.assertTrue(any("an entry is" in line for line in lines), lines)


if __name__ == "__main__":
    unittest.main()
