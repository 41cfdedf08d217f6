#!/usr/bin/env bash
# The run script's settings logic, with a fresh HOME: the settings file it
# writes follows the SchoolID and the store port in force between starts, and
# a stub program stands in for the real one by saving where the real one would.
# Usage: local_settings_test.sh SOURCE_DIR [STORE_PROGRAM]
set -euo pipefail
SRC=$1
STORE=${2:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK/home
unset XDG_CONFIG_HOME XDG_DATA_HOME KB_STORE_PORT
mkdir -p "$HOME"
# shellcheck source=../../scripts/local_settings.sh
source "$SRC/scripts/local_settings.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
expect() {  # key value
  local got
  got=$(kb_setting "$1")
  [ "$got" = "$2" ] || fail "$1 is '$got', expected '$2'"
}
# A start: the script's part, then a stub program that saves its timetable the
# way the program does, as /trdata/3/<SchoolID>.XML in the store.
start_and_save() {  # content
  kb_prepare_settings || fail "the script's own settings file was not recognised"
  local id
  id=$(kb_setting SchoolID)
  mkdir -p "$KB_DATA/store/trdata/3"
  printf '%s' "$1" >"$KB_DATA/store/trdata/3/$id.XML"
}

# First start: school 1, nothing to open, the default port.
kb_prepare_settings || fail "first start"
expect SchoolID 1
expect KbFileName ""
expect BaseAddress "http://127.0.0.1:8087"
start_and_save "school one"
kb_prepare_settings
expect KbFileName /trdata/3/1.XML

# SchoolID changed by hand: school 2 has nothing yet, so a new timetable
# begins (school 1's document is not opened to be saved over school 2).
kb_set_setting SchoolID 2
kb_prepare_settings
expect KbFileName ""
start_and_save "school two"
kb_prepare_settings
expect KbFileName /trdata/3/2.XML
[ "$(cat "$KB_DATA/store/trdata/3/1.XML")" = "school one" ] || fail "school 1's document changed"
# Back to school 1: its own document opens again.
kb_set_setting SchoolID " 1 "
kb_prepare_settings
expect KbFileName /trdata/3/1.XML
# A SchoolID the program ignores leaves the file as it is.
kb_set_setting SchoolID 40000
kb_prepare_settings
expect KbFileName /trdata/3/1.XML
kb_set_setting SchoolID 1
# Written by hand the way the program still reads it: blanks, quotes, and a
# second line of the key that wins.
sed -i 's/^SchoolID=.*/SchoolID = "2"/' "$KB_CONF"
kb_prepare_settings
expect KbFileName /trdata/3/2.XML
printf 'SchoolID=1\n' >>"$KB_CONF"
kb_prepare_settings
expect KbFileName /trdata/3/1.XML
# A SchoolID the script cannot follow opens no school's document.
kb_set_setting SchoolID 2.0
kb_prepare_settings
expect KbFileName ""
kb_set_setting SchoolID 1
kb_prepare_settings
expect KbFileName /trdata/3/1.XML

# Whose KbFileName it is: one the script set follows SchoolID, one the user put
# in its place is kept. Each row starts afresh: a first start with SchoolID
# FIRST, the documents STORED in the store, KbFileName set by WHO (the script
# at a start, the user by hand, or a script of before the record, whose file
# has none) to SET, then SchoolID LATER and two starts, after each of which
# KbFileName is WANT.
kbfilename_row() {  # name first stored who set later want
  local name=$1 first=$2 stored=$3 who=$4 set=$5 later=$6 want=$7
  (
    export HOME=$WORK/rows/$name
    mkdir -p "$HOME"
    # shellcheck source=../../scripts/local_settings.sh
    source "$SRC/scripts/local_settings.sh"
    kb_prepare_settings || fail "$name: first start"
    kb_set_setting SchoolID "$first"
    mkdir -p "$KB_DATA/store/trdata/3"
    for id in $stored; do printf 'school %s' "$id" >"$KB_DATA/store/trdata/3/$id.XML"; done
    kb_prepare_settings
    case $who in
      script) [ "$(kb_setting KbFileName)" = "$set" ] || fail "$name: the script set '$(kb_setting KbFileName)'" ;;
      user) kb_set_setting KbFileName "$set" ;;
      before) rm -f "$KB_FOLLOWED"; kb_set_setting KbFileName "$set" ;;
    esac
    kb_set_setting SchoolID "$later"
    for start in 1 2; do
      kb_prepare_settings
      [ "$(kb_setting KbFileName)" = "$want" ] ||
        fail "$name, start $start: KbFileName is '$(kb_setting KbFileName)', expected '$want'"
    done
  )
}
#             name                                  first stored  who    set                      later want
kbfilename_row an_old_workbooks_school_set_by_user  1 "0 1"   user   /trdata/3/0.XML          1 /trdata/3/0.XML
kbfilename_row the_users_document_when_id_moves     1 "0 1 2" user   /trdata/3/0.XML          2 /trdata/3/0.XML
kbfilename_row the_users_document_not_yet_stored    1 "1"     user   /trdata/3/0.XML          1 /trdata/3/0.XML
kbfilename_row the_users_workbook_path              1 "1"     user   /srv/old.xls             2 /srv/old.xls
kbfilename_row the_scripts_to_a_stored_document     1 "1 2"   script /trdata/3/1.XML          2 /trdata/3/2.XML
kbfilename_row the_scripts_to_a_new_timetable       1 "1"     script /trdata/3/1.XML          2 ""
kbfilename_row emptied_by_the_user_follows_again    1 "0 1"   user   ""                       1 /trdata/3/1.XML
kbfilename_row the_user_naming_the_schools_own      1 "1 2"   user   /trdata/3/1.XML          2 /trdata/3/2.XML
kbfilename_row a_file_from_before_the_record        1 "1 2"   before /trdata/3/1.XML          1 /trdata/3/1.XML
kbfilename_row users_document_from_before_the_record 1 "0 1" before /trdata/3/0.XML          1 /trdata/3/0.XML
kbfilename_row before_the_record_when_the_id_moves  1 "1 2"   before /trdata/3/1.XML          2 /trdata/3/1.XML

