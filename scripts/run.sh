#!/usr/bin/env bash
# Installs what is missing, builds the document store and the program, starts a
# local store on loopback (data in ~/.local/share/velmo-kb/store) and then the
# program. On first use it writes the installation settings file pointing at
# that store (school 1) and keeps it in step (scripts/local_settings.sh); a
# settings file of your own is left alone. When it cannot write the settings
# file or the store's data folder, it says which folder and stops; when the
# store does not start, it shows the store's message and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target velmo-kb velmo-store

source scripts/local_settings.sh
if kb_prepare_settings; then
  kb_start_store "$BUILD/store/velmo-store"
fi

"$BUILD/app/velmo-kb" "$@"
