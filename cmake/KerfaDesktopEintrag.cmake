# Run by cmake --install: writes the desktop entry kerfa.desktop into <prefix>/share/applications
# with the full path of the installed program (quoted when it holds a blank), for the prefix given
# at install time. KERFA_DESKTOP_VORLAGE, KERFA_BINDIR and KERFA_DATADIR are set before.
set(programm "${CMAKE_INSTALL_PREFIX}/${KERFA_BINDIR}/kerfa")
if(NOT IS_ABSOLUTE "${programm}")
  get_filename_component(programm "${programm}" ABSOLUTE)
endif()
if(programm MATCHES " ")
  set(KERFA_PROGRAMM "\"${programm}\"")
else()
  set(KERFA_PROGRAMM "${programm}")
endif()
set(ziel "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${KERFA_DATADIR}/applications/kerfa.desktop")
message(STATUS "Installing: ${ziel}")
configure_file("${KERFA_DESKTOP_VORLAGE}" "${ziel}" @ONLY)
