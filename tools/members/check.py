#!/usr/bin/env python3
"""Every public member of the engine's and the game's classes is in its class's table.

    python3 tools/members/check.py --build build
    python3 tools/members/check.py --tables FILE --root DIR --headers DIR... [-I DIR...] [--allow FILE]
                                   [--accessors FILE]

The headers are read through clang (Debian's python3-clang), all of them in one
translation unit; the tables are what build/tools/members/vorn-members prints
once the bootstrap of statics has run (or a JSON file of the same shape given
with --tables). A C++ class's table is the registered class whose dotted name
is its namespaces and class name ("vorn::util::VxTimer" is "vorn.util.VxTimer").
A table of another name is the class's whose name ends the same, where one
class alone does ("vorn.util._VxSignal.VxSignal1" is vorn::util::vxsignal's),
else the class whose builder filled it (a template's tables, one per
instantiation), else the class the allow-list names for it.

Beyond presence, three rules:
- Arguments: a method whose table knows its argument counts by name (the
  fewest and the most, as the builder read them from the C++ signature) takes
  as many as the header's declaration, which has the fewest where its defaults
  start (overloads together: the fewest of any, the most of any). So does the
  constructor by name against the header's init, and a class that can be made
  by name while its init takes arguments must take them by name ("init
  (arguments)"). Such a gap is named "class: member (arguments)".
- Accessor operations: where the class reference lists get_x or set_x as an
  operation of a class (accessors.txt beside this file, one class a line), the
  table has the method get_x or set_x by that name, beside the property x.
- The allow-list entries are the gaps left on purpose, each with its reason.

Exits 1 with a list "class: member", grouped by source folder, of every public
member absent from its class's table, every gap of the rules above and every
class with no table, less the entries of the allow-list (allow.txt beside this
file). Exits 2 when the headers do not parse or an input is unreadable.
"""

import argparse
import json
import os
import shlex
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

try:
    import clang.cindex as ci
except ImportError:
    # Debian's bindings are installed for the system's interpreter; another
    # python3 earlier on PATH does not see them.
    system_python = "/usr/bin/python3"
    if os.path.exists(system_python) and os.path.realpath(sys.executable) != os.path.realpath(system_python) \
            and not os.environ.get("VORN_MEMBERS_REEXEC"):
        os.environ["VORN_MEMBERS_REEXEC"] = "1"
        os.execv(system_python, [system_python] + sys.argv)
    sys.exit("check.py: the clang bindings are missing (Debian package python3-clang; scripts/setup.sh installs it)")


def fail(message):
    print("check.py: " + message, file=sys.stderr)
    sys.exit(2)


K = ci.CursorKind
CLASS_KINDS = (K.CLASS_DECL, K.STRUCT_DECL, K.CLASS_TEMPLATE)

# Members that are never reached by name, whatever the class.
# - Constructors, destructors, conversions, operators and deleted functions:
#   C++ object machinery (read_class reads none of them).
# - init: the second phase of construction, run by make<T>() and the table's factory.
# - staticClass, classInfo: what VORN_CLASS declares; they are the table itself.
# - staticInit: the bootstrap's hook, run by the statics sequence alone.
# Overloads, which C++ alone tells apart, are one name.
SKIPPED_NAMES = {"init", "staticClass", "classInfo", "staticInit"}

# A member whose name is a C++ keyword is declared with an underscore after it
# (VxRect::union_) and registered under the name itself.
KEYWORDS = {
    "and", "auto", "bool", "break", "case", "catch", "char", "class", "const", "continue", "default",
    "delete", "do", "double", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "not", "operator",
    "or", "private", "protected", "public", "register", "return", "short", "signed", "sizeof", "static",
    "struct", "switch", "template", "this", "throw", "true", "try", "typedef", "typename", "union",
    "unsigned", "using", "virtual", "void", "volatile", "while", "xor",
}

# Namespaces of implementation helpers, not classes of the engine or the game.
SKIPPED_NAMESPACES = {"detail"}


class Member:
    def __init__(self, is_static, kind, virtual):
        self.is_static = is_static
        self.kind = kind  # "field", "method" or "property"
        self.virtual = virtual


