# The programs look for their content beside their own folder: share/content is what was written by hand,
# share/derived what the build makes of it.
set(FOGFALL_SHARE ${CMAKE_BINARY_DIR}/share)
set(FOGFALL_DERIVED ${FOGFALL_SHARE}/derived)

file(MAKE_DIRECTORY ${FOGFALL_DERIVED}/labels)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${FOGFALL_SHARE}/content SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests/content ${FOGFALL_SHARE}/test-content SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/Data/Asset/Public/json ${FOGFALL_DERIVED}/labels/JSON SYMBOLIC)

# Each tool that derives content hangs its own target on this one.
add_custom_target(derived_content ALL)
