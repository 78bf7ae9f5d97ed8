# The README's commands. Both install what they need on a fresh Debian machine.
.PHONY: test run build bench clean bootstrap

bootstrap:
	@tools/bootstrap.sh

test: bootstrap
	@tools/test.sh

run: bootstrap
	@tools/run.sh

build: bootstrap
	cmake --preset linux && cmake --build --preset linux
	. tools/wine-env.sh && cmake --preset mingw && cmake --build --preset mingw

bench: bootstrap
	cmake --preset linux && cmake --build --preset linux
	@for b in build/linux/bench_*; do $$b; done

clean:
	rm -rf build
