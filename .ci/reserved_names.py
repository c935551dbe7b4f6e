#!/usr/bin/env python3
"""Lists C++ identifiers that the language reserves for the implementation: a
leading underscore followed by a capital letter, or a double underscore
anywhere. Comments and string or character literals are skipped, so by-name
strings such as "vorn.util._VxSignal.VxSignal0" stay as they are. Names the
compiler itself provides may be used. Exits 1 when any is found."""

import pathlib
import re
import sys

ROOTS = ["src", "tests", "bench", "tools", "fuzz"]
SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}

# Predefined by the compiler or the standard; using them is fine.
PROVIDED = re.compile(
    r"^(__func__|__FILE__|__LINE__|__DATE__|__TIME__|__COUNTER__|__VA_ARGS__|__VA_OPT__|__cplusplus"
    r"|__has_include|__has_cpp_attribute|__has_builtin|__has_feature|__PRETTY_FUNCTION__|__attribute__"
    r"|__GNUC__|__GNUC_MINOR__|__clang__|__SANITIZE_ADDRESS__|__BYTE_ORDER__|__ORDER_LITTLE_ENDIAN__"
    r"|__ORDER_BIG_ENDIAN__|__STDC_[A-Z_]*|__builtin_[A-Za-z0-9_]+|__x86_64__|__aarch64__|__linux__|_Pragma"
    # the vector types and macros of the processor intrinsics headers
    r"|__m(64|128|256|512)[a-z]*|_MM_[A-Z0-9_]+|__SSE[0-9_]*__|__AVX[0-9A-Z_]*__"
    # the C++ ABI's demangler (cxxabi.h)
    r"|__cxa_demangle)$"
)

TOKEN = re.compile(
    r"""//[^\n]*                              # line comment
      | /\*.*?\*/                             # block comment
      | R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"  # raw string
      | (?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"      # string literal
      | (?:u8|u|U|L)?'(?:\\.|[^'\\\n])*'      # character literal
      | (?P<ident>[A-Za-z_][A-Za-z0-9_]*)     # identifier
      | [0-9][0-9A-Za-z_.']*                  # number (may hold letters)
    """,
    re.S | re.X,
)


def reserved(name):
    return (name.startswith("_") and len(name) > 1 and name[1].isupper()) or "__" in name


def scan(path, shown):
    text = path.read_text(encoding="utf-8", errors="replace")
    found = []
    for m in TOKEN.finditer(text):
        name = m.group("ident")
        if name and reserved(name) and not PROVIDED.match(name):
            line = text.count("\n", 0, m.start()) + 1
            found.append(f"{shown}:{line}: {name}")
    return found


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    found = []
    for top in ROOTS:
        base = root / top
        if base.is_dir():
            for path in sorted(base.rglob("*")):
                if path.suffix in SUFFIXES and path.is_file():
                    found += scan(path, path.relative_to(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} reserved identifier(s): rename them (a leading underscore with a capital, or '__')")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
