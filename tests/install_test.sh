#!/bin/sh
# Installs the build into a scratch prefix and checks that the program and its manual land where
# a user looks for them and that the installed program runs.
# Usage: install_test.sh CMAKE BUILD_DIR CONFIG PROGRAM_FILE_NAME [EMULATOR...]
# CONFIG is the configuration under test (a multi-config build installs one of several);
# EMULATOR, for a cross build, is the command that runs the installed program.
set -u
cmake=$1 build_dir=$2 config=$3 program_name=$4
shift 4
prefix=$(mktemp -d) || exit 1
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build_dir" --config "$config" --prefix "$prefix" >/dev/null || exit 1
program=$prefix/bin/$program_name
[ -x "$program" ] || { echo "no bin/$program_name"; exit 1; }
[ -f "$prefix/share/man/man1/alternate_forms_analysis.1" ] || { echo "no man page"; exit 1; }
"$@" "$program" >/dev/null
