# Entry points. `make play` builds and runs the program; `make test` builds and runs
# the whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer; `make fuzz`
# builds the fuzz harnesses with clang and runs each for FUZZ_SECONDS (FUZZ_TARGETS picks some);
# `make bench` runs the benchmark programs (ONLY picks one) and fails if a target is missed.
JOBS ?= $(shell nproc)
PLAY_DIR := build/play
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
ONLY ?=

.PHONY: deps play build test bench fuzz format clean

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAMELO_TESTS=OFF -DWAMELO_DEV_TOOLS=OFF
	cmake --build $(PLAY_DIR) -j $(JOBS)

play: build
	./$(PLAY_DIR)/app/wamelo $(ARGS)

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWAMELO_SANITIZE=ON -DWAMELO_WERROR=ON -DWAMELO_BENCH=OFF -DWAMELO_DEV_TOOLS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

fuzz:
	./scripts/install-deps --fuzz
	@# A folder configured from fuzz/ alone, as the harnesses once were, is configured afresh.
	@if [ -f $(FUZZ_DIR)/CMakeCache.txt ] && ! grep -qx 'CMAKE_HOME_DIRECTORY:INTERNAL=$(CURDIR)' $(FUZZ_DIR)/CMakeCache.txt; then \
	  rm -rf $(FUZZ_DIR)/CMakeCache.txt $(FUZZ_DIR)/CMakeFiles; fi
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Fuzz \
	  -DWAMELO_FUZZ=ON -DWAMELO_TESTS=OFF -DWAMELO_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_harnesses
	./fuzz/run $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: build
	./scripts/bench-report $(PLAY_DIR)/bench $(ONLY)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
