# The two set-up commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@echo "Orvalis $(shell sed -n 's/^project(Orvalis VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt): the command-line program is $(BUILD)/src/cli/orvalis-cli (the desktop window comes next)."
	@$(BUILD)/src/cli/orvalis-cli --help

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps --bench
	bench/run-engine
	bench/run-files
	bench/run-convert

clean:
	rm -rf $(BUILD) build-bench
