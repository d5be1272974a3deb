# Entry points. `make play` builds and runs the program; `make test` builds and runs
# the whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc)
PLAY_DIR := build/play
TEST_DIR := build/test

.PHONY: deps play build test bench format clean

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAMELO_TESTS=OFF
	cmake --build $(PLAY_DIR) -j $(JOBS)

play: build
	./$(PLAY_DIR)/app/wamelo $(ARGS)

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWAMELO_SANITIZE=ON -DWAMELO_WERROR=ON -DWAMELO_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in $(PLAY_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
