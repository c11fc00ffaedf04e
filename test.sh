#!/usr/bin/env bash
# Builds and runs every test: a normal release build, then the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer with the debug checks
# on (every incremental structure compared with a full recomputation), the
# threaded protocol tests under ThreadSanitizer, a short run of the
# command-loop fuzzer on its seed corpus, the Windows build and its tests
# under wine, then the browser build and its tests.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

# The tests are required here (a plain configure skips them without
# GoogleTest), and a suite that finds no test fails.
run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DVORPENT_TESTS=ON "$@"
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs"
}

run_suite build -DCMAKE_BUILD_TYPE=Release -DVORPENT_WERROR=ON
run_suite build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPENT_SANITIZE=ON -DVORPENT_CHECKS=ON -DVORPENT_BENCH=OFF -DVORPENT_WERROR=ON
# The threaded protocol tests against a ThreadSanitizer build of the engine:
# the shared table, the node counts and the helpers' hand-overs.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORPENT_TSAN=ON -DVORPENT_TESTS=ON -DVORPENT_BENCH=OFF -DVORPENT_WERROR=ON
cmake --build build-tsan -j"$jobs" --target vorpent protocol_tests
build-tsan/tests/protocol_tests --gtest_filter='*Thread*:-HashAllocation.*'
if [ -x tests/fuzz/run.sh ]; then
    tests/fuzz/run.sh "${FUZZ_SECONDS:-90}"
fi

# The Windows build: vorpent.exe cross-compiled by clang against mingw-w64,
# then the protocol tests against it under wine
# (tests/protocol/wine_protocol.sh). Without the cross compiler or wine the
# lane is skipped and says so; in CI, which installs both, it fails instead.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null && command -v clang++ >/dev/null &&
    [ -x /usr/lib/wine/wine64 ]; then
    # A folder configured when mingw-w64's g++ compiled would keep it.
    if grep -qs 'CMAKE_CXX_COMPILER_ID "GNU"' build-win/CMakeFiles/*/CMakeCXXCompiler.cmake; then
        rm -rf build-win
    fi
    cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
        -DVORPENT_TESTS=OFF -DVORPENT_BENCH=OFF -DVORPENT_WERROR=ON
    cmake --build build-win -j"$jobs"
    tests/protocol/wine_protocol.sh build/tests/protocol_tests build-win/vorpent.exe build/vorpent
elif [ -n "${CI:-}" ]; then
    echo "Windows build: the mingw-w64 cross compiler or wine is missing" >&2
    exit 1
else
    echo "Windows build and its tests under wine: SKIPPED (no g++-mingw-w64-x86-64-posix, clang or wine64)" >&2
fi

# The browser build: the WebAssembly module, the protocol tests against it
# under Node, and the page in headless Chromium. Debian's emscripten finds
# its JavaScript parser (Debian's acorn) only on NODE_PATH when Node itself
# is not Debian's. The page's packages are installed by `npm ci --prefix web`.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORPENT_TESTS=OFF -DVORPENT_BENCH=OFF
cmake --build build-wasm -j"$jobs"
web/test/protocol_node.sh build/tests/protocol_tests build-wasm/vorpent-node
# The page's pinned packages (package-lock.json fixes their versions): again
# whenever the lock is newer than what npm installed last.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    npm ci --prefix web --no-audit --no-fund
fi
(cd web && VORPENT_NATIVE=../build/vorpent node --test test/)
