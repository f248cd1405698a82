#!/bin/sh
# Installs the build into a scratch prefix and checks that exactly the expected files land there,
# in the directories the build was configured with, and that the installed program runs; then
# uninstalls as the build's uninstall target does and checks that no installed file is left.
# Usage: install_test.sh CMAKE UNINSTALL_SCRIPT BUILD_DIR CONFIG PROGRAM [FILE...] -- [EMULATOR...]
# CONFIG is the configuration under test (a multi-config build installs one of several); PROGRAM
# and each FILE are the installed files as DIR/NAME, DIR one of the build's install directories,
# relative to the prefix or absolute; EMULATOR, for a cross build, is the command that runs the
# installed program.
set -u
cmake=$1 uninstall=$2 build_dir=$3 config=$4
shift 4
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
for file in "$@"; do
    case $file in
    --) break ;;
    /*) root=$scratch/destdir && export DESTDIR=$root ;;
    esac
done
installed() {
    case $1 in
    /*) echo "$root$1" ;;
    *) echo "$root$prefix/$1" ;;
    esac
}

program=$(installed "$1")
: >"$scratch/expected"
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    installed "$1" >>"$scratch/expected"
    shift
done
[ $# -gt 0 ] && shift
sort -o "$scratch/expected" "$scratch/expected"

# Every file under the scratch prefix and DESTDIR, one a line, sorted.
files_left() {
    find "$prefix" ${root:+"$root"} \( -type f -o -type l \) 2>/dev/null | sort
}

"$cmake" --install "$build_dir" --config "$config" --prefix "$prefix" >/dev/null || exit 1
files_left >"$scratch/installed"
if ! cmp -s "$scratch/expected" "$scratch/installed"; then
    echo "the install put these files (+) where these were expected (-):"
    diff "$scratch/expected" "$scratch/installed"
    exit 1
fi
[ -x "$program" ] || { echo "$program is not executable"; exit 1; }
"$@" "$program" >/dev/null || { echo "the installed program failed"; exit 1; }

"$cmake" -DMANIFEST="$manifest" -P "$uninstall" >/dev/null || exit 1
left=$(files_left)
[ -z "$left" ] || { printf 'left after the uninstall:\n%s\n' "$left"; exit 1; }
own=$(find "$prefix" ${root:+"$root"} -type d -name alternate_forms_analysis 2>/dev/null)
[ -z "$own" ] || { printf 'directories left after the uninstall:\n%s\n' "$own"; exit 1; }
