# The client's folders depend one way: a file may include the headers of its
# own folder and of the folders below it, never of one above.
#
#   ground < declarants < returns < printing < shell < the program (main.cpp)
#
# Besides them a file of the client includes only the platform's headers
# (forms/, automation/, common/) and the forms Designer makes (ui_*.h); a
# window of a higher folder is reached through ground/ventanas.h. The
# `resources` folder holds data only.
#
# Run as a script: cmake -DCLIENT_DIR=<the client folder> -P ClientLayers.cmake
# It names every include against the order and fails; otherwise it says how
# many includes it read.

cmake_minimum_required(VERSION 3.20)

set(ZELVAR_CLIENT_LAYERS ground declarants returns printing shell)
set(ZELVAR_PLATFORM_FOLDERS forms automation common)

if(NOT CLIENT_DIR)
  get_filename_component(CLIENT_DIR "${CMAKE_CURRENT_LIST_DIR}/../client" ABSOLUTE)
endif()
if(NOT IS_DIRECTORY "${CLIENT_DIR}")
  message(FATAL_ERROR "No client folder at ${CLIENT_DIR}")
endif()

# The rank of a client folder in the order; -1 for a folder that is none of them.
function(zelvar_layer_rank folder out)
  list(FIND ZELVAR_CLIENT_LAYERS "${folder}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

list(JOIN ZELVAR_CLIENT_LAYERS " < " order)
file(GLOB_RECURSE sources RELATIVE "${CLIENT_DIR}" "${CLIENT_DIR}/*.h" "${CLIENT_DIR}/*.cpp")
list(SORT sources)
set(faults)
set(count 0)
foreach(source IN LISTS sources)
  string(FIND "${source}" "/" slash)
  if(slash EQUAL -1)
    # The program's entry point, above every folder.
    set(folder "")
    list(LENGTH ZELVAR_CLIENT_LAYERS rank)
  else()
    string(SUBSTRING "${source}" 0 ${slash} folder)
    zelvar_layer_rank("${folder}" rank)
    if(rank EQUAL -1)
      list(APPEND faults "client/${source}: ${folder}/ is no folder of the order, and holds no code")
      continue()
    endif()
  endif()
  file(STRINGS "${CLIENT_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    math(EXPR count "${count} + 1")
    string(FIND "${header}" "/" cut)
    if(cut EQUAL -1)
      if(NOT header MATCHES "^ui_[A-Za-z0-9_]+\\.h$")
        list(APPEND faults "client/${source}: #include \"${header}\" names no folder")
      endif()
      continue()
    endif()
    string(SUBSTRING "${header}" 0 ${cut} target)
    if(target IN_LIST ZELVAR_PLATFORM_FOLDERS)
      continue()
    endif()
    zelvar_layer_rank("${target}" target_rank)
    if(target_rank EQUAL -1)
      list(APPEND faults "client/${source}: #include \"${header}\" is no header of the client or of the platform")
    elseif(target_rank GREATER rank)
      list(APPEND faults "client/${source}: #include \"${header}\": ${folder} is below ${target}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults n)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${n} include(s) of the client against the order ${order} of its folders "
                      "(a window of a higher folder is shown through ground/ventanas.h):\n  ${text}\n")
endif()
list(LENGTH sources files)
message(STATUS "The client's ${count} includes in ${files} files follow the order ${order}")
