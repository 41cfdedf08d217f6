# Sourced by scripts/run.sh: the installation settings file and the local
# document store that run.sh manages. Only a settings file that run.sh wrote
# (its first line is the mark) is changed; one of your own is left alone.
#
# KB_DATA   the store's data and log folder
# KB_CONF   the installation settings file
# KB_STORE_PORT, when set, moves the local store (and the file's BaseAddress)
# to that port; otherwise the port of the file's BaseAddress stays in force.

KB_DATA=${XDG_DATA_HOME:-$HOME/.local/share}/velmo-kb
KB_CONF=${XDG_CONFIG_HOME:-$HOME/.config}/velmo-kb/installation.ini
KB_MARK="# written by scripts/run.sh"
# The KbFileName this script last wrote into the settings file (or found there
# and followed): one that differs from it was set by you.
KB_FOLLOWED=${KB_CONF%/*}/kbfilename.run.sh

# The value of key $1 in the settings file ("" when absent), read as the
# program reads it: blanks around the key and the value ignored, one pair of
# double quotes taken off, the last line of the key winning.
kb_setting() {
  awk -v k="$1" '
    { line = $0; sub(/\r$/, "", line) }
    line ~ /^[ \t]*\[/ { sect = line; gsub(/[ \t\[\]]/, "", sect); next }
    sect != "General" { next }
    {
      eq = index(line, "="); if (!eq) next
      key = substr(line, 1, eq - 1); gsub(/^[ \t]+|[ \t]+$/, "", key)
      if (key != k) next
      v = substr(line, eq + 1); gsub(/^[ \t]+|[ \t]+$/, "", v)
      if (v ~ /^".*"$/) v = substr(v, 2, length(v) - 2)
      val = v
    }
    END { printf "%s", val }
  ' "$KB_CONF"
}

# Sets key $1 to $2 in the settings file.
kb_set_setting() {
  local tmp
  tmp=$(mktemp "$KB_CONF.XXXXXX")
  awk -v k="$1" -v v="$2" '
    { eq = index($0, "="); key = eq ? substr($0, 1, eq - 1) : ""; gsub(/^[ \t]+|[ \t]+$/, "", key) }
    eq && key == k { print k "=" v; next }
    { print }
  ' "$KB_CONF" >"$tmp"
  mv "$tmp" "$KB_CONF"
}

kb_settings_are_ours() {
  [ -f "$KB_CONF" ] && head -n 1 "$KB_CONF" | grep -qxF "$KB_MARK"
}

# Writes the settings file on first use and keeps one that run.sh wrote in step
# with the store: BaseAddress on the store's port, KbFileName on the saved
# document of the SchoolID in force. Sets KB_BASE and KB_PORT for a file of
# run.sh's own; returns 1 for a file of your own.
kb_prepare_settings() {
  if [ ! -f "$KB_CONF" ]; then
    mkdir -p "$(dirname "$KB_CONF")"
    cat >"$KB_CONF" <<EOT
$KB_MARK
[General]
BaseAddress=http://127.0.0.1:${KB_STORE_PORT:-8087}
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
EOT
  fi
  kb_settings_are_ours || return 1

  local port
  port=$(kb_setting BaseAddress | sed -n 's|^http://127\.0\.0\.1:\([0-9][0-9]*\)$|\1|p')
  KB_PORT=${KB_STORE_PORT:-${port:-8087}}
  KB_BASE="http://127.0.0.1:$KB_PORT"
  [ "$(kb_setting BaseAddress)" = "$KB_BASE" ] || kb_set_setting BaseAddress "$KB_BASE"

  # Saves go to the document of SchoolID: open that one when it has been saved,
  # otherwise begin a new timetable (never another school's document, whose
  # next save would land on this school's). A KbFileName of your own choosing
  # is left alone: a name that is no store document, and a store document you
  # put in place of the one this script set (an old workbook's school, stored
  # under the identifier the workbook holds).
  local id file doc followed
  id=$(kb_setting SchoolID | sed -n 's/^[[:space:]]*\(-\{0,1\}[0-9][0-9]*\)[[:space:]]*$/\1/p')
  file=$(kb_setting KbFileName)
  if [ -n "$id" ]; then
    id=$((10#${id#-} * ${id%%[0-9]*}1))
    doc=/trdata/3/$id.XML
  fi
  # A file from before the record: only SchoolID's own document can be the
  # script's; another store document was put there by hand, and is kept.
  followed=${doc:-$file}
  [ -f "$KB_FOLLOWED" ] && followed=$(cat "$KB_FOLLOWED")
  if [ "$file" != "$followed" ] && [ "$file" != "${doc:-}" ] &&
    printf '%s\n' "$file" | grep -qx '/trdata/3/-\{0,1\}[0-9][0-9]*\.XML'; then
    return 0
  fi
  if [ -z "$id" ] && printf '%s\n' "$file" | grep -qx '/trdata/3/-\{0,1\}[0-9][0-9]*\.XML'; then
    # A SchoolID this script cannot follow: open no school's document rather
    # than one whose next save might land on another school's (the store
    # keeps every saved document).
    kb_set_setting KbFileName ""
  elif [ -n "$id" ] && { [ -z "$file" ] || printf '%s\n' "$file" | grep -qx '/trdata/3/-\{0,1\}[0-9][0-9]*\.XML'; }; then
    # Outside 16 bits the program ignores SchoolID (and says so): nothing to follow.
    if [ "$id" -lt -32768 ] || [ "$id" -gt 32767 ]; then
      :
    elif [ -f "$KB_DATA/store$doc" ]; then
      [ "$file" = "$doc" ] || kb_set_setting KbFileName "$doc"
    elif [ -n "$file" ]; then
      kb_set_setting KbFileName ""
    fi
  fi
  kb_setting KbFileName >"$KB_FOLLOWED"
  return 0
}

# Starts the store program $1 on KB_PORT unless something answers there
# already; it is stopped when the calling shell exits.
kb_start_store() {
  mkdir -p "$KB_DATA/store"
  # Any answer (even 404) means a store already listens there.
  curl -s -o /dev/null --max-time 2 "$KB_BASE/" && return 0
  "$1" --data "$KB_DATA/store" --port "$KB_PORT" >/dev/null 2>>"$KB_DATA/store.log" &
  KB_STORE_PID=$!
  trap 'kill "$KB_STORE_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    curl -s -o /dev/null --max-time 1 "$KB_BASE/" && break
    sleep 0.1
  done
}
