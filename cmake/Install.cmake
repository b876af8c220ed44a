# What `cmake --install` puts where, with GNUInstallDirs paths, in two components:
#
#   viewer  phase-viewer and phase-viewer-snapshot, the desktop entry, the icon in the
#           hicolor theme (scalable SVG and PNG sizes), the manual pages, the AppStream
#           metainfo and the MIME type of the data-set file;
#   dev     the chart for other programs: the static libraries, their headers under
#           include/phasechart/, the CMake package PhaseChart and the Designer plugin.
#
# The program's own rule (app/CMakeLists.txt) installs the binary and the desktop entry
# into the default component, viewer.

# The date of this release (the project version's), for the metainfo and the changelog,
# and who answers for the packages. The project has no public home page yet, so no
# package names one (the Debian Homepage field and the metainfo's <url> are optional).
set(PHASE_RELEASE_DATE 2026-12-15)
set(PHASE_MAINTAINER "Phase Viewer maintainers <phase-viewer@users.noreply.github.com>")

# The release date as a Debian changelog writes it (RFC 5322, "Tue, 15 Dec 2026 ..."):
# the weekday by Zeller's congruence (0 = Saturday).
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" phase_date "${PHASE_RELEASE_DATE}")
math(EXPR phase_year "${CMAKE_MATCH_1}")
math(EXPR phase_month "${CMAKE_MATCH_2}")
math(EXPR phase_day "${CMAKE_MATCH_3}")
set(phase_y ${phase_year})
set(phase_m ${phase_month})
if(phase_m LESS 3)
  math(EXPR phase_m "${phase_m} + 12")
  math(EXPR phase_y "${phase_y} - 1")
endif()
math(EXPR phase_weekday "(${phase_day} + (13 * (${phase_m} + 1)) / 5 + ${phase_y} + ${phase_y} / 4 - ${phase_y} / 100 + ${phase_y} / 400) % 7")
set(phase_weekdays Sat Sun Mon Tue Wed Thu Fri)
list(GET phase_weekdays ${phase_weekday} phase_weekday_name)
math(EXPR phase_month_index "${phase_month} - 1")
set(phase_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET phase_months ${phase_month_index} phase_month_name)
set(PHASE_RELEASE_DATE_RFC "${phase_weekday_name}, ${CMAKE_MATCH_3} ${phase_month_name} ${phase_year} 12:00:00 +0000")

# ---------------------------------------------------------------- the chart, for others

# Static libraries: the platform layer below the chart is not ABI-stable (its classes
# change layout from one release to the next), so a shared library would need a new
# soname with nearly every release and an export macro on every class. A program links
# the chart into itself and is rebuilt with a new release of the headers.
#
# The installed names say whose they are: libphasechart.a (TOstrel) and
# libphasechart-platform.a, exported as PhaseChart::Chart and PhaseChart::Platform.
set_target_properties(ostrel PROPERTIES EXPORT_NAME Chart OUTPUT_NAME phasechart)
set_target_properties(platform PROPERTIES EXPORT_NAME Platform OUTPUT_NAME phasechart-platform)
# The headers are C++20: a program that links the chart compiles as C++20 at least.
target_compile_features(platform INTERFACE cxx_std_20)

# The chart's public headers: every header that chart/Ostrel.h includes, directly or
# not, as paths from the source root. They keep their folder under include/phasechart/,
# since they include each other as "platform/Canvas.h". This is the one list; the test
# installed_headers fails when an installed header includes one that is not on it.
set(PHASE_CHART_HEADERS
  chart/Ostrel.h
  chart/OstrelGeometry.h
  platform/Bitmap.h
  platform/Canvas.h
  platform/DeferredImage.h
  platform/DrawingTools.h
  platform/GraphicControl.h
  platform/Shapes.h
  platform/Types.h
)
set(PHASE_CHART_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/phasechart)
set(PHASE_CHART_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/PhaseChart)

foreach(header ${PHASE_CHART_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${PHASE_CHART_INCLUDEDIR}/${folder} COMPONENT dev)
endforeach()

install(TARGETS platform ostrel EXPORT PhaseChartTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        INCLUDES DESTINATION ${PHASE_CHART_INCLUDEDIR})
install(EXPORT PhaseChartTargets NAMESPACE PhaseChart:: DESTINATION ${PHASE_CHART_CMAKEDIR} COMPONENT dev)

include(CMakePackageConfigHelpers)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/PhaseChartConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/cmake/PhaseChartConfig.cmake
                              INSTALL_DESTINATION ${PHASE_CHART_CMAKEDIR})
