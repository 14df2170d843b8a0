# A thin layer over the CMake presets. Every target first installs the packages that it needs.
SOURCES = $(shell git ls-files '*.cpp' '*.h')

.PHONY: all demo bench test sanitize fuzz format check-format lint check-install clean

all:
	@scripts/install-packages build
	cmake --preset release
	cmake --build --preset release

demo: all
	python3 -B examples/demo/make_demo.py build/demo
	build/bin/pdfbatch build/demo/sales.frx sales.pdf true
	@echo "The sample is in $(CURDIR)/build/demo/sales.pdf"

# `make bench ONLY=pdf` runs one benchmark, and `make bench LARGE=1` adds the long cases. Debian's own Python is
# the one that has ReportLab.
bench:
	@scripts/install-packages bench
	cmake --preset release -DNORVEX_BENCH=ON
	cmake --build --preset release
	/usr/bin/python3 -B bench/run.py build $(if $(LARGE),--large) $(ONLY)

test:
	@scripts/install-packages test
	@scripts/install-validator
	cmake --preset test
	cmake --build --preset test
	ctest --preset test

sanitize:
	@scripts/install-packages test
	@scripts/install-validator
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

# `make fuzz FUZZ_SECONDS=20` is a short run for CI.
FUZZ_SECONDS = 600
fuzz:
	@scripts/install-packages lint
	cmake --preset fuzz
	cmake --build --preset fuzz
	fuzz/run $(FUZZ_SECONDS)

format:
	@clang-format -i $(SOURCES)

check-format:
	@scripts/install-packages lint
	@clang-format --dry-run --Werror $(SOURCES)

lint:
	@scripts/install-packages lint
	cmake --preset release
	run-clang-tidy -quiet -p build -extra-arg=-Wno-unknown-warning-option '^$(CURDIR)/(platform|shared|programs|examples)/'

# Installs into build/installed, builds an example against that copy alone, and runs both on the demo.
check-install: demo
	cmake --install build --prefix build/installed >/dev/null
	cmake -S examples/installed -B build/installed-example -G Ninja -DCMAKE_PREFIX_PATH=$(CURDIR)/build/installed
	cmake --build build/installed-example
	build/installed/bin/pdfbatch build/demo/sales.frx build/installed-example/batch.pdf
	for format in pdf html xml word rtf word-html excel excel-plain excel-full; do \
	  build/installed-example/convert $$format build/demo/sales.frx build/installed-example || exit; done

clean:
	rm -rf build build-*
