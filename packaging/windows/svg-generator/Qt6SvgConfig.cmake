# SPDX-License-Identifier: GPL-3.0-or-later
# Qt6::Svg for the Windows build: the static SVG generator (see CMakeLists.txt beside).
if(NOT TARGET Qt6::Svg)
    get_filename_component(_velmarin_svg_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
    add_library(Qt6::Svg STATIC IMPORTED)
    set_target_properties(Qt6::Svg PROPERTIES
        IMPORTED_LOCATION "${_velmarin_svg_prefix}/lib/libQt6SvgGenerator.a"
        INTERFACE_INCLUDE_DIRECTORIES "${_velmarin_svg_prefix}/include;${_velmarin_svg_prefix}/include/QtSvg"
        INTERFACE_LINK_LIBRARIES Qt6::Gui)
    unset(_velmarin_svg_prefix)
endif()
set(Qt6Svg_FOUND TRUE)
