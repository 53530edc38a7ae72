# The two set-up commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz`; FUZZ_TARGETS limits the run to some targets.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS ?=
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
RELEASE_DIR ?= build-release
# The project's own builds treat every warning as an error.
OWN_FLAGS = -DPLINDOR_WERROR=ON

.PHONY: deps configure build build-release run test test-release test-asan fuzz bench monkey soak killtest clean format \
	format-check

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(OWN_FLAGS) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Opens the game in a window; where no display exists it runs headless for a while
# and leaves a screenshot of the last frame in the build folder.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/plindor; \
	else \
		echo "No display found: running headless for 600 frames"; \
		$(BUILD_DIR)/plindor --headless --frames 600 --screenshot $(BUILD_DIR)/last-frame.png && \
		echo "Screenshot of the last frame: $(BUILD_DIR)/last-frame.png"; \
	fi

test-release: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLINDOR_SANITIZE=ON -DPLINDOR_BENCH=OFF $(OWN_FLAGS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# Every test, in the normal build and under address and undefined-behaviour sanitizers.
test: test-release test-asan

# The plain Release build a user makes (-O3), warnings as errors; compiled, not run.
build-release: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(OWN_FLAGS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

# Every fuzz target (fuzz/README.md) built with clang and libFuzzer, run for FUZZ_SECONDS each;
# a crash lands in fuzz/regressions/<target>/, which `make test` replays.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DPLINDOR_FUZZ=ON -DPLINDOR_TESTS=OFF -DPLINDOR_BENCH=OFF -DPLINDOR_WERROR=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_all
	@for f in $(FUZZ_DIR)/fuzz/fuzz_*; do \
		name=$${f##*/fuzz_}; \
		if [ -n "$(FUZZ_TARGETS)" ] && ! echo " $(FUZZ_TARGETS) " | grep -q " $$name "; then continue; fi; \
		mkdir -p $(FUZZ_DIR)/corpus/$$name fuzz/regressions/$$name; \
		echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
		LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan.supp:print_suppressions=0 \
		SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=fuzz/regressions/$$name/ $(FUZZ_DIR)/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$$b"; done

# The hardening campaigns (tests/e2e): random players, one long session, kills mid-session. Each
# prints its seed; MONKEY_JOBS sessions run side by side, each job with its own seeds.
MONKEY_SESSIONS ?= 200
MONKEY_FRAMES ?= 20000
MONKEY_SEED ?= random
MONKEY_JOBS ?= 2
SOAK_LEVELS ?= 2000
KILLS ?= 500
E2E = $(BUILD_DIR)/tests/e2e/test_e2e

monkey: build
	@seed=$(MONKEY_SEED); if [ "$$seed" = random ]; then seed=$$(od -An -N3 -tu4 /dev/urandom | tr -d ' '); fi; \
	per=$$(( ($(MONKEY_SESSIONS) + $(MONKEY_JOBS) - 1) / $(MONKEY_JOBS) )); \
	echo "monkey: $(MONKEY_SESSIONS) sessions of $(MONKEY_FRAMES) frames from seed $$seed"; \
	for j in $$(seq 0 $$(( $(MONKEY_JOBS) - 1 ))); do \
		PLINDOR_MONKEY_SEED=$$(( seed + j * per )) PLINDOR_MONKEY_SESSIONS=$$per PLINDOR_MONKEY_FRAMES=$(MONKEY_FRAMES) \
			$(E2E) --gtest_filter='Monkey.RandomPlayersBreakNoInvariant' > $(BUILD_DIR)/monkey-$$j.log 2>&1 & \
	done; wait; \
	grep -h "^monkey:" $(BUILD_DIR)/monkey-*.log; \
	if grep -q "FAILED" $(BUILD_DIR)/monkey-*.log; then grep -h -A40 "Failure" $(BUILD_DIR)/monkey-*.log; exit 1; fi

soak: build
	@PLINDOR_SOAK_LEVELS=$(SOAK_LEVELS) $(E2E) --gtest_filter='Soak.*'

killtest: build
	@PLINDOR_KILLS=$(KILLS) PLINDOR_KILL_SEED=random $(E2E) --gtest_filter='KillTest.*'

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming each place, when a tracked source differs from what .clang-format gives; changes nothing.
format-check:
	@git ls-files '*.cpp' '*.h' | xargs -P $(JOBS) -n 40 clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(RELEASE_DIR) $(FUZZ_DIR)
