#!/usr/bin/env python3
"""Reads the record CTest keeps of each test it was asked to run
(`ctest --output-junit <file>`, a JUnit XML file) and prints one line a test,
its outcome and its name:

    passed <name>     it ran and passed
    failed <name>     it ran and failed, timed out, or could not be started
                      (no executable, a required file or fixture missing:
                      CTest counts those as failed too)
    skipped <name>    it ran and asked to be skipped (SKIP_RETURN_CODE,
                      SKIP_REGULAR_EXPRESSION)
    disabled <name>   marked DISABLED: never started

The record, not CTest's console lines, is what the test command counts: a
test's own output may hold anything, CTest's summary lines included, and
CTest escapes it in the record. Exits 1, saying why, when the file is missing
or is not such a record.

    ctest_record.py <junit file>
"""
import sys
import xml.etree.ElementTree as ElementTree


def outcome(case):
    status = case.get("status")
    if status == "run":
        return "passed"
    if status == "fail":
        return "failed"
    if status == "disabled":
        return "disabled"
    if status == "notrun":
        skipped = case.find("skipped")
        message = skipped.get("message", "") if skipped is not None else ""
        # CTest's own words for a test that skipped itself; any other reason
        # not to run is a test that could not be started.
        return "skipped" if message.startswith("SKIP_") else "failed"
    raise ValueError(f"test '{case.get('name')}' has the unknown status '{status}'")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: ctest_record.py <junit file>")
    try:
        suite = ElementTree.parse(sys.argv[1]).getroot()
        if suite.tag != "testsuite":
            raise ValueError(f"its root is <{suite.tag}>, not <testsuite>")
        for case in suite.iter("testcase"):
            print(outcome(case), case.get("name"))
    except (OSError, ElementTree.ParseError, ValueError) as error:
        sys.exit(f"ctest_record: {sys.argv[1]}: {error}")


main()
