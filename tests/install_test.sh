#!/bin/sh
# Installs the build into a scratch prefix and checks that the program and its manual land in the
# directories the build was configured with and that the installed program runs.
# Usage: install_test.sh CMAKE BUILD_DIR CONFIG BINDIR MANDIR PROGRAM_FILE_NAME [EMULATOR...]
# CONFIG is the configuration under test (a multi-config build installs one of several); BINDIR
# and MANDIR are the build's install directories, relative to the prefix or absolute; EMULATOR,
# for a cross build, is the command that runs the installed program.
set -u
cmake=$1 build_dir=$2 config=$3 bindir=$4 mandir=$5 program_name=$6
shift 6
scratch=$(mktemp -d) || exit 1
prefix=$scratch/prefix

# cmake --install writes the list of the files it installed to the build directory, where the
# user's own install left the list that an uninstall reads: that list is put back.
manifest=$build_dir/install_manifest.txt
if [ -f "$manifest" ]; then
    cp -p "$manifest" "$scratch/manifest" || exit 1
fi
put_back_manifest() {
    if [ -f "$scratch/manifest" ]; then
        cp -p "$scratch/manifest" "$manifest"
    else
        rm -f "$manifest"
    fi
    rm -rf "$scratch"
}
trap put_back_manifest EXIT
trap 'exit 1' HUP INT TERM

# An absolute directory ignores the prefix, so then DESTDIR, which comes before every installed
# path, keeps the install inside the scratch directory. (DESTDIR suits POSIX paths only, so
# relative directories install without it.)
root=
case "$bindir:$mandir" in
/* | *:/*) root=$scratch/destdir && export DESTDIR=$root ;;
esac
installed() {
    case $1 in
    /*) echo "$root$1/$2" ;;
    *) echo "$root$prefix/$1/$2" ;;
    esac
}

"$cmake" --install "$build_dir" --config "$config" --prefix "$prefix" >/dev/null || exit 1
program=$(installed "$bindir" "$program_name")
page=$(installed "$mandir" man1/alternate_forms_analysis.1)
[ -x "$program" ] || { echo "no $program"; exit 1; }
[ -f "$page" ] || { echo "no $page"; exit 1; }
"$@" "$program" >/dev/null
