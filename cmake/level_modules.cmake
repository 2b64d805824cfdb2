# Level libraries run on the game's own runtime: they link none of the game's libraries and
# resolve the runtime's symbols from the executable that loads them.

# An executable that hosts level modules: it exports its symbols (-rdynamic), and every object
# of the runtime and of the shell's level interface is linked in (not only those the game
# itself calls), so every symbol a level library may use is there. The archives that follow
# on the link line then add nothing twice.
function(orvanel_hosts_level_modules target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_sources(${target} PRIVATE
    $<TARGET_OBJECTS:orv_platform> $<TARGET_OBJECTS:orv_shell_api>)
  target_link_libraries(${target} PRIVATE orv_platform orv_shell_api)
endfunction()

# A level library: a shared object built against the project's headers only. It exports just
# its entry point (orvanel_level_entry).
#   orvanel_level_library(<name> SOURCES <file>... [CONTENT <symbols.json> VAR <name>])
# CONTENT embeds a symbol file as a std::string_view constant named VAR.
function(orvanel_level_library name)
  cmake_parse_arguments(L "" "CONTENT;VAR" "SOURCES" ${ARGN})
  set(sources ${L_SOURCES})
  if(L_CONTENT)
    get_filename_component(base "${L_CONTENT}" NAME_WE)
    set(embedded ${CMAKE_CURRENT_BINARY_DIR}/${name}_${base}.cpp)
    add_custom_command(OUTPUT ${embedded}
      COMMAND ${CMAKE_COMMAND} -DIN=${L_CONTENT} -DOUT=${embedded} -DVAR=${L_VAR}
              -P ${CMAKE_SOURCE_DIR}/levels/embed_text.cmake
      DEPENDS ${L_CONTENT} ${CMAKE_SOURCE_DIR}/levels/embed_text.cmake
      COMMENT "Embedding ${base} in ${name}")
    list(APPEND sources ${embedded})
  endif()
  add_library(${name} MODULE ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES
    PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
