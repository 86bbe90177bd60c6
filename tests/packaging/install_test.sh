#!/usr/bin/env bash
# Installs the build into a scratch prefix: exactly the expected files land
# there, the desktop entry and metainfo validate, the manual page formats
# without warnings, and the installed program finds its help pages.
# Usage: install_test.sh BUILD_DIR PREFIX (VARDEX_GUI, VARDEX_MAN and
# VARDEX_APP_ID come from the environment).
set -uo pipefail
build=$1 prefix=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log"
  exit 1
fi
prefix=$(cd "$prefix" && pwd -P)

expected=(
  bin/vardex
  share/bash-completion/completions/vardex
  "${VARDEX_ZSH_DIR:-share/zsh/site-functions}/_vardex"
  share/doc/vardex/copyright
  share/doc/vardex/changelog.gz
)
if [[ $VARDEX_MAN == 1 ]]; then
  expected+=(share/man/man1/vardex.1.gz)
fi
# Every help page of the source tree, index.html among them.
for page in "$(dirname "${BASH_SOURCE[0]}")"/../../docs/help/*.html; do
  expected+=("share/vardex/help/${page##*/}")
done
if [[ $VARDEX_GUI == 1 ]]; then
  expected+=(
    bin/vardex-gui
    share/applications/vardex.desktop
    "share/metainfo/$VARDEX_APP_ID.metainfo.xml"
    share/icons/hicolor/scalable/apps/vardex.svg
  )
  for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/vardex.png")
  done
  [[ $VARDEX_MAN == 1 ]] && expected+=(share/man/man1/vardex-gui.1.gz)
fi
got=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
if [[ $got != "$want" ]]; then
  fail "installed files differ from the expected ones:"
  diff <(echo "$want") <(echo "$got")
fi

for program in vardex vardex-gui; do
  [[ -e $prefix/bin/$program ]] && { [[ -x $prefix/bin/$program ]] || fail "bin/$program is not executable"; }
done

# The installed program finds the installed pages; the build tree's falls
# back on the source tree.
line=$("$prefix/bin/vardex" --help | grep '^Help pages of the window: ')
[[ $line == "Help pages of the window: $prefix/share/vardex/help" ]] || fail "installed vardex says '$line'"
line=$(env -u VARDEX_HELP_DIR "$build/vardex" --help | grep '^Help pages of the window: ')
[[ $line == "Help pages of the window: "*/docs/help ]] || fail "vardex of the build tree says '$line'"
"$prefix/bin/vardex" today --today 2000-01-01 | grep -q '2 451 545' || fail "installed vardex today fails"

if [[ $VARDEX_MAN == 1 ]]; then
  [[ $(readlink "$prefix/share/man/man1/vardex-gui.1.gz" 2>/dev/null || echo vardex.1.gz) == vardex.1.gz ]] ||
    fail "vardex-gui.1.gz does not point at vardex.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/man1/vardex.1.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "the manual page formats with warnings: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/vardex.1.gz" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION COMMANDS CALENDARS OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
    grep -q "^$section\$" <<<"$text" || fail "the manual page has no $section section"
  done
fi

if [[ $VARDEX_GUI == 1 ]]; then
  desktop-file-validate "$prefix/share/applications/vardex.desktop" || fail "vardex.desktop does not validate"
  # Hints are fine, warnings and errors are not.
  appstreamcli validate --no-net "$prefix/share/metainfo/$VARDEX_APP_ID.metainfo.xml" >"$prefix.as" 2>&1 ||
    { cat "$prefix.as"; fail "the metainfo does not validate"; }
  grep -q "<id>$VARDEX_APP_ID</id>" "$prefix/share/metainfo/$VARDEX_APP_ID.metainfo.xml" ||
    fail "the metainfo's id is not its file name"
  grep -q '^Exec=vardex-gui$' "$prefix/share/applications/vardex.desktop" || fail "the desktop entry runs something else"
  # A PNG's width and height are big-endian words at bytes 16 and 20.
  for size in 16 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/vardex.png"
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
    [[ $dims == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $dims"
  done
fi

rm -rf "$prefix" "$prefix.log" "$prefix.as"
if ((failures > 0)); then
  echo "$failures failed"
  exit 1
fi
echo "install: all checks passed"
