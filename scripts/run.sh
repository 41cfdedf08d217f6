#!/usr/bin/env bash
# Installs what is missing, builds the document store and the program, starts a
# local store on loopback (data in ~/.local/share/velmo-kb/store) and then the
# program. On first use it writes the installation settings file pointing at
# that store (school 1); a settings file of your own is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target velmo-kb velmo-store

DATA=${XDG_DATA_HOME:-$HOME/.local/share}/velmo-kb
CONF=${XDG_CONFIG_HOME:-$HOME/.config}/velmo-kb/installation.ini
PORT=${KB_STORE_PORT:-8087}
BASE="http://127.0.0.1:$PORT"
DOC=/trdata/3/1.XML
MARK="# written by scripts/run.sh"

if [ ! -f "$CONF" ]; then
  mkdir -p "$(dirname "$CONF")"
  cat >"$CONF" <<EOF
$MARK
[General]
BaseAddress=$BASE
SchoolName=本地学校
SchoolID=1
KbFileName=
UserName=
SiteAddress=
ContactMail=
SupportMessenger=
BusinessMessenger=
MessengerSite=
MessengerScheme=tencent
EOF
fi

if head -n 1 "$CONF" | grep -qxF "$MARK"; then
  mkdir -p "$DATA/store"
  # Any answer (even 404) means a store already listens there.
  if ! curl -s -o /dev/null --max-time 2 "$BASE/"; then
    "$BUILD/store/velmo-store" --data "$DATA/store" --port "$PORT" >/dev/null 2>>"$DATA/store.log" &
    STORE_PID=$!
    trap 'kill "$STORE_PID" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
      curl -s -o /dev/null --max-time 1 "$BASE/" && break
      sleep 0.1
    done
  fi
  # The first start has nothing to open and begins a new timetable; once that
  # has been saved, later starts open it.
  if [ -f "$DATA/store$DOC" ] && grep -qx "KbFileName=" "$CONF"; then
    sed -i "s|^KbFileName=\$|KbFileName=$DOC|" "$CONF"
  fi
fi

"$BUILD/app/velmo-kb" "$@"
