# SPDX-License-Identifier: GPL-3.0-or-later
# Imports .ics files one after the other into one calendar, as a calendar
# program does: an event whose UID is already there replaces it. Prints the
# calendar as JSON: its events by UID with their summary and alarm triggers.
import json
import sys

import icalendar

calendar = {}
for path in sys.argv[1:]:
    with open(path, "rb") as f:
        parsed = icalendar.Calendar.from_ical(f.read())
    for event in parsed.walk("VEVENT"):
        alarms = [str(a.decoded("TRIGGER")) for a in event.walk("VALARM")]
        calendar[str(event["UID"])] = {
            "summary": str(event["SUMMARY"]),
            "start": event.decoded("DTSTART").isoformat(),
            "alarms": alarms,
        }
json.dump({"events": calendar}, sys.stdout)
