#!/usr/bin/env bash
# Where each sanitizer report lands, under every combination of the user's
# ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS (sanitizer builds only): a
# table whose rows are the options and whose columns are the report and
# where it is raised, inside a decode or inside a capture of standard error.
# Every report must land in exactly one place: the file its own sanitizer's
# options name (`log_path`, given directly or in a file of options named by
# `include=`; the runtime appends the process id), also when both name the
# same file, or else the real standard error (the console). A report in none
# of them went into the capture and is lost.
#
# Usage: sanitizerreport_test.sh STOPPING RECOVERING IMAGE [ROW...]
#   STOPPING, RECOVERING: tests/platform/sanitizerreport.cpp built stopping at
#   an UndefinedBehaviorSanitizer report and going on after it; IMAGE: a file
#   they decode; ROW: the rows to run (all by default).
set -u
stopping=$(realpath "$1") recovering=$(realpath "$2") image=$(realpath "$3")
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Placeholders in the rows: A and U are the report paths the user names for
# AddressSanitizer and UndefinedBehaviorSanitizer, S one path named for both,
# AI and UI files of options naming A and U (include=), AS a file of options
# naming the console; ai-%b and ui-%b name such files by the program's name.
# LeakSanitizer's options are AddressSanitizer's too (its runtime reads them
# after ASAN_OPTIONS).
# row name          | ASAN_OPTIONS               | LSAN_OPTIONS | UBSAN_OPTIONS              | ASan's reports | UBSan's reports
rows='
none                 | -                          | -          | -                          | console | console
asan-path            | log_path=A                 | -          | -                          | A       | console
asan-include         | include=AI                 | -          | -                          | A       | console
ubsan-path           | -                          | -          | log_path=U                 | console | U
ubsan-include        | -                          | -          | include=UI                 | console | U
both-paths           | log_path=A                 | -          | log_path=U                 | A       | U
both-includes        | include=AI                 | -          | include=UI                 | A       | U
path-and-include     | log_path=A                 | -          | include=UI                 | A       | U
include-and-path     | include=AI                 | -          | log_path=U                 | A       | U
later-stderr-wins    | include=AI:log_path=stderr | -          | log_path=U,log_path=stderr | console | console
later-include-wins   | log_path=A:include=AS      | -          | log_path=U:include=AS      | console | console
include-after-stderr | log_path=stderr:include=AI | -          | log_path=stderr:include=UI | A       | U
include-by-name      | include_if_exists=ai-%b    | -          | include=ui-%b              | A       | U
leak-options-path    | -                          | log_path=A | -                          | A       | console
leak-options-win     | log_path=U                 | log_path=A | -                          | A       | console
one-file-for-both    | log_path=S                 | -          | log_path=S                 | S       | S
one-file-suffixed    | log_path=S:log_suffix=.txt | -          | log_path='S' log_suffix=.txt | S     | S
'

# column name              | program    | where   | what                   | reports
columns='
ubsan-stopping-decode      | stopping   | decode  | undefined              | ubsan
ubsan-stopping-capture     | stopping   | capture | undefined              | ubsan
ubsan-recovering-decode    | recovering | decode  | undefined              | ubsan
ubsan-recovering-capture   | recovering | capture | undefined              | ubsan
asan-decode                | stopping   | decode  | address                | asan
asan-capture               | stopping   | capture | address                | asan
asan-after-ubsan-decode    | recovering | decode  | undefined-then-address | ubsan asan
asan-after-ubsan-capture   | recovering | capture | undefined-then-address | ubsan asan
'

