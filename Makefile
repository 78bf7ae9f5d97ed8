# The README's commands. Each installs what it needs on a fresh Debian machine.
SHELL := /bin/bash
.PHONY: test run run-wine install uninstall build bench latency flood measure screenshots fuzz \
  format clean bootstrap soak dist dist-check dist-bootstrap

bootstrap:
	@tools/bootstrap.sh

test: bootstrap
	@tools/format.sh --check
	@tools/test.sh

# One script runs either program; it checks the packages itself, as the first of the stages it
# reports.
run:
	@tools/run.sh

run-wine:
	@tools/run.sh --wine

# The Linux program into ~/.local/bin, its desktop entry, icons and manual page where the desktop
# looks for the user's own ($XDG_DATA_HOME, ~/.local/share without it); AUTOSTART=1 adds the
# autostart entry. cmake lists what it installed in install_manifest.txt; uninstall removes
# exactly those files.
DATA_HOME := $(or $(XDG_DATA_HOME),$(HOME)/.local/share)
install: bootstrap
	cmake --preset linux -DPOMVANE_AUTOSTART=$(if $(AUTOSTART),ON,OFF) \
	  -DCMAKE_INSTALL_DATADIR="$(DATA_HOME)" -DCMAKE_INSTALL_MANDIR="$(DATA_HOME)/man" \
	  && cmake --build --preset linux --target pomvane
	cmake --install build/linux --prefix $(HOME)/.local --strip

# cmake ends install_manifest.txt without a newline: its last name counts too.
uninstall:
	@test -f build/linux/install_manifest.txt || \
	  { echo "uninstall: nothing installed from this tree (build/linux/install_manifest.txt)" >&2; exit 1; }
	@while IFS= read -r f || [ -n "$$f" ]; do rm -fv -- "$$f"; done < build/linux/install_manifest.txt
	@rm build/linux/install_manifest.txt

build: bootstrap
	cmake --preset linux && cmake --build --preset linux
	source tools/wine-env.sh && cmake --preset mingw && cmake --build --preset mingw

bench: bootstrap
	cmake --preset linux && cmake --build --preset linux
	@for b in build/linux/bench_*; do $$b; done

# Copy-to-rewritten reaction time under Wine; LATENCY_ARGS="-n 20" or "--native build/linux/pomvane".
latency: bootstrap
	@tools/latency.sh $(LATENCY_ARGS)

# Copies flooding the clipboard while the Windows program rewrites them, counted; FLOOD_ARGS="-n 50 -r 1".
flood: bootstrap
	@tools/clipboard-flood.sh $(FLOOD_ARGS)

# Both programs' footprint in one run, beside the smallest tray programs: memory, launch to icon,
# first show, idle CPU and the Linux reaction; BEFORE=<revision> beside that revision's programs
# too, QUICK=1 for a short run (tools/measure.sh).
measure: bootstrap
	@BEFORE="$(BEFORE)" QUICK="$(QUICK)" tools/measure.sh

# Retakes the pictures in docs/ from both programs; SHOTS=menus for the menus and trial boxes alone,
# SHOTS=patterns for the pattern rules alone.
screenshots: bootstrap
	@tools/screenshots.sh $(SHOTS)

# The end-to-end lanes N times in a row (N=10), with LOAD=1 both cores kept busy meanwhile.
N ?= 10
LOAD ?= 0
soak: bootstrap
	@N=$(N) LOAD=$(LOAD) tools/soak.sh

# Releases: the Windows zip and installer, the Debian package and their SHA256SUMS into dist/,
# from HEAD.
# dist-check builds them twice more in other folders, compares the bytes, runs lintian, and
# installs, starts and removes the package on this machine (as root).
DIST_PACKAGES := dpkg-dev lintian zip unzip strip-nondeterminism msitools wixl
dist-bootstrap: bootstrap
	@tools/bootstrap.sh $(DIST_PACKAGES)

dist: dist-bootstrap
	@nice -n 10 tools/dist.sh

dist-check: dist-bootstrap
	@tools/dist-check.sh

fuzz: bootstrap
	@tools/fuzz.sh

format: bootstrap
	@tools/format.sh

clean:
	rm -rf build
