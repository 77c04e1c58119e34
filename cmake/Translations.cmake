# The windows in the user's language (src/qt/Translations.*): the .ts files in
# translations/ are compiled to .qm files in the build's translations/ folder, where
# the program finds them beside itself, and installed to share/quorvane/translations.
#
# The core wraps a shown text in Translated("Context", "Text") and marks a text kept
# in a constant with QV_TEXT("Context", "Text") (platform/Translate.h); lupdate is told
# that these are its translate() and QT_TRANSLATE_NOOP(). After changing a shown text,
# update the .ts files with
#   cmake --build build --target quorvane_window_lupdate
# and translate what it marks unfinished (Qt Linguist, or by hand).
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(QUORVANE_TS_FILES ${CMAKE_SOURCE_DIR}/translations/quorvane_de.ts)
# The options the test of the translations (tests/scripts/translations_test.sh) uses too.
set(QUORVANE_LUPDATE_OPTIONS -tr-function-alias translate+=Translated,QT_TRANSLATE_NOOP+=QV_TEXT
    -locations none -no-ui-lines)
file(GLOB_RECURSE QUORVANE_SHOWN_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)

set_source_files_properties(${QUORVANE_TS_FILES} PROPERTIES OUTPUT_LOCATION ${CMAKE_BINARY_DIR}/translations)
qt_add_lupdate(quorvane_window TS_FILES ${QUORVANE_TS_FILES} SOURCES ${QUORVANE_SHOWN_SOURCES}
  OPTIONS ${QUORVANE_LUPDATE_OPTIONS} -no-obsolete)
qt_add_lrelease(quorvane_window TS_FILES ${QUORVANE_TS_FILES} QM_FILES_OUTPUT_VARIABLE QUORVANE_QM_FILES)
install(FILES ${QUORVANE_QM_FILES} DESTINATION share/quorvane/translations)

add_test(NAME translations.EveryShownTextIsTranslated
         COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/translations_test.sh ${CMAKE_SOURCE_DIR}
                 $<TARGET_FILE:Qt6::lupdate> $<TARGET_FILE:Qt6::lrelease>)
