#!/bin/sh
# The manual renders without a single groff warning, for print and for a terminal, and no line
# of it is wider than an 80-column terminal, where man sets the line length to 78n.
# Usage: man_test.sh PAGE
set -u
command -v groff >/dev/null || exit 77
for device in ps ascii; do
    warnings=$(groff -man -mtty-char -ww -z -T"$device" "$1" 2>&1) || { echo "$warnings"; exit 1; }
    [ -z "$warnings" ] || { echo "$device: $warnings"; exit 1; }
done
page=$(groff -man -mtty-char -Tascii -rLL=78n -P-cbou "$1") || exit 1
wide=$(printf '%s\n' "$page" | awk 'length($0) > 80 { printf "%d columns: %s\n", length($0), $0 }')
[ -z "$wide" ] || { echo "$wide"; exit 1; }