class Class:
    def __init__(self, path):
        self.path = path  # header, from the repository root
        self.members = {}  # one entry per name: overloads count once
        self.interface = False  # abstract, with no public fields and only pure virtual methods
        self.declares_table = False  # has a staticClass()
        self.hidden_fields = set()  # names of the protected and private fields
        self.setters = set()  # properties that have a set_ method
        self.arities = {}  # method name: (fewest, most) arguments, overloads together
        self.init = None  # (fewest, most) arguments of init, where the class declares one

    def add_arity(self, name, fewest, most):
        name = plain_name(name)
        old = self.arities.get(name)
        self.arities[name] = (min(old[0], fewest), max(old[1], most)) if old else (fewest, most)

    def add(self, name, is_static, kind, virtual=False, takes_value=False):
        name = plain_name(name)
        # get_x and set_x are the property x, and so is a field x beside them;
        # but a static pair that takes the value it reads or writes as its
        # first argument (an abstract's property, VxColor.get_red(color)) has no
        # object to hold it, and is reached by name as the two functions.
        for prefix in ("get_", "set_"):
            if kind == "method" and name.startswith(prefix) and len(name) > len(prefix) and not takes_value:
                name, kind = name[len(prefix):], "property"
                if prefix == "set_":
                    self.setters.add(name)
        old = self.members.get(name)
        if old:
            old.virtual = old.virtual or virtual
            if kind == "property":
                old.kind = kind
            return
        self.members[name] = Member(is_static, kind, virtual)


def plain_name(name):
    return name[:-1] if name.endswith("_") and name[:-1] in KEYWORDS else name


def arity(cursor):
    """(fewest, most) arguments of a function declaration: the fewest are the
    parameters before the first with a default."""
    params = [c for c in cursor.get_children() if c.kind == K.PARM_DECL]
    with_default = sum(1 for p in params if any(t.spelling == "=" for t in p.get_tokens()))
    return len(params) - with_default, len(params)


def is_virtual(cursor):
    # An override of a template's dependent base is virtual by its keyword alone.
    return cursor.is_virtual_method() or any(
        c.kind in (K.CXX_OVERRIDE_ATTR, K.CXX_FINAL_ATTR) for c in cursor.get_children())


def is_deleted(cursor):
    tokens = [t.spelling for t in cursor.get_tokens()]
    return tokens[-2:] == ["=", "delete"]


def read_class(cursor, path):
    cls = Class(path)
    cls.interface = cursor.is_abstract_record()
    nested = []
    for child in cursor.get_children():
        if child.access_specifier != ci.AccessSpecifier.PUBLIC:
            if child.kind in (K.FIELD_DECL, K.VAR_DECL):
                cls.hidden_fields.add(child.spelling)
            continue
        kind = child.kind
        if kind in CLASS_KINDS:
            if child.is_definition():
                nested.append(child)
            continue
        if kind == K.FIELD_DECL:
            cls.interface = False
            cls.add(child.spelling, False, "field")
        elif kind == K.VAR_DECL:
            cls.interface = False
            cls.add(child.spelling, True, "field")
        elif kind in (K.CXX_METHOD, K.FUNCTION_TEMPLATE):
            name = child.spelling
            if name == "staticClass":
                cls.declares_table = True
            if name.startswith("operator") or is_deleted(child):
                continue
            if name == "init":
                fewest, most = arity(child)
                cls.init = (min(cls.init[0], fewest), max(cls.init[1], most)) if cls.init else (fewest, most)
            if name in SKIPPED_NAMES:
                continue
            if kind == K.CXX_METHOD:
                cls.add_arity(name, *arity(child))
            if not child.is_pure_virtual_method():
                cls.interface = False
            static = child.is_static_method()
            params = sum(1 for c in child.get_children() if c.kind == K.PARM_DECL)
            takes_value = static and params >= (1 if name.startswith("get_") else 2)
            cls.add(name, static, "method", is_virtual(child), takes_value)
    return cls, nested


