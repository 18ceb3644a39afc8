#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: lintian, its
# control fields, the files it holds, the version both programs print, the
# desktop entry and AppStream metadata, the manual pages and the bash
# completion.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}

deb="$("$top/scripts/package.sh" "$work")"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$top/build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "vorlent_${version}_${arch}.deb" ] || fail "package named $(basename "$deb")"

# Debian's own checks: no error and no warning (a missing copyright file or
# changelog, a program built without the hardening flags).
lintian --fail-on error,warning --no-tag-display-limit "$deb" > "$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian"; }

# Control fields: the version, the fonts, Qt's Japanese texts, and the
# libraries shlibdeps found.
[ "$(dpkg-deb -f "$deb" Package)" = vorlent ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation fonts-urw-base35 \
  qt6-translations-l10n libc6 libstdc++6 libqt6widgets6 libqt6charts6 libxlsxwriter4; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

# The files, exactly: a missing one and a stray one (a test binary, a header) both fail.
expected="./usr/bin/vorlent
./usr/bin/vorlent-cli
./usr/libexec/vorlent/vorlent-import
./usr/share/applications/io.github.vorlent.Vorlent.desktop
./usr/share/bash-completion/completions/vorlent-cli
./usr/share/doc/vorlent/changelog.gz
./usr/share/doc/vorlent/copyright
./usr/share/doc/vorlent/examples/pairs.txt
./usr/share/doc/vorlent/examples/scores.txt
./usr/share/icons/hicolor/128x128/apps/vorlent.png
./usr/share/icons/hicolor/16x16/apps/vorlent.png
./usr/share/icons/hicolor/24x24/apps/vorlent.png
./usr/share/icons/hicolor/256x256/apps/vorlent.png
./usr/share/icons/hicolor/32x32/apps/vorlent.png
./usr/share/icons/hicolor/48x48/apps/vorlent.png
./usr/share/icons/hicolor/64x64/apps/vorlent.png
./usr/share/icons/hicolor/scalable/apps/vorlent.svg
./usr/share/man/man1/vorlent-cli.1.gz
./usr/share/man/man1/vorlent.1.gz
./usr/share/metainfo/io.github.vorlent.Vorlent.metainfo.xml"
actual="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)"
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
  fail "the package's files differ from the expected ones:"
  diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") >&2 || true
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"

# One version everywhere; the window program answers without a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/vorlent" --version)" = "vorlent $version" ] ||
  fail "vorlent --version does not print $version"
[ "$("$root/usr/bin/vorlent-cli" --version)" = "vorlent-cli $version" ] ||
  fail "vorlent-cli --version does not print $version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/io.github.vorlent.Vorlent.metainfo.xml" ||
  fail "the AppStream release is not $version"

# The changelog's latest entry is this version.
zcat "$root/usr/share/doc/vorlent/changelog.gz" | head -1 | grep -q "^vorlent ($version) " ||
  fail "the changelog's latest entry is not $version"

# Not even a hint.
report="$(desktop-file-validate "$root/usr/share/applications/io.github.vorlent.Vorlent.desktop" 2>&1)" ||
  fail "desktop-file-validate failed"
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.vorlent.Vorlent.metainfo.xml" > "$work/as.log" 2>&1 ||
  { cat "$work/as.log" >&2; fail "appstreamcli validate"; }
grep -q "<project_license>GPL-3.0-or-later</project_license>" \
  "$root/usr/share/metainfo/io.github.vorlent.Vorlent.metainfo.xml" || fail "the AppStream licence is not GPL-3.0-or-later"
cmp -s "$top/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the GPL version 3"


# Spreadsheet files are read by the packaged import program beside the
# programs: on its own, and through vorlent-cli.
"$root/usr/libexec/vorlent/vorlent-import" < "$top/tests/spreadsheet/data/class.ods" > "$work/book" ||
  fail "vorlent-import does not read a .ods"
[ -s "$work/book" ] || fail "vorlent-import gives nothing for a .ods"
env -u VORLENT_IMPORT_PROGRAM "$root/usr/bin/vorlent-cli" sheet "$top/tests/spreadsheet/data/class.ods" 2> /dev/null |
  grep -q "国語偏差値" || fail "the packaged vorlent-cli does not read a .ods"

# The window program's usage, without a display; each of its options is in
# its manual page.
window_usage="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/vorlent" --help)" ||
  fail "vorlent --help fails without a display"
window_manual="$(MANWIDTH=200 man -E UTF-8 -l "$root/usr/share/man/man1/vorlent.1.gz" 2>/dev/null)"
for word in $(grep -oE -- '--[a-z-]+' <<<"$window_usage" | sort -u); do
  grep -qF -- "$word" <<<"$window_manual" || fail "man vorlent does not describe $word"
done

usage="$("$root/usr/bin/vorlent-cli" --help)"
for page in vorlent vorlent-cli; do
  file="$root/usr/share/man/man1/$page.1.gz"
  warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 > /dev/null)"
  [ -z "$warnings" ] || fail "man $page: $warnings"
  zgrep -q "^\.TH .* \"Vorlent $version\"" "$file" || fail "man $page: not version $version"
done

# Every command and option of the usage must be in the manual page and the
# completion; a new option added without them fails here.
words="$( (grep -oE -- '--[a-z-]+' <<<"$usage" && grep -oE 'vorlent-cli [a-z]+' <<<"$usage" | cut -d' ' -f2) | sort -u)"
manual="$(MANWIDTH=200 man -E UTF-8 -l "$root/usr/share/man/man1/vorlent-cli.1.gz" 2>/dev/null)"
completion="$root/usr/share/bash-completion/completions/vorlent-cli"
for word in $words; do
  grep -qF -- "$word" <<<"$manual" || fail "man vorlent-cli does not describe $word"
  grep -qF -- "$word" "$completion" || fail "the completion does not offer $word"
done

# The completion, as bash runs it: words typed so far -> what it offers.
if [ -r /usr/share/bash-completion/bash_completion ]; then
  cd "$work"
  touch data.txt
  while IFS='|' read -r line offered; do
    got="$(
      bash --norc -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        read -ra COMP_WORDS <<<"$2"
        [[ $2 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="$2" COMP_POINT=${#2}
        _vorlent_cli vorlent-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | xargs' _ "$completion" "$line"
    )"
    [ "$got" = "$offered" ] || fail "completion of '$line' offers '$got', not '$offered'"
  done <<'CASES'
vorlent-cli |--help --version deviation pairs sheet summary
vorlent-cli pa|pairs
vorlent-cli deviation --|--divisor --help --output --precision
vorlent-cli pairs --|--divisor --help --output --precision --x-name --y-name
vorlent-cli sheet --|--by --by-file --divisor --fixed --format --header --help --hints --not-scores --output --precision --scores --sheet
vorlent-cli sheet --format |csv tsv xlsx
vorlent-cli sheet --by |none
vorlent-cli deviation --divisor |n n-1
vorlent-cli pairs --precision |0 1 2 3 4 5
vorlent-cli pairs --x-name |
vorlent-cli deviation da|data.txt
vorlent-cli deviation --output da|data.txt
CASES
fi

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures fault(s) in $(basename "$deb")" >&2
  exit 1
fi
echo "check-package: $(basename "$deb") is sound ($(du -k "$deb" | cut -f1) KiB)"
