# The two set-up commands: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# Further CMake options, e.g. CMAKE_ARGS="-DORVALIS_SANITIZE=ON -DORVALIS_WERROR=ON".
CMAKE_ARGS ?=
# The browser page, built with Debian's emscripten (its optimiser finds
# Debian's acorn through NODE_PATH).
WEB_BUILD ?= build-web
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
# The page's tests in chromium run after the C++ tests; WEB_TESTS=no leaves them out.
WEB_TESTS ?= yes

.PHONY: all deps build run test web web-test bench screenshots clean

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
ifeq ($(WEB_TESTS),yes)
	$(MAKE) web-test
endif

web: deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# playwright-core from the npm registry, as the lockfile pins it; the browser
# is Debian's chromium, nothing is downloaded at run time.
web-test: web
	cd tests/web && npm ci --no-audit --no-fund
	ORVALIS_SITE=$(WEB_BUILD)/site ORVALIS_CLI=$(BUILD)/src/cli/orvalis-cli node --test tests/web/page.test.mjs

bench:
	scripts/install-deps --bench
	bench/run-engine
	bench/run-files
	bench/run-convert
	bench/run-number-text
	bench/run-gis
	bench/run-window
	bench/run-python
	bench/run-heights
	bench/run-web

screenshots:
	BUILD=$(BUILD) scripts/screenshots
	$(MAKE) web
	cd tests/web && npm ci --no-audit --no-fund
	ORVALIS_SITE=$(WEB_BUILD)/site ORVALIS_CLI=$(BUILD)/src/cli/orvalis-cli ORVALIS_SCREENSHOTS=docs/screenshots \
	  node --test --test-name-pattern=screenshots tests/web/page.test.mjs

clean:
	rm -rf $(BUILD) build-bench $(WEB_BUILD)