# Headers of one minor release agree; the platform layer may change between them.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/PhaseChartConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/PhaseChartConfig.cmake ${PROJECT_BINARY_DIR}/cmake/PhaseChartConfigVersion.cmake
        DESTINATION ${PHASE_CHART_CMAKEDIR} COMPONENT dev)

# The example, for a developer to copy.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/chart-window
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libphasechart-dev/examples COMPONENT dev)

# ---------------------------------------------------------------- the viewer's desktop files

install(TARGETS phase-viewer-snapshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry (app/phase-viewer.desktop) is the one place that lists the MIME
# types the viewer opens; the metainfo's list is made from its MimeType line.
file(STRINGS ${PROJECT_SOURCE_DIR}/app/phase-viewer.desktop phase_mime_line REGEX "^MimeType=")
string(REGEX REPLACE "^MimeType=" "" phase_mime_types "${phase_mime_line}")
set(PHASE_MIME_TYPES_XML "")
foreach(type ${phase_mime_types})
  if(type)
    string(APPEND PHASE_MIME_TYPES_XML "    <mediatype>${type}</mediatype>\n")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/phase-viewer.desktop)

set(PHASE_METAINFO_ID io.github.phaseviewer.PhaseViewer)
configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${PHASE_METAINFO_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${PHASE_METAINFO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/phase-viewer-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME phase-viewer.xml)

# The icon: drawn once, as 32 x 32 pixels in app/phase-viewer.xpm (also the window's
# icon); icon-render turns it into a scalable SVG of its pixels and PNGs of the sizes
# below.
set(PHASE_ICON_SIZES 16 24 32 48 64 128 256)
add_executable(icon-render ${PROJECT_SOURCE_DIR}/packaging/icon-render.cpp)
target_link_libraries(icon-render PRIVATE Qt6::Gui)
set_target_properties(icon-render PROPERTIES AUTOMOC OFF)
set(phase_icon_dir ${PROJECT_BINARY_DIR}/packaging/icons)
set(phase_icon_files ${phase_icon_dir}/scalable/phase-viewer.svg)
foreach(size ${PHASE_ICON_SIZES})
  list(APPEND phase_icon_files ${phase_icon_dir}/${size}/phase-viewer.png)
endforeach()
add_custom_command(OUTPUT ${phase_icon_files}
                   COMMAND icon-render ${PROJECT_SOURCE_DIR}/app/phase-viewer.xpm ${phase_icon_dir} ${PHASE_ICON_SIZES}
                   DEPENDS icon-render ${PROJECT_SOURCE_DIR}/app/phase-viewer.xpm
                   COMMENT "Rendering the icon")

# Manual pages, written by hand (the test man_pages holds them to --help), and the
# Debian changelogs, gzipped as Debian wants them (-n: no name or time stamp inside,
# so the same input gives the same bytes).
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
set(phase_gzipped)
foreach(source packaging/phase-viewer.1 packaging/phase-viewer-snapshot.1 ${PROJECT_BINARY_DIR}/packaging/changelog)
  get_filename_component(name ${source} NAME)
  get_filename_component(source ${source} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${name}.gz
                     COMMAND gzip -9n -c ${source} > ${PROJECT_BINARY_DIR}/packaging/${name}.gz
                     DEPENDS ${source} VERBATIM)
  list(APPEND phase_gzipped ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
endforeach()
add_custom_target(desktop-files ALL DEPENDS ${phase_icon_files} ${phase_gzipped})

install(FILES ${phase_icon_dir}/scalable/phase-viewer.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${PHASE_ICON_SIZES})
  install(FILES ${phase_icon_dir}/${size}/phase-viewer.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/packaging/phase-viewer.1.gz ${PROJECT_BINARY_DIR}/packaging/phase-viewer-snapshot.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's documentation files of both packages: the copyright and the changelog (of a
# native package, changelog.gz: the version has no Debian revision).
foreach(package phase-viewer libphasechart-dev)
  if(package STREQUAL "phase-viewer")
    set(component viewer)
  else()
    set(component dev)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
          COMPONENT ${component})
  install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
          RENAME changelog.gz COMPONENT ${component})
endforeach()
