# The test programs: the shared test kit, then one GoogleTest program per source
# folder of the core (tests/<area> tests src/<area>). A new test file is added to
# its program's list here; a new folder gets a program of its own. Headers are
# listed too, so that IDEs show them with their program.

# The test kit every program shares: the fake services, the form-script builder
# and the temporary program folder.
add_library(quorvane_testsupport STATIC
  tests/support/AsUser.cpp
  tests/support/AsUser.h
  tests/support/BundledForm.cpp
  tests/support/BundledForm.h
  tests/support/Commands.h
  tests/support/FakeMail.cpp
  tests/support/FakeMail.h
  tests/support/FakePrinter.cpp
  tests/support/FakePrinter.h
  tests/support/FakeUi.cpp
  tests/support/FakeUi.h
  tests/support/FormScript.cpp
  tests/support/FormScript.h
  tests/support/RecordingUi.cpp
  tests/support/RecordingUi.h
  tests/support/RowName.cpp
  tests/support/RowName.h
  tests/support/TestProgram.cpp
  tests/support/TestProgram.h)
target_include_directories(quorvane_testsupport PUBLIC tests)
target_link_libraries(quorvane_testsupport PUBLIC quorvane_model GTest::gtest GTest::gmock)
target_compile_definitions(quorvane_testsupport PUBLIC
  QUORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")

# test_<area>: the sources given, linked with `layer` (the library that holds the
# area, or the one above it when the tests press the program's buttons through the
# handlers) and the test kit. Rows are named by their generators; the printed value
# would repeat it.
function(quorvane_test area layer)
  add_executable(test_${area} ${ARGN})
  target_link_libraries(test_${area} PRIVATE ${layer} quorvane_testsupport GTest::gtest_main)
  gtest_discover_tests(test_${area} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 300)
endfunction()

quorvane_test(platform quorvane_platform
  tests/platform/BackgroundWorkTest.cpp
  tests/platform/BackgroundWritesTest.cpp
  tests/platform/ClockTest.cpp
  tests/platform/FileOpsTest.cpp
  tests/platform/LanguageTest.cpp
  tests/platform/ProfileScanTest.cpp
  tests/platform/ProfileTest.cpp
  tests/platform/RewritableFileTest.cpp
  tests/platform/Sha256Test.cpp
  tests/platform/TextTest.cpp
  tests/platform/TranslateTest.cpp)

# The model's tests find the program's files through the store.
quorvane_test(model quorvane_store
  tests/model/CommandLineTest.cpp
  tests/model/ProgramFoldersTest.cpp
  tests/model/WindowTest.cpp)

quorvane_test(store quorvane_store
  tests/store/AttachmentsTest.cpp
  tests/store/DefaultFormTest.cpp
  tests/store/PagePathTest.cpp
  tests/store/SavepointTest.cpp
  tests/store/ScratchTest.cpp
  tests/store/ScriptTest.cpp
  tests/store/SessionTest.cpp
  tests/store/SettingsLayersTest.cpp)

# The shell's tests press the program's buttons, through the handlers.
quorvane_test(shell quorvane_events
  tests/shell/AboutTest.cpp
  tests/shell/EditCommandsTest.cpp
  tests/shell/FileDialogsTest.cpp
  tests/shell/OutboxWindowTest.cpp
  tests/shell/PrefsTest.cpp
  tests/shell/MailPrefsTest.cpp
  tests/shell/StatusLineTest.cpp
  tests/shell/StickyLayoutTest.cpp
  tests/output/SmtpServer.cpp
  tests/output/SmtpServer.h)

quorvane_test(pages quorvane_engine
  tests/pages/AttachmentsTest.cpp
  tests/pages/AutoFillTest.cpp
  tests/pages/BundledFormStepsTest.cpp
  tests/pages/FieldDefaultsTest.cpp
  tests/pages/FieldTypesTest.cpp
  tests/pages/NavigationTest.cpp
  tests/pages/PageValuesTest.cpp
  tests/pages/PagesFixture.h
  tests/pages/RenderingTest.cpp
  tests/pages/ValidationTest.cpp)

quorvane_test(check quorvane_engine
  tests/check/FormCheckTest.cpp
  tests/check/PatternFaultTest.cpp)

quorvane_test(output quorvane_engine
  tests/output/BundledFormMailTest.cpp
  tests/output/ComposeTest.cpp
  tests/output/EncryptedMailTest.cpp
  tests/output/FailureTextTest.cpp
  tests/output/FormDataTest.cpp
  tests/output/MultilingualFormTest.cpp
  tests/output/MailMessageTest.cpp
  tests/output/PrintTest.cpp
  tests/output/ProgressTest.cpp
  tests/output/ReviewTest.cpp
  tests/output/SmtpServer.cpp
  tests/output/SmtpServer.h
  tests/output/SmtpSubmitTest.cpp
  tests/output/ConnectionTestTest.cpp
  tests/output/DataPartReading.cpp
  tests/output/DataPartReading.h
  tests/output/SubmitTest.cpp
  tests/output/WhatIsSentTest.cpp)

# The lifecycle's tests press the program's buttons, through the handlers.
quorvane_test(lifecycle quorvane_events
  tests/lifecycle/ChildProcess.cpp
  tests/lifecycle/ChildProcess.h
  tests/lifecycle/DiscardTest.cpp
  tests/lifecycle/FirstFormExampleTest.cpp
  tests/lifecycle/FormFixtures.h
  tests/lifecycle/FreshFormTest.cpp
  tests/lifecycle/NotAFormScriptTest.cpp
  tests/lifecycle/OpenFormTest.cpp
  tests/lifecycle/PrivateFilesTest.cpp
  tests/lifecycle/RecoveryTest.cpp
  tests/lifecycle/ReloadFormTest.cpp
  tests/lifecycle/ShippedFormUpdateTest.cpp
  tests/lifecycle/StartUpTest.cpp)

quorvane_test(exchange quorvane_events
  tests/exchange/AttachedCopiesTest.cpp
  tests/exchange/ExchangeProgressTest.cpp
  tests/exchange/ExportImportTest.cpp
  tests/exchange/FormIdentityTest.cpp
  tests/exchange/RoundTripTest.cpp
  tests/exchange/StayOnThePageTest.cpp)

quorvane_test(events quorvane_events
  tests/events/CommandControllerTest.cpp
  tests/events/OutboxAtStartTest.cpp
  tests/events/StartUpWithDataFileTest.cpp
  tests/output/SmtpServer.cpp
  tests/output/SmtpServer.h)

# Running a form without a window mails through the output tests' SMTP server.
quorvane_test(batch quorvane_batch
  tests/batch/HeadlessTest.cpp
  tests/output/SmtpServer.cpp
  tests/output/SmtpServer.h)

# A test file no program lists would never be built or run: configuring stops
# and names it instead.
set(listed_test_sources)
foreach(target quorvane_testsupport test_platform test_model test_store test_shell test_pages test_check
        test_output test_lifecycle test_exchange test_events test_batch)
  get_target_property(sources ${target} SOURCES)
  list(APPEND listed_test_sources ${sources})
endforeach()
file(GLOB_RECURSE present_test_sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
  tests/*.cpp tests/*.h)
list(FILTER present_test_sources EXCLUDE REGEX "^tests/qt/")
list(REMOVE_ITEM present_test_sources ${listed_test_sources})
if(present_test_sources)
  list(JOIN present_test_sources "\n  " unlisted)
  message(FATAL_ERROR "These test files are in no test program's list in cmake/TestTargets.cmake:\n  ${unlisted}")
endif()
