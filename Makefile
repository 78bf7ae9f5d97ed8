# The README's commands. Each installs what it needs on a fresh Debian machine.
SHELL := /bin/bash
.PHONY: test run build bench format fuzz clean bootstrap

bootstrap:
	@tools/bootstrap.sh

test: bootstrap
	@tools/format.sh --check
	@tools/test.sh

run: bootstrap
	@tools/run.sh

build: bootstrap
	cmake --preset linux && cmake --build --preset linux
	source tools/wine-env.sh && cmake --preset mingw && cmake --build --preset mingw

bench: bootstrap
	cmake --preset linux && cmake --build --preset linux
	@for b in build/linux/bench_*; do $$b; done

fuzz: bootstrap
	@tools/fuzz.sh

format: bootstrap
	@tools/format.sh

clean:
	rm -rf build
