# The Debian packages, made by CPack's DEB generator from the two install components
# (scripts/package runs it on a clean Release build with the prefix /usr):
#
#   phase-viewer_<version>_<arch>.deb       component viewer
#   libphasechart-dev_<version>_<arch>.deb  component dev
#
# Library dependencies come from dpkg-shlibdeps; the Qt plugins the viewer loads at run
# time are no library dependency and are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME phase-viewer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Phase Viewer authors")
set(CPACK_PACKAGE_CONTACT "${PHASE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL viewer dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PHASE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_VIEWER_PACKAGE_NAME phase-viewer)
set(CPACK_DEBIAN_VIEWER_PACKAGE_SECTION science)
# The window's platform plugins: xcb comes in libqt6gui6 (a library dependency anyway),
# Wayland's in qt6-wayland. The form's layout is measured in Liberation Sans, which the
# program asks for by the names of the fonts it stands in for. No SVG is read at run
# time (the window icon is a pixel picture), so no SVG image plugin.
set(CPACK_DEBIAN_VIEWER_PACKAGE_DEPENDS "qt6-wayland, fonts-liberation2")
set(CPACK_COMPONENT_VIEWER_DESCRIPTION
    "phase composition viewer for multicomponent systems
Shows the phase composition of a multicomponent system (a slag, a steel, a
glass, a rock) as two bar charts: the shares of the phases at one temperature,
and the make-up of the selected phase by component, in mole or in mass per
cent, with marks at a reference temperature or from a second calculation. It
reads its own JSON files and tables and the files of MAGEMin, Perple_X,
Thermochimica and OpenCalphad; a series over temperature gets an overview of
the phase shares against temperature. The window follows a file as it
changes, copies its numbers as a table, saves figures and prints.
.
The package also holds phase-viewer-snapshot, which saves a picture of the
window without a display.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libphasechart-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# What the installed CMake package finds (Qt 6 Widgets with its CMake files).
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_COMPONENT_DEV_DESCRIPTION
    "bar chart control for Qt 6 Widgets programs (development files)
TOstrel, a self-painting bar chart of up to 16 bars with a value grid, a title,
a legend, a current bar chosen with the mouse and second-series marks, for C++
programs over Qt 6 Widgets: static libraries, headers, the CMake package
PhaseChart (find_package(PhaseChart) and PhaseChart::Chart), a Qt Designer
plugin and an example program.")

include(CPack)
