#!/bin/sh
# Runs the program the way its users do and checks what it writes, its standard error and its
# exit status.  Usage: report_test.sh CASE EXPECTED_REPORT LINE_END PROGRAM [ARGUMENT...]
# LINE_END is lf, or crlf for a platform whose text streams end lines with CR LF; PROGRAM and its
# arguments are the command that runs the program, an emulator in front of it for a cross build.
# The expected report, expected_report.txt, was made from the report's text and figures as they
# are defined, not captured from the program; check_expected_report.py derives its run-time
# figures again. The cases one-write and no-allocation run the program under the strace and the
# valgrind that STRACE and VALGRIND name.
set -u
case_name=$1 expected=$2 line_end=$3
shift 3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
if [ "$line_end" = crlf ]; then
    awk '{ printf "%s\r\n", $0 }' "$expected" >"$work/expected" || exit 1
    expected=$work/expected
fi

fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}

# The whole report, byte for byte, from the command "$@", with nothing on standard error and exit
# status 0. The line checks that follow read the report with its line ends made LF.
expect_report() {
    "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ ! -s "$work/err" ] || fail "unexpected standard error: $(cat "$work/err")"
    if ! cmp -s "$work/out" "$expected"; then
        diff "$expected" "$work/out" >&2
        fail "report differs from $expected"
    fi
    if [ "$line_end" = crlf ]; then
        tr -d '\r' <"$work/out" >"$work/out-lf" && mv "$work/out-lf" "$work/out"
    fi
}

line() { sed -n "$1p" "$work/out"; }

# The exit status in $status and standard error in $work/err of a run that could not write.
expect_write_error() {
    expected_status=$1 reason=$2
    [ "$status" -eq "$expected_status" ] || fail "exit status $status, expected $expected_status"
    printf 'alternate_forms_analysis: write error: %s\n' "$reason" >"$work/expected-err"
    cmp -s "$work/err" "$work/expected-err" || fail "standard error: '$(cat "$work/err")'"
}

# Runs the command "$2"... into a pipe whose reader has already gone; $1 is the writer's SIGPIPE
# trap.
run_into_closed_pipe() {
    mkfifo "$work/reader-gone"
    (
        trap "$1" PIPE
        shift
        read -r _ <"$work/reader-gone"
        "$@" 2>"$work/err"
        echo $? >"$work/status"
    ) | {
        exec <&-
        echo gone >"$work/reader-gone"
    }
    status=$(cat "$work/status")
}

# SIGPIPE's bit (13, mask 0x1000) in this process's ignored-signal mask, where /proc shows it.
sigpipe_ignored_on_entry() {
    [ -r /proc/self/status ] &&
        awk '/^SigIgn:/ { exit index("13579bdf", substr($2, length($2) - 3, 1)) == 0 }' \
            /proc/self/status
}

case $case_name in
golden)
    expect_report "$@"
    ;;
arguments-ignored)
    expect_report "$@" --help -x "two words" "" -- 42
    ;;
shape)
    # Facts of the report that do not depend on the expected file being right.
    expect_report "$@"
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
dev-full)
    [ -e /dev/full ] || exit 77
    "$@" >/dev/full 2>"$work/err"
    status=$?
    expect_write_error 1 "No space left on device"
    ;;
closed-stdout)
    "$@" >&- 2>"$work/err"
    status=$?
    [ "$status" -ne 0 ] || fail "exit status 0 with standard output closed"
    grep -q '^alternate_forms_analysis: write error' "$work/err" || fail "no write error message"
    ;;
sigpipe-ignored)
    # A caller that ignores SIGPIPE sees the broken pipe as a write error like any other.
    run_into_closed_pipe '' "$@"
    expect_write_error 1 "Broken pipe"
    ;;
sigpipe-default)
    # A reader that stops early is normal use: the signal ends the program, with no message.
    ! sigpipe_ignored_on_entry || exit 77
    run_into_closed_pipe - "$@"
    [ "$status" -eq 141 ] || fail "exit status $status, expected death by SIGPIPE"
    [ ! -s "$work/err" ] || fail "unexpected standard error: $(cat "$work/err")"
    ;;
one-write)
    # The report leaves in one write, into a file and into a pipe: a reader that stops early then
    # has nothing more to stop, and the output is never left half written.
    "$STRACE" -qq -e trace=write -o "$work/file-writes" "$@" >"$work/out" || fail "strace failed"
    "$STRACE" -qq -e trace=write -o "$work/pipe-writes" "$@" | cat >/dev/null || fail "strace failed"
    for writes in file-writes pipe-writes; do
        count=$(grep -c '^write(1,' "$work/$writes")
        [ "$count" -eq 1 ] || fail "$count writes to standard output ($writes)"
    done
    ;;
no-allocation)
    # Nothing on the heap, and no memory error.
    "$VALGRIND" --error-exitcode=1 --leak-check=full "$@" >"$work/out" 2>"$work/valgrind" ||
        fail "valgrind: $(cat "$work/valgrind")"
    grep -q 'total heap usage: 0 allocs' "$work/valgrind" ||
        fail "the program allocates: $(grep 'total heap usage' "$work/valgrind")"
    ;;
*)
    fail "unknown case"
    ;;
esac
