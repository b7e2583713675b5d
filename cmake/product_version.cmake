# The one version of both programs is the project's version. It goes into a
# generated header, product_version.h, read by the version resources and by the
# About texts:
#   PRODUCT_VERSION       "0.75"
#   PRODUCT_VERSION_BIN   0,75,0,0 (four numbers, as version resources take them)
#   WINGBAR_VERSION_TEXT  "Ver0.75", the version line of Wingbar's About page
set(_version_numbers)
foreach(_part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${_part}}" STREQUAL "")
    list(APPEND _version_numbers 0)
  else()
    list(APPEND _version_numbers ${PROJECT_VERSION_${_part}})
  endif()
endforeach()
list(JOIN _version_numbers "," PRODUCT_VERSION_BIN)
configure_file(${CMAKE_CURRENT_LIST_DIR}/product_version.h.in
               ${PROJECT_BINARY_DIR}/generated/product_version.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