declare -A signature=(
  [asan]='ERROR: AddressSanitizer: heap-buffer-overflow'
  [ubsan]='runtime error: signed integer overflow'
)

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }
options() {  # the row's options with the placeholders put in
  local text=$1 name
  [ "$text" = - ] && return
  for name in AI UI AS A U S; do
    text=${text//"=$name"/"=$cell/$name"}
    text=${text//"='$name'"/"='$cell/$name'"}
  done
  printf '%s' "$text"
}
landed() {  # where $1's report is in $cell: each of console, A, U and S it is in
  local places=() pattern=${signature[$1]}
  grep -qF "$pattern" "$cell/errors" && places+=(console)
  cat "$cell"/A.* 2>/dev/null | grep -qF "$pattern" && places+=(A)
  cat "$cell"/U.* 2>/dev/null | grep -qF "$pattern" && places+=(U)
  cat "$cell"/S.* 2>/dev/null | grep -qF "$pattern" && places+=(S)
  [ ${#places[@]} -eq 0 ] && places=(nowhere)
  printf '%s' "${places[*]}"
}

failures=0
cells=0
wanted=" $* "
while IFS='|' read -r row asanOptions lsanOptions ubsanOptions asanPlace ubsanPlace; do
  row=$(trim "$row")
  [ -n "$row" ] || continue
  [ $# -eq 0 ] || [[ $wanted == *" $row "* ]] || continue
  declare -A expected=([asan]=$(trim "$asanPlace") [ubsan]=$(trim "$ubsanPlace"))
  while IFS='|' read -r column program where what reports; do
    column=$(trim "$column")
    [ -n "$column" ] || continue
    program=$(trim "$program") where=$(trim "$where") what=$(trim "$what") reports=$(trim "$reports")
    cell=$work/$row-$column
    mkdir -p "$cell"
    printf 'log_path=%s\n' "$cell/A" >"$cell/AI"
    printf 'print_summary=1\nlog_path=%s\n' "$cell/U" >"$cell/UI"
    printf 'log_path=stderr\n' >"$cell/AS"
    for build in "$stopping" "$recovering"; do
      cp "$cell/AI" "$cell/ai-${build##*/}"
      cp "$cell/UI" "$cell/ui-${build##*/}"
    done
    binary=$stopping
    [ "$program" = recovering ] && binary=$recovering
    environment=(-u ASAN_OPTIONS -u UBSAN_OPTIONS -u LSAN_OPTIONS)
    [ "$(trim "$asanOptions")" = - ] || environment+=("ASAN_OPTIONS=$(options "$(trim "$asanOptions")")")
    [ "$(trim "$lsanOptions")" = - ] || environment+=("LSAN_OPTIONS=$(options "$(trim "$lsanOptions")")")
    [ "$(trim "$ubsanOptions")" = - ] || environment+=("UBSAN_OPTIONS=$(options "$(trim "$ubsanOptions")")")
    (cd "$cell" && env "${environment[@]}" timeout 120 "$binary" "$where" "$what" "$image" >"$cell/output" 2>"$cell/errors")
    status=$?
    cells=$((cells + 1))
    problems=() seen=()
    for report in $reports; do
      place=$(landed "$report")
      seen+=("$report: $place")
      [ "$place" = "${expected[$report]}" ] || problems+=("$report report: $place, not ${expected[$report]}")
    done
    if [ "$program" = stopping ] || [ "$what" = undefined-then-address ]; then
      [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || problems+=("status $status, not stopped")
    else
      [ "$status" -eq 0 ] || problems+=("status $status")
      finished=decoded
      [ "$where" = capture ] && finished='captured 0 bytes'
      grep -qx "$finished" "$cell/output" || problems+=("not $finished: $(head -c 200 "$cell/output")")
      grep -qx 'written to descriptor 2 afterwards' "$cell/errors" ||
        problems+=("descriptor 2 is not the real standard error afterwards")
    fi
    printf '%-20s %-26s %-30s %s\n' "$row" "$column" "$(IFS=,; echo "${seen[*]}")" \
      "$([ ${#problems[@]} -eq 0 ] && echo ok || echo FAIL)"
    if [ ${#problems[@]} -gt 0 ]; then
      failures=$((failures + 1))
      echo "FAIL $row / $column: $(IFS=';'; echo "${problems[*]}")"
      echo "  env ${environment[*]}"
      head -c 1500 "$cell/errors" | sed 's/^/  | /'; echo
    fi
  done <<<"$columns"
  unset expected
done <<<"$rows"
[ "$cells" -gt 0 ] || { echo "FAIL: no row named $*"; exit 1; }
echo "sanitizer reports: $((cells - failures)) of $cells cells where they belong"
[ "$failures" -eq 0 ]
