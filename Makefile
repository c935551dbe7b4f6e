# The README's commands. `make run` builds the program and what it links,
# nothing else; tests, benchmarks and tools are built by the targets that use them.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test setup configure build program bench assets clean

setup:
	@echo "== Checking the Debian packages the build needs"
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	@echo "== Configuring the build in $(BUILD)/"
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: setup $(BUILD)/build.ninja

# Everything: libraries, program, tests, benchmarks and tools.
build: configure
	@echo "== Building everything (program, tests, benchmarks, tools)"
	cmake --build $(BUILD) -j $(JOBS)

program: configure
	@echo "== Building the program $(BUILD)/tarro-zedu and the libraries it links"
	cmake --build $(BUILD) -j $(JOBS) --target tarro-zedu

# The program's exit status is make's: a status other than 0 comes from the
# program, after a build that succeeded.
run: program
	@echo "== Starting $(BUILD)/tarro-zedu"
	@./$(BUILD)/tarro-zedu || { status=$$?; echo "== tarro-zedu exited with status $$status"; exit $$status; }

test: build
	@echo "== Running the test suite"
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: configure
	@echo "== Building the benchmarks and the program"
	cmake --build $(BUILD) -j $(JOBS) --target vorn-benchmarks tarro-zedu
	@for b in $(BUILD)/bench/*; do [ -f "$$b" ] && [ -x "$$b" ] && { echo "== $$b"; "$$b"; }; done
	@echo "== The program under a virtual X server (tools/program_bench.py)"
	@python3 tools/program_bench.py $(BUILD)/tarro-zedu

# Regenerates every embedded resource from its sources, with the manifest.
assets: configure
	@echo "== Building the sound generator and regenerating the assets"
	cmake --build $(BUILD) -j $(JOBS) --target vorn-sfx
	VORN_SFX=$(BUILD)/tools/vorn-sfx bash tools/regen_assets.sh

clean:
	rm -rf $(BUILD)
