# The two set-up commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# Further CMake options, e.g. CMAKE_ARGS="-DORVALIS_SANITIZE=ON -DORVALIS_WERROR=ON".
CMAKE_ARGS ?=

.PHONY: all deps build run test bench screenshots clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/orvalis

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps --bench
	bench/run-engine
	bench/run-files
	bench/run-convert
	bench/run-number-text
	bench/run-gis
	bench/run-window

screenshots:
	BUILD=$(BUILD) scripts/screenshots

clean:
	rm -rf $(BUILD) build-bench
