# The hardening Debian builds its packages with: a stack protector,
# position-independent executables, relocations resolved at start-up and then
# made read-only, and libc calls checked for overflows where the optimiser can
# see the sizes.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# _FORTIFY_SOURCE needs optimisation (glibc warns without it), and the
# sanitizers check the same calls themselves. Any level given in CXXFLAGS is
# replaced, so that a differing one is not a redefinition.
if(NOT QUILLMERE_SANITIZE)
  add_compile_options(
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
