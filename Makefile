# The README's commands. Each installs what it needs on a fresh Debian machine.
SHELL := /bin/bash
.PHONY: test run run-wine install build bench latency fuzz format clean bootstrap soak

bootstrap:
	@tools/bootstrap.sh

test: bootstrap
	@tools/format.sh --check
	@tools/test.sh

run: bootstrap
	@tools/run-native.sh

# tools/run.sh checks the packages itself, as the first of the stages it reports.
run-wine:
	@tools/run.sh

# The Linux program, its desktop entry and icons into ~/.local; AUTOSTART=1 adds the autostart
# entry.
install: bootstrap
	cmake --preset linux -DPOMVANE_AUTOSTART=$(if $(AUTOSTART),ON,OFF) && cmake --build --preset linux --target pomvane
	cmake --install build/linux --prefix $(HOME)/.local --strip

build: bootstrap
	cmake --preset linux && cmake --build --preset linux
	source tools/wine-env.sh && cmake --preset mingw && cmake --build --preset mingw

bench: bootstrap
	cmake --preset linux && cmake --build --preset linux
	@for b in build/linux/bench_*; do $$b; done

# Copy-to-rewritten reaction time under Wine; LATENCY_ARGS="-n 20" or "--native build/qt/pomvane".
latency: bootstrap
	@tools/latency.sh $(LATENCY_ARGS)

# The end-to-end lanes N times in a row (N=10), with LOAD=1 both cores kept busy meanwhile.
N ?= 10
LOAD ?= 0
soak: bootstrap
	@N=$(N) LOAD=$(LOAD) tools/soak.sh

fuzz: bootstrap
	@tools/fuzz.sh

format: bootstrap
	@tools/format.sh

clean:
	rm -rf build
