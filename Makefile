# Two entry points for a fresh Debian machine:
#   make run   installs what is missing, builds, and starts the program on the sample data
#   make test  installs what is missing, builds, and runs every test
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps build run test clean

deps:
	./scripts/deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./scripts/run.sh $(BUILD) $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