def collect(tu, roots, root_dir):
    """The classes defined in headers under roots, by dotted name."""
    classes = {}
    roots = [os.path.realpath(r) + os.sep for r in roots]

    def inside(cursor):
        f = cursor.location.file
        return f is not None and any(os.path.realpath(f.name).startswith(r) for r in roots)

    def walk(cursor, scope, skipped):
        for child in cursor.get_children():
            if child.kind == K.NAMESPACE:
                name = child.spelling
                walk(child, scope + [name], skipped or not name or name in SKIPPED_NAMESPACES)
            elif child.kind == K.LINKAGE_SPEC:
                walk(child, scope, skipped)
            elif child.kind in CLASS_KINDS and child.is_definition() and child.spelling:
                visit(child, scope, skipped)

    def visit(cursor, scope, skipped):
        dotted = ".".join(scope + [cursor.spelling])
        # A specialisation is its template's.
        specialised = cursor.kind != K.CLASS_TEMPLATE and "<" in cursor.displayname
        if skipped or specialised or not inside(cursor):
            return
        path = os.path.relpath(os.path.realpath(cursor.location.file.name), root_dir)
        cls, nested = read_class(cursor, path)
        classes[dotted] = cls
        for child in nested:
            visit(child, scope + [cursor.spelling], skipped)

    walk(tu.cursor, [], False)
    return classes


def parse(headers, flags):
    source = "".join('#include "%s"\n' % h for h in headers)
    index = ci.Index.create()
    options = ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES | ci.TranslationUnit.PARSE_INCOMPLETE
    tu = index.parse("members_all.cpp", args=["-xc++", "-std=c++20"] + flags,
                     unsaved_files=[("members_all.cpp", source)], options=options)
    errors = [d for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error]
    for d in errors[:20]:
        print("check.py: %s" % d, file=sys.stderr)
    if errors:
        fail("the headers do not parse")
    return tu


def find_headers(dirs):
    headers = []
    for d in dirs:
        for base, _, files in os.walk(d):
            headers += [os.path.join(base, f) for f in files if f.endswith(".h")]
    return sorted(headers)


def build_flags(build, root_dir):
    """The include paths and definitions the build compiles the engine with."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = json.load(f)
    engine = os.path.join(root_dir, "src", "vorn") + os.sep
    for entry in commands:
        if os.path.realpath(entry["file"]).startswith(engine):
            args = entry.get("arguments") or shlex.split(entry["command"])
            break
    else:
        fail("no engine source in %s/compile_commands.json" % build)
    flags = []
    i = 0
    while i < len(args):
        a = args[i]
        if a in ("-I", "-isystem", "-D"):
            flags += [a, args[i + 1]]
            i += 1
        elif a.startswith(("-I", "-D", "-isystem")):
            flags.append(a)
        i += 1
    return flags


def list_lines(path):
    """(number, text) of the lines of a list file that hold an entry: # starts
    a comment, and blank lines are skipped."""
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if line:
                yield number, line


class Allow:
    """The allow-list: lines "class: member -- reason", "class: * -- reason"
    for a class with no table, or "class = table -- reason" for a table whose
    name tells nothing of its class; # starts a comment."""

    def __init__(self, path):
        self.entries = {}
        self.owners = {}  # table: class
        self.used = set()
        for number, line in list_lines(path):
            entry, _, reason = line.partition(" -- ")
            cls, colon, member = entry.partition(":")
            cls_of, equals, table = entry.partition("=")
            if equals and not colon and table.strip() and reason.strip():
                self.owners[table.strip()] = cls_of.strip()
            elif colon and member.strip() and reason.strip():
                self.entries[(cls.strip(), member.strip())] = reason.strip()
            else:
                fail("%s:%d: an entry is \"class: member -- reason\" or \"class = table -- reason\""
                     % (path, number))

    def owner_of(self, table):
        if table in self.owners:
            self.used.add(("=", table))
            return self.owners[table]
        return None

    def allows(self, cls, member):
        key = (cls, member)
        if key in self.entries:
            self.used.add(key)
            return True
        return False

    def stale(self):
        names = ["%s: %s" % key for key in self.entries if key not in self.used]
        names += ["%s = %s" % (cls, table) for table, cls in self.owners.items() if ("=", table) not in self.used]
        return sorted(names)


def dotted_cxx(name):
    """"a::B<c::D>::E" is "a.B.E": a template's instantiations are the template."""
    out, depth = "", 0
    for ch in name:
        depth += ch == "<"
        if depth == 0:
            out += ch
        depth -= ch == ">"
    return out.replace("::", ".")


