# wamelo_layer(NAME [EXCLUDE dir ...] [DEPS ...]): one library from every .cpp below the
# calling folder, less the excluded sub-folders (which build libraries of their own).
# WAMELO_SCOPE tells the caller how to add usage requirements. New files join the build
# without editing any CMakeLists. Layers are static, but shared in a sanitized build: there
# every test program would otherwise carry its own instrumented copy of the whole tree.
function(wamelo_layer name)
  cmake_parse_arguments(L "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  if(sources)
    if(WAMELO_SANITIZE)
      add_library(${name} SHARED ${sources})
      set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    else()
      add_library(${name} STATIC ${sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    set(WAMELO_SCOPE PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    set(WAMELO_SCOPE INTERFACE PARENT_SCOPE)
  endif()
endfunction()
