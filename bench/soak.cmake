# The soak run (bench/soak.sh builds and runs it); needs the tests' servers, never built by default.
if(TARGET qv3_test_support)
  add_executable(soak EXCLUDE_FROM_ALL bench/soak.cpp)
  target_link_libraries(soak PRIVATE qv3_runner qv3_test_support)
  # Beside the program, so that the script's probe commands find it as the program's own do.
  set_target_properties(soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(soak qv3nd)
endif()
