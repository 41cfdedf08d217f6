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
# program reads it: keys before any section and in [General] (any case, blanks
# around the name) count, blanks around the key and the value are ignored, a
# ";" outside quotes begins a comment, a value in double quotes is their
# inside, and the last line of the key wins.
kb_setting() {
  kb_read_setting value "$1"
}

# Prints "odd" when key $1 is written in a form this script does not read as
# the program does (escapes, a continued line, a value in "@...(...)", quotes
# inside the value, a list, an escaped key or section name, a line an open
# quote or a "\" carries on): a value read from it may differ from the
# program's, so nothing may be decided on it.
kb_setting_odd() {
  kb_read_setting odd "$1"
}

kb_read_setting() {  # what key
  LC_ALL=C awk -v what="$1" -v k="$2" '
    function trim(t) { gsub(/^[ \t]+|[ \t]+$/, "", t); return t }
    BEGIN { sect = "General" }
    { line = $0; sub(/\r$/, "", line) }
    # A line carried on (or left with an open quote) hides what follows from
    # this reading; so does a key or section name written with escapes.
    hidden && index(line, k) { sticky = 1 }
    line ~ /\\$/ || gsub(/"/, "\"", line) % 2 { carries = 1 }
    line ~ /^[ \t]*\[/ {
      close_at = index(line, "]"); open_at = index(line, "[")
      sect = close_at ? trim(substr(line, open_at + 1, close_at - open_at - 1)) : "?"
      if (sect ~ /[%\\]/) sect = "?"
      else if (tolower(sect) == "general") sect = "General"
    }
    line ~ /^[ \t]*[;\[]/ || !(eq = index(line, "=")) { hidden = hidden || carries; next }
    {
      key = trim(substr(line, 1, eq - 1))
      v = trim(substr(line, eq + 1))
      if ((sect == "?" && key == k) || (key ~ /[%\\]/ && (sect == "?" || sect == "General"))) sticky = 1
      hidden = hidden || carries
      if (sect != "General" || key != k) next
      val = ""; odd = 0
      if (v ~ /\\/ || v ~ /^@/) odd = 1
      else if (v ~ /^"/) {
        rest = substr(v, 2); q = index(rest, "\"")
        if (!q || substr(rest, q + 1) !~ /^[ \t]*(;.*)?$/) odd = 1
        else val = substr(rest, 1, q - 1)
      } else {
        c = index(v, ";"); if (c) v = trim(substr(v, 1, c - 1))
        if (v ~ /[",]/) odd = 1
        else val = v
      }
    }
    END { printf "%s", what == "odd" ? (odd || sticky ? "odd" : "") : val }
  ' "$KB_CONF"
}

# Says why the script cannot go on, and stops it (run.sh with it).
kb_stop() {
  printf 'run.sh: %s\n' "$*" >&2
  exit 1
}

# Replaces file $1 by what the command "${@:2}" prints, once that is written
# whole beside it; a link is written through, so the link stays. On any failure
# the file stays as it was and the script stops saying why.
kb_write_whole() {
  local dest=$1 real dir tmp
  shift
  real=$(readlink -f -- "$dest") || kb_stop "cannot follow $dest to a file to write"
  dir=$(dirname -- "$real")
  tmp=$(mktemp "$real.XXXXXX" 2>/dev/null) ||
    kb_stop "cannot write in the folder $dir, so $real cannot be written"
  if ! "$@" >"$tmp"; then
    rm -f -- "$tmp"
    kb_stop "could not write $real in full (is the disk full, or a file size limited?); it is left as it was"
  fi
  if [ -e "$real" ]; then chmod --reference="$real" -- "$tmp" 2>/dev/null || :; fi
  if ! mv -f -- "$tmp" "$real"; then
    rm -f -- "$tmp"
    kb_stop "could not put the new $real in place; it is left as it was"
  fi
}

# Prints the settings file with key $1 set to $2.
# The key is set where the program reads it, in [General] (or before any
# section), and added at the end of [General] when that has none; lines of
# other sections are left as they are.
kb_with_setting() {
  LC_ALL=C awk -v k="$1" -v v="$2" '
    function trim(t) { gsub(/^[ \t]+|[ \t]+$/, "", t); return t }
    function add() { if (!done) { print k "=" v; done = 1 } }
    BEGIN { sect = "general"; general = 1 }
    {
      line = $0; sub(/\r$/, "", line)
      if (line ~ /^[ \t]*\[/) {
        close_at = index(line, "]"); open_at = index(line, "[")
        name = close_at ? tolower(trim(substr(line, open_at + 1, close_at - open_at - 1))) : "?"
        # Leaving [General] without the key: it goes in before the next section.
        if (sect == "general" && seen_general) add()
        sect = name
        if (sect == "general") seen_general = 1
        print; next
      }
      eq = index(line, "="); key = eq && line !~ /^[ \t]*;/ ? trim(substr(line, 1, eq - 1)) : ""
      if (sect == "general" && key == k) { add(); next }
      print
    }
    END {
      if (done) exit
      if (sect == "general" && seen_general) { add(); exit }
      print "[General]"; add()
    }
  ' "$KB_CONF"
}

# Sets key $1 to $2 in the settings file.
kb_set_setting() {
  kb_write_whole "$KB_CONF" kb_with_setting "$1" "$2"
}

# The settings file run.sh writes on first use.
kb_first_settings() {
  cat <<EOT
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
}

kb_settings_are_ours() {
  [ -f "$KB_CONF" ] && head -n 1 "$KB_CONF" | grep -qxF "$KB_MARK"
}

# Writes the settings file on first use and keeps one that run.sh wrote in step
# with the store: BaseAddress on the store's port, KbFileName on the saved
# document of the SchoolID in force. Sets KB_BASE and KB_PORT for a file of
# run.sh's own; returns 1 for a file of your own.
kb_prepare_settings() {
  # Only where nothing is: a folder or a link leading nowhere at the path is
  # the user's, and the program names it at start-up.
  if [ ! -e "$KB_CONF" ] && [ ! -L "$KB_CONF" ]; then
    local conf_dir=${KB_CONF%/*}
    if ! { mkdir -p -- "$conf_dir" 2>/dev/null && [ -w "$conf_dir" ]; }; then
      kb_stop "cannot write the settings file $KB_CONF: the folder $conf_dir cannot be created or written"
    fi
    kb_write_whole "$KB_CONF" kb_first_settings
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
  local raw id file doc followed digits inside= unsure=
  raw=$(kb_setting SchoolID)
  id=$(printf '%s\n' "$raw" | sed -n 's/^[[:space:]]*\([-+]\{0,1\}[0-9][0-9]*\)[[:space:]]*$/\1/p')
  file=$(kb_setting KbFileName)
  # A value this script may read otherwise than the program decides nothing:
  # KbFileName is neither emptied nor pointed elsewhere on it. Blanks beyond
  # ASCII, which the program trims from SchoolID, are among these.
  if [ -n "$(kb_setting_odd SchoolID)$(kb_setting_odd KbFileName)" ] ||
    [ -n "$(printf '%s' "$raw" | LC_ALL=C tr -d '\000-\177')" ]; then
    unsure=1
  fi
  if [ -n "$id" ]; then
    # Judged by its digits: the shell's arithmetic wraps a long number round
    # (18446744073709551621 would be 5, another school).
    digits=$(printf '%s\n' "${id#[-+]}" | sed 's/^0*//')
    case $id in -*) id=-${digits:-0} ;; *) id=${digits:-0} ;; esac
    [ "$id" != -0 ] || id=0
    if [ "${#digits}" -le 5 ] && [ "$id" -ge -32768 ] && [ "$id" -le 32767 ]; then inside=1; fi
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
  if [ -n "$unsure" ]; then
    :
  elif [ -z "$id" ] && printf '%s\n' "$file" | grep -qx '/trdata/3/-\{0,1\}[0-9][0-9]*\.XML'; then
    # A SchoolID this script cannot follow: open no school's document rather
    # than one whose next save might land on another school's (the store
    # keeps every saved document).
    kb_set_setting KbFileName ""
  elif [ -n "$id" ] && { [ -z "$file" ] || printf '%s\n' "$file" | grep -qx '/trdata/3/-\{0,1\}[0-9][0-9]*\.XML'; }; then
    # Outside 16 bits the program ignores SchoolID (and says so): nothing to follow.
    if [ -z "$inside" ]; then
      :
    elif [ -f "$KB_DATA/store$doc" ]; then
      [ "$file" = "$doc" ] || kb_set_setting KbFileName "$doc"
    elif [ -n "$file" ]; then
      kb_set_setting KbFileName ""
    fi
  fi
  # Written only when it changes: a settings folder made read-only once all is
  # in step does not stop later starts.
  file=$(kb_setting KbFileName)
  if [ ! -f "$KB_FOLLOWED" ] || [ "$(cat "$KB_FOLLOWED")" != "$file" ]; then
    kb_write_whole "$KB_FOLLOWED" kb_setting KbFileName
  fi
  return 0
}

# Starts the store program $1 on KB_PORT unless something answers there
# already; it is stopped when the calling shell exits. A store that stops at
# once (a data folder it cannot write, a port taken) or never answers stops
# the script too, with the store's own words: the program would otherwise run
# unconnected and every save fail.
kb_start_store() {
  local log=$KB_DATA/store.log from
  if ! { mkdir -p -- "$KB_DATA/store" && [ -w "$KB_DATA/store" ] && : >>"$log"; } 2>/dev/null; then
    kb_stop "cannot write the document store's data folder $KB_DATA/store (or its log beside it)"
  fi
  # Any answer (even 404) means a store already listens there.
  curl -s -o /dev/null --max-time 2 "$KB_BASE/" && return 0
  from=$(($(wc -c <"$log") + 1))
  "$1" --data "$KB_DATA/store" --port "$KB_PORT" >/dev/null 2>>"$log" &
  KB_STORE_PID=$!
  trap 'kill "$KB_STORE_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 300); do
    curl -s -o /dev/null --max-time 1 "$KB_BASE/" && return 0
    if ! kill -0 "$KB_STORE_PID" 2>/dev/null; then
      kb_stop "the document store did not start:
$(tail -c +"$from" -- "$log" | tail -n 20)"
    fi
    sleep 0.1
  done
  kb_stop "the document store did not answer at $KB_BASE within 30 seconds; its log is $log"
}
