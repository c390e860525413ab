#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates every picture in pixmaps/: installs the Debian packages the
# generator reads from (when missing), then runs it with Debian's Python.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
install_packages python3 python3-pil python3-numpy fonts-dejavu-core xplanet-images
exec /usr/bin/python3 tools/images/make_images.py "$@"
