#!/bin/sh
# The manual renders without a single groff warning.  Usage: man_test.sh PAGE
set -u
command -v groff >/dev/null || exit 77
warnings=$(groff -man -ww -z "$1" 2>&1) || { echo "$warnings"; exit 1; }
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
