#!/usr/bin/env bash
# Builds the browser page into web/dist: the WebAssembly module (Debian's
# emscripten) and the page's own files.
set -euo pipefail
cd "$(dirname "$0")/.."

# Boost's headers (the software extended type) without the rest of the
# machine's /usr/include, which is not for WebAssembly.
mkdir -p build-web/boost-include
ln -sfn /usr/include/boost build-web/boost-include/boost

if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVORLENT_WEB=ON -DVORLENT_GUI=OFF \
    -DVORLENT_TESTS=OFF -DVORLENT_BENCH=OFF -DVORLENT_SPREADSHEET=OFF \
    -DBoost_NO_BOOST_CMAKE=ON -DBoost_INCLUDE_DIR="$PWD/build-web/boost-include" > /dev/null
fi
# Debian keeps acorn, which the optimised link needs, where only its own nodejs looks.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build build-web -j2 --target vorlent_module > /dev/null

# The static folder: the page's files, the module and the zip library for
# workbooks; the service worker gets the list of them and a version from
# their content.
rm -rf web/dist
mkdir -p web/dist
cp web/src/index.html web/src/style.css web/src/app.js web/src/chart.js web/src/box_plot.js web/src/engine.js web/src/worker.js web/src/ods.js web/src/xlsx.js \
  web/src/manifest.webmanifest web/src/icon.svg web/dist/
cp data/icons/256/vorlent.png web/dist/icon-256.png
cp build-web/web/module/vorlent.js build-web/web/module/vorlent.wasm web/dist/
if [ ! -f web/node_modules/fflate/umd/index.js ]; then
  (cd web && npm ci --no-audit --no-fund > /dev/null)
fi
cp web/node_modules/fflate/umd/index.js web/dist/fflate.min.js
files=$(cd web/dist && ls | sort)
version=$(cd web/dist && cat $files | sha256sum | cut -c1-16)
list=$(printf '"./",'; for f in $files; do printf '"./%s",' "$f"; done)
sed -e "s/__VERSION__/vorlent-$version/" -e "s|__FILES__|[${list%,}]|" web/src/sw.js > web/dist/sw.js
