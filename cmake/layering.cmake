# Keeps the folders' dependency graph pointing down (docs/architecture.md): a source of a folder
# may include only its own folder and the folders listed for it here. Run at configure time by the
# top CMakeLists, so an include of a folder above fails the build at once, and as a script:
#   cmake -DROOT=<tree> -P cmake/layering.cmake
# Folders not listed (tests/, bench/) may include anything. Rows are "folder:allowed,allowed".

set(MEWRANCE_RUNTIME "platform/display,platform/pack,platform/services")
set(MEWRANCE_LAYERS
  "platform/services:"
  "platform/pack:platform/services"
  "platform/display:platform/pack,platform/services"
  "platform/null:platform/services"
  "platform/sqlite:platform/services"
  "platform/curl:platform/services"
  "platform/sdl:platform/null,${MEWRANCE_RUNTIME}"
  "save:platform/services"
  "audio:${MEWRANCE_RUNTIME}"
  "items:save,audio,${MEWRANCE_RUNTIME}"
  "shell:items,save,audio,${MEWRANCE_RUNTIME}"
  "level:shell,items,save,audio,${MEWRANCE_RUNTIME}"
  "squad:shell,items,save,audio,${MEWRANCE_RUNTIME}"
  "host:level,squad,shell,items,save,audio,${MEWRANCE_RUNTIME}"
  "app:host,level,squad,shell,items,save,audio,platform"
  "tools/prove:app,host,level,squad,shell,items,save,audio,platform"
  "tools/kill:tools/prove"
  "assets:platform/sdl,platform/pack,platform/services")

# The folder of the table that owns `path` (the longest listed prefix), or "" when none does.
function(mewrance_layer_of path out)
  set(best "")
  foreach(entry ${MEWRANCE_LAYERS})
    string(REGEX REPLACE ":.*" "" folder "${entry}")
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" best_length)
    string(FIND "${path}/" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best "${folder}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(mewrance_check_layering root)
  set(failures "")
  foreach(entry ${MEWRANCE_LAYERS})
    string(REGEX REPLACE ":.*" "" folder "${entry}")
    string(REGEX REPLACE "^[^:]*:" "" allowed "${entry}")
    string(REPLACE "," ";" allowed "${allowed}")
    file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
    foreach(source ${sources})
      mewrance_layer_of("${source}" owner)
      if(NOT owner STREQUAL folder)
        continue()  # a listed subfolder has its own row
      endif()
      file(STRINGS "${root}/${source}" includes REGEX "^#include \"[^\"]+\"")
      foreach(line ${includes})
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        if(NOT header MATCHES "/")
          continue()  # a header beside the source
        endif()
        set(ok FALSE)
        foreach(prefix ${folder} ${allowed})
          string(FIND "${header}" "${prefix}/" at)
          if(at EQUAL 0)
            set(ok TRUE)
          endif()
        endforeach()
        if(NOT ok)
          list(APPEND failures "${source} includes \"${header}\", which ${folder}/ may not use")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Folder layering broken (see docs/architecture.md):\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND ROOT)
  mewrance_check_layering("${ROOT}")
endif()