def owner(name, table, classes, by_short_name, allow):
    if name in classes:
        return name
    same_end = by_short_name.get(name.rsplit(".", 1)[-1], [])
    if len(same_end) == 1:
        return same_end[0]
    if table.get("cxx") and dotted_cxx(table["cxx"]) in classes:
        return dotted_cxx(table["cxx"])
    return allow.owner_of(name)


def tables_of_classes(classes, tables, allow):
    """The names of each class's tables."""
    by_short_name = {}
    for dotted in classes:
        by_short_name.setdefault(dotted.rsplit(".", 1)[-1], []).append(dotted)
    mine = {dotted: [] for dotted in classes}
    for name in sorted(tables):
        cls = owner(name, tables[name], classes, by_short_name, allow)
        if cls in mine:
            mine[cls].append(name)
    return mine


def registration(tables, name, member, is_static, through_bases):
    """(found, table): found is "yes", "kind" (registered, but static for an
    instance member or the reverse) or "" (absent); table is the table that
    has it. Instance members are found in the class's bases too when virtual,
    as a lookup by name dispatches to the override."""
    seen = set()
    while name and name in tables and name not in seen:
        seen.add(name)
        table = tables[name]
        if member in table["static" if is_static else "instance"]:
            return "yes", table
        if member in table["instance" if is_static else "static"]:
            return "kind", table
        if not through_bases:
            break
        name = table.get("super")
    return "", None


def registered(tables, name, member, is_static, through_bases):
    return registration(tables, name, member, is_static, through_bases)[0]


def span(fewest, most):
    if fewest is None:
        return "at most %d" % most
    return "%d" % most if fewest == most else "%d..%d" % (fewest, most)


def arity_differs(by_name, header):
    """Whether the argument counts by name ([fewest or None, most]) are not the header's."""
    fewest, most = by_name
    return most != header[1] or (fewest is not None and fewest != header[0])


def lookup_of(cls, method):
    """(static, through bases) of a method by its own name, which the header
    may hold as a property (get_x and set_x as x)."""
    m = cls.members.get(method)
    if not m and method.startswith(("get_", "set_")):
        m = cls.members.get(method[4:])
    is_static = m.is_static if m else False
    return is_static, bool(m and m.virtual and not is_static)


def arity_gaps(dotted, cls, tables, table_name):
    """(key, note) of the methods and the constructor whose argument counts
    by name are not the header's."""
    gaps = []
    for name in sorted(cls.arities):
        is_static, through_bases = lookup_of(cls, name)
        found, table = registration(tables, table_name, name, is_static, through_bases)
        by_name = table.get("arity", {}).get(name) if found == "yes" else None
        if by_name and arity_differs(by_name, cls.arities[name]):
            gaps.append(("%s (arguments)" % name, "%s by name, %s in the header"
                         % (span(*by_name), span(*cls.arities[name]))))
    table = tables[table_name]
    if cls.init and table.get("creatable", False) or table.get("constructor"):
        header = cls.init or (0, 0)
        by_name = table.get("constructor") or [0, 0]
        if arity_differs(by_name, header):
            gaps.append(("init (arguments)", "%s by name, %s in the header"
                         % ("none" if not table.get("constructor") else span(*by_name), span(*header))))
    return gaps


def read_accessors(path):
    """The class reference's accessor operations: {class: [operation, ...]}
    from lines "class: get_x set_x ..."; # starts a comment."""
    listed = {}
    for number, line in list_lines(path):
        cls, colon, ops = line.partition(":")
        names = ops.split()
        if not colon or not names or any(not n.startswith(("get_", "set_")) for n in names):
            fail("%s:%d: a line is \"class: get_x set_x ...\"" % (path, number))
        listed.setdefault(cls.strip(), []).extend(names)
    return listed


def reads_hidden_field(cls, tables, table, name, m):
    """A get_x alone, beside a protected or private _x that the table has
    under its own name: the C++ reader of that field, reached by name as _x."""
    field = "_" + name
    return (m.kind == "property" and name not in cls.setters and field in cls.hidden_fields
            and registered(tables, table, field, m.is_static, True) == "yes")


