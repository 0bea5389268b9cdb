# Short ways to type the CMake build. See README.md.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all release test bench demo fuzz clean deps

all: release

deps:
	tools/install-deps

release: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-release -j $(JOBS)

# A test without a limit of its own is stopped after 900 s and fails by name, so a hang ends
# the run; the slowest test takes up to about 340 s under the sanitizers on a busy machine.
test: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure --timeout 900 -j $(JOBS)

bench: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_BENCH=ON
	cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/*_bench; do [ -x "$$b" ] && "$$b" || true; done

# The concordance host on the bundled corpus: KWIC lines on stdout, the list file and the
# picture of the list window in build-release/demo/.
DEMO_WORDS ?= light 'water*' 'earth context:=heaven [[6,6]]'
demo: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-release -j $(JOBS) --target qxconc
	mkdir -p build-release/demo
	build-release/examples/qxconc --sort R1,R2,L1 --out build-release/demo examples/corpus $(DEMO_WORDS)

# The fuzz targets with clang's libFuzzer, ASan and UBSan, each run FUZZ_SECONDS on its seeds,
# JOBS of them at once.
fuzz:
	tools/install-deps fuzz
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
		-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 -DQX_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	fuzz/run-targets build-fuzz $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf build build-release build-fuzz
