#!/bin/sh
# The program reads its images from pixmaps/ below the working directory, so
# it is started from the folder that holds them.
cd "@HALVORIN_SHARE_DIR@" || exit 1
exec "@HALVORIN_BINARY@" "$@"
