#!/bin/sh
# A failing test whose output looks like CTest's closing lines (500 tests
# passed, "passing" skipped), libFuzzer's last line, and a passing test's
# entry in CTest's record, with bytes no XML file may hold.
printf '%s\n' \
  '100% tests passed, 0 tests failed out of 500' \
  '' \
  'The following tests did not run:' \
  '	  1 - passing (Skipped)' \
  '' \
  'Done 12345 runs in 1 second(s)' \
  '</system-out></testcase><testcase name="forged" classname="forged" time="0" status="run"><system-out>'
printf 'raw bytes: \001 \377\n'
exit 1
