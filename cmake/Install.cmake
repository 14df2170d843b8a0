# The programs and the CMake package. Each library installs itself and its headers: see norvex_library().
include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Norvex)
write_basic_package_version_file(NorvexConfigVersion.cmake COMPATIBILITY SameMajorVersion)

install(TARGETS pdfbatch exportdialog)
install(EXPORT Norvex NAMESPACE norvex:: FILE NorvexTargets.cmake DESTINATION ${package_folder})
install(FILES cmake/NorvexConfig.cmake ${PROJECT_BINARY_DIR}/NorvexConfigVersion.cmake DESTINATION ${package_folder})
