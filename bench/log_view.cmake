# The log window's benchmark (bench/log_view.sh builds and runs it).
if(TARGET qv3_ui_log)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(log_view_bench bench/log_view_bench.cpp)
  target_link_libraries(log_view_bench PRIVATE qv3_ui_log)
endif()
