# A release build through the project's CMake build, for tools that build
# engines with make (distributed testers run "make EXE=<name>", then
# "<name> bench"). The build goes to build-make/, the binary to $(EXE).
EXE ?= vorpent
BUILD_DIR ?= build-make
GENERATOR := $(if $(shell command -v ninja),-G Ninja,)

# "make web": the page for players, installed, built and served (web/start.mjs).
.PHONY: all clean web release release-linux release-windows release-web
all:
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVORPENT_TESTS=OFF -DVORPENT_BENCH=OFF
	cmake --build $(BUILD_DIR) --target vorpent
	cp $(BUILD_DIR)/vorpent $(EXE)

clean:
	rm -rf $(BUILD_DIR)

web:
	npm --prefix web start

# The versioned archives for Linux, Windows and the browser in dist/, with
# their SHA256SUMS (tools/release.sh); each alone, or all three. Linux and
# Windows need neither emscripten nor the network. One at a time, also
# under make -j: they share dist/ and its SHA256SUMS.
.NOTPARALLEL:
release:
	tools/release.sh linux windows web
release-linux:
	tools/release.sh linux
release-windows:
	tools/release.sh windows
release-web:
	tools/release.sh web
