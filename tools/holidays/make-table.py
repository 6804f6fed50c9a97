#!/usr/bin/env python3
"""Writes data/calendar/holidays-cn.tsv, mainland China's public holidays (休) and make-up
workdays (班), from the npm package chinese-days (MIT). Run by hand when a newer package
covers a newly published year, then commit the table:

    cd "$(mktemp -d)" && npm pack chinese-days
    python3 tools/holidays/make-table.py chinese-days-*.tgz > data/calendar/holidays-cn.tsv

The argument is the packed .tgz or the folder it unpacks to ("package/"). The package keeps
its days in dist/chinese-days.json: "holidays" (days off) and "workdays" (make-up workdays),
each mapping "YYYY-MM-DD" to "English name,Chinese name,statutory days"; a workday carries
the name of the holiday it makes up for. Its third map, "inLieuDays", marks days off that
are paid for by a make-up workday: they are already among the holidays and are not read.

Each line of the table: YYYY-MM-DD, a tab, 休 or 班, a tab, the Chinese name, a tab, the
English name. Only the standard library is used.
"""

import json
import os
import sys
import tarfile


def read_package(path):
    if os.path.isdir(path):
        def load(name):
            with open(os.path.join(path, name), encoding="utf-8") as f:
                return json.load(f)
    else:
        archive = tarfile.open(path, "r:gz")

        def load(name):
            return json.load(archive.extractfile("package/" + name))
    return load("package.json"), load("dist/chinese-days.json")


def split_name(value, date):
    # "English name,Chinese name,days": an English name may hold a comma, the others do not.
    english, chinese, days = value.rsplit(",", 2)
    if not days.isdigit() or not english or not chinese or "\t" in value:
        sys.exit(f"make-table: unexpected entry for {date}: {value!r}")
    return chinese, english


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-table.py chinese-days-VERSION.tgz|PACKAGE-FOLDER")
    package, data = read_package(sys.argv[1])
    if package.get("name") != "chinese-days":
        sys.exit("make-table: not the chinese-days package")
    rows = {}
    for key, mark in (("holidays", "休"), ("workdays", "班")):
        for date, value in data[key].items():
            if len(date) != 10 or date[4] != "-" or date[7] != "-":
                sys.exit(f"make-table: unexpected date {date!r}")
            if date in rows:
                sys.exit(f"make-table: {date} is both a day off and a workday")
            rows[date] = (mark,) + split_name(value, date)
    years = sorted({date[:4] for date in rows})
    out = sys.stdout
    out.write("# Mainland China's public holidays (休) and make-up workdays (班), %s to %s.\n"
              % (years[0], years[-1]))
    out.write("# From the npm package %s %s (license %s), written by\n"
              % (package["name"], package["version"], package.get("license", "?")))
    out.write("# tools/holidays/make-table.py; do not edit by hand.\n")
    out.write("# date\tmark\tChinese name\tEnglish name\n")
    for date in sorted(rows):
        out.write("%s\t%s\t%s\t%s\n" % ((date,) + rows[date]))


if __name__ == "__main__":
    main()
