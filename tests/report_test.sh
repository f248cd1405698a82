#!/bin/sh
# Runs the program the way its users do and checks what it writes, its standard error and its
# exit status.  Usage: report_test.sh CASE PROGRAM EXPECTED_REPORT
set -u
case_name=$1 program=$2 expected=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}

# The whole report, byte for byte, with nothing on standard error and exit status 0.
expect_report() {
    "$program" "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ ! -s "$work/err" ] || fail "unexpected standard error: $(cat "$work/err")"
    if ! cmp -s "$work/out" "$expected"; then
        diff "$expected" "$work/out" >&2
        fail "report differs from $expected"
    fi
}

line() { sed -n "$1p" "$work/out"; }

case $case_name in
golden)
    expect_report
    ;;
arguments-ignored)
    expect_report --help -x "two words" "" -- 42
    ;;
shape)
    # Facts of the report that do not depend on the expected file being right.
    expect_report
    [ "$(wc -l <"$work/out")" -eq 237 ] || fail "not 237 lines"
    [ -z "$(line 1)" ] || fail "does not start with an empty line"
    [ "$(line 236)" = "===========================================================================" ] ||
        fail "line 236 is not the heavy rule"
    [ -z "$(line 237)" ] || fail "does not end with an empty line"
    ! grep -q '%%' "$work/out" || fail "a doubled percent sign was printed"
    grep -qxF '  Accuracy:    ★★★★☆ (2.7% error)' "$work/out" || fail "percent or stars mangled"
    for bytes in '\342\211\210' '\342\230\205' '\342\230\206' '\342\206\222'; do
        grep -q "$(printf "$bytes")" "$work/out" || fail "missing UTF-8 sequence $bytes"
    done
    ;;
*)
    fail "unknown case"
    ;;
esac
