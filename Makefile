# Entry points for playing, testing and benchmarking Kelvaro. Each target installs what is missing
# first, so a clean clone needs nothing but this file's targets.

NPROC := $(shell nproc 2>/dev/null || echo 4)
ARGS ?=

# CI builds treat warnings as errors.
ifneq ($(strip $(CI)),)
WERROR := -DKELVARO_WERROR=ON
export KELVARO_WERROR := ON
else
WERROR :=
endif

.PHONY: all play test bench asan deps clean

all: test

deps:
	bash scripts/install-deps.sh

play: deps
	cmake --preset release $(WERROR)
	cmake --build --preset release -j$(NPROC)
	./build/release/app/kelvaro $(ARGS)

test: deps
	cmake --preset debug $(WERROR)
	cmake --build --preset debug -j$(NPROC)
	ctest --preset debug

bench: deps
	cmake --preset release $(WERROR)
	cmake --build --preset release -j$(NPROC)
	@set -e; found=0; \
	for b in $$(find build/release/bench -maxdepth 1 -type f -executable | sort); do \
	  found=1; echo "== $$b"; "$$b"; \
	done; \
	if [ $$found -eq 0 ]; then echo "bench: no benchmark programs in build/release/bench"; fi

asan: deps
	cmake --preset asan $(WERROR)
	cmake --build --preset asan -j$(NPROC)
	ctest --preset asan

clean:
	rm -rf build/debug build/release build/asan
