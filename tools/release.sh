#!/usr/bin/env bash
# Builds the release archives in dist/, the same bytes every time from the
# same commit:
#   vorpent-<version>-linux-x86-64.tar.gz   the static Linux binary
#   vorpent-<version>-windows-x86-64.zip    vorpent.exe (mingw-w64)
#   vorpent-<version>-web.zip               the page with its WebAssembly module
#   SHA256SUMS
# each with README.md, LICENSE and INSTALL.txt (how to add it to a GUI, or to
# host the page). The version is `git describe`'s: the last tag (v3.3.0 gives
# 3.3.0, with -<commits>-g<hash> behind it after later commits), or
# r<commits>-g<hash> before the first tag; -dirty when the tree has changes
# that are not committed. Times come from the last commit
# (SOURCE_DATE_EPOCH), paths are made relative to the tree, and the archives
# list their files sorted, owned by 0, with that one time.
#
# Usage: tools/release.sh   (or make release)
# Needs what .ci/run installs: g++, the mingw-w64 cross compiler, emscripten,
# npm (for the page's pinned packages), zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
here=$root/tools/release

if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then dirty=-dirty; else dirty=; fi
if described=$(git describe --tags --abbrev=8 2>/dev/null); then
    version=${described#v}$dirty
else
    version=r$(git rev-list --count HEAD)-g$(git rev-parse --short=8 HEAD)$dirty
fi
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022
echo "release $version (sources of $(date -d "@$SOURCE_DATE_EPOCH" +%F))"

build=$root/build-release
rm -rf "$build" dist
mkdir -p "$build/stage" dist
# Plain release flags: a profile-guided build gained nothing here. Stripped,
# with the tree's own path out of every name the compiler records.
flags="-ffile-prefix-map=$root/="
release=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVORPENT_TESTS=OFF -DVORPENT_BENCH=OFF
    "-DCMAKE_CXX_FLAGS=$flags")

cmake -S . -B "$build/linux" "${release[@]}" "-DCMAKE_EXE_LINKER_FLAGS=-static -s" >/dev/null
cmake --build "$build/linux" -j2 --target vorpent >/dev/null
cmake -S . -B "$build/windows" --toolchain cmake/mingw-w64.cmake "${release[@]}" "-DCMAKE_EXE_LINKER_FLAGS=-s" >/dev/null
cmake --build "$build/windows" -j2 --target vorpent >/dev/null
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$build/web" "${release[@]}" >/dev/null
cmake --build "$build/web" -j2 --target vorpent >/dev/null
[ -d web/node_modules/chess.js ] && [ -d web/node_modules/cm-chessboard ] ||
    npm ci --prefix web --no-audit --no-fund >/dev/null

# stage NAME: a folder of the archive NAME with the common files in it.
stage() {
    local dir=$build/stage/$1
    mkdir -p "$dir"
    cp README.md LICENSE "$dir/"
    cp "$here/$2.txt" "$dir/INSTALL.txt"
    echo "$dir"
}

linux=$(stage "vorpent-$version-linux-x86-64" linux)
cp "$build/linux/vorpent" "$linux/"

windows=$(stage "vorpent-$version-windows-x86-64" windows)
cp "$build/windows/vorpent.exe" "$windows/"

web=$(stage "vorpent-$version-web" web)
# The page's own files as committed: all of web/ but its tests, the engine's
# glue sources, the package files, the Node scripts and the screenshots.
git ls-files -- web | grep -Ev '^web/(test|wasm)/|^web/package(-lock)?\.json$|\.mjs$|screenshot[^/]*\.png$' |
    while read -r file; do
        mkdir -p "$web/$(dirname "${file#web/}")"
        cp "$file" "$web/${file#web/}"
    done
mkdir -p "$web/engine" "$web/node_modules/chess.js/dist"
cp "$build/web/vorpent.js" "$build/web/vorpent.wasm" "$web/engine/"
# The page's runtime packages, what it loads of them and their licences.
cp web/node_modules/chess.js/{LICENSE,package.json} "$web/node_modules/chess.js/"
cp -r web/node_modules/chess.js/dist/esm "$web/node_modules/chess.js/dist/"
cp -r web/node_modules/cm-chessboard "$web/node_modules/"
: >"$web/.nojekyll"
{
    echo "The page uses these packages, each under its own licence; the rest of"
    echo "this folder is Vorpent's, under the GNU GPL version 3 or later (LICENSE)."
    for package in chess.js cm-chessboard; do
        dir=web/node_modules/$package
        node -e 'const p = require(process.argv[1]); console.log(`\n${"=".repeat(72)}\n${p.name} ${p.version}: ${p.license}\n${"=".repeat(72)}\n`)' \
            "$root/$dir/package.json"
        cat "$dir/LICENSE"
    done
} >"$web/THIRD-PARTY-LICENSES.txt"

# One time, one owner and plain modes for every file; names sorted.
find "$build/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
find "$build/stage" -type d -exec chmod 755 {} +
find "$build/stage" -type f -exec chmod 644 {} +
chmod 755 "$linux/vorpent" "$windows/vorpent.exe"

tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --format=gnu \
    -C "$build/stage" -cf - "$(basename "$linux")" | gzip -9n >"dist/$(basename "$linux").tar.gz"
for dir in "$windows" "$web"; do
    (cd "$build/stage" && find "$(basename "$dir")" -type f | sort |
        zip -X -D -9 -q -@ "$root/dist/$(basename "$dir").zip")
done
(cd dist && sha256sum -- *.tar.gz *.zip >SHA256SUMS)
cat dist/SHA256SUMS
