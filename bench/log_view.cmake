# The log window's benchmark (bench/log_view.sh builds and runs it).
find_package(Qt6 COMPONENTS Widgets QUIET)
if(TARGET qv3_ui_log)
  add_executable(log_view_bench bench/log_view_bench.cpp)
  target_link_libraries(log_view_bench PRIVATE qv3_ui_log)
endif()
