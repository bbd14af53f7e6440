# The two commands that do everything on a fresh Debian machine:
#   make demo   builds everything and runs the bundled sample
#   make test   builds everything and runs every test tier
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= 50000
FUZZ_LONG_SECONDS ?= 300
# WERROR=ON makes every compiler warning an error (CI builds so).
WERROR ?= OFF

.PHONY: all deps native asan win32 fuzz test test-native test-asan test-fuzz fuzz-long demo clean

all: native win32

deps:
	@scripts/install-deps

native: deps
	@cmake --preset native -DCOBBLE_WIN32_DIR=$(CURDIR)/build/win32 -DCOBBLE_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset native -j $(JOBS)

asan: deps
	@cmake --preset asan -DCOBBLE_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset asan -j $(JOBS)

win32: deps
	@cmake --preset win32 -DCOBBLE_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset win32 -j $(JOBS)

fuzz: deps
	@cmake --preset fuzz -DCOBBLE_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

test-asan: asan
	@echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
	@ctest --test-dir build/asan -j $(JOBS) --output-on-failure

# Bounded and repeatable: the same seeds and seed number, $(FUZZ_RUNS) inputs
# per target, $(FUZZ_SECONDS) s at the most; findings go to fuzz/regressions.
test-fuzz: fuzz
	@echo "== Fuzzing every reader: $(FUZZ_RUNS) inputs each, at most $(FUZZ_SECONDS) s each"
	@scripts/run-fuzz $(FUZZ_SECONDS) $(FUZZ_RUNS)

# The long campaign: a kept corpus, a new seed number, $(FUZZ_LONG_SECONDS) s per target.
fuzz-long: fuzz
	@echo "== Fuzzing every reader for $(FUZZ_LONG_SECONDS) s each"
	@scripts/run-fuzz --long $(FUZZ_LONG_SECONDS)

# The native run comes last: it includes the Wine tier, and its summary line
# closes the output.
# The cached Wine prefix is made first: tests that copy it may run side by side.
test-native: native win32
	@echo "== Native tests, and the Wine tier"
	@xvfb-run -a sh -c 'scripts/wine-run cmd.exe /c exit 0 >/dev/null 2>&1; ctest --test-dir build/native -j $(JOBS) --output-on-failure'

test: test-asan test-fuzz test-native

demo: native win32
	@scripts/demo

clean:
	rm -rf build demo-out
