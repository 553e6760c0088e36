#!/usr/bin/env bash
# Checks what Wine's installer cannot show working in a built package's
# tables (msiinfo, from Debian's msitools): the custom actions' command lines,
# how and when they run, and where the files go.
# Usage: check-tables.sh PACKAGE.msi x64|x86
set -euo pipefail
msi=$1
platform=$2
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }

# One row's column (1-based) by its key in the first column.
column() { table "$1" | awk -F '\t' -v key="$2" -v n="$3" '$1 == key { print $n }'; }

expect() {  # what, expected, actual
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

# A custom action: its base type, run in the installer's script (deferred),
# as the installer rather than the user (not impersonated), and its source and
# command line.
action() {  # id base-type source target
  local type
  type=$(column CustomAction "$1" 2)
  [ -n "$type" ] || { fail "no custom action $1"; return; }
  expect "$1 type" "$2" $((type & 0x3F))
  expect "$1 deferred" 1024 $((type & 0x400))
  expect "$1 not impersonated" 2048 $((type & 0x800))
  expect "$1 source" "$3" "$(column CustomAction "$1" 3)"
  expect "$1 command line" "$4" "$(column CustomAction "$1" 4)"
}

sequence() { column InstallExecuteSequence "$1" 3; }
before() {  # a b: a runs before b
  local a b
  a=$(sequence "$1")
  b=$(sequence "$2")
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ] || fail "$1 ($a) does not run before $2 ($b)"
}

# The installed program's own switches, run from its installed file (type 18).
action RegisterExplorerEntries 18 Morvane.exe -register
action RemoveExplorerEntries 18 Morvane.exe -uninstall
# icacls by the Users group's SID, on the quoted settings file (type 50: the
# program named by a property).
action LetUsersChangeSettings 50 Icacls '"[INSTALLDIR]Morvane.ini" /grant *S-1-5-32-545:M'
if [ "$platform" = x64 ]; then system=System64Folder programs=ProgramFiles64Folder template='x64;1033'
else system=SystemFolder programs=ProgramFilesFolder template='Intel;1033'; fi
expect "icacls path" "[$system]icacls.exe" "$(column CustomAction FindIcacls 4)"

before InstallInitialize RemoveExplorerEntries
before RemoveExplorerEntries RemoveFiles
before InstallFiles RegisterExplorerEntries
# An older package goes where Windows allows it, between InstallExecute and
# InstallFinalize, before the entries are written.
before InstallFiles InstallExecute
before InstallExecute RemoveExistingProducts
before RemoveExistingProducts RegisterExplorerEntries
before RegisterExplorerEntries LetUsersChangeSettings
before FindIcacls LetUsersChangeSettings
before LetUsersChangeSettings InstallFinalize
expect "register condition" 'NOT REMOVE~="ALL"' "$(column InstallExecuteSequence RegisterExplorerEntries 2)"
expect "rights condition" 'NOT REMOVE~="ALL"' "$(column InstallExecuteSequence LetUsersChangeSettings 2)"
expect "uninstall condition" 'REMOVE~="ALL" AND NOT UPGRADINGPRODUCTCODE' \
       "$(column InstallExecuteSequence RemoveExplorerEntries 2)"

expect "install folder" "$programs" "$(column Directory INSTALLDIR 2)"
expect "platform" "$template" "$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p')"
expect "per machine" 1 "$(column Property ALLUSERS 2)"
expect "uninstall entry icon" Morvane.ico "$(column Property ARPPRODUCTICON 2)"
expect "shortcut" "Morvane [INSTALLDIR]Morvane.exe Morvane.ico" \
       "$(table Shortcut | awk -F '\t' '$2 == "ProgramMenuFolder" { print $3, $5, $9 }')"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed for $msi" >&2
  exit 1
fi
echo "$msi: tables as expected"
