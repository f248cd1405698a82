# Removes the files that the last cmake --install from a build directory installed, as that
# install listed them in the build directory's install_manifest.txt, and then the directories of
# the project's own name that are left empty (include/alternate_forms_analysis and
# lib/cmake/alternate_forms_analysis). Other directories, such as bin/ or share/man/man1/, may
# hold other packages' files and stay. The manifest lists each file without DESTDIR, so an
# install staged under DESTDIR is removed with the same DESTDIR set.
#     cmake -DMANIFEST=build/install_manifest.txt -P cmake/uninstall.cmake
# which the build's uninstall target runs for its own directory.
if(NOT DEFINED MANIFEST)
  message(FATAL_ERROR "give the install manifest: cmake -DMANIFEST=<file> -P uninstall.cmake")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "${MANIFEST} does not exist: nothing was installed from that build "
                      "directory, so there is nothing to remove")
endif()

file(STRINGS "${MANIFEST}" installed)
set(own_directories)
foreach(file IN LISTS installed)
  set(file "$ENV{DESTDIR}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "could not remove ${file}")
    endif()
  endif()
  get_filename_component(directory "${file}" DIRECTORY)
  get_filename_component(name "${directory}" NAME)
  if(name STREQUAL "alternate_forms_analysis")
    list(APPEND own_directories "${directory}")
  endif()
endforeach()

list(REMOVE_DUPLICATES own_directories)
foreach(directory IN LISTS own_directories)
  file(GLOB entries LIST_DIRECTORIES true "${directory}/*" "${directory}/.*")
  if(IS_DIRECTORY "${directory}" AND NOT entries)
    message(STATUS "Removing: ${directory}")
    file(REMOVE_RECURSE "${directory}")
  endif()
endforeach()
