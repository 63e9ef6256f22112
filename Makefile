# Two entry points for a fresh Debian machine:
#   make run   installs what is missing, builds the program, its two libraries
#              and the data files, and starts the program on the sample data
#              in the folder run/ (see scripts/run.sh)
#   make test  installs what is missing, builds everything, runs every test
# BUILD names the build tree, JOBS the number of parallel compile jobs
# (e.g. make test JOBS=2).
BUILD ?= build
JOBS  ?= $(shell nproc)

# What the program needs to start: the program Zav (which brings its
# libraries Zav3 and Zav4) and the data files. Tests and benchmarks are
# left to `make build` and `make test`.
RUN_TARGETS = Zav Zav3 Zav4 zav_data

.PHONY: deps build run test clean

deps:
	./scripts/deps.sh

# The first configuration checks the packages and configures the build
# tree; after that the build tree is reused as it is (ninja configures it
# again by itself when a CMakeLists.txt changes), so a later `make run`,
# `make build` or `make test` neither checks packages nor reconfigures.
$(BUILD)/build.ninja:
	./scripts/deps.sh
	cmake -S . -B $(BUILD) -G Ninja

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	./scripts/run.sh $(BUILD) $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
