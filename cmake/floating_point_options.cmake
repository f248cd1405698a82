# Compile and link options that keep every double operation rounded on its own, in the order
# written, whatever flags a user adds: the report prints run-time results to 18 digits, so a fused
# multiply-add, a reassociated product, excess precision or subnormals flushed to zero would show
# in the output. The options are chosen by the compiler's command-line front end, since clang-cl
# (Clang with Visual C++'s syntax) takes MSVC's options and ignores GNU ones.
#
# Directory options land after CMAKE_CXX_FLAGS and CMAKE_CXX_FLAGS_<CONFIG> on every compile and
# link line, and the last flag wins: a user's -ffp-contract=fast, -ffast-math or /fp:fast cannot
# undo these. The numeric code also refuses to compile where doubles are evaluated in a wider
# format (FLT_EVAL_METHOD other than 0), so a gap here fails the build instead of the digits.

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

# 32-bit x86 computes on the x87 unit with 64-bit significands unless told to use SSE2.
check_cxx_source_compiles([[
#if !defined(__i386__) && !defined(_M_IX86)
#error not 32-bit x86
#endif
int main() { return 0; }
]] TARGET_IS_32_BIT_X86)

set(clang_cl FALSE)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
  set(clang_cl TRUE)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC" OR clang_cl)
  # Visual C++ and clang-cl. MSVC stopped contracting under /fp:precise in version 19.30 (Visual
  # Studio 2022); before that only /fp:strict keeps every product and sum rounded on its own.
  # clang-cl contracts under /fp:precise, so it is given Clang's own options through /clang:,
  # which count as if they came last on the command line.
  if(clang_cl)
    add_compile_options(/fp:precise /clang:-ffp-contract=off /clang:-fno-fast-math
                        /clang:-fdenormal-fp-math=ieee)
  elseif(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19.30)
    add_compile_options(/fp:strict)
  else()
    add_compile_options(/fp:precise)
  endif()
  if(TARGET_IS_32_BIT_X86)
    add_compile_options(/arch:SSE2)
  endif()
  # The sources are UTF-8: the report's stars and arrows.
  add_compile_options(/W4 /utf-8)
  # MSVC calls strerror unsafe and offers only non-standard replacements.
  add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
  add_compile_options(-ffp-contract=off -fno-fast-math)
  # Under -Ofast Clang also lets the optimizer assume that subnormals are flushed, which
  # -fno-fast-math leaves as it is; GCC has no such assumption and no such option.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    check_cxx_compiler_flag(-fdenormal-fp-math=ieee COMPILER_TAKES_DENORMAL_FP_MATH)
    if(COMPILER_TAKES_DENORMAL_FP_MATH)
      add_compile_options(-fdenormal-fp-math=ieee)
    endif()
  endif()
  # On the link line -ffast-math, -funsafe-math-optimizations and -Ofast add start-up code that
  # flushes subnormals to zero. The first two are undone by these options; -Ofast only by a later
  # optimization level, which at link time changes nothing but link-time optimization, and which
  # is given only where -Ofast was: in the flags, in a compiler given as CXX="g++ -Ofast", or in
  # a configuration's flags.
  add_link_options(-fno-fast-math -fno-unsafe-math-optimizations)
  if(" ${CMAKE_CXX_COMPILER_ARG1} ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS} " MATCHES " -Ofast ")
    add_link_options(-O3)
  endif()
  set(configs ${CMAKE_CONFIGURATION_TYPES} ${CMAKE_BUILD_TYPE} Debug Release RelWithDebInfo
              MinSizeRel)
  list(REMOVE_DUPLICATES configs)
  foreach(config IN LISTS configs)
    string(TOUPPER "${config}" upper)
    if(" ${CMAKE_CXX_FLAGS_${upper}} ${CMAKE_EXE_LINKER_FLAGS_${upper}} " MATCHES " -Ofast ")
      add_link_options("$<$<CONFIG:${config}>:-O3>")
    endif()
  endforeach()
  if(TARGET_IS_32_BIT_X86)
    add_compile_options(-msse2 -mfpmath=sse)
  endif()
  add_compile_options(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wdouble-promotion
                      -Wformat=2 -Wshadow)
else()
  # Compilers with Visual C++'s syntax other than cl and clang-cl (Intel's among them) come here
  # too: their options are not Visual C++'s to the letter.
  message(WARNING "${CMAKE_CXX_COMPILER_ID} is not a compiler this build knows how to pin: "
                  "nothing stops it from contracting products into fused multiply-adds, "
                  "reassociating sums or flushing subnormals (some compilers, IntelLLVM among "
                  "them, do so by default), so the report's last digits may differ. Give it the "
                  "options that keep IEEE double semantics by hand.")
endif()
