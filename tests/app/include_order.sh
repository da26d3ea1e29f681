#!/usr/bin/env bash
# Includes run one way: a room of the game includes only its own files and
# the rooms below it, never one beside or above it; nothing else under src/,
# and nothing under tools/, includes the game. Prints every include that runs
# the wrong way and fails if there is one.
#
# usage: include_order.sh <project source directory>
set -u
cd "$1" || exit 2

# The game's rooms from the top down; rooms that share a line are beside each other.
levels=(
    "shell"
    "session menu"
    "player"
    "recording round assist"
    "overlay"
)

level_of() {
    local i room
    for i in "${!levels[@]}"; do
        for room in ${levels[$i]}; do
            if [ "$room" = "$1" ]; then
                echo "$i"
                return
            fi
        done
    done
}

wrong=0
while IFS= read -r hit; do
    file=${hit%%:*}
    included=$(sed -E 's/.*#include "app\/([^"]*)".*/\1/' <<<"$hit")
    from=$(cut -d/ -f3 <<<"$file")
    to=${included%%/*}
    from_level=$(level_of "$from")
    to_level=$(level_of "$to")
    if [ -z "$from_level" ] || [ -z "$to_level" ] || [ "$to" = "$included" ]; then
        echo "$hit: outside the game's rooms (${levels[*]})"
        wrong=1
    elif [ "$from" != "$to" ] && [ "$to_level" -le "$from_level" ]; then
        echo "$hit: $from includes $to, which is not below it"
        wrong=1
    fi
done < <(grep -rn '#include "app/' src/app)

while IFS= read -r hit; do
    echo "$hit: includes the game from below it"
    wrong=1
done < <(grep -rn '#include "app/' src tools | grep -v '^src/app/')

exit "$wrong"
