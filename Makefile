# A thin layer over the CMake presets. Every target first installs the packages that it needs.
SOURCES = $(shell git ls-files '*.cpp' '*.h')

.PHONY: all demo bench test sanitize format check-format clean

all:
	@scripts/install-packages build
	cmake --preset release
	cmake --build --preset release

demo: all
	python3 -B examples/demo/make_demo.py build/demo
	build/bin/pdfbatch build/demo/sales.frx sales.pdf true
	@echo "The sample is in $(CURDIR)/build/demo/sales.pdf"

# `make bench ONLY=pdf` runs one benchmark. Debian's own Python is the one that has ReportLab.
bench:
	@scripts/install-packages bench
	cmake --preset release -DNORVEX_BENCH=ON
	cmake --build --preset release
	/usr/bin/python3 -B bench/run.py build $(ONLY)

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

format:
	@clang-format -i $(SOURCES)

check-format:
	@scripts/install-packages lint
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build build-*
