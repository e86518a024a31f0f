#!/usr/bin/env bash
# Makes sure the Debian packages of the named groups (scripts/packages.txt)
# are installed; "all" names every group.
#   bash scripts/packages.sh GROUP...
# Silent when they are all there. Otherwise, as root, it installs the missing
# ones; as a user it prints the sudo apt-get line that would and exits 1.
# Without dpkg-query (not Debian) it checks nothing: the build reports what
# it lacks.
set -euo pipefail

list=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/packages.txt

# group_packages GROUP: the packages of GROUP, in the order of the file.
group_packages() {
    local group package
    sed 's/#.*//' "$list" | while read -r group package; do
        if [ -n "$package" ] && { [ "$1" = all ] || [ "$group" = "$1" ]; }; then
            echo "$package"
        fi
    done
}

# wanted GROUP...: the packages of the groups, each once; fails on a group
# that the file does not have.
wanted() {
    local group
    for group in "$@"; do
        if [ -z "$(group_packages "$group")" ]; then
            echo "scripts/packages.sh: no group '$group' in scripts/packages.txt" >&2
            return 2
        fi
    done
    for group in "$@"; do
        group_packages "$group"
    done | awk '!seen[$0]++'
}

# installed PACKAGE: true when dpkg has PACKAGE fully installed (the second
# letter of the status; the first is what was asked, "h" for one on hold).
installed() {
    [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null) == ?i* ]]
}

if [ $# -eq 0 ]; then
    echo "usage: scripts/packages.sh GROUP... (groups of scripts/packages.txt, or all)" >&2
    exit 2
fi
packages=$(wanted "$@")
command -v dpkg-query >/dev/null || exit 0
missing=()
for package in $packages; do
    installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
else
    echo "These Debian packages are missing; install them with:" >&2
    echo "    sudo apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
