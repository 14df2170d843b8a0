# A thin layer over the CMake presets. Every target first installs the packages that it needs.
SOURCES = $(shell git ls-files '*.cpp' '*.h')

.PHONY: all test sanitize format check-format clean

all:
	@scripts/install-packages build
	cmake --preset release
	cmake --build --preset release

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
