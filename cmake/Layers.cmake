# The program's logic in layers: one library per folder, each seeing only
# its own folder's headers and those of the libraries it links to.
#
# No library of the logic has the source tree's root on its include path.
# Instead each folder's headers are reached through an include root of the
# folder's own in the build: <build>/include/<folder>/<folder>/X.h, one
# forwarding header per header of the folder. A library gets its own root
# and, through linking, the roots of the libraries below it; an include of
# any other folder finds no file, and the build fails there.

# The house, lowest first (the libraries are declared in CMakeLists.txt):
#   os/          the plain operations (os/*.h); os/win/ is the one place
#                that calls Windows and sees only os/ and os/win/ headers;
#                its header-only toolkit (handles, COM, text, command line,
#                environment, a window's object) serves every program
#   paths, settings, autoconfirm, install, convert, setup, app
#                the program's logic, each folder above the ones before it
#   morvanedoc/  MorvaneDoc.exe, a program of its own (its Windows calls in
#                morvanedoc/win/), beside the logic, not part of it; inside
#                it one library per folder (morvanedoc/CMakeLists.txt):
#                readers (html, rtf, docx, epub) -> model <- writers
#                (palmdoc, plucker), the readers over text, xml and zip,
#                both writers over pdb (the Palm database they travel in),
#                the Plucker writer over picture, the run on top of them all
#   unicode/     characters' base forms, for both programs
#   titles/      the rule for handheld titles, for both programs
#   standins/, tools/, tests/, bench/, fuzz/
#                around the programs, never below them

set(MORVANE_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)

# Writes the forwarding headers of `folder` (relative to the source root)
# and puts their root on `target`'s include path for it and its users.
function(morvane_include_root target folder)
  set(root ${MORVANE_INCLUDE_ROOTS}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  set(wanted "")
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    # Written only when its text changes, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${root}/${folder}/${name} CONTENT "#include \"${header}\"\n")
    list(APPEND wanted ${root}/${folder}/${name})
  endforeach()
  # A header removed from the folder loses its forwarder too.
  file(GLOB written ${root}/${folder}/*.h)
  foreach(forwarder IN LISTS written)
    if(NOT forwarder IN_LIST wanted)
      file(REMOVE ${forwarder})
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The library of one folder of the logic, morvane_<folder>, from the
# folder's SOURCES, above the libraries given after BELOW.
function(morvane_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;BELOW")
  list(TRANSFORM layer_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/${folder}/)
  add_library(morvane_${folder} STATIC ${layer_SOURCES})
  morvane_include_root(morvane_${folder} ${folder})
  target_link_libraries(morvane_${folder} PUBLIC ${layer_BELOW})
  morvane_warnings(morvane_${folder})
endfunction()

# os/*.h, the plain operations every layer calls, without their
# implementation: a program links the logic with the real os/ (Windows) or
# with the unit tests' scripted stand-in, named by its MORVANE_OS property,
# which therefore comes after every layer on the link line.
add_library(morvane_os_api INTERFACE)
morvane_include_root(morvane_os_api os)
target_link_libraries(morvane_os_api INTERFACE "$<TARGET_PROPERTY:MORVANE_OS>")

# `target` runs the logic on `os_library`.
function(morvane_runs_on target os_library)
  set_property(TARGET ${target} PROPERTY MORVANE_OS ${os_library})
endfunction()