def check(classes, tables, allow, accessors=None):
    """The gaps: (header, line) pairs, line being "class: member" or "class: (no table)"."""
    gaps = []
    owned = tables_of_classes(classes, tables, allow)
    for dotted in sorted(set(accessors or {}) - set(classes)):
        fail("accessors: no class %s in the headers" % dotted)
    for dotted in sorted(classes):
        cls = classes[dotted]
        if not owned[dotted]:
            if cls.interface:
                # A lookup by name goes through the object's own class, whose
                # table lists the implementations.
                continue
            if not allow.allows(dotted, "*"):
                why = " (its staticClass() is not run by the bootstrap)" if cls.declares_table else ""
                gaps.append((cls.path, "%s: (no table)%s" % (dotted, why)))
            continue
        for name in sorted(cls.members):
            m = cls.members[name]
            for table in owned[dotted]:
                found = registered(tables, table, name, m.is_static, m.virtual and not m.is_static)
                if found == "yes" or allow.allows(dotted, name) or reads_hidden_field(cls, tables, table, name, m):
                    continue
                note = ""
                if m.kind == "property":
                    note = " (property)"
                if found == "kind":
                    note += " (registered as %s)" % ("an instance member" if m.is_static else "static")
                if table != dotted:
                    note += " (in %s)" % table
                gaps.append((cls.path, "%s: %s%s" % (dotted, name, note)))
        for table in owned[dotted]:
            where = " (in %s)" % table if table != dotted else ""
            for key, note in arity_gaps(dotted, cls, tables, table):
                if not allow.allows(dotted, key):
                    gaps.append((cls.path, "%s: %s: %s%s" % (dotted, key, note, where)))
            for op in (accessors or {}).get(dotted, []):
                if registered(tables, table, op, *lookup_of(cls, op)) != "yes" and not allow.allows(dotted, op):
                    gaps.append((cls.path, "%s: %s (an operation in the class reference, not registered as one)%s"
                                 % (dotted, op, where)))
    return gaps


def report(gaps, stale, out):
    groups = {}
    for path, line in gaps:
        groups.setdefault(os.path.dirname(path), []).append(line)
    if gaps:
        print("%d public members or classes are absent from the tables:" % len(gaps), file=out)
        for folder in sorted(groups):
            print("%s (%d)" % (folder, len(groups[folder])), file=out)
            for line in groups[folder]:
                print("  " + line, file=out)
    for entry in stale:
        print("allow-list entry matches no gap: %s" % entry, file=out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", help="build folder: runs its vorn-members and uses its compile flags")
    parser.add_argument("--tables", help="the tables as JSON, instead of running vorn-members")
    parser.add_argument("--root", default=ROOT, help="folder the headers' paths are reported from")
    parser.add_argument("--headers", nargs="+", help="folders of the headers (default: src/vorn src/game)")
    parser.add_argument("-I", dest="includes", action="append", default=[], help="include folder")
    parser.add_argument("--allow", default=os.path.join(HERE, "allow.txt"), help="the allow-list")
    parser.add_argument("--accessors", default=os.path.join(HERE, "accessors.txt"),
                        help="the class reference's accessor operations")
    args = parser.parse_args()

    root = os.path.realpath(args.root)
    dirs = args.headers or [os.path.join(root, "src", "vorn"), os.path.join(root, "src", "game")]
    flags = ["-I" + i for i in args.includes]
    if args.build:
        flags += build_flags(args.build, root)
    if args.tables:
        with open(args.tables) as f:
            dump = json.load(f)
    elif args.build:
        program = os.path.join(args.build, "tools", "members", "vorn-members")
        if not os.path.exists(program):
            fail("%s is not built: cmake --build %s --target vorn-members" % (program, args.build))
        dump = json.loads(subprocess.run([program], check=True, stdout=subprocess.PIPE).stdout)
    else:
        parser.error("give --build or --tables")

    headers = find_headers(dirs)
    tu = parse(headers, flags)
    classes = collect(tu, dirs, root)
    tables = {c["name"]: c for c in dump["classes"]}
    allow = Allow(args.allow)
    gaps = check(classes, tables, allow, read_accessors(args.accessors))
    stale = allow.stale()
    report(gaps, stale, sys.stdout)
    if gaps or stale:
        return 1
    print("every public member of %d classes is in its table" % len(classes))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, ValueError, subprocess.CalledProcessError) as e:
        fail(str(e))
