# The Win32 log window's benchmark (bench/win32_log_box.sh builds and runs it under wine).
if(TARGET qv3_ui_win32)
  add_executable(win32_log_box_bench bench/win32_log_box_bench.cpp)
  target_link_libraries(win32_log_box_bench PRIVATE qv3_ui_win32)
endif()
