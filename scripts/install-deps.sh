#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that building, running and testing Vorlent need.
# Only what is missing is installed, so running it again is cheap.
set -euo pipefail

packages=(
  # build; ccache keeps compiled files between builds, so that a fresh clone
  # of the tests' several configurations builds in minutes
  g++ cmake make pkg-config ccache
  # tests and benchmarks (python3 writes the benchmarks' .ods files)
  libgtest-dev libgmock-dev libbenchmark-dev time python3
  # the class sheet's .xlsx read back by another program in the tests: its
  # number formats and column widths
  python3-openpyxl
  # the spreadsheet benchmark's comparison: pandas reading .xlsx (openpyxl)
  # and .ods (odfpy) and writing .xlsx
  python3-pandas python3-odf
  # fuzzing and sanitizers (clang's libFuzzer and runtimes)
  clang libclang-rt-14-dev
  # formatting check
  clang-format
  # spreadsheet files: .xlsx and .ods are read with liborcus (whose headers
  # need Boost's) after libzip checks what the archive unpacks to; the class
  # sheet is written as .xlsx with libxlsxwriter
  liborcus-dev libboost-dev libzip-dev libxlsxwriter-dev
  # windows and chart
  qt6-base-dev qt6-charts-dev libgl-dev
  # the chart saved as SVG
  qt6-svg-dev
  # the input box: an editing component that takes a million lines at once
  libqscintilla2-qt6-dev
  # Qt's own texts (file dialogs, context menus) in Japanese: qtbase_ja.qm
  qt6-translations-l10n
  # CMake config of Qt6OpenGL, without which find_package(Qt6 COMPONENTS Charts) fails
  libqt6opengl6-dev
  # Japanese and Latin fonts the windows ask for
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation fonts-urw-base35 fontconfig
  # a real X server, input events and the clipboard for the end-to-end test;
  # xxd shows the bytes of a file that differs
  xvfb xauth xdotool xclip xxd
  # localedef and the locale sources: the tests of the decimal separator run
  # under de_DE.UTF-8, made below
  locales
  # the Debian package (shlibdeps, the hardening flags) and its checks:
  # lintian, desktop entry, AppStream metadata, manual pages, bash completion
  dpkg-dev lintian desktop-file-utils appstream man-db bash-completion
  # the browser page: its WebAssembly module (emscripten, whose optimised link
  # needs acorn), its tests and benchmark in headless chromium, the code page
  # 932 table made from glibc's iconv with python3, the page as a .zip
  emscripten node-acorn chromium python3 zip
)
# node and npm run the page's tests: Debian 12's nodejs 18 is enough; a node
# installed otherwise (with its own npm) is kept, as Debian's npm would clash with it.
if ! command -v node > /dev/null || ! command -v npm > /dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# A locale whose decimal separator is a comma, for the tests that hold both
# programs to the locale's separator (they are skipped without it).
comma_locale_missing() {
  ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'
}

if [ ${#missing[@]} -eq 0 ] && ! comma_locale_missing; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  [ ${#missing[@]} -eq 0 ] || echo "install-deps: missing packages: ${missing[*]}; run as root or install them with apt-get." >&2
  comma_locale_missing && echo "install-deps: missing locale de_DE.UTF-8; run as root or make it with localedef -i de_DE -f UTF-8 de_DE.UTF-8." >&2
  exit 1
fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if comma_locale_missing; then
  echo "install-deps: making the locale de_DE.UTF-8"
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
