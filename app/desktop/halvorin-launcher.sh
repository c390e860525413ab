#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Halvorin looks for its pictures in pixmaps/ below the working directory, so
# it is started from the folder that holds them. Both paths are taken relative
# to this script, so the package works under any install prefix.
here=$(dirname "$(readlink -f "$0")")
cd "$here/@HALVORIN_LAUNCHER_TO_SHARE@" || exit 1
exec "$here/@HALVORIN_LAUNCHER_TO_PROGRAM@" "$@"
