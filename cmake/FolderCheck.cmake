# Every folder that holds sources or tests must be built by some target. A
# folder that nothing collects stops the configuration with its name, so a new
# folder is never left out of the build (or out of the test run) unnoticed.

# The targets defined in `dir` and in every folder added below it.
function(zelvar_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zelvar_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Stops with an error naming each folder under the ROOTS (relative to the
# project's source folder, also when it is built inside another project) that
# holds a .cpp file no target builds; folders under EXCEPT are parts this
# configuration leaves out.
function(zelvar_check_every_folder_is_built)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "ROOTS;EXCEPT")
  zelvar_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(built)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(base ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${base} NORMALIZE OUTPUT_VARIABLE file)
      cmake_path(GET file PARENT_PATH folder)
      list(APPEND built ${folder})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES built)

  set(missing)
  foreach(root IN LISTS ARG_ROOTS)
    file(GLOB_RECURSE files LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/${root}/*.cpp)
    foreach(file IN LISTS files)
      cmake_path(GET file PARENT_PATH folder)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
      set(left_out FALSE)
      foreach(except IN LISTS ARG_EXCEPT)
        if(relative STREQUAL except OR relative MATCHES "^${except}/")
          set(left_out TRUE)
        endif()
      endforeach()
      if(NOT left_out AND NOT folder IN_LIST built)
        list(APPEND missing ${relative})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES missing)
  if(missing)
    list(JOIN missing "\n  " names)
    message(FATAL_ERROR "These folders hold sources that no target builds:\n  ${names}\n"
                        "Add them to the CMakeLists.txt of the part they belong to "
                        "(tests: to tests/CMakeLists.txt).")
  endif()
endfunction()
