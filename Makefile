# Every target installs what the build needs first: `make test` (what CI runs), `make run` (play),
# `make soak`, `make bench` (the benchmarks' table, bench/table.py), `make fuzz`, `make clean`.
BUILD_DIR ?= build
ASAN_BUILD_DIR ?= build-asan
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))
JOBS ?= $(shell nproc)
# `make run`: the demonstration script and its length; SCRIPT=... FRAMES=... plays another.
SCRIPT ?= tests/golden/demo_script.txt
FRAMES ?= 7400
RUN_ARGS ?= --seed 11 --clock 1700000000 --videos ignore
SEED ?= 1
SOAK_FRAMES ?= 216000
# Extra cmake options for a fresh build folder (CI passes -DTORNVALE_WERROR=ON).
CMAKE_ARGS ?=

.PHONY: all bootstrap build build-host test test-asan fuzz run bench soak clean

all: build

bootstrap:
	@bash scripts/bootstrap.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_ARGS)

build: bootstrap $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the host program and the libraries under it.
build-host: bootstrap $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tornvale

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD_DIR)/build.ninja:
	cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORNVALE_SANITIZE=ON -DTORNVALE_BENCH=OFF $(CMAKE_ARGS)

test-asan: bootstrap $(ASAN_BUILD_DIR)/build.ninja
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# libFuzzer needs clang; each target runs FUZZ_SECONDS from its corpus (see fuzz/README.md).
$(FUZZ_BUILD_DIR)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DTORNVALE_FUZZ=ON -DTORNVALE_TESTS=OFF -DTORNVALE_BENCH=OFF

fuzz: bootstrap $(FUZZ_BUILD_DIR)/build.ninja
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  work=$$(mktemp -d); \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s; new inputs and crashes go to $$work"; \
	  $(FUZZ_BUILD_DIR)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
	    -artifact_prefix=$$work/ $$work fuzz/corpus/$$t || exit 1; \
	done

# The demonstration (GoldenRunTest compares its output with tests/golden/demo_run.txt), seeded
# and clocked so that it plays the same every time, from an empty folder removed afterwards.
run: build-host
	@dir=$$(mktemp -d); \
	$(BUILD_DIR)/platform/linux/tornvale --frames $(FRAMES) $(RUN_ARGS) --writable-path $$dir \
	  --script $(SCRIPT); \
	status=$$?; rm -rf $$dir; exit $$status

# The random-input soak: an hour of game time (216,000 frames) from a fresh folder and from a
# rich record, with SEED; a fault prints the seed, the start and the frame to replay it.
soak: build
	$(BUILD_DIR)/tests/soak/tornvale_soak --seed $(SEED) --frames $(SOAK_FRAMES) --start both

# Every benchmark program once, then one table of the figures against their budgets.
bench: build
	@python3 bench/table.py $(BUILD_DIR) $(BENCH_ARGS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR)
