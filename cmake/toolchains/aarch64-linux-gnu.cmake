# aarch64 Linux with Debian's cross compiler (package g++-aarch64-linux-gnu).
# Linked statically: one file runs on any aarch64 Linux, and under
# qemu-aarch64 without the target's libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# zlib of the target from Debian's multiarch package zlib1g-dev:arm64: its
# archive lies in /usr/lib/aarch64-linux-gnu, outside the find root above,
# and its headers in /usr/include, which this compiler searches after its
# own folders. Named here, so that FindZLIB takes these and never the
# host's; without the package FindZLIB finds nothing and the build names it.
set(ZLIB_USE_STATIC_LIBS ON)
if(EXISTS /usr/lib/aarch64-linux-gnu/libz.a AND EXISTS /usr/include/zlib.h)
  set(ZLIB_LIBRARY /usr/lib/aarch64-linux-gnu/libz.a)
  set(ZLIB_INCLUDE_DIR /usr/include)
endif()
# libgcrypt and libgpg-error of the target: Debian's arm64 -dev packages
# cannot be installed beside this machine's, so .ci/run unpacks them into
# ZERIZO_TARGET_LIBS (the preset's build-aarch64/target-libs); where they are
# installed instead (a machine without the native ones), those are taken.
foreach(zerizo_root "${ZERIZO_TARGET_LIBS}" "")
  if(EXISTS ${zerizo_root}/usr/lib/aarch64-linux-gnu/libgcrypt.a AND
     EXISTS ${zerizo_root}/usr/lib/aarch64-linux-gnu/libgpg-error.a AND
     EXISTS ${zerizo_root}/usr/include/aarch64-linux-gnu/gpg-error.h)
    set(ZERIZO_GCRYPT_LIBRARY ${zerizo_root}/usr/lib/aarch64-linux-gnu/libgcrypt.a)
    set(ZERIZO_GPG_ERROR_LIBRARY ${zerizo_root}/usr/lib/aarch64-linux-gnu/libgpg-error.a)
    set(ZERIZO_GCRYPT_INCLUDE_DIR ${zerizo_root}/usr/include
                                  ${zerizo_root}/usr/include/aarch64-linux-gnu)
    break()
  endif()
endforeach()
