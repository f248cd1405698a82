#!/bin/sh
# Installs the build into a scratch prefix and checks that the program and its manual land where
# a user looks for them and that the installed program runs.  Usage: install_test.sh BUILD_DIR
set -u
prefix=$(mktemp -d) || exit 1
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null || exit 1
[ -x "$prefix/bin/alternate_forms_analysis" ] || { echo "no bin/alternate_forms_analysis"; exit 1; }
[ -f "$prefix/share/man/man1/alternate_forms_analysis.1" ] || { echo "no man page"; exit 1; }
"$prefix/bin/alternate_forms_analysis" >/dev/null
