# find_package(Norvex) gives norvex::norvex (the writers) and norvex::desktop (a desktop without windows). Where Qt
# is installed, norvex::printpreview and norvex::forms can be linked too.
include(CMakeFindDependencyMacro)
find_dependency(fmt)
find_dependency(Cups)
find_package(Qt6 QUIET COMPONENTS Widgets)

include(${CMAKE_CURRENT_LIST_DIR}/NorvexTargets.cmake)
