# The run log's benchmark (bench/run_log.sh builds and runs it); never built by default.
add_executable(run_log_bench EXCLUDE_FROM_ALL bench/run_log_bench.cpp)
target_link_libraries(run_log_bench PRIVATE qv3_runner)
