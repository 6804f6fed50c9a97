#!/usr/bin/env python3
"""Reads the calendar file of zorviclock-lunar --export-ics with Python's icalendar package,
a second reader beside libical, and checks it against the tool's own --reminders listing.

Usage: read_ics.py ZORVICLOCK_LUNAR. Exits 77 (skipped) where the package is missing."""

import datetime
import subprocess
import sys
import tempfile
from pathlib import Path

try:
    import icalendar
except ImportError:
    print("SKIP: Python's icalendar package (Debian python3-icalendar) is not installed")
    sys.exit(77)

LONG_NAME = ("外婆八十大寿" * 34)[:200]
QUOTED_NAME = 'Tom, Ann; "the twins" \\ co.'
REMINDERS = f"""# the family's days
lunar 08-03 since=1946 ahead=3 奶奶生日
yearly 12-13 since=2000 {QUOTED_NAME}
lunar-leap 06-01 闰月生日
yearly 02-29 ahead=1 闰日
yearly 05-01 {LONG_NAME}
once 2030-01-01 -- --新年
"""
YEARLY = {QUOTED_NAME: 2000, "闰日": 0, LONG_NAME: 0}


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def run(tool, *arguments):
    done = subprocess.run([tool, *arguments], capture_output=True, check=False)
    if done.returncode != 0:
        fail(f"{arguments}: exit {done.returncode}: {done.stderr.decode(errors='replace')}")
    return done.stdout.decode()


def listing(tool, path):
    """The --reminders lines as (date, title), and the day they were listed on."""
    today = datetime.date.today()
    lines = run(tool, "--reminders", str(path)).splitlines()
    rows = []
    for line in lines:
        fields = line.split("\t")
        if len(fields) != 5:
            fail(f"not five fields: {line!r}")
        rows.append((datetime.date.fromisoformat(fields[0]), fields[3]))
    return today, rows


def same_date_years_on(day, years):
    try:
        return day.replace(year=day.year + years)
    except ValueError:  # 2-29
        return day.replace(year=day.year + years, day=28)


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "reminders.txt"
        path.write_text(REMINDERS, encoding="utf-8")
        out = Path(folder) / "reminders.ics"
        # The listing and the export from one day, even around midnight.
        for _ in range(2):
            today, listed = listing(tool, path)
            run(tool, "--export-ics", str(path), str(out))
            if listing(tool, path) == (today, listed):
                break
        ics = out.read_bytes()
        missing = Path(folder) / "none.txt"
        empty = icalendar.Calendar.from_ical(run(tool, "--export-ics", str(missing)))
        if empty.walk("VEVENT"):
            fail("a missing file gave events")

    calendar = icalendar.Calendar.from_ical(ics)
    if str(calendar["VERSION"]) != "2.0" or "zorviclock" not in str(calendar["PRODID"]):
        fail("VERSION or PRODID")
    events = calendar.walk("VEVENT")
    year_on = same_date_years_on(today, 1)
    thirty_on = same_date_years_on(today, 30)
    uids = set()
    found = []
    per_name = {}
    now = datetime.datetime.now(datetime.timezone.utc)
    for event in events:
        start = event["DTSTART"].dt
        end = event["DTEND"].dt
        summary = str(event["SUMMARY"])
        if isinstance(start, datetime.datetime) or end != start + datetime.timedelta(days=1):
            fail(f"not one whole day: {start} to {end}")
        if not today <= start < thirty_on:
            fail(f"outside the thirty years: {start}")
        uid = str(event["UID"])
        if uid in uids or not uid.endswith("@zorviclock"):
            fail(f"UID {uid}")
        uids.add(uid)
        stamp = event["DTSTAMP"].dt
        if stamp.tzinfo is None or abs(now - stamp) > datetime.timedelta(minutes=10):
            fail(f"DTSTAMP {stamp}")
        if start < year_on:
            found.append((start, summary))
        name = next((n for n in [*YEARLY, "奶奶生日", "闰月生日", "--新年"]
                     if summary.startswith(n)), None)
        if name is None:
            fail(f"a summary of no reminder: {summary!r}")
        per_name[name] = per_name.get(name, 0) + 1
        since = YEARLY.get(name, 1946 if name == "奶奶生日" else 0)
        if name in YEARLY and since:
            if summary != f"{name}（{start.year - since}周年）":
                fail(f"{summary!r} on {start}")
        alarms = event.walk("VALARM")
        ahead = {"奶奶生日": 3, "闰日": 1}.get(name, 0)
        if len(alarms) != (1 if ahead else 0):
            fail(f"{len(alarms)} alarms for {summary!r}")
        if ahead and alarms[0]["TRIGGER"].dt != -datetime.timedelta(days=ahead):
            fail(f"trigger {alarms[0]['TRIGGER'].dt} for {summary!r}")

    if sorted(found) != sorted(listed):
        fail(f"the first year's events {sorted(found)} are not the listing {sorted(listed)}")
    for name in YEARLY:
        if per_name.get(name) != 30:
            fail(f"{per_name.get(name)} events of the yearly {name!r}")
    for name in ("奶奶生日", "闰月生日"):
        if not 29 <= per_name.get(name, 0) <= 31:
            fail(f"{per_name.get(name)} events of the lunar {name!r}")
    single = datetime.date(2030, 1, 1)
    if per_name.get("--新年", 0) != (1 if today <= single < thirty_on else 0):
        fail("the single date")
    print(f"PASS: {len(events)} events, {len(listed)} listed for the coming year")


main()
