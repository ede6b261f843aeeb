# The receiving side of the accuracy benchmark (bench/accuracy.sh builds and runs it); never
# built by default. It shares the tests' true-rate receiver, which needs only the platform.
add_executable(true_rate_bench EXCLUDE_FROM_ALL bench/true_rate_bench.cpp tests/support/true_rate.cpp)
target_link_libraries(true_rate_bench PRIVATE qv3_platform)
