# The two set-up commands of the README: `make run` and `make test`.
# Both install the Debian packages they need first (tools/install-deps.sh).
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
RELEASE_DIR := build/release
TEST_DIR := build/asan
PACKAGE_DIR := build/package
ARGS ?=

.PHONY: run test build build-test bench package deps clean check-format check-layers

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake -S . -B $(RELEASE_DIR) $(if $(wildcard $(RELEASE_DIR)/CMakeCache.txt),,$(GENERATOR)) \
		-DCMAKE_BUILD_TYPE=Release -DOUTBREAK_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target outbreak outbreak-tool

run: build
	./$(RELEASE_DIR)/outbreak $(ARGS)

build-test: deps
	@cmake -S . -B $(TEST_DIR) $(if $(wildcard $(TEST_DIR)/CMakeCache.txt),,$(GENERATOR)) \
		-DCMAKE_BUILD_TYPE=Debug -DOUTBREAK_SANITIZE=ON -DOUTBREAK_WERROR=ON -DOUTBREAK_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(RELEASE_DIR) $(if $(wildcard $(RELEASE_DIR)/CMakeCache.txt),,$(GENERATOR)) \
		-DCMAKE_BUILD_TYPE=Release -DOUTBREAK_BUILD_BENCH=ON >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target outbreak_bench
	$(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1920x1080x24") ./$(RELEASE_DIR)/bench/outbreak_bench $(ARGS)

# The Debian package (Release, installed under /usr): build/package/outbreak-governor_VERSION_ARCH.deb.
# PACKAGE_OPTIONS adds CMake options (CI: warnings as errors and the benchmarks built too).
PACKAGE_OPTIONS ?= -DOUTBREAK_BUILD_BENCH=OFF
package: deps
	@cmake -S . -B $(PACKAGE_DIR) $(if $(wildcard $(PACKAGE_DIR)/CMakeCache.txt),,$(GENERATOR)) \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DOUTBREAK_BUILD_TESTS=OFF \
		$(PACKAGE_OPTIONS) >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB

# Every C++ file as .clang-format says (tools/check-format.sh --fix formats them).
check-format: deps
	@bash tools/check-format.sh

# Every include of src/ against the layer table of the README (also the CTest Layers.IncludeDirection).
check-layers:
	@python3 tools/layers/check_layers.py --readme README.md --src src

clean:
	rm -rf build
