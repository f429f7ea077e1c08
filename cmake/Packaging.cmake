# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build directory.
# The libraries it needs come from dpkg-shlibdeps; the font that the forms are measured in is
# named here, as nothing links it.
set(CPACK_PACKAGE_NAME aligndemo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ALIGNDEMO_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learning program: how controls are laid out by their alignment")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ALIGNDEMO_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum")
# Qt's Wayland platform, for sessions without an X server; and an input-method front end for
# typing Hangul: Qt 6 has no XIM, so under Fcitx 5 it needs Fcitx's own Qt 6 plugin, while
# IBus's plugin comes with Qt itself and needs only IBus.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fcitx5-frontend-qt6 | ibus")
# Below the summary, one line each, as CPack writes them (it indents them itself).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small program with a Korean user interface. A main dialog opens two windows
holding the same controls, once aligned directly on the window and once
wrapped in a panel. Resizing the windows and dragging the divider shows how
alignment places each control and how a minimum height limits a control and
the smallest size of its window.")

include(CPack)
