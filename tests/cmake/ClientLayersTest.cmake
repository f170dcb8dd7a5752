# The check of the client's include order fails on an include against the
# order, naming the file and the include, and passes a client that keeps it.
# Run as a script: cmake -DCHECK=<ClientLayers.cmake> -DWORK_DIR=<a folder of its own> -P ...
cmake_minimum_required(VERSION 3.20)

set(fallos 0)
macro(fallo texto)
  message(SEND_ERROR "${texto}")
  math(EXPR fallos "${fallos} + 1")
endmacro()

# A small client with one file of each folder; `extra` adds lines to some files.
function(cliente carpeta)
  file(REMOVE_RECURSE "${carpeta}")
  file(WRITE "${carpeta}/ground/idioma.h" "#pragma once\n#include \"forms/strings.h\"\n")
  file(WRITE "${carpeta}/declarants/frmdecdatos.cpp"
       "#include \"ground/idioma.h\"\n#include \"ground/ventanas.h\"\n#include \"ui_frmdecdatos.h\"\n${ARGV1}")
  file(WRITE "${carpeta}/returns/frmdecresumen.cpp" "#include \"declarants/frmdecdatos.h\"\n${ARGV2}")
  file(WRITE "${carpeta}/printing/frmimof.cpp" "#include \"returns/cdecresumen.h\"\n")
  file(WRITE "${carpeta}/shell/mdizelvar.cpp" "#include \"printing/cimof.h\"\n#include \"automation/object.h\"\n")
  file(WRITE "${carpeta}/main.cpp" "#include \"shell/inicio.h\"\n")
  file(WRITE "${carpeta}/resources/strings.tsv" "101\tDeclarante\n")
endfunction()

function(comprobar carpeta resultado salida)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCLIENT_DIR=${carpeta} -P ${CHECK}
                  RESULT_VARIABLE r OUTPUT_VARIABLE o ERROR_VARIABLE e)
  set(${resultado} ${r} PARENT_SCOPE)
  set(${salida} "${o}${e}" PARENT_SCOPE)
endfunction()

# A client that keeps the order passes.
cliente("${WORK_DIR}/bueno")
comprobar("${WORK_DIR}/bueno" r salida)
if(NOT r EQUAL 0)
  fallo("a client in order was refused:\n${salida}")
endif()

# Each include against the order is named with its file; the others are not.
cliente("${WORK_DIR}/malo" "#include \"returns/mostrarresumen.h\"\n" "  #  include \"printing/mostrarimof.h\" // hand-over\n")
file(APPEND "${WORK_DIR}/malo/ground/idioma.h" "#include \"shell/inicio.h\"\n")
file(APPEND "${WORK_DIR}/malo/printing/frmimof.cpp" "#include \"server/cdeclarante.h\"\n#include \"textoansi.h\"\n")
comprobar("${WORK_DIR}/malo" r salida)
if(r EQUAL 0)
  fallo("a client out of order passed:\n${salida}")
endif()
foreach(nombrado IN ITEMS
        "client/declarants/frmdecdatos.cpp: #include \"returns/mostrarresumen.h\": declarants is below returns"
        "client/returns/frmdecresumen.cpp: #include \"printing/mostrarimof.h\": returns is below printing"
        "client/ground/idioma.h: #include \"shell/inicio.h\": ground is below shell"
        "client/printing/frmimof.cpp: #include \"server/cdeclarante.h\" is no header of the client or of the platform"
        "client/printing/frmimof.cpp: #include \"textoansi.h\" names no folder")
  string(FIND "${salida}" "${nombrado}" donde)
  if(donde EQUAL -1)
    fallo("not named: ${nombrado}\nin:\n${salida}")
  endif()
endforeach()
foreach(callado IN ITEMS "\"ground/ventanas.h\"" "ui_frmdecdatos.h" "forms/strings.h" "client/main.cpp"
        "client/shell/mdizelvar.cpp")
  string(FIND "${salida}" "${callado}" donde)
  if(NOT donde EQUAL -1)
    fallo("named though in order: ${callado}\nin:\n${salida}")
  endif()
endforeach()

# Code in a folder that is none of the order is named too.
cliente("${WORK_DIR}/otra")
file(WRITE "${WORK_DIR}/otra/resources/tabla.cpp" "#include \"ground/idioma.h\"\n")
comprobar("${WORK_DIR}/otra" r salida)
if(r EQUAL 0)
  fallo("code in resources/ passed:\n${salida}")
endif()
string(FIND "${salida}" "client/resources/tabla.cpp: resources/ is no folder of the order" donde)
if(donde EQUAL -1)
  fallo("the file in resources/ is not named:\n${salida}")
endif()

if(fallos GREATER 0)
  message(FATAL_ERROR "${fallos} check(s) of the include order failed")
endif()
