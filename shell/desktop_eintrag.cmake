# Runs at install time: the desktop entry names the program and its data folder by the absolute paths
# of this installation (for a package the packaging prefix, not the configured one), so that it starts
# this copy, also when the prefix's bin folder is not on PATH.
set(_programm "${CMAKE_INSTALL_PREFIX}/${KALVO_BIN_RELATIV}/kalvo")
set(KALVO_DATEN "${CMAKE_INSTALL_PREFIX}/${KALVO_DATEN_RELATIV}")
# Exec= is split like a command line: a path with other characters than these goes into quotes, in which
# \ " ` $ are escaped; the string value doubles each backslash once more, and % starts a field code.
if(_programm MATCHES "[^A-Za-z0-9/._+-]")
  string(REPLACE "\\" "\\\\\\\\" _programm "${_programm}")
  foreach(_z "\"" "`" "$")
    string(REPLACE "${_z}" "\\\\${_z}" _programm "${_programm}")
  endforeach()
  set(_programm "\"${_programm}\"")
endif()
string(REPLACE "%" "%%" KALVO_PROGRAMM "${_programm}")
string(REPLACE "\\" "\\\\" KALVO_DATEN "${KALVO_DATEN}")

set(_ziel "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KALVO_ANWENDUNGEN_RELATIV}/kalvo.desktop")
configure_file("${KALVO_DESKTOP_VORLAGE}" "${_ziel}" @ONLY)
message(STATUS "Installing: ${_ziel}")
