#!/usr/bin/env python3
"""Builds the game's table of decimal separators by locale from glibc's locale sources.

Every locale source named language_TERRITORY (or a bare language, such as "eo") gives the
decimal_point of its LC_NUMERIC section, following "copy" includes. The table then holds:
  - a language's own separator where it is a comma. A language's separator is that of the
    locale named after it (de_DE for "de"), else the one most of its locales share ('.' on a tie);
  - every locale whose separator differs from its language's.
A tag found in neither gets '.', so languages that write a point need no entry.

The game writes Latin digits with a one-byte separator: a locale whose decimal point is neither
'.' nor ',' (the Arabic decimal separator of ps_AF, meant for Arabic-Indic digits) is left out
and falls back to its language. Locales with a modifier (@euro, @latin...) are left out too:
device language tags do not carry them.

    generate.py [--locales DIR] [--output FILE]   write the table (standard output by default)
    generate.py [--locales DIR] --check FILE      exit 1 when FILE is not what would be written
Exit status 77 when the locale sources are not installed (Debian package "locales").
"""

import argparse
import collections
import difflib
import os
import re
import sys

DEFAULT_LOCALES = "/usr/share/i18n/locales"
# The largest locale source is about 4.5 MB (a collation table); locales are far below this.
MAX_SOURCE_BYTES = 8 * 1024 * 1024
MAX_COPY_DEPTH = 16
LOCALE_NAME = re.compile(r"^([a-z]{2,3})(?:_([A-Z]{2}))?$")
SKIP_STATUS = 77


class LocaleError(Exception):
    pass


def read_source(directory, name):
    path = os.path.join(directory, name)
    size = os.path.getsize(path)
    if size > MAX_SOURCE_BYTES:
        raise LocaleError(f"{path}: {size} bytes, more than {MAX_SOURCE_BYTES}")
    with open(path, encoding="utf-8", errors="replace") as source:
        return path, source.read()


def logical_lines(text):
    """The lines of a locale source with comments dropped and continued lines joined."""
    comment, escape = "#", "\\"
    pending = ""
    for raw in text.split("\n"):
        words = raw.split()
        if len(words) == 2 and words[0] == "comment_char":
            comment = words[1]
            continue
        if len(words) == 2 and words[0] == "escape_char":
            escape = words[1]
            continue
        line = pending + raw
        pending = ""
        if line.endswith(escape) and not line.endswith(escape * 2):
            pending = line[:-1]
            continue
        yield strip_comment(line, comment, escape).strip()


def strip_comment(line, comment, escape):
    """The line up to its comment character, outside quotes and not escaped."""
    quoted = False
    index = 0
    while index < len(line):
        char = line[index]
        if char == escape:
            index += 2
            continue
        if char == '"':
            quoted = not quoted
        elif char == comment and not quoted:
            return line[:index]
        index += 1
    return line


def decode(value, path):
    """A quoted locale string: <Uxxxx> symbols and plain characters."""
    match = re.fullmatch(r'"(.*)"', value)
    if not match:
        raise LocaleError(f"{path}: {value!r} is not a quoted string")
    text = match.group(1)
    symbols = lambda found: chr(int(found.group(1), 16))
    return re.sub(r"<U([0-9A-Fa-f]{4,8})>", symbols, text)


def numeric_section(directory, name):
    path, text = read_source(directory, name)
    entries = {}
    inside = False
    for line in logical_lines(text):
        if line == "LC_NUMERIC":
            inside = True
        elif line == "END LC_NUMERIC":
            return path, entries
        elif inside and line:
            keyword, *value = line.split(None, 1)
            entries.setdefault(keyword, value[0] if value else "")
    raise LocaleError(f"{path}: no LC_NUMERIC section")


def decimal_point(directory, name, depth=0):
    if depth > MAX_COPY_DEPTH:
        raise LocaleError(f"{name}: more than {MAX_COPY_DEPTH} nested copies in LC_NUMERIC")
    path, entries = numeric_section(directory, name)
    if "decimal_point" in entries:
        return decode(entries["decimal_point"], path)
    if "copy" in entries:
        return decimal_point(directory, decode(entries["copy"], path), depth + 1)
    raise LocaleError(f"{path}: LC_NUMERIC has neither decimal_point nor copy")


def collect(directory):
    """locale name -> separator, and the notes on what was left out."""
    separators, notes = {}, []
    for name in sorted(os.listdir(directory)):
        if not LOCALE_NAME.match(name):
            continue
        point = decimal_point(directory, name)
        if point in (".", ","):
            separators[name] = point
        else:
            code = " ".join(f"U+{ord(c):04X}" for c in point)
            notes.append(f"{name}: decimal point {code} is not '.' or ','; left out")
    return separators, notes


def language_separators(separators):
    by_language = collections.defaultdict(dict)
    for name, point in separators.items():
        language, territory = LOCALE_NAME.match(name).groups()
        by_language[language][territory] = point
    result = {}
    for language, territories in by_language.items():
        own = territories.get(None, territories.get(language.upper()))
        if own is None:
            counts = collections.Counter(territories.values()).most_common()
            tie = len(counts) > 1 and counts[0][1] == counts[1][1]
            own = "." if tie else counts[0][0]
        result[language] = own
    return result


def table_entries(separators):
    languages = language_separators(separators)
    entries = {language: point for language, point in languages.items() if point != "."}
    for name, point in separators.items():
        language = LOCALE_NAME.match(name).group(1)
        if name != language and point != languages[language]:
            entries[name] = point
    return sorted(entries.items())


def render(entries, notes):
    lines = [
        "#pragma once",
        "",
        "// Generated by tools/decimal_separators/generate.py from glibc's locale sources; do not edit.",
        "// A language's entry is its usual separator; a locale's entry is where it differs from that.",
        "// Any tag without an entry writes '.'.",
    ]
    lines += [f"// {note}" for note in notes]
    lines += [
        "",
        "#include <array>",
        "#include <string_view>",
        "",
        "namespace game::decimal_separator_table {",
        "",
        "struct Entry {",
        "    std::string_view locale;  ///< \"de\" or \"de_CH\"",
        "    char separator;",
        "};",
        "",
        "// clang-format off",
        f"inline constexpr std::array<Entry, {len(entries)}> kTable = {{{{",
    ]
    lines += [f"    {{\"{name}\", '{point}'}}," for name, point in entries]
    lines += [
        "}};",
        "// clang-format on",
        "",
        "}  // namespace game::decimal_separator_table",
        "",
    ]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--locales", default=DEFAULT_LOCALES)
    target = parser.add_mutually_exclusive_group()
    target.add_argument("--output")
    target.add_argument("--check")
    options = parser.parse_args()

    if not os.path.isdir(options.locales):
        print(f"generate.py: no locale sources at {options.locales}; skipped", file=sys.stderr)
        return SKIP_STATUS
    try:
        separators, notes = collect(options.locales)
    except (LocaleError, OSError) as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 1
    if not separators:
        print(f"generate.py: {options.locales} holds no locale sources", file=sys.stderr)
        return 1
    text = render(table_entries(separators), notes)

    if options.check:
        with open(options.check, encoding="utf-8") as checked:
            current = checked.read()
        if current == text:
            return 0
        diff = difflib.unified_diff(current.splitlines(), text.splitlines(), options.check, "generated",
                                    lineterm="")
        print("\n".join(diff), file=sys.stderr)
        print(f"generate.py: {options.check} differs from the locale sources; regenerate it with "
              f"--output {options.check}", file=sys.stderr)
        return 1
    if options.output:
        with open(options.output, "w", encoding="utf-8") as output:
            output.write(text)
    else:
        sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
