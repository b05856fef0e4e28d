#!/usr/bin/env python3
"""Regenerates the seed corpora kept in tests/fuzz/corpus/ from what the library carries.

  oracle_translation  every statement written as a C++ string literal in the library and its tests
  number_date         the number and date texts of the tests, and day counts around the edges
  settings            settings files like the ones the tests write

The SOAP reader's seeds are written by fuzz_soap_seeds at fuzz time from the contracts.
Findings, once minimized, are kept in the same folders under names starting with "finding-".
"""
import hashlib
import pathlib
import re
import struct

root = pathlib.Path(__file__).resolve().parents[2]
corpus = root / "tests/fuzz/corpus"

SQL_WORDS = re.compile(r"\b(SELECT|INSERT|UPDATE|DELETE|BEGIN|SET ROLE|MERGE|WITH)\b", re.I)
RAW = re.compile(r'R"(\w*)\((.*?)\)\1"', re.S)
PLAIN = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def literals(text):
    """String literals of a C++ source, adjacent ones joined as the compiler joins them."""
    pieces = []
    for match in re.finditer(r'R"(\w*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|(\s+)|([^\s"R]+|R)', text, re.S):
        if match.group(2) is not None:
            pieces.append(match.group(2))
        elif match.group(3) is not None:
            pieces.append(bytes(match.group(3), "utf-8").decode("unicode_escape", errors="ignore")
                          if "\\" in match.group(3) and not re.search(r"[^\x00-\x7f]", match.group(3))
                          else match.group(3).replace('\\"', '"').replace("\\n", "\n"))
        elif match.group(4) is not None:
            continue
        else:
            if pieces:
                yield "".join(pieces)
            pieces = []
    if pieces:
        yield "".join(pieces)


def write(folder, items):
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("seed-*"):  # findings stay
        old.unlink()
    for item in sorted(set(items)):
        data = item if isinstance(item, bytes) else item.encode("utf-8")
        (folder / ("seed-" + hashlib.sha1(data).hexdigest()[:16])).write_bytes(data)
    return len(set(items))


def sql_seeds():
    sources = [p for d in ("platform", "data", "reports", "reporting", "forms", "tests")
               for p in (root / d).rglob("*.cpp") if "fuzz" not in p.relative_to(root).parts]
    sources += [p for d in ("platform", "data", "reports") for p in (root / d).rglob("*.h")]
    seeds = []
    for path in sources:
        for literal in literals(path.read_text(encoding="utf-8", errors="ignore")):
            if SQL_WORDS.search(literal) and len(literal) < 20000:
                seeds.append(literal)
    return seeds


def number_date_seeds():
    texts = ["-12.500", "1e-05", "NaN", "3", "12.5", "1e+20", "0.30000000000000004", "-0", "1.7976931348623157e308",
             "4.9e-324", "123456789012345678901234567890"]
    dates = ["30/12/1899", "01/01/1900", "05/03/2024", "29/02/2024 18:00:00", "29/12/1899 06:00:00",
             "05/03/2024 10:20", "31/12/9999 23:59:59", "01/01/0001"]
    days = [0.0, -1.25, -1.75, 45356.999999999, 46371.5876, 2958465.99999, -693593.0, 2147483647.0,
            -2147483647.0, 2147483648.0, 1e300, float("nan"), float("inf")]
    values = [0.0, -0.0, 0.005, 0.125, 1234567.5, -1234567.505, 999.9999, 1e14, -0.0049]
    seeds = [b"\x00" + t.encode() for t in texts] + [b"\x01" + d.encode() for d in dates]
    seeds += [b"\x02" + struct.pack("<d", d) for d in days]
    seeds += [b"\x03" + struct.pack("<d", v) + bytes([k]) for v in values for k in (0, 2, 3)]
    return seeds


def settings_seeds():
    return [
        "; deployment\n[other]\nserver = no\n[Database]\nserver = host=db1 dbname=erp\n"
        "user = relatorios\npassword = p1\nrole_password = R1\n",
        "[database]\nserver = postgres-db.example\n",
        "[database]\nserver = postgresql://relatorios@db1:5433/erp\r\nuser=u\r\n",
        "[database]\nserver\n",
        "[database]\nport = 5432\n",
        "# comment\n\n[ database ]\n  password =  a b  \n",
    ]


if __name__ == "__main__":
    print("oracle_translation", write(corpus / "oracle_translation", sql_seeds()))
    print("number_date", write(corpus / "number_date", number_date_seeds()))
    print("settings", write(corpus / "settings", settings_seeds()))
