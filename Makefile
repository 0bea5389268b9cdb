# Short ways to type the CMake build. See README.md.
JOBS ?= $(shell nproc)

.PHONY: all release test bench clean deps

all: release

deps:
	tools/install-deps

release: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-release -j $(JOBS)

test: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_BENCH=ON
	cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/*_bench; do [ -x "$$b" ] && "$$b" || true; done

clean:
	rm -rf build build-release
