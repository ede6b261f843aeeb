# Warnings for every target of the project; -Werror where the build asks for it (CI does).
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic)
if(QV3_WERROR)
  add_compile_options(-Werror)
endif()