# Writes that cannot be made whole stop the script (run.sh with it), saying
# why and naming the file or folder, and leave the settings file as it was; one
# that can goes through a link. Each row is a function run in a HOME of its own.
stops() {  # name naming command...: the command stops the shell, naming `naming`
  local name=$1 naming=$2 out
  shift 2
  out=$( ("$@"; echo "went on") 2>&1) || :
  case $out in *"went on"*) fail "$name: the script went on: $out" ;; esac
  case $out in *"run.sh: "*"$naming"*) ;; *) fail "$name: the message '$out' does not name $naming" ;; esac
}
write_row() {  # name
  (
    export HOME=$WORK/writes/$1
    mkdir -p "$HOME"
    # shellcheck source=../../scripts/local_settings.sh
    source "$SRC/scripts/local_settings.sh"
    "$1"
  )
}
a_write_cut_short_by_a_file_size_limit() {
  kb_prepare_settings
  kb_set_setting SchoolName "$(printf '%03000d' 0)"
  cp "$KB_CONF" "$WORK/before.ini"
  limited() { ulimit -f 2; kb_set_setting SchoolID 2; }
  stops "$FUNCNAME" "$KB_CONF" limited
  cmp -s "$KB_CONF" "$WORK/before.ini" || fail "$FUNCNAME: the settings file changed"
  [ -z "$(find "${KB_CONF%/*}" -name 'installation.ini.*')" ] || fail "$FUNCNAME: a partial write was left behind"
}
a_linked_settings_file() {
  kb_prepare_settings
  mkdir -p "$HOME/kept"
  mv "$KB_CONF" "$HOME/kept/velmo.ini"
  ln -s ../../kept/velmo.ini "$KB_CONF"
  kb_set_setting SchoolID 2
  mkdir -p "$KB_DATA/store/trdata/3"
  printf 'school 2' >"$KB_DATA/store/trdata/3/2.XML"
  kb_prepare_settings
  [ -L "$KB_CONF" ] || fail "$FUNCNAME: the link was replaced by a file"
  grep -qx 'KbFileName=/trdata/3/2.XML' "$HOME/kept/velmo.ini" || fail "$FUNCNAME: the linked file was not written"
}
# Schools 1 and 5 saved, KbFileName following SchoolID 1.
schools_1_and_5_stored() {
  kb_prepare_settings
  mkdir -p "$KB_DATA/store/trdata/3"
  printf 'school 1' >"$KB_DATA/store/trdata/3/1.XML"
  printf 'school 5' >"$KB_DATA/store/trdata/3/5.XML"
  kb_prepare_settings
  expect KbFileName /trdata/3/1.XML
}
a_twenty_digit_school_id() {
  # 18446744073709551621 wraps to 5 in the shell's arithmetic: school 5's
  # document must not be opened for it.
  schools_1_and_5_stored
  for id in 18446744073709551621 -18446744073709551611 000000000000000000005; do
    kb_set_setting SchoolID "$id"
    kb_prepare_settings
    case $id in 0*) want=/trdata/3/5.XML ;; *) want=/trdata/3/1.XML ;; esac
    [ "$(kb_setting KbFileName)" = "$want" ] || fail "$FUNCNAME: SchoolID $id gave KbFileName '$(kb_setting KbFileName)'"
  done
}
an_unwritable_configuration_folder() {
  # A folder below a regular file cannot be made, even by root.
  printf 'not a folder' >"$HOME/plain"
  export XDG_CONFIG_HOME=$HOME/plain/config
  # shellcheck source=../../scripts/local_settings.sh
  source "$SRC/scripts/local_settings.sh"
  stops "$FUNCNAME" "$HOME/plain/config/velmo-kb" kb_prepare_settings
}
an_unwritable_store_folder() {
  kb_prepare_settings
  printf 'not a folder' >"$HOME/plain"
  KB_DATA=$HOME/plain/velmo-kb
  stops "$FUNCNAME" "$KB_DATA/store" kb_start_store /bin/true
}
# SchoolID as the program reads it: a comment after the value is no part of
# it, and a form the script may read otherwise leaves KbFileName as it is
# (never emptied, never pointed at another school).
a_school_id_with_a_comment() {
  schools_1_and_5_stored
  for line in 'SchoolID=5 ; 本校' 'SchoolID = "5" ;本校'; do
    kb_set_setting SchoolID 1
    kb_prepare_settings
    sed -i "s/^SchoolID=.*/$line/" "$KB_CONF"
    kb_prepare_settings
    [ "$(kb_setting KbFileName)" = /trdata/3/5.XML ] || fail "$FUNCNAME: '$line' gave KbFileName '$(kb_setting KbFileName)'"
  done
}
school_ids_the_script_may_read_otherwise() {
  schools_1_and_5_stored
  # Each the program reads as 5 (or, carried on, as 57).
  # Written with printf's %b: \\ stands for one backslash.
  for form in 'SchoolID=\\x35' 'SchoolID=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)' 'SchoolID=\xe3\x80\x805' \
    'SchoolID=5\\\n7' 'School%49D=5' 'SchoolName="a\nSchoolID=5'; do
    kb_set_setting SchoolID 1
    kb_prepare_settings
    printf '%b\n' "$form" >>"$KB_CONF"
    kb_prepare_settings
    [ "$(kb_setting KbFileName)" = /trdata/3/1.XML ] || fail "$FUNCNAME: '$form' gave KbFileName '$(kb_setting KbFileName)'"
    grep -v -e '^School%49D=' -e '^7$' -e '^SchoolName="a$' "$KB_CONF" >"$WORK/plain.ini"
    cat "$WORK/plain.ini" >"$KB_CONF"
  done
}
a_school_id_with_many_leading_zeros() {
  schools_1_and_5_stored
  kb_set_setting SchoolID "$(printf '%0100000d' 5)"
  local began=$SECONDS
  kb_prepare_settings
  expect KbFileName /trdata/3/5.XML
  # Once quadratic in the zeros (about 20 s for these).
  [ $((SECONDS - began)) -lt 8 ] || fail "$FUNCNAME: took $((SECONDS - began)) s"
}
a_store_that_does_not_start() {
  KB_STORE_PORT=$(shuf -i 45001-60000 -n 1) kb_prepare_settings
  printf '#!/bin/sh\necho "velmo-store: the data folder cannot be used: read-only" >&2\nexit 1\n' >"$HOME/store"
  chmod +x "$HOME/store"
  stops "$FUNCNAME" "the data folder cannot be used: read-only" kb_start_store "$HOME/store"
}
# KbFileName is set in [General], where the program reads it: added there when
# its line is missing, never written into another section instead.
a_settings_file_without_a_kbfilename_line() {
  schools_1_and_5_stored
  kb_set_setting SchoolID 5
  grep -v '^KbFileName=' "$KB_CONF" >"$WORK/nokb.ini"
  printf '[Other]\nKbFileName=elsewhere\n' >>"$WORK/nokb.ini"
  cat "$WORK/nokb.ini" >"$KB_CONF"
  kb_prepare_settings
  [ "$(kb_setting KbFileName)" = /trdata/3/5.XML ] || fail "$FUNCNAME: KbFileName '$(kb_setting KbFileName)'"
  grep -qx 'KbFileName=elsewhere' "$KB_CONF" || fail "$FUNCNAME: the other section's line was changed"
}
write_row a_write_cut_short_by_a_file_size_limit
write_row a_linked_settings_file
write_row a_twenty_digit_school_id
write_row an_unwritable_configuration_folder
write_row an_unwritable_store_folder
write_row a_school_id_with_a_comment
write_row school_ids_the_script_may_read_otherwise
write_row a_school_id_with_many_leading_zeros
write_row a_store_that_does_not_start
write_row a_settings_file_without_a_kbfilename_line

# KB_STORE_PORT moves the store and BaseAddress together, and the move holds
# on later starts without it.
PORT=$(shuf -i 20000-45000 -n 1)
KB_STORE_PORT=$PORT kb_prepare_settings
expect BaseAddress "http://127.0.0.1:$PORT"
[ "$KB_PORT" = "$PORT" ] || fail "store port $KB_PORT"
kb_prepare_settings
expect BaseAddress "http://127.0.0.1:$PORT"
[ "$KB_BASE" = "http://127.0.0.1:$PORT" ] || fail "store address $KB_BASE"
if [ -n "$STORE" ]; then
  (
    kb_start_store "$STORE"
    # The program's open goes where BaseAddress says, and finds the document.
    got=$(curl -s --max-time 5 "$(kb_setting BaseAddress)/trdata/3/1.XML")
    [ "$got" = "school one" ] || fail "the store at BaseAddress answered '$got'"
  )
fi

# A settings file of your own is never touched.
cat >"$KB_CONF" <<EOT
[General]
BaseAddress=http://example.org:1
SchoolID=2
KbFileName=/trdata/3/1.XML
EOT
cp "$KB_CONF" "$WORK/own.ini"
if KB_STORE_PORT=$PORT kb_prepare_settings; then fail "a file of your own counted as the script's"; fi
cmp -s "$KB_CONF" "$WORK/own.ini" || fail "a settings file of your own was changed"
echo "ok"
