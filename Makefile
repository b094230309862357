# Entry points for playing, testing and benchmarking Kelvaro. Each target installs what is missing
# first, so a clean clone needs nothing but this file's targets.

NPROC := $(shell nproc 2>/dev/null || echo 4)
SHELL := /bin/bash
# ThreadSanitizer of g++ 12 cannot map its shadow memory under the large address randomisation of
# newer kernels; the tests run with randomisation off where setarch can do that.
TSAN_RUN := $(shell setarch $$(uname -m) -R true >/dev/null 2>&1 && echo "setarch $$(uname -m) -R")
ARGS ?=
# Arguments for every benchmark program, e.g. BENCH_ARGS=--benchmark_min_time=0.01 for one short pass.
BENCH_ARGS ?=

# CI builds treat warnings as errors and compress their debug information (the disk is shared).
ifneq ($(strip $(CI)),)
CI_CMAKE_FLAGS := -DKELVARO_WERROR=ON -DKELVARO_COMPRESS_DEBUG=ON
export KELVARO_WERROR := ON
else
CI_CMAKE_FLAGS :=
endif

.PHONY: all play test test-release headers bench asan fuzz tsan deps clean

all: test

deps:
	bash scripts/install-deps.sh

play: deps
	cmake --preset release $(CI_CMAKE_FLAGS)
	cmake --build --preset release -j$(NPROC)
	./build/release/app/kelvaro $(ARGS)

test: deps
	cmake --preset debug $(CI_CMAKE_FLAGS)
	cmake --build --preset debug -j$(NPROC)
	ctest --preset debug

# The same suite in the release build: optimised code runs worker threads and timing much faster.
test-release: deps
	cmake --preset release $(CI_CMAKE_FLAGS)
	cmake --build --preset release -j$(NPROC)
	ctest --preset release

# Each header under engine/, game/ and app/ compiled on its own, through a one-line translation unit
# per header; every failing header is listed (ninja -k 0), not only the first.
headers: deps
	cmake --preset debug $(CI_CMAKE_FLAGS)
	@set -o pipefail; cmake --build --preset debug -j$(NPROC) --target kelvaro_header_check -- -k 0 2>&1 \
	  | tee build/debug/header_check.log || { \
	  echo "headers: these headers do not compile on their own (each is the only include of"; \
	  echo "build/debug/header_check/<header>.cpp; the errors are above):"; \
	  grep -o 'FAILED: .*header_check/[^ ]*\.h\.cpp' build/debug/header_check.log \
	    | sed 's|.*header_check/||; s|\.cpp$$||; s|^|  |' | sort -u; \
	  echo "headers: include what each uses; an inline Ref<T> call (Get, assignment) needs T complete."; \
	  exit 1; }

bench: deps
	cmake --preset release $(CI_CMAKE_FLAGS)
	cmake --build --preset release -j$(NPROC)
	@set -e; found=0; \
	for b in $$(find build/release/bench -maxdepth 1 -type f -executable | sort); do \
	  found=1; echo "== $$b"; "$$b" $(BENCH_ARGS); \
	done; \
	if [ $$found -eq 0 ]; then echo "bench: no benchmark programs in build/release/bench"; fi

asan: deps
	cmake --preset asan $(CI_CMAKE_FLAGS)
	cmake --build --preset asan -j$(NPROC)
	ctest --preset asan

# libFuzzer (clang-14, ASan + UBSan): each target runs FUZZ_RUNS inputs from its seed corpus in
# fuzz/corpus/NAME; what it finds new goes to build/fuzz/corpus/NAME, never into the repository.
FUZZ_RUNS ?= 100000
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j$(NPROC)
	@set -e; for src in fuzz/*Fuzz.cpp; do \
	  name=$$(basename $$src Fuzz.cpp); mkdir -p build/fuzz/corpus/$$name; \
	  echo "== fuzz_$$name: $(FUZZ_RUNS) runs"; status=0; \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    build/fuzz/fuzz/fuzz_$$name -runs=$(FUZZ_RUNS) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/ build/fuzz/corpus/$$name fuzz/corpus/$$name \
	    > build/fuzz/$$name.log 2>&1 || status=$$?; \
	  grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb)' build/fuzz/$$name.log || true; \
	  if [ $$status -ne 0 ]; then tail -60 build/fuzz/$$name.log; echo "fuzz_$$name failed ($$status)"; exit $$status; fi; \
	done

# ThreadSanitizer over the service tests: the HTTP worker is the one other thread of the game.
tsan: deps
	cmake --preset tsan $(CI_CMAKE_FLAGS)
	cmake --build --preset tsan -j$(NPROC)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 $(TSAN_RUN) build/tsan/tests/test_engine_services

clean:
	rm -rf build/debug build/release build/asan build/fuzz build/tsan
